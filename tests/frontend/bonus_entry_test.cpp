// The way in: the story's last step, and every later click of the title's main button, bring up
// the shooter beside the title screen without waiting for it.

#include "bonus/bonus.h"
#include "bonus/shooter_screen.h"
#include "common/program.h"
#include "common/sound.h"
#include "frontend/title_screen.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

namespace {

class ShooterEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Program::setEndHandler([this] { ++ends; });
        Sound::setRecorder([](const QString&) {});
        resetScreens();
        TitleScreen::get().Show();
    }

    void TearDown() override
    {
        resetScreens();
        Program::setEndHandler({});
        Sound::setRecorder(nullptr);
    }

    static void resetScreens()
    {
        shooter().Unload();
        TitleScreen::get().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TitleScreen::get().storyStep.reset();
        TitleScreen::get().clicks = 0;
    }

    static ShooterScreen& shooter() { return ShooterScreen::get(); }

    // The story at its end, the credits over, as if the player had clicked up to there.
    static void storyAt(int step)
    {
        TitleScreen::get().clicks = 4;
        TitleScreen::get().storyStep = step;
    }

    static void clickMain() { TitleScreen::get().onMainButton(); }

    static bool titleTakesInput()
    {
        return TitleScreen::get().isShown() && TitleScreen::get().window().isEnabled()
            && QApplication::activeModalWidget() == nullptr;
    }

    int ends = 0;
};

TEST_F(ShooterEntryTest, theShooterOpensBesideTheCallerWithoutWaiting)
{
    showBonusStage(&TitleScreen::get());
    EXPECT_TRUE(shooter().isShown());
    EXPECT_FALSE(shooter().isShownModally());
    EXPECT_EQ(shooter().window().windowModality(), Qt::NonModal);
    EXPECT_TRUE(titleTakesInput());
}

TEST_F(ShooterEntryTest, showingItAgainOnlyBringsTheOpenGameToTheFront)
{
    showBonusStage(&TitleScreen::get());
    shooter().onePlayerClicked();
    stepByHand(shooter().ui().moveTimer); // the game stands still unless the test ticks it
    shooter().moveTimerTick();
    shooter().model().score = 77;
    const ScreenWindow* window = &shooter().window();
    showBonusStage(&TitleScreen::get());
    EXPECT_EQ(&shooter().window(), window);
    EXPECT_EQ(shooter().model().score, 77);
    EXPECT_TRUE(shooter().ui().moveTimer->Enabled());
}

TEST_F(ShooterEntryTest, theStorysLastStepAndEveryLaterClickBringUpTheShooter)
{
    storyAt(49);
    clickMain();
    EXPECT_EQ(TitleScreen::get().storyStep, 49);
    EXPECT_EQ(TitleScreen::get().ui().mainButton->Caption(), QStringLiteral("Special"));
    ASSERT_TRUE(shooter().isShown());
    EXPECT_TRUE(titleTakesInput());

    // Again while it is open: the same game.
    shooter().twoPlayerClicked();
    const ScreenWindow* window = &shooter().window();
    clickMain();
    EXPECT_EQ(&shooter().window(), window);
    EXPECT_TRUE(shooter().ui().moveTimer->Enabled());

    // Closed by its close box: the title runs on, and the next click loads it afresh.
    shooter().window().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shooter().isLoaded());
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(titleTakesInput());
    clickMain();
    ASSERT_TRUE(shooter().isShown());
    EXPECT_TRUE(shooter().ui().onePlayerButton->Visible());
    EXPECT_FALSE(shooter().ui().moveTimer->Enabled());
}

TEST_F(ShooterEntryTest, theEndingLineAloneDoesNotBringItUp)
{
    storyAt(46);
    clickMain();
    EXPECT_EQ(TitleScreen::get().storyStep, 49);
    EXPECT_FALSE(shooter().isLoaded());
}

TEST_F(ShooterEntryTest, closingTheTitleEndsTheProgramWithTheShooterOpen)
{
    storyAt(49);
    clickMain();
    ASSERT_TRUE(shooter().isShown());
    TitleScreen::get().window().close();
    EXPECT_EQ(ends, 1);
}

} // namespace
