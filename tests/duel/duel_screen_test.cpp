// The duel's window: its design, the keys of the view with the focus, the timers, the sounds, what
// it draws of the model, and its modal show from the title's menu.
#include "duel_fixture.h"

#include "duel/duel.h"
#include "duel/duel_screen.h"

#include "common/music.h"
#include "common/sound.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

using Duel::LeftView;
using Duel::RightView;

const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);

class DuelScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sound::setRecorder([this](const QString& file) { sounds << file; });
        m_screen = std::make_unique<DuelScreen>();
    }

    void TearDown() override
    {
        m_screen->Unload();
        DuelScreen::get().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Sound::setRecorder(nullptr);
    }

    // A duel window of this test's own, shown. The intervals its load gave the timers are kept
    // in `designIntervals` before the test takes the timers over.
    DuelScreen& shown()
    {
        m_screen->Show();
        designIntervals = {m_screen->ui().countdownTimer->Interval(), m_screen->ui().raceTimer->Interval()};
        byHand(*m_screen);
        return *m_screen;
    }

    // The tests run the countdown and the ticks themselves, one at a time: the screen's own
    // timers never tick while a key press or a click lets events run.
    static void byHand(DuelScreen& s)
    {
        stepByHand(s.ui().countdownTimer);
        stepByHand(s.ui().raceTimer);
    }

    // Shown, counted down, the first tick not yet run; the sounds so far are forgotten.
    DuelScreen& racing()
    {
        DuelScreen& s = shown();
        for (int i = 0; i < 5; ++i)
            s.countdownTimerTick();
        sounds.clear();
        return s;
    }

    // Keys as the window system delivers them: to whichever control has the focus.
    static void press(DuelScreen& s, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyPress(s.window().windowHandle(), key, modifiers);
    }

    static void release(DuelScreen& s, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyRelease(s.window().windowHandle(), key, modifiers);
        for (PictureBox* view : s.ui().views)
            view->keys().flushReleases();
    }

    // One key-down and its key-up.
    static void tap(DuelScreen& s, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(s, key, modifiers);
        release(s, key, modifiers);
    }

    QStringList sounds;
    std::pair<int, int> designIntervals; // the countdown's and the race's

private:
    NoKeyRepeats m_noKeyRepeats; // a key held in a test acts once, however long the test takes
    std::unique_ptr<DuelScreen> m_screen;
};

TEST_F(DuelScreenTest, theWindowOpensAsDesignedWithTheLeftViewFocused)
{
    Music::play(Tune::Title);
    DuelScreen& s = shown();
    DuelControls& c = s.ui();
    ScreenWindow& window = s.window();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("2 P Battle Mode"));
    EXPECT_EQ(window.size(), QSize(574, 349));
    EXPECT_FALSE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window.focusWidget(), c.leftView);
    EXPECT_EQ(Music::current(), Tune::Duel);

    EXPECT_EQ(c.rightView->Left(), 4800);
    EXPECT_EQ(c.timePanel->focusPolicy(), Qt::NoFocus);
    for (Duel::View v : {LeftView, RightView}) {
        EXPECT_EQ(c.views[v]->Picture(), Picture(QStringLiteral("road"), 239, 351));
        EXPECT_EQ(c.playerOneCar[v]->Picture(), Picture(QStringLiteral("redCar"), 23, 34));
        EXPECT_EQ(c.playerTwoCar[v]->Picture(), Picture(QStringLiteral("blueCar"), 23, 34));
        EXPECT_EQ(c.rivalTwo[v]->Picture(), Picture(QStringLiteral("pinkCar"), 22, 34));
        EXPECT_EQ(c.playerOneCar[v]->parentWidget(), c.views[v]);
        EXPECT_EQ(c.countdownText[v]->Caption(), QStringLiteral("3"));
        EXPECT_FALSE(c.winText[v]->Visible());
        EXPECT_EQ(c.finishLine[v]->Top(), -1400);
    }
    EXPECT_EQ(c.winText[LeftView]->Caption(), QStringLiteral("Red Win !"));
    EXPECT_EQ(c.winText[RightView]->Caption(), QStringLiteral("Blue Win !"));
    EXPECT_EQ(c.playerOneMissile[RightView]->Left(), 0);
    EXPECT_EQ(c.playerTwoMissile[RightView]->Left(), 2880);
    for (Image* marker : {c.playerTwoAheadMarker, c.playerTwoBehindMarker, c.playerOneAheadMarker,
                          c.playerOneBehindMarker})
        EXPECT_FALSE(marker->Visible());
    EXPECT_EQ(c.playerTwoBehindMarker->parentWidget(), c.leftView);
    EXPECT_EQ(c.playerOneAheadMarker->parentWidget(), c.rightView);
    EXPECT_EQ(c.speedCaption[1]->Caption(), QStringLiteral("2P Speed:"));
    EXPECT_EQ(c.turboValue[0]->Caption(), QStringLiteral("200"));
    EXPECT_EQ(c.timeValue->Caption(), QStringLiteral("0"));

    EXPECT_TRUE(c.countdownTimer->Enabled());
    EXPECT_EQ(designIntervals.first, 1000);
    EXPECT_FALSE(c.raceTimer->Enabled());
    EXPECT_EQ(designIntervals.second, 25);
    EXPECT_TRUE(sounds.isEmpty());
}

TEST_F(DuelScreenTest, theCountdownCountsOnBothViewsWithItsSoundsAndThenStartsTheRace)
{
    DuelScreen& s = shown();
    DuelControls& c = s.ui();
    const char* texts[] = {"3", "2", "1", "Go", ""};
    for (const char* text : texts) {
        s.countdownTimerTick();
        EXPECT_EQ(c.countdownText[LeftView]->Caption(), QString::fromLatin1(text));
        EXPECT_EQ(c.countdownText[RightView]->Caption(), QString::fromLatin1(text));
    }
    EXPECT_EQ(sounds, (QStringList{"\\1.wav", "\\1.wav", "\\1.wav", "\\Ding.wav"}));
    EXPECT_FALSE(c.countdownTimer->Enabled());
    EXPECT_TRUE(c.raceTimer->Enabled());
}

TEST_F(DuelScreenTest, keysGoToTheFocusedViewAndAClickMovesTheFocus)
{
    DuelScreen& s = racing();
    DuelControls& c = s.ui();
    const Duel::DuelModel& m = s.model;

    press(s, Qt::Key_D);
    press(s, Qt::Key_A);
    EXPECT_TRUE(m.one.leftKey);
    EXPECT_TRUE(m.one.rightKey); // the left view keeps both

    QTest::mouseClick(c.rightView, Qt::LeftButton);
    EXPECT_EQ(s.window().focusWidget(), c.rightView);
    press(s, Qt::Key_Left);
    press(s, Qt::Key_Right);
    EXPECT_FALSE(m.two.leftKey); // the right view keeps the last
    EXPECT_TRUE(m.two.rightKey);
    press(s, Qt::Key_2, Qt::KeypadModifier);
    EXPECT_TRUE(m.two.turboKey);
    press(s, Qt::Key_W);
    press(s, Qt::Key_Up);
    EXPECT_EQ(m.one.speed, 50);
    EXPECT_EQ(m.two.speed, 50);

    release(s, Qt::Key_Right);
    release(s, Qt::Key_A);
    EXPECT_FALSE(m.two.rightKey);
    EXPECT_FALSE(m.one.leftKey);
    EXPECT_TRUE(m.one.rightKey);

    // A click on the left view's countdown text still focuses that view.
    QTest::mouseClick(c.countdownText[LeftView], Qt::LeftButton);
    EXPECT_EQ(s.window().focusWidget(), c.leftView);
}

TEST_F(DuelScreenTest, theScreenDrawsTheModelAfterEachTick)
{
    DuelScreen& s = racing();
    DuelControls& c = s.ui();
    Duel::DuelModel& m = s.model;
    m.one.turboKey = true;
    m.two.car[LeftView].top = -2000; // player two far ahead
    m.one.car[RightView].top = 6080;
    m.right().finishLine.top = 2100;
    s.raceTimerTick();

    for (Duel::View v : {LeftView, RightView}) {
        EXPECT_EQ(c.playerOneCar[v]->Picture(), Picture(QStringLiteral("goldCar"), 23, 34));
        EXPECT_EQ(c.playerTwoCar[v]->Picture(), Picture(QStringLiteral("blueCar"), 23, 34));
        EXPECT_EQ(c.playerOneMissile[v]->Top(), m.one.missile[v].top);
        EXPECT_EQ(c.rivalOne[v]->Top(), m.rivalOne.car[v].top);
    }
    EXPECT_EQ(c.playerTwoCar[LeftView]->Top(), -1500); // 500 back: player one's turbo
    EXPECT_EQ(c.speedValue[0]->Caption(), QStringLiteral("500"));
    EXPECT_EQ(c.speedValue[0]->ForeColor(), kRed);
    EXPECT_EQ(c.speedValue[1]->ForeColor(), kYellow);
    EXPECT_EQ(c.turboValue[0]->Caption(), QStringLiteral("199"));
    EXPECT_EQ(c.timeValue->Caption(), QStringLiteral("1"));
    EXPECT_TRUE(c.playerTwoAheadMarker->Visible());
    EXPECT_TRUE(c.playerOneBehindMarker->Visible());
    EXPECT_FALSE(c.playerTwoBehindMarker->Visible());
    EXPECT_TRUE(c.winText[RightView]->Visible());
    EXPECT_FALSE(c.winText[LeftView]->Visible());
    EXPECT_FALSE(c.raceTimer->Enabled());

    // Turbo released: the car takes its own picture again on the next tick.
    m.one.turboKey = false;
    s.raceTimerTick();
    EXPECT_EQ(c.playerOneCar[LeftView]->Picture(), Picture(QStringLiteral("redCar"), 23, 34));
}

// The pictures that the tick moves, each with its place in the model, element 0 in the left view
// and 1 in the right one.
struct MovingPicture {
    const char* name;
    Image* (*control)(DuelControls&, Duel::View);
    Race::Place (*place)(const Duel::DuelModel&, Duel::View);
    Race::Place designed[2]; // where the window's design puts it, in each view
};

const MovingPicture kMovingPictures[] = {
    {"roadDash", [](DuelControls& c, Duel::View v) { return c.roadDash[v]; },
     [](const Duel::DuelModel& m, Duel::View v) { return m.views[v].roadDash; }, {{1680, 240}, {1680, 240}}},
    {"finishLine", [](DuelControls& c, Duel::View v) { return c.finishLine[v]; },
     [](const Duel::DuelModel& m, Duel::View v) { return m.views[v].finishLine; }, {{-120, -1400}, {-120, -1400}}},
    {"rivalOne", [](DuelControls& c, Duel::View v) { return c.rivalOne[v]; },
     [](const Duel::DuelModel& m, Duel::View v) { return m.rivalOne.car[v]; }, {{480, 0}, {480, 0}}},
    {"rivalTwo", [](DuelControls& c, Duel::View v) { return c.rivalTwo[v]; },
     [](const Duel::DuelModel& m, Duel::View v) { return m.rivalTwo.car[v]; }, {{2280, 0}, {2280, 0}}},
    {"playerOneCar", [](DuelControls& c, Duel::View v) { return c.playerOneCar[v]; },
     [](const Duel::DuelModel& m, Duel::View v) { return m.one.car[v]; }, {{120, 2040}, {120, 2040}}},
    {"playerTwoCar", [](DuelControls& c, Duel::View v) { return c.playerTwoCar[v]; },
     [](const Duel::DuelModel& m, Duel::View v) { return m.two.car[v]; }, {{2640, 2040}, {2640, 2040}}},
    {"playerOneMissile", [](DuelControls& c, Duel::View v) { return c.playerOneMissile[v]; },
     [](const Duel::DuelModel& m, Duel::View v) { return m.one.missile[v]; }, {{840, -1000}, {0, -1000}}},
    {"playerTwoMissile", [](DuelControls& c, Duel::View v) { return c.playerTwoMissile[v]; },
     [](const Duel::DuelModel& m, Duel::View v) { return m.two.missile[v]; }, {{1560, -1000}, {2880, -1000}}},
};

// The four arrows, each with its marker in the model and its design place.
struct MarkerPicture {
    const char* name;
    Image* DuelControls::*control;
    Duel::View view;
    Duel::Marker Duel::ViewState::*marker;
    Race::Place designed;
};

const MarkerPicture kMarkerPictures[] = {
    {"playerTwoAhead", &DuelControls::playerTwoAheadMarker, LeftView, &Duel::ViewState::aheadMarker, {120, 0}},
    {"playerTwoBehind", &DuelControls::playerTwoBehindMarker, LeftView, &Duel::ViewState::behindMarker, {240, 4600}},
    {"playerOneAhead", &DuelControls::playerOneAheadMarker, RightView, &Duel::ViewState::aheadMarker, {2280, 0}},
    {"playerOneBehind", &DuelControls::playerOneBehindMarker, RightView, &Duel::ViewState::behindMarker, {2760, 4600}},
};

TEST_F(DuelScreenTest, everyPictureTheTickMovesIsDrawnAtItsModelsPlaceInBothViews)
{
    DuelScreen& s = racing();
    DuelControls& c = s.ui();
    Duel::DuelModel& m = s.model;
    // The views see the race from two places: player two 1000 ahead and the slower, every
    // picture in another lane in each view, the right view's finish line past its dash.
    m.one.speed = 300;
    m.two.speed = 100;
    m.one.car = {Race::Place{300, 2040}, Race::Place{500, 3040}};
    m.two.car = {Race::Place{2640, 1040}, Race::Place{2400, 2040}};
    m.rivalOne.car = {Race::Place{400, -3000}, Race::Place{600, -2500}};
    m.rivalTwo.car = {Race::Place{2000, -4000}, Race::Place{2200, -3500}};
    m.one.missile = {Race::Place{700, 4000}, Race::Place{900, 5000}};
    m.two.missile = {Race::Place{2000, 6000}, Race::Place{2300, 7000}};
    m.right().finishLine.top = 1000;
    s.raceTimerTick();

    for (const MovingPicture& picture : kMovingPictures) {
        SCOPED_TRACE(picture.name);
        const Race::Place left = picture.place(m, LeftView);
        const Race::Place right = picture.place(m, RightView);
        ASSERT_TRUE(left.left != right.left || left.top != right.top) << "both views show it at one place";
        for (Duel::View v : {LeftView, RightView}) {
            EXPECT_EQ(picture.control(c, v)->Left(), picture.place(m, v).left) << "view " << v;
            EXPECT_EQ(picture.control(c, v)->Top(), picture.place(m, v).top) << "view " << v;
        }
    }
    ASSERT_NE(m.left().dashShown, m.right().dashShown);
    for (Duel::View v : {LeftView, RightView})
        EXPECT_EQ(c.roadDash[v]->Visible(), m.views[v].dashShown) << "view " << v;
    for (const MarkerPicture& marker : kMarkerPictures) {
        const Duel::Marker& model = m.views[marker.view].*marker.marker;
        EXPECT_EQ((c.*marker.control)->Left(), model.place.left) << marker.name;
        EXPECT_EQ((c.*marker.control)->Top(), model.place.top) << marker.name;
    }
}

// A race that went on past the finish line and was closed: the next opening draws every picture
// where the window's design has it, the dash on show again and no arrow.
TEST_F(DuelScreenTest, aReopenedDuelDrawsEveryPictureAsDesignedWithTheDashOnShow)
{
    DuelScreen& s = racing();
    Duel::DuelModel& m = s.model;
    tap(s, Qt::Key_G);
    tap(s, Qt::Key_1, Qt::KeypadModifier);
    m.one.speed = 300;
    m.two.speed = 200;
    m.two.car[LeftView].top = -2000; // player two far ahead
    m.one.car[RightView].top = 6080;
    m.left().finishLine.top = 1500;
    m.left().roadDash.top = 900; // beyond the line
    s.raceTimerTick();
    ASSERT_FALSE(s.ui().roadDash[LeftView]->Visible());
    ASSERT_TRUE(s.ui().playerTwoAheadMarker->Visible());

    s.window().close();
    ASSERT_FALSE(s.isLoaded());
    DuelControls& c = s.ui(); // the next opening
    for (const MovingPicture& picture : kMovingPictures) {
        for (Duel::View v : {LeftView, RightView}) {
            EXPECT_EQ(picture.control(c, v)->Left(), picture.designed[v].left) << picture.name << " in view " << v;
            EXPECT_EQ(picture.control(c, v)->Top(), picture.designed[v].top) << picture.name << " in view " << v;
        }
    }
    for (Duel::View v : {LeftView, RightView})
        EXPECT_TRUE(c.roadDash[v]->Visible()) << "view " << v;
    for (const MarkerPicture& marker : kMarkerPictures) {
        EXPECT_FALSE((c.*marker.control)->Visible()) << marker.name;
        EXPECT_EQ((c.*marker.control)->Left(), marker.designed.left) << marker.name;
        EXPECT_EQ((c.*marker.control)->Top(), marker.designed.top) << marker.name;
    }
}

TEST_F(DuelScreenTest, firingAndCrashesSoundOnTheScreen)
{
    DuelScreen& s = racing();
    tap(s, Qt::Key_G);
    tap(s, Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(sounds, (QStringList{"\\Shoot.wav", "\\Shoot.wav"}));
    EXPECT_EQ(s.ui().playerOneMissile[RightView]->Top(), s.model.one.car[RightView].top);

    sounds.clear();
    s.model.one.speed = 300;
    s.model.rivalOne.car[LeftView] = {s.model.one.car[LeftView].left, 1740};
    s.raceTimerTick();
    EXPECT_EQ(sounds, QStringList{"\\C6.wav"});
}

TEST_F(DuelScreenTest, aKeyHeldAsTheWindowClosesActsInTheNextRace)
{
    DuelScreen& s = racing();
    press(s, Qt::Key_H);
    for (int i = 0; i < 20; ++i)
        s.raceTimerTick();
    EXPECT_EQ(s.model.one.turbo, 180);
    Music::play(Tune::Title);

    s.window().close(); // the close box
    EXPECT_FALSE(s.isLoaded());
    EXPECT_EQ(Music::current(), Tune::Title); // nothing restores or replaces the tune

    DuelControls& c = s.ui(); // a new opening
    EXPECT_EQ(Music::current(), Tune::Duel);
    EXPECT_EQ(s.model.countdown, 4);
    EXPECT_EQ(s.model.one.turbo, 200);
    EXPECT_EQ(c.turboValue[0]->Caption(), QStringLiteral("200"));
    EXPECT_EQ(c.playerOneCar[LeftView]->Picture(), Picture(QStringLiteral("redCar"), 23, 34));
    EXPECT_TRUE(s.model.one.turboKey);
    for (int i = 0; i < 5; ++i)
        s.countdownTimerTick();
    s.raceTimerTick();
    EXPECT_EQ(s.model.one.turbo, 199);
    EXPECT_EQ(c.playerOneCar[LeftView]->Picture(), Picture(QStringLiteral("goldCar"), 23, 34));
}

// The title's menu opens the duel modally; the player races inside its loop and closes it.
TEST_F(DuelScreenTest, theModalShowReturnsWhenTheWindowClosesAndEachOpeningRacesAfresh)
{
    DuelScreen& duel = DuelScreen::get();
    int openings = 0;
    auto raceAndClose = [&] {
        ++openings;
        EXPECT_EQ(duel.ui().countdownTimer->Interval(), 1000);
        byHand(duel);
        EXPECT_TRUE(duel.isShownModally());
        EXPECT_EQ(duel.window().focusWidget(), duel.ui().leftView);
        EXPECT_EQ(duel.model.countdown, 4);
        EXPECT_EQ(duel.model.raceTime, 0);
        EXPECT_EQ(duel.ui().playerTwoCar[LeftView]->Top(), 2040);
        EXPECT_TRUE(duel.ui().countdownTimer->Enabled());
        for (int i = 0; i < 5; ++i)
            duel.countdownTimerTick();
        tap(duel, Qt::Key_Up);
        tap(duel, Qt::Key_Up);
        for (int i = 0; i < 40; ++i)
            duel.raceTimerTick();
        EXPECT_EQ(duel.model.raceTime, 40);
        EXPECT_NE(duel.ui().playerTwoCar[LeftView]->Top(), 2040);
        duel.window().close();
    };
    for (int opening = 1; opening <= 2; ++opening) {
        QTimer::singleShot(0, raceAndClose);
        showDuelModal(nullptr);
        EXPECT_EQ(openings, opening);
        EXPECT_FALSE(duel.isLoaded());
    }
}

} // namespace
