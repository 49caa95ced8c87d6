// The stage screen: its design, its load, the countdown and the keys.
#include "stage_fixture.h"

#include "frontend/form1.h"

#include <QTest>

#include <optional>

namespace {

using namespace StageDesign;

// --- Design and load ---------------------------------------------------------------------------

struct LineUpCase {
    int stage;
    QString code;
    QString playerCar;
    std::array<float, 3> ahead; // how far Image2, Image3, Image4 start ahead of the player's car
    float bannerLeft, bannerTop;
};

class LineUp : public StageTest, public ::testing::WithParamInterface<LineUpCase> {};

TEST_P(LineUp, eachStageShowsItsCodeAndLinesUpItsCars)
{
    const LineUpCase& c = GetParam();
    StageScreen& s = stage(c.stage);
    StageControls& ui = s.ui();
    EXPECT_EQ(ui.Text1->Text(), c.code);
    EXPECT_FALSE(ui.Text1->isEnabled());
    EXPECT_EQ(ui.Image1->Picture().role(), c.playerCar);
    EXPECT_EQ(ui.Image1->Left(), 2760);
    EXPECT_EQ(ui.Image1->Top(), carTop);
    const Image* rivals[3] = {ui.Image2, ui.Image3, ui.Image4};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(carTop - rivals[i]->Top(), c.ahead[static_cast<std::size_t>(i)]) << "Image" << i + 2;
    EXPECT_EQ(ui.Label6->Left(), c.bannerLeft);
    EXPECT_EQ(ui.Label6->Top(), c.bannerTop);
    EXPECT_EQ(ui.Label6->Caption(), kStartPrompt);
    EXPECT_EQ(ui.Image6->Top(), -1400);
    EXPECT_EQ(ui.trun != nullptr, c.stage >= 4);
}

INSTANTIATE_TEST_SUITE_P(
    ByStage, LineUp,
    ::testing::Values(LineUpCase{1, "Password:6082", "blueCar", {3840, 2400, 1200}, 840, 360},
                      LineUpCase{2, "Password:8140", "whiteCar", {3840, 2400, 1200}, 840, 360},
                      LineUpCase{3, "Password:5017", "whiteCar", {3840, 2400, 1200}, 840, 360},
                      LineUpCase{4, "Password:6148", "blueRacer", {1200, 2520, 3840}, 600, 240},
                      LineUpCase{5, "Password:7391", "blueRacer", {1200, 2520, 3840}, 600, 240}));

TEST_F(StageTest, theTrackTakesTheFocusAndItsKeysReachTheHandlers)
{
    StageScreen& s = stage(1);
    s.Show();
    StageControls& c = s.ui();
    EXPECT_TRUE(s.window().windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(s.window().windowTitle(), QStringLiteral("Form4"));
    EXPECT_EQ(s.window().focusWidget(), c.Picture1);

    QTest::keyClick(c.Picture1, Qt::Key_Up);
    EXPECT_EQ(s.speed, 50);
    QTest::keyPress(c.Picture1, Qt::Key_Left);
    EXPECT_EQ(s.leftKey, 1);
    QTest::keyRelease(c.Picture1, Qt::Key_Left);
    c.Picture1->keys().flushReleases();
    EXPECT_EQ(s.leftKey, 0);
}

TEST_F(StageTest, aLoadStartsTheRaceAfreshButKeepsTheRankAndTheSteeringFlags)
{
    StageScreen& s = racing(1);
    for (int i = 0; i < 3; ++i)
        s.Timer1_Timer();
    s.Picture1_KeyDown(KeyCode::Right);
    s.Picture1_KeyDown(KeyCode::Up);
    s.ui().Image2->setTop(9999);
    const qint16 rank = s.rank;
    ASSERT_NE(rank, 0);

    s.Unload();
    s.Load();
    StageControls& c = s.ui();
    EXPECT_EQ(s.speed, 0);
    EXPECT_EQ(s.distance, 0);
    EXPECT_EQ(s.raceTime, 0);
    EXPECT_EQ(s.countdown, 4);
    EXPECT_FALSE(c.Timer1->Enabled());
    EXPECT_FALSE(c.Timer2->Enabled());
    EXPECT_EQ(c.Image2->Top(), 0);
    EXPECT_EQ(c.Label6->Caption(), kStartPrompt);
    EXPECT_EQ(s.rank, rank);
    EXPECT_EQ(s.rightKey, 1);
}

struct TuneCase {
    int stage;
    QString tune; // empty: the stage keeps the tune that plays
};

class Tune : public StageTest, public ::testing::WithParamInterface<TuneCase> {};

TEST_P(Tune, stagesWithATuneStartItAtEveryLoad)
{
    MediaPlayer& Midi = Form1::get().ui().Midi;
    StageScreen& s = stage(GetParam().stage);
    const QString expected = GetParam().tune.isEmpty() ? QStringLiteral("earlier.mid") : GetParam().tune;
    for (int load = 0; load < 2; ++load) {
        s.Unload();
        Midi.setFileName(QStringLiteral("earlier.mid"));
        s.Load();
        EXPECT_EQ(Midi.FileName(), expected) << "load " << load;
    }
}

INSTANTIATE_TEST_SUITE_P(ByStage, Tune,
                         ::testing::Values(TuneCase{1, {}}, TuneCase{2, "2.mid"}, TuneCase{3, {}},
                                           TuneCase{4, "4.mid"}, TuneCase{5, {}}));

// --- Countdown ---------------------------------------------------------------------------------

struct CountStep {
    qint16 countdown;
    QString banner;
    float bannerLeft;
    QString sound; // empty: none
    bool racing;
};

TEST_F(StageTest, spaceCountsDownThreeTwoOneGoThenStartsTheRace)
{
    const CountStep steps[] = {{3, "3", 1600, kBeep, false},     {2, "2", 1600, kBeep, false},
                               {1, "1", 1600, kBeep, false},     {0, "   GO!", 840, kDing, false},
                               {-1, "", 840, QString(), true}};
    for (int number : {1, 4}) {
        StageScreen& s = stage(number);
        StageControls& c = s.ui();
        const float bannerTop = c.Label6->Top();
        s.Picture1_KeyDown(KeyCode::Space);
        EXPECT_TRUE(c.Timer2->Enabled());
        EXPECT_EQ(c.Timer2->Interval(), 1000);
        for (const CountStep& step : steps) {
            sounds.clear();
            s.Timer2_Timer();
            EXPECT_EQ(s.countdown, step.countdown);
            EXPECT_EQ(c.Label6->Caption(), step.banner) << step.countdown;
            EXPECT_EQ(c.Label6->Left(), step.bannerLeft) << step.countdown;
            EXPECT_EQ(c.Label6->Top(), bannerTop);
            EXPECT_EQ(sounds, step.sound.isEmpty() ? std::vector<QString>{} : std::vector<QString>{step.sound});
            EXPECT_EQ(c.Timer1->Enabled(), step.racing);
            EXPECT_EQ(c.Timer2->Enabled(), !step.racing);
        }
        EXPECT_EQ(c.Timer1->Interval(), 25);
    }
}

// --- Keys --------------------------------------------------------------------------------------

using StageKeys = StageTest;

struct PauseCase {
    int stage;
    State state;
    bool ding;
    bool racingAfter;
    std::optional<QString> banner; // none: as before the key
};

class PauseKey : public StageKeys, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseKey, pTogglesThePauseOnlyWhileTheFinishIsAhead)
{
    const PauseCase& c = GetParam();
    StageScreen& s = inState(c.stage, c.state);
    const QString before = s.ui().Label6->Caption();
    s.Picture1_KeyDown(KeyCode::P);
    EXPECT_EQ(count(kDing), c.ding ? 1 : 0);
    EXPECT_EQ(s.ui().Timer1->Enabled(), c.racingAfter);
    EXPECT_EQ(s.ui().Label6->Caption(), c.banner.value_or(before));
}

INSTANTIATE_TEST_SUITE_P(
    ByState, PauseKey,
    ::testing::Values(PauseCase{1, State::Waiting, false, false, {}},
                      PauseCase{1, State::Counting, false, false, {}},
                      PauseCase{1, State::Racing, true, false, QStringLiteral("  Pause")},
                      PauseCase{1, State::Paused, true, true, QString()},
                      PauseCase{1, State::Finished, true, false, {}},
                      PauseCase{4, State::Finished, true, false, {}},
                      PauseCase{5, State::Waiting, false, false, {}},
                      PauseCase{5, State::Racing, true, false, QStringLiteral("  Pause")},
                      PauseCase{5, State::Paused, true, true, QString()},
                      PauseCase{5, State::Finished, false, false, {}}));

struct SpaceCase {
    State state;
    bool countingAfter;
    bool racingAfter;
};

class SpaceKey : public StageKeys, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(SpaceKey, spaceStartsTheCountdownOnceAndOtherwiseWaitsForTheFinish)
{
    StageScreen& s = inState(1, GetParam().state);
    const qint16 countdown = s.countdown;
    s.Picture1_KeyDown(KeyCode::Space);
    ASSERT_TRUE(s.isLoaded());
    EXPECT_EQ(s.ui().Timer2->Enabled(), GetParam().countingAfter);
    EXPECT_EQ(s.ui().Timer1->Enabled(), GetParam().racingAfter);
    EXPECT_EQ(s.countdown, countdown);
    EXPECT_TRUE(sounds.empty());
}

INSTANTIATE_TEST_SUITE_P(ByState, SpaceKey,
                         ::testing::Values(SpaceCase{State::Waiting, true, false},
                                           SpaceCase{State::Counting, true, false},
                                           SpaceCase{State::Racing, false, true},
                                           SpaceCase{State::Paused, false, false}));

TEST_F(StageKeys, spaceAfterAPassCloses)
{
    StageScreen& s = inState(1, State::Finished);
    s.Picture1_KeyDown(KeyCode::Space);
    EXPECT_FALSE(s.isLoaded());
}

class ArrowKeys : public StageKeys, public ::testing::WithParamInterface<State> {};

TEST_P(ArrowKeys, arrowsDriveInEveryState)
{
    StageScreen& s = inState(1, GetParam());
    s.speed = 100;
    s.Picture1_KeyDown(KeyCode::Up);
    EXPECT_EQ(s.speed, 150);
    s.Picture1_KeyDown(KeyCode::Down);
    s.Picture1_KeyDown(KeyCode::Down);
    EXPECT_EQ(s.speed, -50);
    s.Picture1_KeyDown(KeyCode::Left);
    EXPECT_EQ(s.leftKey, 1);
    s.Picture1_KeyDown(KeyCode::Right);
    EXPECT_EQ(s.leftKey, 0);
    EXPECT_EQ(s.rightKey, 1);
    s.Picture1_KeyUp(KeyCode::Left); // the other key's release leaves the held one alone
    EXPECT_EQ(s.rightKey, 1);
    s.Picture1_KeyUp(KeyCode::Right);
    EXPECT_EQ(s.rightKey, 0);
    EXPECT_TRUE(sounds.empty());
}

INSTANTIATE_TEST_SUITE_P(ByState, ArrowKeys,
                         ::testing::Values(State::Waiting, State::Counting, State::Racing, State::Paused,
                                           State::Finished));

TEST_F(StageKeys, speedSetBeforeTheStartIsWhatTheFirstTickUses)
{
    StageScreen& fast = stage(1);
    for (int i = 0; i < 5; ++i)
        fast.Picture1_KeyDown(KeyCode::Up);
    startRace(fast);
    clearTrack(fast);
    fast.Timer1_Timer();
    EXPECT_EQ(fast.ui().Label1->Caption(), QStringLiteral("250"));
    EXPECT_EQ(fast.ui().Image7->Top(), 120 + 250);

    StageScreen& backwards = stage(1);
    backwards.Picture1_KeyDown(KeyCode::Down);
    startRace(backwards);
    clearTrack(backwards);
    backwards.Timer1_Timer();
    EXPECT_EQ(backwards.ui().Image7->Top(), 120 - 100);
    EXPECT_EQ(backwards.speed, 0);
}

class ShiftKey : public StageKeys, public ::testing::WithParamInterface<State> {};

TEST_P(ShiftKey, shiftEndsTheProgramInEveryState)
{
    StageScreen& s = inState(5, GetParam());
    s.Picture1_KeyDown(KeyCode::Shift);
    EXPECT_EQ(ends, 1);
}

INSTANTIATE_TEST_SUITE_P(ByState, ShiftKey,
                         ::testing::Values(State::Waiting, State::Counting, State::Racing, State::Paused,
                                           State::Finished));

TEST_F(StageKeys, otherKeysDoNothing)
{
    StageScreen& s = inState(1, State::Racing);
    for (int key : {KeyCode::A, KeyCode::W, KeyCode::Numpad1, 0})
        s.Picture1_KeyDown(key);
    EXPECT_EQ(s.speed, 0);
    EXPECT_TRUE(s.ui().Timer1->Enabled());
    EXPECT_EQ(s.leftKey + s.rightKey, 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(ends, 0);
}

} // namespace
