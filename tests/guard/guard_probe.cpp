// Tests that misbehave on purpose, each in one way a real test has gone wrong: check_guard.py
// runs each one with a short hang limit, followed by a test that looks for anything it left
// behind, and checks that the guard of the test programs failed it in good time or ended the
// program naming it. Run all together by hand, they fail or end the program.
#include "test_guard.h"
#include "test_support.h"

#include "common/controls.h"
#include "common/program.h"
#include "common/screen.h"

#include <QApplication>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

namespace {

struct ProbeControls {
    explicit ProbeControls(ScreenWindow& window)
        : caption(new Label(&window))
    {
        caption->setBounds(120, 120, 2000, 300);
    }
    Label* caption;
};

// A screen like a race stage: it has no close box, so only the game itself closes it.
class ProbeScreen : public Form<ProbeControls> {
public:
    explicit ProbeScreen(const QString& caption)
        : Form<ProbeControls>(design(caption))
    {
    }

private:
    static WindowDesign design(const QString& caption)
    {
        WindowDesign d;
        d.caption = caption;
        d.clientWidth = 3000;
        d.clientHeight = 2000;
        d.border = WindowDesign::Border::None;
        return d;
    }
    std::unique_ptr<ProbeControls> createUi(ScreenWindow& window) override
    {
        return std::make_unique<ProbeControls>(window);
    }
};

// Like the game's screens, each exists once for the whole program.
ProbeScreen& outerScreen()
{
    static auto* screen = new ProbeScreen(QStringLiteral("outer"));
    return *screen;
}

ProbeScreen& innerScreen()
{
    static auto* screen = new ProbeScreen(QStringLiteral("inner"));
    return *screen;
}

bool g_staleStepRan = false;

// A stage shown modally from a step inside another modal show, and nothing closes either; then
// one more show, which must not wait once the guard has ended the others.
TEST(Misbehaves, nestedModalShowsThatNothingCloses)
{
    QTimer::singleShot(0, [] { innerScreen().Show(1); });
    outerScreen().Show(1);
    innerScreen().Show(1);
}

// A step queued for a modal show that never came: it would run inside the next test.
TEST(Misbehaves, leavesAStepQueued)
{
    QTimer::singleShot(0, [] { g_staleStepRan = true; });
}

TEST(Misbehaves, leavesAWindowOpen)
{
    outerScreen().Show();
}

TEST(Misbehaves, spinsWithoutLettingEventsRun)
{
    volatile bool spinning = true;
    while (spinning) {
    }
}

TEST(Misbehaves, waitsForSomethingThatNeverComes)
{
    for (;;)
        QTest::qWait(10);
}

// Letting events run outside any event loop for longer than a modal show may last, as a test that
// waits for a socket does, is no hang.
TEST(Behaves, waitsOutsideAnyLoopLongerThanAModalShowMay)
{
    const auto wait = std::chrono::milliseconds(TestGuard::hangLimitFromEnvironment()) / 2;
    QTest::qWait(static_cast<int>(wait.count()));
}

TEST(Behaves, findsNothingLeftBehind)
{
    Program::DoEvents();
    EXPECT_FALSE(g_staleStepRan);
    for (const QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->windowTitle().toStdString();
    // A modal show waits again, until its screen closes.
    bool ranInside = false;
    QTimer::singleShot(0, [&] {
        ranInside = outerScreen().isShownModally();
        outerScreen().Unload();
    });
    outerScreen().Show(1);
    EXPECT_TRUE(ranInside);
    EXPECT_FALSE(outerScreen().isLoaded());
}

} // namespace
