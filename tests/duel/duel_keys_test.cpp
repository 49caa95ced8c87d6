// The duel's opening, its countdown and both players' keys, on the model and through the window's
// keyboard.
#include "duel_fixture.h"

#include "duel/duel_screen.h"

#include "common/sound.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <memory>
#include <tuple>
#include <vector>

namespace {

using Duel::LeftView;
using Duel::RightView;

// --- The countdown ------------------------------------------------------------------------------

class Countdown : public ::testing::Test {
protected:
    void SetUp() override { m.load(); }
    Duel::DuelModel m;
};

TEST_F(Countdown, threeStandsSilentThenThreeTwoOneWithBeepsGoWithTheBellAndTheRace)
{
    EXPECT_EQ(m.left().countdownText, QStringLiteral("3"));
    EXPECT_EQ(m.right().countdownText, QStringLiteral("3"));
    EXPECT_TRUE(m.countdownRunning);
    EXPECT_FALSE(m.raceRunning);
    EXPECT_TRUE(m.sounds.empty());

    struct Step {
        const char* text;
        std::vector<Sound::Effect> sounds;
        qint16 countdown;
        bool racing;
    };
    const Step steps[] = {
        {"3", {Sound::Effect::Beep}, 3, false},
        {"2", {Sound::Effect::Beep}, 2, false},
        {"1", {Sound::Effect::Beep}, 1, false},
        {"Go", {Sound::Effect::Bell}, 0, false},
        {"", {}, -1, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        m.countdownEvent();
        EXPECT_EQ(m.left().countdownText, QString::fromLatin1(step.text));
        EXPECT_EQ(m.right().countdownText, QString::fromLatin1(step.text));
        EXPECT_EQ(m.sounds, step.sounds);
        EXPECT_EQ(m.countdown, step.countdown);
        EXPECT_EQ(m.raceRunning, step.racing);
        EXPECT_EQ(m.countdownRunning, !step.racing);
        m.sounds.clear();
    }
}

TEST_F(Countdown, speedsRaisedDuringTheCountdownAreUndoneAtTheStart)
{
    for (int i = 0; i < 5; ++i) {
        m.keyDown(LeftView, KeyCode::W);
        m.keyDown(LeftView, KeyCode::Up);
    }
    EXPECT_EQ(m.one.speed, 250);
    EXPECT_EQ(m.two.speed, 250);
    for (int i = 0; i < 5; ++i)
        m.countdownEvent();
    EXPECT_EQ(m.one.speed, 0);
    EXPECT_EQ(m.two.speed, 0);
}

TEST_F(Countdown, steeringTurboAndMissilesFromTheCountdownCarryIntoTheRace)
{
    m.keyDown(LeftView, KeyCode::A);
    m.keyDown(LeftView, KeyCode::Numpad2);
    m.keyDown(LeftView, KeyCode::G);
    EXPECT_EQ(m.one.missile[LeftView].top, Duel::kCar.carTop);
    EXPECT_EQ(m.sounds, std::vector<Sound::Effect>{Sound::Effect::Shot});
    setLeft(m.one.car, 1000);
    for (int i = 0; i < 5; ++i)
        m.countdownEvent();

    m.raceTick();
    EXPECT_EQ(m.one.car[LeftView].left, 900);
    EXPECT_EQ(m.two.speed, 500);
    EXPECT_EQ(m.two.turbo, 199);
    EXPECT_EQ(m.one.missile[LeftView].top, Duel::kCar.carTop - 1000);
}

TEST_F(Countdown, aLoadStartsAFreshRaceButKeepsTheKeysHeld)
{
    for (int i = 0; i < 5; ++i)
        m.countdownEvent();
    m.keyDown(RightView, KeyCode::H);
    m.keyDown(RightView, KeyCode::Right);
    for (int i = 0; i < 30; ++i)
        m.raceTick();
    m.keyDown(RightView, KeyCode::G);
    m.one.distance = 4000;
    m.left().winShown = true;
    m.left().aheadMarker.shown = true;

    m.load();

    EXPECT_EQ(m.countdown, 4);
    EXPECT_TRUE(m.countdownRunning);
    EXPECT_FALSE(m.raceRunning);
    EXPECT_EQ(m.raceTime, 0);
    EXPECT_EQ(m.timeText, QStringLiteral("0"));
    EXPECT_EQ(m.one.speed, 0);
    EXPECT_EQ(m.one.distance, 0);
    EXPECT_EQ(m.one.turbo, 200);
    EXPECT_EQ(m.one.turboText, QStringLiteral("200"));
    EXPECT_EQ(m.one.look, Duel::CarLook::Normal);
    EXPECT_EQ(m.rivalOne.speed, 0);
    EXPECT_EQ(m.rivalTwo.speed, 0);
    EXPECT_EQ(m.one.car[LeftView].left, 120);
    EXPECT_EQ(m.one.missile[LeftView].top, -1000);
    EXPECT_EQ(m.one.missile[LeftView].left, 840);
    EXPECT_EQ(m.one.missile[RightView].left, 0);
    EXPECT_FALSE(m.left().winShown);
    EXPECT_FALSE(m.left().aheadMarker.shown);
    EXPECT_EQ(m.left().countdownText, QStringLiteral("3"));
    // The held turbo key: it burns the supply from the first tick of the next race.
    EXPECT_TRUE(m.one.turboKey);
    EXPECT_FALSE(m.one.rightKey); // cleared by that turbo, not by the load
    for (int i = 0; i < 5; ++i)
        m.countdownEvent();
    m.raceTick();
    EXPECT_EQ(m.one.turbo, 199);
}

// --- Key tables ---------------------------------------------------------------------------------

enum Flag {
    OneLeft = 1,
    OneRight = 2,
    OneTurbo = 4,
    TwoLeft = 8,
    TwoRight = 16,
    TwoTurbo = 32,
};

int flagsOf(const Duel::DuelModel& m)
{
    return (m.one.leftKey ? OneLeft : 0) | (m.one.rightKey ? OneRight : 0) | (m.one.turboKey ? OneTurbo : 0)
        | (m.two.leftKey ? TwoLeft : 0) | (m.two.rightKey ? TwoRight : 0) | (m.two.turboKey ? TwoTurbo : 0);
}

void setFlags(Duel::DuelModel& m, int flags)
{
    m.one.leftKey = flags & OneLeft;
    m.one.rightKey = flags & OneRight;
    m.one.turboKey = flags & OneTurbo;
    m.two.leftKey = flags & TwoLeft;
    m.two.rightKey = flags & TwoRight;
    m.two.turboKey = flags & TwoTurbo;
}

enum class Fires { Nobody, One, Two };

struct KeyCase {
    Duel::View focused;
    int key;
    int flagsBefore;
    int flagsAfter;
    int oneSpeedChange;
    int twoSpeedChange;
    Fires fires;
};

class KeyDown : public DuelRace, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyDown, eachKeyActsForItsPlayerAndTheRightViewClearsTheOtherSteeringFlag)
{
    const KeyCase& c = GetParam();
    setFlags(m, c.flagsBefore);
    m.one.speed = 200;
    m.two.speed = 200;
    const auto missiles = std::make_pair(m.one.missile, m.two.missile);
    m.keyDown(c.focused, c.key);
    EXPECT_EQ(flagsOf(m), c.flagsAfter);
    EXPECT_EQ(m.one.speed, 200 + c.oneSpeedChange);
    EXPECT_EQ(m.two.speed, 200 + c.twoSpeedChange);
    for (Duel::View v : {LeftView, RightView}) {
        EXPECT_EQ(m.one.missile[v].top, c.fires == Fires::One ? m.one.car[v].top : missiles.first[v].top);
        EXPECT_EQ(m.one.missile[v].left, c.fires == Fires::One ? m.one.car[v].left : missiles.first[v].left);
        EXPECT_EQ(m.two.missile[v].top, c.fires == Fires::Two ? m.two.car[v].top : missiles.second[v].top);
        EXPECT_EQ(m.two.missile[v].left, c.fires == Fires::Two ? m.two.car[v].left : missiles.second[v].left);
    }
    const std::vector<Sound::Effect> shot{Sound::Effect::Shot};
    EXPECT_EQ(m.sounds, c.fires == Fires::Nobody ? std::vector<Sound::Effect>{} : shot);
}

// The rows that act the same with either view focused.
std::vector<KeyCase> sameInBothViews()
{
    std::vector<KeyCase> cases;
    for (Duel::View v : {LeftView, RightView}) {
        cases.insert(cases.end(), {
            {v, KeyCode::H, 0, OneTurbo, 0, 0, Fires::Nobody},
            {v, KeyCode::Numpad2, OneTurbo, OneTurbo | TwoTurbo, 0, 0, Fires::Nobody},
            {v, KeyCode::W, 0, 0, 50, 0, Fires::Nobody},
            {v, KeyCode::S, 0, 0, -100, 0, Fires::Nobody},
            {v, KeyCode::Up, 0, 0, 0, 50, Fires::Nobody},
            {v, KeyCode::Down, 0, 0, 0, -100, Fires::Nobody},
            {v, KeyCode::G, 0, 0, 0, 0, Fires::One},
            {v, KeyCode::Numpad1, 0, 0, 0, 0, Fires::Two},
            {v, KeyCode::A, 0, OneLeft, 0, 0, Fires::Nobody},
            {v, KeyCode::Right, TwoRight, TwoRight, 0, 0, Fires::Nobody},
            // keys of no one, the stages' keys among them
            {v, KeyCode::Space, 63, 63, 0, 0, Fires::Nobody},
            {v, KeyCode::P, 0, 0, 0, 0, Fires::Nobody},
            {v, KeyCode::Shift, 0, 0, 0, 0, Fires::Nobody},
            {v, 49, 0, 0, 0, 0, Fires::Nobody}, // the 1 above the letters
        });
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(BothViews, KeyDown, ::testing::ValuesIn(sameInBothViews()));

// A steering key pressed while the other way's key is held: the left view sets both flags, the
// right view keeps only the key pressed last.
INSTANTIATE_TEST_SUITE_P(
    Steering, KeyDown,
    ::testing::Values(KeyCase{LeftView, KeyCode::A, OneRight, OneLeft | OneRight, 0, 0, Fires::Nobody},
                      KeyCase{LeftView, KeyCode::D, OneLeft, OneLeft | OneRight, 0, 0, Fires::Nobody},
                      KeyCase{LeftView, KeyCode::Left, TwoRight, TwoLeft | TwoRight, 0, 0, Fires::Nobody},
                      KeyCase{LeftView, KeyCode::Right, TwoLeft, TwoLeft | TwoRight, 0, 0, Fires::Nobody},
                      KeyCase{RightView, KeyCode::A, OneRight, OneLeft, 0, 0, Fires::Nobody},
                      KeyCase{RightView, KeyCode::D, OneLeft, OneRight, 0, 0, Fires::Nobody},
                      KeyCase{RightView, KeyCode::Left, TwoRight, TwoLeft, 0, 0, Fires::Nobody},
                      KeyCase{RightView, KeyCode::Right, TwoLeft, TwoRight, 0, 0, Fires::Nobody},
                      // the other player's flags are never touched
                      KeyCase{RightView, KeyCode::A, OneRight | TwoRight, OneLeft | TwoRight, 0, 0, Fires::Nobody},
                      KeyCase{RightView, KeyCode::Left, OneRight | TwoRight, OneRight | TwoLeft, 0, 0,
                              Fires::Nobody}));

struct KeyUpCase {
    int key;
    int flagsAfter;
};

class KeyUp : public DuelRace, public ::testing::WithParamInterface<KeyUpCase> {};

TEST_P(KeyUp, aReleaseClearsOnlyItsOwnFlag)
{
    setFlags(m, 63);
    m.one.speed = 200;
    m.keyUp(GetParam().key);
    EXPECT_EQ(flagsOf(m), GetParam().flagsAfter);
    EXPECT_EQ(m.one.speed, 200);
}

INSTANTIATE_TEST_SUITE_P(ByKey, KeyUp,
                         ::testing::Values(KeyUpCase{KeyCode::H, 63 & ~OneTurbo},
                                           KeyUpCase{KeyCode::Numpad2, 63 & ~TwoTurbo},
                                           KeyUpCase{KeyCode::A, 63 & ~OneLeft}, KeyUpCase{KeyCode::D, 63 & ~OneRight},
                                           KeyUpCase{KeyCode::Left, 63 & ~TwoLeft},
                                           KeyUpCase{KeyCode::Right, 63 & ~TwoRight}, KeyUpCase{KeyCode::W, 63},
                                           KeyUpCase{KeyCode::G, 63}, KeyUpCase{KeyCode::Numpad1, 63},
                                           KeyUpCase{KeyCode::Down, 63}));

// Holding D and then pressing A, then letting A go: the same keys drive differently in the two
// views.
struct TwoKeysCase {
    Duel::View focused;
    float moveWhileBoth;
    qint16 speedWhileBoth;
    float moveAfterRelease;
};

class SteeringByView : public DuelRace, public ::testing::WithParamInterface<TwoKeysCase> {};

TEST_P(SteeringByView, bothSteeringKeysHeldDriveDifferentlyInTheTwoViews)
{
    const TwoKeysCase& c = GetParam();
    putAhead(Side::One, 2000);
    setLeft(m.one.car, 1400);
    m.one.speed = 300;
    m.two.speed = 300;
    m.keyDown(c.focused, KeyCode::D);
    m.keyDown(c.focused, KeyCode::A);
    m.raceTick();
    EXPECT_EQ(m.one.car[LeftView].left, 1400 + c.moveWhileBoth);
    EXPECT_EQ(m.one.speed, c.speedWhileBoth);

    m.keyUp(KeyCode::A);
    m.raceTick();
    EXPECT_EQ(m.one.car[LeftView].left, 1400 + c.moveWhileBoth + c.moveAfterRelease);
}

INSTANTIATE_TEST_SUITE_P(ByView, SteeringByView,
                         ::testing::Values(
                             // both flags: no move, twice the cost, twice again for the leader
                             TwoKeysCase{LeftView, 0, 280, 100},
                             // A won; once it is up nothing steers though D is still held
                             TwoKeysCase{RightView, -100, 290, 0}));

TEST_F(DuelRace, aSecondShotPutsTheMissileBackOnTheCarWhereverItWas)
{
    m.keyDown(LeftView, KeyCode::Numpad1);
    m.raceTick();
    m.raceTick();
    EXPECT_EQ(m.two.missile[RightView].top, kCarTop - 2000);
    m.keyDown(LeftView, KeyCode::Numpad1);
    EXPECT_EQ(m.two.missile[RightView].top, kCarTop);
    EXPECT_EQ(m.two.missile[LeftView].top, kCarTop);
    EXPECT_EQ(m.two.missile[LeftView].left, 2500);
    EXPECT_EQ(count(Sound::Effect::Shot), 2);
}

// --- The 16-bit limits of the keys --------------------------------------------------------------

struct HeldSpeedCase {
    int key;
    Side side;
    qint16 limit;
};

class SpeedKeyLimits : public Countdown, public ::testing::WithParamInterface<HeldSpeedCase> {};

TEST_P(SpeedKeyLimits, speedKeysPressedWhileNoTickRunsStopAtTheLimit)
{
    const HeldSpeedCase& c = GetParam();
    for (int i = 0; i < 700; ++i)
        m.keyDown(LeftView, c.key);
    EXPECT_EQ(player(m, c.side).speed, c.limit);
    // After a win, too: the race is over, the keys go on.
    m.left().winShown = true;
    m.keyDown(RightView, c.key);
    EXPECT_EQ(player(m, c.side).speed, c.limit);
    for (int i = 0; i < 5; ++i)
        m.countdownEvent();
    EXPECT_EQ(player(m, c.side).speed, 0);
}

INSTANTIATE_TEST_SUITE_P(ByKey, SpeedKeyLimits,
                         ::testing::Values(HeldSpeedCase{KeyCode::W, Side::One, 32767},
                                           HeldSpeedCase{KeyCode::S, Side::One, -32768},
                                           HeldSpeedCase{KeyCode::Up, Side::Two, 32767},
                                           HeldSpeedCase{KeyCode::Down, Side::Two, -32768}));

TEST_F(DuelRace, aSpeedAtItsLimitIsStillStoppedByTheNextTick)
{
    for (int i = 0; i < 700; ++i) {
        m.keyDown(LeftView, KeyCode::W);
        m.keyDown(LeftView, KeyCode::Down);
    }
    m.raceTick();
    EXPECT_EQ(m.one.speed, 0); // overheated
    EXPECT_EQ(m.two.speed, 0); // floored
    EXPECT_EQ(m.one.speedColour, Duel::SpeedColour::Red);
}

} // namespace

// --- The keys through the duel's window ---------------------------------------------------------

namespace {

// A key as the platform delivers it under X11: Qt's key and flags, the key code of its place
// (evdev + 8) and its keysym.
struct NativeKey {
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode;
    quint32 keysym;
};

constexpr NativeKey kKeypad1NumLockOff{Qt::Key_End, Qt::KeypadModifier, 87, 0xff9c};
constexpr NativeKey kKeypad1NumLockOn{Qt::Key_1, Qt::KeypadModifier, 87, 0xffb1};
constexpr NativeKey kKeypad2NumLockOff{Qt::Key_Down, Qt::KeypadModifier, 88, 0xff99};
constexpr NativeKey kKeypad2NumLockOn{Qt::Key_2, Qt::KeypadModifier, 88, 0xffb2};
constexpr NativeKey kKeypad4NumLockOff{Qt::Key_Left, Qt::KeypadModifier, 83, 0xff96};
constexpr NativeKey kKeypad6NumLockOff{Qt::Key_Right, Qt::KeypadModifier, 85, 0xff98};
constexpr NativeKey kKeypad8NumLockOff{Qt::Key_Up, Qt::KeypadModifier, 80, 0xff97};
constexpr NativeKey kKeypad8NumLockOn{Qt::Key_8, Qt::KeypadModifier, 80, 0xffb8};

// The duel's window racing, with real key events sent to the view with the focus. The test drives
// the time: the keyboard's repeats come as its clock is moved on, and a tick runs every 25 ms of
// it; the screen's own timers never tick by themselves.
class DuelWindowKeys : public ::testing::Test {
protected:
    static constexpr int kTickMs = Duel::kCar.tickInterval;

    void SetUp() override
    {
        Keyboard::setTimeByHand(true);
        Keyboard::setRepeatTiming({250, 30});
        Sound::setRecorder([this](const QString& file) { sounds << file; });
        m_screen = std::make_unique<DuelScreen>();
        m_screen->Show();
        DuelControls& c = m_screen->ui();
        c.countdownTimer->setInterval(3600 * 1000);
        c.raceTimer->setInterval(3600 * 1000);
        for (int i = 0; i < 5; ++i)
            m_screen->countdownTimerTick();
        ASSERT_TRUE(m().raceRunning);
        // Nothing on the road but the two players' cars.
        m().rivalOne.car = {Race::Place{0, -30000}, Race::Place{0, -30000}};
        m().rivalTwo.car = {Race::Place{2800, -30000}, Race::Place{2800, -30000}};
        sounds.clear();
    }

    void TearDown() override
    {
        m_screen->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Sound::setRecorder(nullptr);
        Keyboard::setTimeByHand(false);
        Keyboard::setRepeatTiming(m_timing);
    }

    DuelScreen& screen() { return *m_screen; }
    Duel::DuelModel& m() { return m_screen->model; }

    void focus(Duel::View view) { QTest::mouseClick(screen().ui().views[view], Qt::LeftButton); }

    void send(QEvent::Type type, const NativeKey& key, bool autoRepeat = false)
    {
        QWidget* focused = screen().window().focusWidget();
        QKeyEvent event(type, key.key, key.modifiers, key.scanCode, key.keysym, 0, QString(), autoRepeat);
        QApplication::sendEvent(focused ? focused : &screen().window(), &event);
    }
    void press(const NativeKey& key) { send(QEvent::KeyPress, key); }
    void release(const NativeKey& key) { send(QEvent::KeyRelease, key); }
    void press(Qt::Key key) { press(NativeKey{key, {}, 0, 0}); }
    void release(Qt::Key key) { release(NativeKey{key, {}, 0, 0}); }

    // Time passes: the keyboard's repeats and held-back key-ups, and a race tick every 25 ms.
    void race(int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            screen().window().keys().advance(kTickMs);
            screen().raceTimerTick();
        }
    }

    QStringList sounds;

private:
    std::unique_ptr<DuelScreen> m_screen;
    Keyboard::RepeatTiming m_timing = Keyboard::repeatTiming();
};

// Player two holds Left, presses Right, and lets Right go while Left is still held. A keyboard
// repeats only the key pressed last: Left stays silent after Right's release.
struct HeldTogetherCase {
    const char* name;
    Duel::View focused;
    bool leftWhileBoth;
    float moveWhileBoth; // over 4 ticks
    bool leftAfter;
    float moveAfter;     // over 12 ticks, 0.3 s
};

class SteeringKeysHeldTogether : public DuelWindowKeys, public ::testing::WithParamInterface<HeldTogetherCase> {};

TEST_P(SteeringKeysHeldTogether, steerAsTheFocusedViewSaysWhileTheKeysRepeat)
{
    const HeldTogetherCase& c = GetParam();
    focus(c.focused);
    setLeft(m().two.car, 2000);
    const auto carLeft = [this] { return m().two.car[RightView].left; };

    press(Qt::Key_Left);
    race(4);
    EXPECT_EQ(carLeft(), 1600);

    press(Qt::Key_Right);
    race(4);
    EXPECT_EQ(m().two.leftKey, c.leftWhileBoth);
    EXPECT_TRUE(m().two.rightKey);
    EXPECT_EQ(carLeft(), 1600 + c.moveWhileBoth);

    // Left has been held long enough to repeat by now, were it to.
    release(Qt::Key_Right);
    screen().window().keys().flushReleases();
    race(12);
    EXPECT_EQ(m().two.leftKey, c.leftAfter);
    EXPECT_FALSE(m().two.rightKey);
    EXPECT_EQ(carLeft(), 1600 + c.moveWhileBoth + c.moveAfter);
    EXPECT_TRUE(screen().window().keys().isHeld(KeyCode::Left));
}

INSTANTIATE_TEST_SUITE_P(ByView, SteeringKeysHeldTogether,
                         ::testing::Values(
                             // the key pressed last wins; once it is up nothing steers
                             HeldTogetherCase{"rightViewStopsSteering", RightView, false, 400, false, 0},
                             // both flags cancel out; Left's flag stays and steers again
                             HeldTogetherCase{"leftViewSteersLeftAgain", LeftView, true, 0, true, -1200}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both players accelerate at once: W and Up held together both go on repeating, though the
// platform repeats only Up, the key pressed last.
TEST_F(DuelWindowKeys, wAndUpHeldTogetherBothKeepAccelerating)
{
    press(Qt::Key_W);
    press(Qt::Key_Up);
    for (int t = 0; t < 540; t += 30) {
        screen().window().keys().advance(30);
        send(QEvent::KeyRelease, NativeKey{Qt::Key_Up, {}, 0, 0}, true);
        send(QEvent::KeyPress, NativeKey{Qt::Key_Up, {}, 0, 0}, true);
    }
    // The press and a repeat at 250 ms and every 30 ms after, to 540 ms.
    EXPECT_EQ(m().one.speed, 50 * (1 + 10));
    EXPECT_EQ(m().two.speed, 50 * (1 + 10));
}

// Player 2's keypad keys, whichever view has the focus. The keypad's 1 and 2 are fire and turbo by
// their place, NumLock on or off: keypad 2 never brakes as Down. With NumLock off its 8, 4 and 6
// are the arrows they stand for and drive player 2's car. The release may come with NumLock in the
// other state.
struct KeypadCase {
    const char* name;
    NativeKey pressed;
    NativeKey released;
    int code; // the key it is in the duel
    int speed; // from 200
    bool left;
    bool right;
    bool turbo;
    bool fires;
};

class KeypadKeys : public DuelWindowKeys, public ::testing::WithParamInterface<KeypadCase> {};

TEST_P(KeypadKeys, areFireAndTurboByTheirPlaceAndOtherwiseTheArrowsTheyStandFor)
{
    const KeypadCase& c = GetParam();
    Keyboard& keys = screen().window().keys();
    for (Duel::View view : {LeftView, RightView}) {
        SCOPED_TRACE(view == LeftView ? "left view" : "right view");
        focus(view);
        m().two.speed = 200;
        m().two.missile = {Race::Place{1400, -200000}, Race::Place{1400, -200000}};
        sounds.clear();
        press(c.pressed);
        EXPECT_TRUE(keys.isHeld(c.code));
        EXPECT_EQ(m().two.speed, c.speed);
        EXPECT_EQ(m().two.leftKey, c.left);
        EXPECT_EQ(m().two.rightKey, c.right);
        EXPECT_EQ(m().two.turboKey, c.turbo);
        EXPECT_EQ(m().two.missile[view].top, c.fires ? m().two.car[view].top : -200000);
        EXPECT_EQ(sounds, c.fires ? QStringList{"\\Shoot.wav"} : QStringList{});
        release(c.released);
        keys.flushReleases();
        EXPECT_FALSE(m().two.turboKey || m().two.leftKey || m().two.rightKey);
        EXPECT_FALSE(keys.isHeld(c.code));
    }
}

INSTANTIATE_TEST_SUITE_P(
    NumLockOnAndOff, KeypadKeys,
    ::testing::Values(
        KeypadCase{"turboNumLockOff", kKeypad2NumLockOff, kKeypad2NumLockOff, KeyCode::Numpad2, 200, false, false, true, false},
        KeypadCase{"turboNumLockOn", kKeypad2NumLockOn, kKeypad2NumLockOn, KeyCode::Numpad2, 200, false, false, true, false},
        KeypadCase{"turboReleasedAfterNumLockWentOff", kKeypad2NumLockOn, kKeypad2NumLockOff, KeyCode::Numpad2, 200,
                   false, false, true, false},
        KeypadCase{"fireNumLockOff", kKeypad1NumLockOff, kKeypad1NumLockOff, KeyCode::Numpad1, 200, false, false, false, true},
        KeypadCase{"fireNumLockOn", kKeypad1NumLockOn, kKeypad1NumLockOn, KeyCode::Numpad1, 200, false, false, false, true},
        KeypadCase{"keypadEightAcceleratesNumLockOff", kKeypad8NumLockOff, kKeypad8NumLockOff, KeyCode::Up, 250, false,
                   false, false, false},
        KeypadCase{"keypadFourSteersLeftNumLockOff", kKeypad4NumLockOff, kKeypad4NumLockOff, KeyCode::Left, 200, true,
                   false, false, false},
        KeypadCase{"keypadSixSteersRightNumLockOff", kKeypad6NumLockOff, kKeypad6NumLockOff, KeyCode::Right, 200, false,
                   true, false, false},
        KeypadCase{"keypadEightNumLockOnIsNoArrow", kKeypad8NumLockOn, kKeypad8NumLockOn, 104, 200, false, false, false,
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
