#pragma once

#include "frontend/blanks.h"
#include "frontend/help_screen.h"
#include "frontend/setup_dialog.h"
#include "frontend/title_screen.h"

#include "bonus/shooter_screen.h"
#include "common/keys.h"
#include "common/program.h"
#include "stages/stage_screen.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Every screen exists once for the whole test program, so each test starts from a fresh title
// screen: all screens unloaded (the bonus stage that the story's end brings up too), the story and
// the difficulty unset, no click counted. The end of the program and the desktop's URL handler are
// recorded instead of acted on.
class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Program::setEndHandler([this] { ++ends; });
        Program::setUrlHandler([this](const QString& address) { openedUrls << address; });
        resetScreens();
        ends = 0;
        TitleScreen::get().Show();
    }

    void TearDown() override
    {
        resetScreens();
        Program::setEndHandler({});
        Program::setUrlHandler({});
    }

    static void resetScreens()
    {
        SetupDialog::get().Unload();
        HelpScreen::get().Unload();
        for (int stage = 1; stage <= 5; ++stage)
            stageScreen(stage).Unload();
        ShooterScreen::get().Unload();
        TitleScreen::get().Unload();
        Program::DoEvents();
        story().storyStep.reset();
        story().difficulty = 0;
        story().clicks = 0;
    }

    // The title screen, which keeps the story's state.
    static TitleScreen& story() { return TitleScreen::get(); }
    static TitleControls& title() { return TitleScreen::get().ui(); }

    // Runs `click`, which must not open any screen modally: if it does, the test fails and the
    // screen is closed at once rather than waited for.
    static void withoutModalShow(const std::function<void()>& click)
    {
        // The timer runs only inside a modal show's loop; it ends every one the click opens.
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [] {
            ADD_FAILURE() << "the click opened a screen modally";
            closeModalScreens();
        });
        guard.start(0);
        click();
    }

    // A click of the main button that must not open any screen modally.
    static void clickMain()
    {
        withoutModalShow([] { TitleScreen::get().onMainButton(); });
    }

    // A click of the main button that opens a screen, for insideModal.
    static void clickToOpen() { TitleScreen::get().onMainButton(); }

    static void clickMain(int times)
    {
        for (int i = 0; i < times; ++i)
            clickMain();
    }

    // Puts the story at a step, the credits over, as if the player had clicked up to there.
    static void startStoryAt(int step)
    {
        story().clicks = 4;
        story().storyStep = step;
    }

    static void closeModalScreens()
    {
        SetupDialog::get().Unload();
        HelpScreen::get().Unload();
        for (int stage = 1; stage <= 5; ++stage)
            stageScreen(stage).Unload();
    }

    // The title screen's portraits that are shown, by the initials of 可欣 (K), 雷岡 翔宇 (X),
    // 韋斯 (W), 石堂 明遠 (M) and 鐵原 (T), in that order: "KX".
    static QString shownPortraits()
    {
        TitleControls& c = title();
        const std::pair<const Image*, char> portraits[] = {
            {c.kexin, 'K'}, {c.xiangyu, 'X'}, {c.weisi, 'W'}, {c.mingyuan, 'M'}, {c.tieyuan, 'T'},
        };
        QString initials;
        for (const auto& [portrait, initial] : portraits) {
            if (portrait->Visible())
                initials += QLatin1Char(initial);
        }
        return initials;
    }

    static bool menuShown()
    {
        TitleControls& c = title();
        return c.helpButton->Visible() && c.duelButton->Visible() && c.netDuelButton->Visible();
    }

    static bool menuHidden()
    {
        TitleControls& c = title();
        return !c.helpButton->Visible() && !c.duelButton->Visible() && !c.netDuelButton->Visible();
    }

    // Runs `inside` from within the modal show that `open` starts, as a player acts on a screen
    // while the handler that opened it waits. Returns false when `open` showed nothing modally.
    // `inside` must close the screen; if it does not, the test program's guard fails the test and
    // ends the show (test_guard.h).
    static bool insideModal(const std::function<void()>& open, const std::function<void()>& inside)
    {
        QObject guard;
        bool ran = false;
        QTimer::singleShot(0, &guard, [&] {
            ran = true;
            inside();
        });
        open();
        return ran;
    }

    // Passes the stage that is shown: the finish line behind the car, a winning place, Space.
    static void passStage(StageScreen& stage)
    {
        stage.model.finishLine.top = 3900;
        stage.model.rank = 1;
        stage.onKeyDown(KeyCode::Space);
    }

    // Fails the race of the stage that is shown: over the line in last place, Space.
    static void failStage(StageScreen& stage)
    {
        stage.model.finishLine.top = 3900;
        stage.model.rank = 4;
        stage.onKeyDown(KeyCode::Space);
    }

    // The one stage shown modally now, or 0.
    static int stageShownModally()
    {
        for (int stage = 1; stage <= 5; ++stage) {
            if (stageScreen(stage).isShownModally())
                return stage;
        }
        return 0;
    }

    int ends = 0;
    QStringList openedUrls;
};
