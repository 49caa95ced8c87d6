// The screen lifecycle: load on touch, unload keeping fields, modal shows and their returns.
#include "test_support.h"

#include "common/controls.h"
#include "common/program.h"
#include "common/screen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct ProbeControls {
    explicit ProbeControls(ScreenWindow& window)
        : caption(new Label(&window))
        , button(new CommandButton(&window))
        , timer(new Timer(&window, 1))
    {
        caption->setBounds(120, 120, 2000, 300);
        caption->setCaption(QStringLiteral("design"));
        button->setBounds(120, 600, 1200, 375);
        ++alive;
    }
    ~ProbeControls() { --alive; }
    ProbeControls(const ProbeControls&) = delete;
    ProbeControls& operator=(const ProbeControls&) = delete;

    Label* caption;
    CommandButton* button;
    Timer* timer;
    static inline int alive = 0; // control sets not yet freed
};

// A screen that counts its loads and unloads and keeps one field of its own.
class ProbeScreen : public Form<ProbeControls> {
public:
    ProbeScreen()
        : Form<ProbeControls>(design())
    {
    }

    int loads = 0;
    int unloads = 0;
    int field = 0;
    std::function<void()> onButton;
    std::function<void()> onTimer;
    std::function<void()> onUnload; // runs inside the unload step

private:
    static WindowDesign design()
    {
        WindowDesign d;
        d.caption = QStringLiteral("Probe");
        d.clientWidth = 4000;
        d.clientHeight = 3000;
        return d;
    }
    std::unique_ptr<ProbeControls> createUi(ScreenWindow& window) override
    {
        auto ui = std::make_unique<ProbeControls>(window);
        ui->button->onClick = [this] {
            if (onButton)
                onButton();
        };
        ui->timer->onTimer = [this] {
            if (onTimer)
                onTimer();
        };
        return ui;
    }
    void Form_Load() override { ++loads; }
    void Form_Unload() override
    {
        ++unloads;
        if (onUnload)
            onUnload();
    }
};

// Runs `step` from inside the event loop that the next modal show starts.
void whenShown(std::function<void()> step)
{
    QTimer::singleShot(0, std::move(step));
}

TEST(Screen, touchingAControlLoadsTheScreenOnceAndKeepsItHidden)
{
    ProbeScreen screen;
    EXPECT_FALSE(screen.isLoaded());
    EXPECT_EQ(screen.loads, 0);

    EXPECT_EQ(screen.ui().caption->Caption(), QStringLiteral("design"));
    EXPECT_TRUE(screen.isLoaded());
    EXPECT_FALSE(screen.isShown());
    screen.ui().caption->setCaption(QStringLiteral("changed"));
    EXPECT_EQ(screen.loads, 1);
}

TEST(Screen, unloadKeepsFieldsAndTheNextLoadResetsTheControls)
{
    ProbeScreen screen;
    screen.field = 7;
    screen.ui().caption->setCaption(QStringLiteral("changed"));
    screen.Unload();

    EXPECT_FALSE(screen.isLoaded());
    EXPECT_EQ(screen.unloads, 1);
    EXPECT_EQ(screen.field, 7);
    EXPECT_EQ(screen.ui().caption->Caption(), QStringLiteral("design"));
    EXPECT_EQ(screen.loads, 2);
}

TEST(Screen, unloadFromAButtonsOwnHandlerLeavesTheWidgetAliveUntilTheHandlerEnds)
{
    ProbeScreen screen;
    screen.Show();
    QPointer<CommandButton> button = screen.ui().button;
    bool aliveAfterUnload = false;
    screen.onButton = [&] {
        screen.Unload();
        aliveAfterUnload = !button.isNull();
    };
    button->click();
    EXPECT_TRUE(aliveAfterUnload);
    EXPECT_FALSE(screen.isLoaded());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(button.isNull());
}

TEST(Screen, modelessShowReturnsAtOnce)
{
    ProbeScreen screen;
    screen.Show();
    EXPECT_TRUE(screen.isShown());
    EXPECT_FALSE(screen.isShownModally());
    screen.Unload();
}

TEST(Screen, hideEndsAModalShowAndKeepsTheScreenLoaded)
{
    ProbeScreen screen;
    bool ranInside = false;
    whenShown([&] {
        ranInside = screen.isShownModally();
        screen.Hide();
    });
    screen.Show(1);
    EXPECT_TRUE(ranInside);
    EXPECT_TRUE(screen.isLoaded());
    EXPECT_FALSE(screen.isShown());
    screen.Unload();
}

TEST(Screen, closeBoxUnloadsAndEndsTheModalShow)
{
    ProbeScreen screen;
    whenShown([&] { screen.window().close(); });
    screen.Show(1);
    EXPECT_FALSE(screen.isLoaded());
    EXPECT_EQ(screen.unloads, 1);
}

// A handler unloads its own screen and shows it modally again, twice; then the screen closes.
// Every show returns in turn, and the opener goes on only after the last one.
TEST(Screen, aModalShowUnloadedAndShownAgainByItsOwnHandlerReturnsInTurn)
{
    ProbeScreen screen;
    std::vector<QString> events;
    int shows = 0;
    std::function<void()> round = [&] {
        const int show = ++shows;
        if (show < 3) {
            whenShown(round);
            events.push_back(QStringLiteral("again %1").arg(show));
            screen.Unload();
            screen.Show(1);
            events.push_back(QStringLiteral("returned %1").arg(show));
        } else {
            events.push_back(QStringLiteral("close"));
            screen.Unload();
        }
    };
    whenShown(round);
    screen.Show(1);
    events.push_back(QStringLiteral("opener goes on"));

    const std::vector<QString> expected{QStringLiteral("again 1"), QStringLiteral("again 2"),
                                        QStringLiteral("close"), QStringLiteral("returned 2"),
                                        QStringLiteral("returned 1"), QStringLiteral("opener goes on")};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(screen.loads, 3);
    EXPECT_EQ(screen.unloads, 3);
    EXPECT_FALSE(screen.isLoaded());
}

// The same restart without a deeper stack: the waiting show loads and shows the screen again.
TEST(Screen, showAgainModalRestartsInsideTheWaitingShow)
{
    ProbeScreen screen;
    int rounds = 0;
    int deepestShows = 0;
    std::function<void()> round = [&] {
        ++rounds;
        deepestShows = std::max(deepestShows, screen.isShownModally() ? 1 : 0);
        EXPECT_EQ(screen.ui().caption->Caption(), QStringLiteral("design"));
        screen.ui().caption->setCaption(QStringLiteral("raced"));
        if (rounds < 50) {
            whenShown(round);
            screen.ShowAgainModal();
        } else {
            screen.Unload();
        }
    };
    whenShown(round);
    screen.Show(1);
    EXPECT_EQ(rounds, 50);
    EXPECT_EQ(screen.loads, 50);
    EXPECT_EQ(screen.unloads, 50);
    EXPECT_FALSE(screen.isShownModally());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Screen, theFocusStartsOnTheFirstControlThatCanTakeIt)
{
    ProbeScreen screen;
    screen.Show();
    screen.window().activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(screen.window().focusWidget(), screen.ui().button);
    screen.Unload();
}

// Lets pending events run until the condition holds (or a few seconds have passed).
void doEventsUntil(const std::function<bool()>& condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < 30000)
        Program::DoEvents();
}

struct OutliveCase {
    const char* where;
    // Unloads `screen` from inside a handler of `opener`, in its own way.
    std::function<void(ProbeScreen& screen, ProbeScreen& opener)> unloadInsideAHandler;
};

class ControlsOutliveTheirHandlers : public ::testing::TestWithParam<OutliveCase> {};

// A handler holds a screen's controls; the screen unloads while it runs. Every control it holds
// stays usable until it returns, and is freed after.
TEST_P(ControlsOutliveTheirHandlers, aHandlersControlsStayValidUntilItReturns)
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // earlier tests' windows
    ProbeScreen screen;
    ProbeScreen opener;
    opener.Show();
    const int aliveBefore = ProbeControls::alive;
    bool checked = false;
    opener.onButton = [&] {
        ProbeControls& held = screen.ui();
        QPointer<Label> caption = held.caption;
        GetParam().unloadInsideAHandler(screen, opener);
        ASSERT_FALSE(screen.isLoaded());
        EXPECT_EQ(ProbeControls::alive, aliveBefore + 1) << "the controls were freed under the handler";
        EXPECT_FALSE(caption.isNull()) << "the window was deleted under the handler";
        EXPECT_EQ(held.caption->Caption(), QStringLiteral("design"));
        checked = true;
    };
    opener.ui().button->click();
    EXPECT_TRUE(checked);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ProbeControls::alive, aliveBefore) << "the unloaded screen's controls were never freed";
    EXPECT_EQ(screen.loads, 1);
    opener.Unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(
    Unload, ControlsOutliveTheirHandlers,
    ::testing::Values(
        OutliveCase{"directly", [](ProbeScreen& s, ProbeScreen&) { s.Unload(); }},
        // The screen's own timer unloads it among the pending events that the handler lets run.
        OutliveCase{"insideDoEvents",
                    [](ProbeScreen& s, ProbeScreen&) {
                        s.onTimer = [&s] { s.Unload(); };
                        s.ui().timer->setEnabled(true);
                        doEventsUntil([&s] { return !s.isLoaded(); });
                    }},
        // The handler shows the screen modally; its close box ends the show.
        OutliveCase{"insideAModalShow",
                    [](ProbeScreen& s, ProbeScreen&) {
                        whenShown([&s] { s.window().close(); });
                        s.Show(1);
                    }}),
    [](const ::testing::TestParamInfo<OutliveCase>& info) { return std::string(info.param.where); });

struct ReentryCase {
    const char* request;
    std::function<void(ProbeScreen& screen)> unloadAgain;
};

class UnloadReentry : public ::testing::TestWithParam<ReentryCase> {};

// The unload step lets events run (as the network race's does) and meanwhile the screen is asked
// to unload again: the unload step runs once and the screen does not come back.
TEST_P(UnloadReentry, anUnloadAskedForDuringTheUnloadStepDoesNothingMore)
{
    ProbeScreen screen;
    screen.Show();
    screen.onUnload = [&] {
        if (screen.unloads == 1)
            GetParam().unloadAgain(screen);
    };
    screen.Unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(screen.unloads, 1);
    EXPECT_EQ(screen.loads, 1);
    EXPECT_FALSE(screen.isLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, UnloadReentry,
    ::testing::Values(ReentryCase{"unload", [](ProbeScreen& s) { s.Unload(); }},
                      ReentryCase{"closeBox", [](ProbeScreen& s) { s.window().close(); }},
                      ReentryCase{"closeBoxAmongPendingEvents",
                                  [](ProbeScreen& s) {
                                      QTimer::singleShot(0, [&s] {
                                          if (s.isLoaded())
                                              s.window().close();
                                      });
                                      Program::DoEvents();
                                  }}),
    [](const ::testing::TestParamInfo<ReentryCase>& info) { return std::string(info.param.request); });

// Stands for a socket on a screen: it counts what it would raise.
class ProbeSource : public QObject, public EventSource {
public:
    explicit ProbeSource(QObject* parent)
        : QObject(parent)
    {
    }
    bool stopped = false;

protected:
    void silenced() override { stopped = true; }
};

// After an unload, a handler that is still running works on the controls it holds: it starts the
// timer again and clicks the button. Nothing of the unloaded screen may run, and nothing may load
// it again.
TEST(Screen, anUnloadedScreenRaisesNothingAndDoesNotComeBack)
{
    ProbeScreen screen;
    ProbeScreen opener;
    opener.Show();
    int ticks = 0;
    int clicks = 0;
    screen.onTimer = [&] {
        ++ticks;
        screen.ui().caption->setCaption(QStringLiteral("tick"));
    };
    screen.onButton = [&] { ++clicks; };
    auto* socket = new ProbeSource(screen.ui().caption);
    opener.onButton = [&] {
        ProbeControls& held = screen.ui();
        screen.Unload();
        held.timer->setEnabled(true);
        held.button->click();
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 40)
            Program::DoEvents();
    };
    opener.ui().button->click();
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(socket->isSilenced());
    EXPECT_TRUE(socket->stopped);
    EXPECT_EQ(screen.loads, 1);
    EXPECT_FALSE(screen.isLoaded());
    opener.Unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
