// Every screen belongs to the screen that opened it, so that a window manager keeps them together:
// a modal screen minimised takes its opener along and comes back with it, instead of leaving the
// opener on show and deaf to every click.
#include "frontend_fixture.h"

#include "bonus/shooter_screen.h"
#include "duel/duel_screen.h"
#include "netduel/connect_dialog.h"
#include "netduel/net_race_screen.h"

#include <QCoreApplication>
#include <QWindow>

#include <string>

namespace {

class OwnerTest : public FrontEndTest {
protected:
    void TearDown() override
    {
        NetDuel::NetRaceScreen::get().connectDialog().Unload();
        NetDuel::NetRaceScreen::get().Unload();
        DuelScreen::get().Unload();
        FrontEndTest::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What the window manager is told of a shown screen: an empty text when `screen` belongs to
    // `owner`, else what is wrong.
    static std::string ownership(Screen& screen, Screen& owner)
    {
        if (!screen.isShown())
            return "not shown";
        if (screen.owner() != &owner)
            return "another owner";
        const QWindow* window = screen.window().windowHandle();
        if (!window || window->transientParent() != owner.window().windowHandle())
            return "its window is not a transient of the owner's";
        if (screen.window().windowType() != Qt::Dialog)
            return "its window is not of a dialog's kind, so X11 hears nothing of the owner";
        return {};
    }
};

TEST_F(OwnerTest, theTitlesFirstWindowHasNoOwner)
{
    const QWindow* window = TitleScreen::get().window().windowHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->transientParent(), nullptr);
    EXPECT_EQ(TitleScreen::get().window().windowType(), Qt::Window);
}

TEST_F(OwnerTest, theHelpScreenTheDuelAndTheSetupDialogBelongToTheTitle)
{
    struct Case {
        const char* name;
        Screen& screen;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"help", HelpScreen::get(), [] { story().onHelpButton(); }},
        {"duel", DuelScreen::get(), [] { story().onDuelButton(); }},
        {"setup dialog", SetupDialog::get(), [] {
             startStoryAt(1);
             clickToOpen();
         }},
    };
    for (const Case& c : cases) {
        std::string owned = "never opened";
        EXPECT_TRUE(insideModal(c.open, [&] {
            owned = ownership(c.screen, TitleScreen::get());
            c.screen.Unload();
        })) << c.name;
        EXPECT_EQ(owned, "") << c.name;
    }
}

// A failed race unloads the stage and shows it again on the same showing: the new window belongs
// to the title as the first one did.
TEST_F(OwnerTest, aStageBelongsToTheTitleThroughEveryRaceAgain)
{
    startStoryAt(6);
    std::string first = "never opened";
    std::string again = "never raced again";
    ASSERT_TRUE(insideModal(clickToOpen, [&] {
        StageScreen& stage = stageScreen(1);
        first = ownership(stage, TitleScreen::get());
        QTimer::singleShot(0, [&] {
            again = ownership(stageScreen(1), TitleScreen::get());
            passStage(stageScreen(1));
        });
        failStage(stage);
    }));
    EXPECT_EQ(first, "");
    EXPECT_EQ(again, "");
}

// The connection dialog belongs to the race screen, which belongs to the title.
TEST_F(OwnerTest, theNetworkRaceBelongsToTheTitleAndItsConnectionDialogToTheRace)
{
    NetDuel::NetRaceScreen& race = NetDuel::NetRaceScreen::get();
    std::string raceOwned = "never opened";
    std::string dialogOwned = "never opened";
    EXPECT_TRUE(insideModal([] { story().onNetDuelButton(); }, [&] {
        raceOwned = ownership(race, TitleScreen::get());
        insideModal([&] { race.connectClicked(); }, [&] {
            dialogOwned = ownership(race.connectDialog(), race);
            race.connectDialog().Unload();
        });
        race.Unload();
    }));
    EXPECT_EQ(raceOwned, "");
    EXPECT_EQ(dialogOwned, "");
}

// The shooter opens beside the title without waiting, and belongs to it all the same.
TEST_F(OwnerTest, theBonusShooterBelongsToTheTitle)
{
    startStoryAt(49);
    clickMain();
    EXPECT_EQ(ownership(ShooterScreen::get(), TitleScreen::get()), "");
}

} // namespace
