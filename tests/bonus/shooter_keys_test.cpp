// The shooter's keys through its window's keyboard: the two players' keys repeat as two keyboards
// would, and the keypad's 1 fires with NumLock on or off.
#include "shooter_fixture.h"

#include "bonus/shooter_screen.h"
#include "common/keys.h"
#include "common/sound.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <memory>

namespace {

// A key as the platform delivers it under X11: Qt's key and flags, the key code of its place
// (evdev + 8) and its keysym.
struct NativeKey {
    int key;
    Qt::KeyboardModifiers modifiers = {};
    quint32 scanCode = 0;
    quint32 keysym = 0;
};

// A two-player game under way. The test drives the keyboard's time; the tick never runs by itself.
class ShooterWindowKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        Keyboard::setTimeByHand(true);
        Keyboard::setRepeatTiming({250, 30});
        Sound::setRecorder([](const QString&) {});
        m_screen = std::make_unique<ShooterScreen>();
        m_screen->Show();
        QTest::mouseClick(m_screen->ui().twoPlayerButton, Qt::LeftButton);
        m_screen->ui().moveTimer->setInterval(3600 * 1000);
        ASSERT_TRUE(model().takesKeys());
        ASSERT_EQ(model().twoPlayer, 1);
    }

    void TearDown() override
    {
        m_screen->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_screen.reset();
        Sound::setRecorder(nullptr);
        Keyboard::setTimeByHand(false);
        Keyboard::setRepeatTiming(m_timing);
    }

    Model& model() { return m_screen->model(); }
    Keyboard& keys() { return m_screen->window().keys(); }

    void send(QEvent::Type type, const NativeKey& key)
    {
        QWidget* focused = m_screen->window().focusWidget();
        QKeyEvent event(type, key.key, key.modifiers, key.scanCode, key.keysym, 0);
        QApplication::sendEvent(focused ? focused : &m_screen->window(), &event);
    }
    void press(const NativeKey& key) { send(QEvent::KeyPress, key); }
    void release(const NativeKey& key)
    {
        send(QEvent::KeyRelease, key);
        keys().flushReleases();
    }

private:
    std::unique_ptr<ShooterScreen> m_screen;
    Keyboard::RepeatTiming m_timing = Keyboard::repeatTiming();
};

// Player 2 fires with the keypad's 1 whether NumLock is on or off. The shooter reads no keypad 2,
// so with NumLock off the keypad's 2 and 8 are the Down and Up arrows they stand for, and move
// player 2's ship; with NumLock on they are digits, and do nothing.
TEST_F(ShooterWindowKeys, theKeypadsOneFiresWithNumLockOnOrOffAndItsArrowsMoveWithNumLockOff)
{
    const NativeKey keypadOneNumLockOff{Qt::Key_End, Qt::KeypadModifier, 87, 0xff9c};
    const NativeKey keypadOneNumLockOn{Qt::Key_1, Qt::KeypadModifier, 87, 0xffb1};
    for (const NativeKey& key : {keypadOneNumLockOff, keypadOneNumLockOn}) {
        model().fire = {false, false};
        press(key);
        EXPECT_EQ(model().fire, (std::array<bool, 2>{false, true})) << "Qt key " << key.key;
        release(key);
    }

    struct Case {
        const char* key;
        NativeKey native;
        int up;
        int down;
    };
    const Case cases[] = {
        {"keypad 2, NumLock off", {Qt::Key_Down, Qt::KeypadModifier, 88, 0xff99}, 0, 1},
        {"keypad 8, NumLock off", {Qt::Key_Up, Qt::KeypadModifier, 80, 0xff97}, 1, 0},
        {"keypad 2, NumLock on", {Qt::Key_2, Qt::KeypadModifier, 88, 0xffb2}, 0, 0},
        {"keypad 8, NumLock on", {Qt::Key_8, Qt::KeypadModifier, 80, 0xffb8}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        model().fire = {false, false};
        press(c.native);
        EXPECT_EQ(model().p2UpKey, c.up);
        EXPECT_EQ(model().p2DownKey, c.down);
        EXPECT_FALSE(model().fire[1]);
        release(c.native);
        EXPECT_EQ(model().p2UpKey + model().p2DownKey, 0);
    }
}

// W held, then S pressed: S wins; once S is up the ship stands still, for W does not repeat again.
TEST_F(ShooterWindowKeys, aPlayersEarlierKeyDoesNotComeBackWhenTheLaterOneIsReleased)
{
    press({Qt::Key_W});
    keys().advance(400);
    press({Qt::Key_S});
    keys().advance(100);
    EXPECT_EQ(model().p1UpKey, 0);
    EXPECT_EQ(model().p1DownKey, 1);
    release({Qt::Key_S});
    keys().advance(1000);
    EXPECT_EQ(model().p1UpKey, 0);
    EXPECT_EQ(model().p1DownKey, 0);
    EXPECT_TRUE(keys().isHeld(KeyCode::W));
}

// Player 1 holds G to fire again and again; player 2 pressing Up meanwhile does not stop it.
TEST_F(ShooterWindowKeys, onePlayersKeyDoesNotSilenceTheOthersHeldFireKey)
{
    press({Qt::Key_G});
    press({Qt::Key_Up});
    for (int repeat = 0; repeat < 3; ++repeat) {
        model().fire = {false, false};
        keys().advance(repeat == 0 ? 250 : 30);
        EXPECT_TRUE(model().fire[0]) << "repeat " << repeat;
    }
    EXPECT_EQ(model().p2UpKey, 1);
}

} // namespace
