// The screen lifecycle: load on touch, unload keeping fields, modal shows and their returns.
#include "test_support.h"

#include "common/controls.h"
#include "common/program.h"
#include "common/screen.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct ProbeControls {
    explicit ProbeControls(ScreenWindow& window)
        : caption(new Label(&window))
        , button(new CommandButton(&window))
    {
        caption->setBounds(120, 120, 2000, 300);
        caption->setCaption(QStringLiteral("design"));
        button->setBounds(120, 600, 1200, 375);
    }
    Label* caption;
    CommandButton* button;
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
        return ui;
    }
    void Form_Load() override { ++loads; }
    void Form_Unload() override { ++unloads; }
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

} // namespace
