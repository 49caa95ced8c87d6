// Qt's key events become the game's key codes; held keys repeat their key-down only.
#include "test_support.h"

#include "common/keys.h"

#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

QKeyEvent keyEvent(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false)
{
    return QKeyEvent(type, key, modifiers, QString(), autoRepeat);
}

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
        {Qt::Key_1, {}, 49},                    {Qt::Key_Down, Qt::KeypadModifier, 40},
        {Qt::Key_F1, {}, 0},                    {Qt::Key_Escape, {}, 0},
    };
    for (const Case& c : cases) {
        const QKeyEvent event = keyEvent(QEvent::KeyPress, c.qtKey, c.modifiers);
        EXPECT_EQ(KeyCode::fromEvent(event), c.code) << "Qt key " << c.qtKey;
    }
}

class KeyInputTest : public ::testing::Test {
protected:
    KeyInputTest()
    {
        input.keyDown = [this](int code) { log.push_back(code); };
        input.keyUp = [this](int code) { log.push_back(-code); };
    }

    void press(int key, bool autoRepeat = false)
    {
        const QKeyEvent event = keyEvent(QEvent::KeyPress, key, {}, autoRepeat);
        input.press(event);
    }
    void release(int key, bool autoRepeat = false)
    {
        const QKeyEvent event = keyEvent(QEvent::KeyRelease, key, {}, autoRepeat);
        input.release(event);
    }

    KeyInput input;
    std::vector<int> log; // key-downs as codes, key-ups as negative codes
};

TEST_F(KeyInputTest, aFlaggedAutoRepeatPairIsOneMoreKeyDown)
{
    press(Qt::Key_Up);
    release(Qt::Key_Up, true);
    press(Qt::Key_Up, true);
    release(Qt::Key_Up);
    input.flushReleases();
    EXPECT_EQ(log, (std::vector<int>{38, 38, -38}));
}

TEST_F(KeyInputTest, anUnflaggedReleaseAndPressPairIsNotAKeyUp)
{
    press(Qt::Key_Left);
    release(Qt::Key_Left);
    press(Qt::Key_Left);
    release(Qt::Key_Left);
    press(Qt::Key_Left);
    EXPECT_EQ(log, (std::vector<int>{37, 37, 37}));
}

TEST_F(KeyInputTest, aRealReleaseArrivesAsKeyUpOnceTheRepeatWindowHasPassed)
{
    press(Qt::Key_Right);
    release(Qt::Key_Right);
    EXPECT_EQ(log, (std::vector<int>{39}));
    QTest::qWait(KeyInput::kRepeatGraceMs * 3);
    EXPECT_EQ(log, (std::vector<int>{39, -39}));
}

TEST_F(KeyInputTest, anotherKeysPressDeliversTheWaitingReleaseFirst)
{
    press(Qt::Key_Left);
    release(Qt::Key_Left);
    press(Qt::Key_Right);
    EXPECT_EQ(log, (std::vector<int>{37, -37, 39}));
}

TEST_F(KeyInputTest, keysWithoutAGameCodeAreLeftToTheControl)
{
    const QKeyEvent f1 = keyEvent(QEvent::KeyPress, Qt::Key_F1);
    EXPECT_FALSE(input.press(f1));
    EXPECT_TRUE(log.empty());
}

} // namespace
