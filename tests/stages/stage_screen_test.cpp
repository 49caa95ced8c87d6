// The stage screen: its design, its load, its timers and keys, and how it shows the race.
#include "stage_fixture.h"

#include "common/music.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>

namespace {

// --- Design and load ---------------------------------------------------------------------------

struct LineUpCase {
    int stage;
    QString code;
    QString playerCar;
    std::array<float, 3> ahead; // how far each rival starts ahead of the player's car
    float bannerLeft, bannerTop;
};

class LineUp : public StageScreenTest, public ::testing::WithParamInterface<LineUpCase> {};

// Each case checks one stage's opening layout. The code box shows the stage's password and is
// disabled. The player's car stands at left 2760 and top kCarTop. The finish line starts at -1400.
// Stages 4 and 5 also have a turningLook control.
TEST_P(LineUp, eachStageShowsItsCodeAndLinesUpItsCars)
{
    const LineUpCase& c = GetParam();
    StageScreen& s = stage(c.stage);
    StageControls& ui = s.ui();
    EXPECT_EQ(ui.codeBox->Text(), c.code);
    EXPECT_FALSE(ui.codeBox->isEnabled());
    EXPECT_EQ(ui.playerCar->Picture().role(), c.playerCar);
    EXPECT_EQ(ui.playerCar->Left(), 2760);
    EXPECT_EQ(ui.playerCar->Top(), kCarTop);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(kCarTop - ui.rivals[i]->Top(), c.ahead[i]) << "rival " << i + 1;
    EXPECT_EQ(ui.banner->Left(), c.bannerLeft);
    EXPECT_EQ(ui.banner->Top(), c.bannerTop);
    EXPECT_EQ(ui.banner->Caption(), kStartPrompt);
    EXPECT_EQ(ui.finishLine->Top(), -1400);
    EXPECT_EQ(ui.turningLook != nullptr, c.stage >= 4);
}

// Stages 1 to 3 share one line-up and banner position. Stages 4 and 5 reverse the rivals' order,
// so the nearest is rival 1 at 1200, and they move the banner to (600, 240).
INSTANTIATE_TEST_SUITE_P(
    ByStage, LineUp,
    ::testing::Values(LineUpCase{1, "Password:6082", "blueCar", {3840, 2400, 1200}, 840, 360},
                      LineUpCase{2, "Password:8140", "whiteCar", {3840, 2400, 1200}, 840, 360},
                      LineUpCase{3, "Password:5017", "whiteCar", {3840, 2400, 1200}, 840, 360},
                      LineUpCase{4, "Password:6148", "blueRacer", {1200, 2520, 3840}, 600, 240},
                      LineUpCase{5, "Password:7391", "blueRacer", {1200, 2520, 3840}, 600, 240}));

TEST_F(StageScreenTest, theTrackTakesTheFocusAndItsKeysReachTheRace)
{
    StageScreen& s = stage(1);
    s.Show();
    StageControls& c = s.ui();
    // The stage window is frameless and carries the title "Form4" whichever stage it shows.
    EXPECT_TRUE(s.window().windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(s.window().windowTitle(), QStringLiteral("Form4"));
    EXPECT_EQ(s.window().focusWidget(), c.track);

    // keyClick presses and releases Up. The speed goes from 0 after the load to 50, so one Up adds
    // 50.
    QTest::keyClick(c.track, Qt::Key_Up);
    EXPECT_EQ(s.model.speed, 50);
    QTest::keyPress(c.track, Qt::Key_Left);
    EXPECT_EQ(s.model.leftKey, 1);
    QTest::keyRelease(c.track, Qt::Key_Left);
    // The release is checked only after the track's key buffer flushes its releases.
    c.track->keys().flushReleases();
    EXPECT_EQ(s.model.leftKey, 0);
}

// With NumLock off the keypad's 8, 2, 4 and 6 are the arrows they stand for, and drive the car as
// the arrows do. Each comes as Qt reports it under X11: the keypad flag, the X11 key code of its
// place (evdev + 8) and its keysym.
TEST_F(StageScreenTest, keypadArrowsWithNumLockOffDriveAsTheArrowsDo)
{
    struct Case {
        const char* key;
        int qtKey;
        quint32 scanCode;
        quint32 keysym;
        int speed; // from 100
        int leftKey;
        int rightKey;
    };
    const Case cases[] = {
        {"keypad 8", Qt::Key_Up, 80, 0xff97, 150, 0, 0},
        {"keypad 2", Qt::Key_Down, 88, 0xff99, 0, 0, 0},
        {"keypad 4", Qt::Key_Left, 83, 0xff96, 100, 1, 0},
        {"keypad 6", Qt::Key_Right, 85, 0xff98, 100, 0, 1},
    };
    NoKeyRepeats noRepeats;
    StageScreen& s = stage(1);
    s.Show();
    PictureBox* track = s.ui().track;
    // The events below go straight to the track, so the test stops here if the window put the
    // focus anywhere else.
    ASSERT_EQ(s.window().focusWidget(), track);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case starts from speed 100. Up then gives 150 and Down gives 0, so both changes are
        // measured from the same point.
        s.model.speed = 100;
        // The arguments are: keypad modifier, native scan code, native keysym as the virtual key,
        // and no native modifiers.
        QKeyEvent press(QEvent::KeyPress, c.qtKey, Qt::KeypadModifier, c.scanCode, c.keysym, 0);
        QApplication::sendEvent(track, &press);
        EXPECT_EQ(s.model.speed, c.speed);
        EXPECT_EQ(s.model.leftKey, c.leftKey);
        EXPECT_EQ(s.model.rightKey, c.rightKey);
        QKeyEvent release(QEvent::KeyRelease, c.qtKey, Qt::KeypadModifier, c.scanCode, c.keysym, 0);
        QApplication::sendEvent(track, &release);
        track->keys().flushReleases();
        // Summing the two flags checks that neither steering flag is left set, whichever key was
        // pressed.
        EXPECT_EQ(s.model.leftKey + s.model.rightKey, 0) << "the release lets go of the steering";
    }
}

TEST_F(StageScreenTest, aLoadStartsTheRaceAfreshButKeepsTheRankAndTheSteeringFlags)
{
    StageScreen& s = stage(1);
    startRace(s);
    // Three ticks give the model a rank from a real tick. The assert below then makes sure it is
    // not zero, so keeping it can be told apart from clearing it.
    for (int i = 0; i < 3; ++i)
        s.raceTick();
    s.onKeyDown(KeyCode::Right);
    s.onKeyDown(KeyCode::Up);
    // A rival is moved far off so that the load's reset of it to top 0 shows in both the model and
    // its control.
    s.model.rivals[0].top = 9999;
    const qint16 rank = s.model.rank;
    ASSERT_NE(rank, 0);

    s.Unload();
    s.Load();
    StageControls& c = s.ui();
    EXPECT_EQ(s.model.speed, 0);
    EXPECT_EQ(s.model.distance, 0);
    EXPECT_EQ(s.model.raceTime, 0);
    EXPECT_EQ(s.model.countdown, 4);
    EXPECT_FALSE(c.raceTimer->Enabled());
    EXPECT_FALSE(c.countdownTimer->Enabled());
    EXPECT_EQ(s.model.rivals[0].top, 0);
    EXPECT_EQ(c.rivals[0]->Top(), 0);
    EXPECT_EQ(c.banner->Caption(), kStartPrompt);
    // After the load the rank label reads "4" while the model keeps its earlier rank. The label
    // and the model therefore differ until the next tick.
    EXPECT_EQ(c.rankValue->Caption(), QStringLiteral("4"));
    EXPECT_EQ(s.model.rank, rank);
    // The Right key pressed before the unload is still held as far as the model is concerned.
    EXPECT_EQ(s.model.rightKey, 1);
}

struct TuneCase {
    int stage;
    std::optional<Tune> tune; // none: the stage keeps the tune that plays
};

class StageTune : public StageScreenTest, public ::testing::WithParamInterface<TuneCase> {};

TEST_P(StageTune, stagesWithATuneStartItAtEveryLoad)
{
    StageScreen& s = stage(GetParam().stage);
    // A stage without a tune of its own must leave Duel playing, because Duel is what was started
    // before each load.
    const Tune expected = GetParam().tune.value_or(Tune::Duel);
    // Two loads check that the tune starts again on every load, not only on the first.
    for (int load = 0; load < 2; ++load) {
        s.Unload();
        Music::play(Tune::Duel);
        s.Load();
        EXPECT_EQ(Music::current(), expected) << "load " << load;
        // Checking the player's file name shows the tune's file was loaded, not just the current
        // tune value set.
        EXPECT_EQ(Music::player().FileName(), Music::fileName(expected)) << "load " << load;
    }
}

INSTANTIATE_TEST_SUITE_P(ByStage, StageTune,
                         ::testing::Values(TuneCase{1, std::nullopt}, TuneCase{2, Tune::Race},
                                           TuneCase{3, std::nullopt}, TuneCase{4, Tune::Showdown},
                                           TuneCase{5, std::nullopt}));

// --- Timers and keys on screen -------------------------------------------------------------------

TEST_F(StageScreenTest, spaceStartsTheOneSecondCountdownWhoseEndStartsThe25MsRaceTick)
{
    StageScreen& s = stage(4);
    s.Show();
    StageControls& c = s.ui();
    QTest::keyClick(c.track, Qt::Key_Space);
    EXPECT_TRUE(c.countdownTimer->Enabled());
    EXPECT_EQ(c.countdownTimer->Interval(), 1000);
    EXPECT_FALSE(c.raceTimer->Enabled());

    const QString beep = Sound::fileConstant(Sound::Effect::Beep);
    const QString bell = Sound::fileConstant(Sound::Effect::Bell);
    // The countdown ticks are driven by hand. Steps 0 to 2 beep and show 3, 2, 1. Step 3 rings the
    // bell and shows GO. Step 4 is silent, clears the banner and hands over to the race timer.
    const std::vector<QString> heard[] = {{beep}, {beep}, {beep}, {bell}, {}};
    const char* shown[] = {"3", "2", "1", "   GO!", ""};
    for (int step = 0; step < 5; ++step) {
        sounds.clear();
        s.countdownTick();
        EXPECT_EQ(sounds, heard[step]) << step;
        EXPECT_EQ(c.banner->Caption(), QString::fromLatin1(shown[step])) << step;
        // On stage 4 the digits sit further right, at 1600. GO and the empty caption return to
        // left 840.
        EXPECT_EQ(c.banner->Left(), step < 3 ? 1600 : 840) << step;
        EXPECT_EQ(c.banner->Top(), 240);
    }
    EXPECT_FALSE(c.countdownTimer->Enabled());
    EXPECT_TRUE(c.raceTimer->Enabled());
    EXPECT_EQ(c.raceTimer->Interval(), 25);
}

TEST_F(StageScreenTest, theScreenShowsTheTickOnItsLabelsAndPlaysItsCrashes)
{
    StageScreen& s = stage(1);
    startRace(s);
    StageControls& c = s.ui();
    // With the track cleared, rival 2 is put 500 ahead in the player's lane. This makes the tick
    // end in a crash.
    clearTrack(s.model);
    placeAhead(s.model.rivals[1], 500, s.model.playerCar.left);
    s.model.rank = 1;
    s.model.speed = 300;
    sounds.clear();
    s.raceTick();
    // The labels show the speed after its limits but before the hit, and the leader's rank.
    EXPECT_EQ(c.speedValue->Caption(), QStringLiteral("290"));
    // Speed 300 is over stage 1's 250 limit, so the tick cuts 10 and the label shows 290 in red.
    EXPECT_EQ(c.speedValue->ForeColor(), QColor(255, 0, 0));
    EXPECT_EQ(c.statusText->Caption(), QStringLiteral("極速!!"));
    EXPECT_EQ(c.rankValue->Caption(), QStringLiteral("1"));
    // A previous-tick rank of 1 draws the rank label at size 28.
    EXPECT_EQ(c.rankValue->FontSize(), 28);
    EXPECT_EQ(c.timeValue->Caption(), QStringLiteral("1"));
    EXPECT_EQ(s.model.speed, 0);
    EXPECT_EQ(count(Sound::Effect::Crash), 1);
    // After the tick every control mirrors its model position.
    EXPECT_EQ(c.rivals[1]->Top(), s.model.rivals[1].top);
    EXPECT_EQ(c.tree->Top(), s.model.tree.top);
    EXPECT_EQ(c.blocker->Left(), s.model.blocker.left);
}

TEST_F(StageScreenTest, spaceAfterAPassCloses)
{
    StageScreen& s = stage(1);
    startRace(s);
    // Space closes the screen only once the race has been passed, which here means finishing
    // first.
    finishWithRank(s, 1);
    s.onKeyDown(KeyCode::Space);
    EXPECT_FALSE(s.isLoaded());
}

TEST_F(StageScreenTest, shiftEndsTheProgram)
{
    StageScreen& s = stage(5);
    // Shift ends the program once through the fixture's counter, without unloading the stage.
    s.onKeyDown(KeyCode::Shift);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(s.isLoaded());
}

// The banner and the status text are written over whatever car lies under them.
TEST_F(StageScreenTest, noCarCoversTheBanner)
{
    StageScreen& s = stage(1);
    s.Show();
    StageControls& c = s.ui();
    // A caption is set so the banner has red text to compare against.
    c.banner->setCaption(kGameOver);
    Image* cars[] = {c.playerCar, c.rivals[0], c.rivals[1], c.rivals[2], c.blocker};
    for (Image* car : cars)
        car->hide();
    // With every car hidden, this grab records where the text alone draws red.
    const QImage textOnly = c.track->grab().toImage();
    for (Image* car : cars) {
        car->show();
        // Each car in turn is put at the banner's top-left corner so its box overlaps the text.
        car->setLeft(c.banner->Left());
        car->setTop(c.banner->Top());
        const QImage seen = c.track->grab().toImage();
        // Where the text alone is drawn red, the text must still show with the car under it.
        int textPixels = 0;
        int covered = 0;
        const QRect box = car->geometry();
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (textOnly.pixelColor(x, y) != QColor(255, 0, 0))
                    continue;
                ++textPixels;
                if (seen.pixelColor(x, y) != QColor(255, 0, 0))
                    ++covered;
            }
        }
        // This check makes sure the car's box overlapped some text; otherwise a count of zero
        // covered pixels would prove nothing.
        EXPECT_GT(textPixels, 0);
        EXPECT_EQ(covered, 0) << car->Picture().role().toStdString();
        // Each car is hidden again so the next one is measured alone.
        car->hide();
    }
}

} // namespace
