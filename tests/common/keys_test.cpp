// Qt's key events become the game's key codes; held keys repeat as a keyboard repeats them, each
// player's keys as a keyboard of their own.
#include "test_support.h"

#include "common/keys.h"

#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

QKeyEvent keyEvent(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false)
{
    return QKeyEvent(type, key, modifiers, QString(), autoRepeat);
}

// A keypad key as Qt reports it under X11: the key, the keypad flag, the X11 key code of its place
// (evdev + 8) and its keysym.
struct KeypadKey {
    int key;
    quint32 scanCode;
    quint32 keysym;
};
constexpr KeypadKey kKeypad1NumLockOff{Qt::Key_End, 87, 0xff9c};
constexpr KeypadKey kKeypad2NumLockOff{Qt::Key_Down, 88, 0xff99};
constexpr KeypadKey kKeypad2NumLockOn{Qt::Key_2, 88, 0xffb2};
constexpr KeypadKey kKeypad8NumLockOff{Qt::Key_Up, 80, 0xff97};
constexpr KeypadKey kKeypad8NumLockOn{Qt::Key_8, 80, 0xffb8};

TEST(KeyCodes, qtKeysBecomeTheGamesCodes)
{
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_Shift, Qt::ShiftModifier, 16}, {Qt::Key_Space, {}, 32},
        {Qt::Key_Left, {}, 37},                 {Qt::Key_Up, {}, 38},
        {Qt::Key_Right, {}, 39},                {Qt::Key_Down, {}, 40},
        {Qt::Key_A, {}, 65},                    {Qt::Key_P, {}, 80},
        {Qt::Key_P, Qt::ShiftModifier, 80},     {Qt::Key_Z, {}, 90},
        {Qt::Key_1, Qt::KeypadModifier, 97},    {Qt::Key_2, Qt::KeypadModifier, 98},
        {Qt::Key_1, {}, 49},                    {Qt::Key_F1, {}, 0},
        {Qt::Key_Escape, {}, 0},
    };
    for (const Case& c : cases) {
        const QKeyEvent event = keyEvent(QEvent::KeyPress, c.qtKey, c.modifiers);
        EXPECT_EQ(KeyCode::fromEvent(event), c.code) << "Qt key " << c.qtKey;
    }
}

// The keypad's keys as Qt reports them under X11, NumLock on or off: the key, the keypad flag, the
// X11 key code (evdev + 8) and the keysym. With NumLock on a keypad key is its digit; with NumLock
// off it is the key it stands for, but for the digits a screen reads by their place (the duel's
// 97 and 98), which stay digits. Each case gives the code where nothing is read by place, and the
// code where 97 and 98 are.
TEST(KeyCodes, keypadKeysAreDigitsWithNumLockOnAndWhatTheyStandForWithNumLockOff)
{
    struct Case {
        const char* key;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
        quint32 keysym;
        int code;        // on a screen that reads no keypad key by place
        int codeByPlace; // on a screen that reads 97 and 98 by place
    };
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    const Case cases[] = {
        {"keypad 1, NumLock off", Qt::Key_End, keypad, 87, 0xff9c, KeyCode::End, KeyCode::Numpad1},
        {"keypad 2, NumLock off", Qt::Key_Down, keypad, 88, 0xff99, KeyCode::Down, KeyCode::Numpad2},
        {"keypad 4, NumLock off", Qt::Key_Left, keypad, 83, 0xff96, KeyCode::Left, KeyCode::Left},
        {"keypad 6, NumLock off", Qt::Key_Right, keypad, 85, 0xff98, KeyCode::Right, KeyCode::Right},
        {"keypad 8, NumLock off", Qt::Key_Up, keypad, 80, 0xff97, KeyCode::Up, KeyCode::Up},
        {"keypad 5, NumLock off", Qt::Key_Clear, keypad, 84, 0xff9d, KeyCode::Clear, KeyCode::Clear},
        {"keypad 0, NumLock off", Qt::Key_Insert, keypad, 90, 0xff9e, KeyCode::Insert, KeyCode::Insert},
        {"keypad 1, NumLock on", Qt::Key_1, keypad, 87, 0xffb1, KeyCode::Numpad1, KeyCode::Numpad1},
        {"keypad 2, NumLock on", Qt::Key_2, keypad, 88, 0xffb2, KeyCode::Numpad2, KeyCode::Numpad2},
        {"keypad 8, NumLock on", Qt::Key_8, keypad, 80, 0xffb8, 104, 104},
        {"keypad 2 without the flag, by its place", Qt::Key_Down, {}, 88, 0xff99, KeyCode::Down, KeyCode::Numpad2},
        {"keypad 1 without the flag, by its place", Qt::Key_End, {}, 87, 0xff9c, KeyCode::End, KeyCode::Numpad1},
        {"keypad 2, no native code", Qt::Key_Down, keypad, 0, 0, KeyCode::Down, KeyCode::Numpad2},
        {"the Down arrow", Qt::Key_Down, {}, 116, 0xff54, KeyCode::Down, KeyCode::Down},
        {"the Left arrow", Qt::Key_Left, {}, 113, 0xff51, KeyCode::Left, KeyCode::Left},
        {"the End key", Qt::Key_End, {}, 115, 0xff57, KeyCode::End, KeyCode::End},
        {"keypad Enter", Qt::Key_Enter, keypad, 104, 0xff8d, 0, 0},
    };
    constexpr int byPlace[] = {KeyCode::Numpad1, KeyCode::Numpad2};
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.qtKey, c.modifiers, c.scanCode, c.keysym, 0);
        EXPECT_EQ(KeyCode::fromEvent(event), c.code) << c.key;
        EXPECT_EQ(KeyCode::fromEvent(event, byPlace), c.codeByPlace) << c.key << ", read by place";
    }
}

// A layout without Latin letters (Cyrillic, Greek) still drives the game by the keys' places; a
// Latin layout keeps its own letters, wherever it puts them.
TEST(KeyCodes, letterKeysOfLayoutsWithoutLatinLettersAreKnownByTheirPlace)
{
    struct Case {
        const char* layout;
        int qtKey;     // what Qt reports: the upper-case letter of the layout
        const char* text;
        quint32 scanCode; // X11 key code of the key's place
        int code;
    };
    const Case cases[] = {
        {"Russian W place", 0x0426, "ц", 25, KeyCode::W},
        {"Russian A place", 0x0424, "ф", 38, KeyCode::A},
        {"Russian S place", 0x042B, "ы", 39, KeyCode::S},
        {"Russian D place", 0x0412, "в", 40, KeyCode::D},
        {"Russian G place", 0x041F, "п", 42, KeyCode::G},
        {"Russian H place", 0x0420, "р", 43, KeyCode::H},
        {"Russian P place", 0x0417, "з", 33, KeyCode::P},
        {"Greek W place", 0x03A3, "ς", 25, KeyCode::W},
        {"Greek D place", 0x0394, "δ", 40, KeyCode::D},
        {"Ukrainian, key unknown to Qt", Qt::Key_unknown, "ц", 25, KeyCode::W},
        {"French A on the Q place", Qt::Key_A, "a", 24, KeyCode::A},
        {"Russian letter off the Latin letter rows", 0x0416, "ж", 47, 0},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.qtKey, {}, c.scanCode, 0, 0, QString::fromUtf8(c.text));
        EXPECT_EQ(KeyCode::fromEvent(event), c.code) << c.layout;
    }
}

class KeyboardTest : public ::testing::Test {
protected:
    KeyboardTest()
    {
        Keyboard::setTimeByHand(true);
        Keyboard::setRepeatTiming({100, 20});
        keyboard.keyDown = [this](int code) { log.push_back(code); };
        keyboard.keyUp = [this](int code) { log.push_back(-code); };
    }
    ~KeyboardTest() override
    {
        Keyboard::setTimeByHand(false);
        Keyboard::setRepeatTiming(m_timing);
    }

    void press(int key, bool autoRepeat = false, quint64 at = 0)
    {
        QKeyEvent event = keyEvent(QEvent::KeyPress, key, {}, autoRepeat);
        event.setTimestamp(at);
        keyboard.press(event);
    }
    void release(int key, bool autoRepeat = false, quint64 at = 0)
    {
        QKeyEvent event = keyEvent(QEvent::KeyRelease, key, {}, autoRepeat);
        event.setTimestamp(at);
        keyboard.release(event);
    }
    void press(const KeypadKey& key)
    {
        keyboard.press(QKeyEvent(QEvent::KeyPress, key.key, Qt::KeypadModifier, key.scanCode, key.keysym, 0));
    }
    void release(const KeypadKey& key)
    {
        keyboard.release(QKeyEvent(QEvent::KeyRelease, key.key, Qt::KeypadModifier, key.scanCode, key.keysym, 0));
    }
    // One repeat of the platform: a flagged release and press of the key.
    void platformRepeat(int key)
    {
        release(key, true);
        press(key, true);
    }
    int count(int entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
    // What came since the last look.
    std::vector<int> fresh()
    {
        std::vector<int> entries(log.begin() + static_cast<std::ptrdiff_t>(m_seen), log.end());
        m_seen = log.size();
        return entries;
    }

    Keyboard keyboard;
    std::vector<int> log; // key-downs as codes, key-ups as negative codes

private:
    Keyboard::RepeatTiming m_timing = Keyboard::repeatTiming();
    size_t m_seen = 0;
};

// One keyboard: only the key pressed last repeats, after the delay and then at the rate; once it
// is released nothing repeats, though the key pressed before it is still held.
TEST_F(KeyboardTest, onlyTheKeyPressedLastRepeatsAndItsReleaseLeavesTheEarlierKeySilent)
{
    press(Qt::Key_Left);
    keyboard.advance(99);
    EXPECT_EQ(fresh(), (std::vector<int>{37}));
    keyboard.advance(41); // 100, 120, 140
    EXPECT_EQ(fresh(), (std::vector<int>{37, 37, 37}));

    press(Qt::Key_Right);
    keyboard.advance(140); // Right 100, 120 and 140 after its press; Left falls silent
    EXPECT_EQ(fresh(), (std::vector<int>{39, 39, 39, 39}));

    release(Qt::Key_Right);
    keyboard.advance(1000);
    EXPECT_EQ(fresh(), (std::vector<int>{-39}));
    EXPECT_TRUE(keyboard.isHeld(KeyCode::Left));
}

// Two players at one keyboard: W held by one, Up by the other, both repeat at one rate; a
// player's next key silences only that player's earlier key, and its release leaves it silent.
// Keys of no player are a keyboard of their own.
TEST_F(KeyboardTest, eachPlayersKeysRepeatAsAKeyboardOfTheirOwn)
{
    constexpr int one[] = {KeyCode::W, KeyCode::A};
    constexpr int two[] = {KeyCode::Up, KeyCode::Left};
    keyboard.setPlayerKeys(1, one);
    keyboard.setPlayerKeys(2, two);
    press(Qt::Key_W);
    keyboard.advance(10);
    press(Qt::Key_Up);
    keyboard.advance(290); // W at 100 to 300, Up at 110 to 290
    EXPECT_EQ(count(KeyCode::W), 1 + 11);
    EXPECT_EQ(count(KeyCode::Up), 1 + 10);

    log.clear();
    press(Qt::Key_Space);
    press(Qt::Key_A);
    keyboard.advance(200);
    EXPECT_EQ(count(KeyCode::W), 0) << "A silences its player's W";
    EXPECT_EQ(count(KeyCode::A), 1 + 6);
    EXPECT_EQ(count(KeyCode::Up), 10) << "nobody silences Up but its own player";
    EXPECT_EQ(count(KeyCode::Space), 1 + 6);

    log.clear();
    release(Qt::Key_A);
    keyboard.advance(200);
    EXPECT_EQ(count(KeyCode::W), 0) << "W does not come back";
    EXPECT_EQ(count(-KeyCode::A), 1);
    EXPECT_EQ(count(KeyCode::Up), 10);
    EXPECT_TRUE(keyboard.isHeld(KeyCode::W));
}

// The platform repeats only the key pressed last; its repeats stand for nothing of their own, and
// the keyboard's own repeats go on for the other player's key as well.
TEST_F(KeyboardTest, thePlatformsRepeatsAreNotKeyDownsOfTheirOwn)
{
    constexpr int one[] = {KeyCode::W};
    keyboard.setPlayerKeys(1, one);
    press(Qt::Key_W);
    press(Qt::Key_Up);
    for (int i = 0; i < 15; ++i) {
        keyboard.advance(10);
        platformRepeat(Qt::Key_Up); // faster than the keyboard's own rate
    }
    EXPECT_EQ(count(KeyCode::W), 1 + 3);
    EXPECT_EQ(count(KeyCode::Up), 1 + 3);
    release(Qt::Key_Up);
    keyboard.flushReleases();
    EXPECT_EQ(log.back(), -KeyCode::Up);
    EXPECT_EQ(count(-KeyCode::W), 0);
}

// Player 2 drives with the keypad, NumLock off, beside player 1's W: keypad 8 repeats as player 2's
// Up, and keypad 1, read by its place, silences it as another key of the same player does; W goes
// on all the while.
TEST_F(KeyboardTest, keypadKeysRepeatAsThePlayersKeysTheyStandFor)
{
    constexpr int one[] = {KeyCode::W};
    constexpr int two[] = {KeyCode::Up, KeyCode::Numpad1};
    constexpr int byPlace[] = {KeyCode::Numpad1};
    keyboard.setPlayerKeys(1, one);
    keyboard.setPlayerKeys(2, two);
    keyboard.setKeypadByPlace(byPlace);
    press(Qt::Key_W);
    press(kKeypad8NumLockOff);
    keyboard.advance(140); // both at 100, 120 and 140
    EXPECT_EQ(count(KeyCode::W), 1 + 3);
    EXPECT_EQ(count(KeyCode::Up), 1 + 3);

    log.clear();
    press(kKeypad1NumLockOff);
    keyboard.advance(140); // keypad 1 at 240, 260 and 280; W every 20 ms
    EXPECT_EQ(count(KeyCode::Numpad1), 1 + 3);
    EXPECT_EQ(count(KeyCode::Up), 0) << "keypad 1 silences its player's Up";
    EXPECT_EQ(count(KeyCode::W), 7);
}

// NumLock switched while a keypad key is held: its release is that of the key it was pressed as,
// whose repeats end with its key-up.
TEST_F(KeyboardTest, aKeypadKeyIsReleasedAsTheKeyItWasPressedAsThoughNumLockChangedMeanwhile)
{
    struct Case {
        const char* name;
        KeypadKey pressed;
        KeypadKey released;
        int code;
    };
    const Case cases[] = {
        {"keypad 8 pressed as Up, released as 104", kKeypad8NumLockOff, kKeypad8NumLockOn, KeyCode::Up},
        {"keypad 2 pressed as 98, released as Down", kKeypad2NumLockOn, kKeypad2NumLockOff, KeyCode::Numpad2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(c.pressed);
        keyboard.advance(110);
        release(c.released);
        keyboard.advance(1000);
        EXPECT_EQ(fresh(), (std::vector<int>{c.code, c.code, -c.code}));
        EXPECT_FALSE(keyboard.isHeld(c.code));
    }
}

TEST_F(KeyboardTest, aReleaseEndsTheRepeatsAtOnceAndItsKeyUpFollowsAfterTheRepeatWindow)
{
    press(Qt::Key_A);
    keyboard.advance(110);
    EXPECT_EQ(fresh(), (std::vector<int>{65, 65}));
    release(Qt::Key_A);
    keyboard.advance(Keyboard::kRepeatGraceMs - 1); // a repeat falls due meanwhile
    EXPECT_EQ(fresh(), std::vector<int>{});
    keyboard.advance(1);
    EXPECT_EQ(fresh(), (std::vector<int>{-65}));
    keyboard.advance(200);
    EXPECT_EQ(fresh(), std::vector<int>{});
    EXPECT_FALSE(keyboard.isHeld(KeyCode::A));
}

// Under X11 a repeat pair may come without the flag. Its release is no key-up, its press no extra
// key-down; a repeat that fell due in between comes with the press.
TEST_F(KeyboardTest, anUnflaggedReleaseAndPressPairIsNeitherAKeyUpNorAnExtraKeyDown)
{
    press(Qt::Key_Left);
    release(Qt::Key_Left);
    press(Qt::Key_Left);
    release(Qt::Key_Left);
    press(Qt::Key_Left);
    EXPECT_EQ(fresh(), (std::vector<int>{37}));
    EXPECT_TRUE(keyboard.isHeld(KeyCode::Left));

    keyboard.advance(110);
    EXPECT_EQ(fresh(), (std::vector<int>{37}));
    release(Qt::Key_Left);
    keyboard.advance(15); // the repeat due at 120 waits for what follows the release
    EXPECT_EQ(fresh(), std::vector<int>{});
    press(Qt::Key_Left);
    EXPECT_EQ(fresh(), (std::vector<int>{37}));
    keyboard.advance(15);
    EXPECT_EQ(fresh(), (std::vector<int>{37}));
}

TEST_F(KeyboardTest, aRealReleaseArrivesAsKeyUpOnceTheRepeatWindowHasPassed)
{
    press(Qt::Key_Right);
    release(Qt::Key_Right);
    EXPECT_EQ(log, (std::vector<int>{39}));
    keyboard.advance(Keyboard::kRepeatGraceMs);
    EXPECT_EQ(log, (std::vector<int>{39, -39}));
}

TEST_F(KeyboardTest, anotherKeysPressDeliversTheWaitingReleaseFirst)
{
    press(Qt::Key_Left);
    release(Qt::Key_Left);
    press(Qt::Key_Right);
    EXPECT_EQ(log, (std::vector<int>{37, -37, 39}));
}

TEST_F(KeyboardTest, keysWithoutAGameCodeAreLeftToTheControl)
{
    const QKeyEvent f1 = keyEvent(QEvent::KeyPress, Qt::Key_F1);
    EXPECT_FALSE(keyboard.press(f1));
    EXPECT_TRUE(log.empty());
}

TEST_F(KeyboardTest, releasingAllGivesEachHeldKeyItsKeyUpAndForgettingGivesNone)
{
    press(Qt::Key_W);
    press(Qt::Key_D);
    keyboard.releaseAll();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<int>{-87, -68, 68, 87}));
    keyboard.advance(500);
    EXPECT_EQ(log.size(), 4u);

    log.clear();
    press(Qt::Key_S);
    keyboard.forgetAll();
    keyboard.advance(500);
    EXPECT_EQ(log, (std::vector<int>{83}));
    EXPECT_FALSE(keyboard.isHeld(KeyCode::S));
}

TEST_F(KeyboardTest, thePlatformsOwnRepeatsSetTheDelayAndTheRate)
{
    Keyboard::setRepeatTiming({500, 33});
    press(Qt::Key_G, false, 10000);
    press(Qt::Key_G, true, 10250);
    press(Qt::Key_G, true, 10290);
    const Keyboard::RepeatTiming timing = Keyboard::repeatTiming();
    EXPECT_EQ(timing.delayMs, 250);
    EXPECT_EQ(timing.intervalMs, 40);
}

// Outside tests the keyboard's own timers bring the repeats and the held-back key-up.
TEST(KeyboardOnItsOwnTimers, aHeldKeyRepeatsAndItsReleaseArrives)
{
    const Keyboard::RepeatTiming timing = Keyboard::repeatTiming();
    Keyboard::setRepeatTiming({20, 10});
    Keyboard keyboard;
    int downs = 0;
    int ups = 0;
    keyboard.keyDown = [&](int) { ++downs; };
    keyboard.keyUp = [&](int) { ++ups; };
    keyboard.press(keyEvent(QEvent::KeyPress, Qt::Key_Up));
    EXPECT_TRUE(QTest::qWaitFor([&] { return downs >= 3; }, 10000));
    keyboard.release(keyEvent(QEvent::KeyRelease, Qt::Key_Up));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ups == 1; }, 10000));
    Keyboard::setRepeatTiming(timing);
}

} // namespace
