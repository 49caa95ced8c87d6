// The setup dialog: the name, the stage codes, the three modes, and its close box.
#include "frontend_fixture.h"

#include <QTest>

namespace {

// Each test starts where the setup dialog is the next thing the main button opens.
// FrontEndTest::SetUp must run first: it resets every screen and shows the title, and only then do
// the four clicks take the story up to that point.
class SetupTest : public FrontEndTest {
protected:
    // The title screen waiting for the setup dialog, as after the fourth click.
    void SetUp() override
    {
        FrontEndTest::SetUp();
        clickMain(4);
    }
};

// The values are used as indexes into the button array in modeButton, so their order must stay
// easy, normal, hard, matching that array.
enum Mode { Easy, Normal, Hard };

// The mode is the array index, so it must be one of the three values of Mode. The buttons are read
// from the dialog's controls at the time of the call.
CommandButton* modeButton(Mode mode)
{
    SetupControls& c = SetupDialog::get().ui();
    CommandButton* const buttons[] = {c.easyButton, c.normalButton, c.hardButton};
    return buttons[mode];
}

// Each row sets a name and a code, then clicks a mode button. The click must close the dialog, set
// the difficulty (20 for Easy, 10 for Normal, 0 for Hard in every row) and move the story to the
// row's step. A code that matches nothing starts at step 2, just as an empty code does.
TEST_F(SetupTest, eachModeAndStageCodeStartsTheStoryWhereItShould)
{
    const QString greeting = QStringLiteral("雷岡 翔宇:你就是新來的Kai?!");
    const QString firstLine = QStringLiteral("雷岡 翔宇:哈哈,有前途呢^^");
    const QString theEnd = blanks(26) + QStringLiteral("~THE END~");
    struct Case {
        const char* code;
        Mode mode;
        qint16 difficulty;
        int step;
        QString text;     // written into the title screen's dialogue box
        QString nextText; // shown by the next click of the main button
        int stage;        // the stage the click after that opens; 0 for none
    };
    // A row with a stage checks all the way into that stage's race. A step-49 row has no stage;
    // there, the next click must bring the menu back and leave the step at 49. Under Hard, stage
    // 5's banner expects one more leading blank than under Easy or Normal.
    const Case cases[] = {
        {"", Easy, 20, 2, greeting, firstLine, 0},
        {"", Normal, 10, 2, greeting, firstLine, 0},
        {"", Hard, 0, 2, greeting, firstLine, 0},
        {"8140", Easy, 20, 15, blanks(28) + QStringLiteral("~ Stage 2~"), blanks(26) + QStringLiteral("(賽事開始)"), 2},
        {"5017", Hard, 0, 24, blanks(28) + QStringLiteral("~ Stage 3~"), blanks(26) + QStringLiteral("(比賽開始)"), 3},
        {"6148", Normal, 10, 30, blanks(28) + QStringLiteral("~ Stage 4~"), blanks(26) + QStringLiteral("(比賽開始)"), 4},
        {"7391", Easy, 20, 38, blanks(28) + QStringLiteral("~ Stage 5~"), blanks(26) + QStringLiteral("(決賽開始)"), 5},
        {"7391", Normal, 10, 38, blanks(28) + QStringLiteral("~ Stage 5~"), blanks(26) + QStringLiteral("(決賽開始)"), 5},
        {"7391", Hard, 0, 38, blanks(29) + QStringLiteral("~ Stage 5~"), blanks(26) + QStringLiteral("(決賽開始)"), 5},
        {"4826", Hard, 0, 49, blanks(25) + QStringLiteral("~ Kelvarune ~"), theEnd, 0},
        {"4826", Easy, 20, 49, blanks(25) + QStringLiteral("~ Kelvarune ~"), theEnd, 0},
        // Near misses match nothing: the code of stage 1, blanks around a code, a digit more, a
        // letter O for a zero.
        {"6082", Normal, 10, 2, greeting, firstLine, 0},
        {" 8140", Easy, 20, 2, greeting, firstLine, 0},
        {"7391 ", Hard, 0, 2, greeting, firstLine, 0},
        {"48261", Easy, 20, 2, greeting, firstLine, 0},
        {"5O17", Easy, 20, 2, greeting, firstLine, 0},
    };
    // Every case starts again from a fresh title, because the case before it moved the story, the
    // difficulty and the screens on.
    for (const Case& c : cases) {
        // The mode prints as its number: 0 for Easy, 1 for Normal, 2 for Hard.
        SCOPED_TRACE(::testing::Message() << '"' << c.code << "\" mode " << c.mode);
        resetScreens();
        TitleScreen::get().Show();
        clickMain(4);
        // The face is hidden and the difficulty is set to 99, a value no row expects. The checks
        // below can then only pass if the mode click itself shows the face and writes the
        // difficulty.
        title().xiangyu->hide();
        story().difficulty = 99;

        SetupDialog& setup = SetupDialog::get();
        setup.ui().nameBox->setText(QStringLiteral("Kai"));
        setup.ui().codeBox->setText(QLatin1String(c.code));
        // A real mouse click, so the button's own click path runs, as it would for a player.
        QTest::mouseClick(modeButton(c.mode), Qt::LeftButton);

        // The mode click unloads the dialog itself; nothing in the test closes it.
        EXPECT_FALSE(setup.isLoaded());
        EXPECT_EQ(story().difficulty, c.difficulty);
        EXPECT_EQ(story().storyStep, c.step);
        EXPECT_EQ(title().dialogueBox->Text(), c.text);
        EXPECT_EQ(title().playerName->Text(), QStringLiteral("Kai"));
        EXPECT_EQ(title().mainButton->Caption(), QStringLiteral("按此"));
        EXPECT_TRUE(menuHidden());
        EXPECT_TRUE(title().xiangyu->Visible());

        // This click must not open anything modally; the stage opens only on the click after it.
        clickMain();
        EXPECT_EQ(title().dialogueBox->Text(), c.nextText);
        if (c.step == 49) {
            EXPECT_TRUE(menuShown());
            EXPECT_EQ(story().storyStep, 49);
        }
        if (c.stage) {
            // The banner step hides the face the dialog showed; the click after it opens the stage,
            // at the difficulty of the chosen mode.
            EXPECT_FALSE(title().xiangyu->Visible());
            // shown starts at 0, so a stage that was never shown modally fails the check against
            // c.stage. If no stage is shown, the expected stage is used, so that the lambda still
            // has a stage to read and pass.
            int shown = 0;
            // -1 is none of the expected difficulties, so a value that was never read cannot pass.
            qint16 stageDifficulty = -1;
            // Passing the stage from inside the modal show closes it, so the opening click can
            // return.
            EXPECT_TRUE(insideModal(clickToOpen, [&] {
                shown = stageShownModally();
                StageScreen& stage = stageScreen(shown ? shown : c.stage);
                stageDifficulty = stage.model.difficulty;
                passStage(stage);
            }));
            EXPECT_EQ(shown, c.stage);
            EXPECT_EQ(stageDifficulty, c.difficulty);
        }
    }
}

// The fixture's four clicks leave the setup dialog as the next thing that opens. An empty name
// must be replaced by the default name, both in the dialog's box and on the title.
TEST_F(SetupTest, anEmptyNameBecomesOlvexInTheDialogAndOnTheTitleScreen)
{
    bool nameInDialog = false;
    ASSERT_TRUE(insideModal(clickToOpen, [&] {
        SetupControls& c = SetupDialog::get().ui();
        c.nameBox->setText(QString());
        // Reading the box back needs the dialog, which the button unloads: watch it change.
        QObject::connect(c.nameBox, &QLineEdit::textChanged, [&](const QString& text) {
            nameInDialog = text == QStringLiteral("Olvex");
        });
        QTest::mouseClick(c.normalButton, Qt::LeftButton);
    }));
    EXPECT_TRUE(nameInDialog);
    EXPECT_EQ(title().playerName->Text(), QStringLiteral("Olvex"));
    EXPECT_EQ(title().dialogueBox->Text(), QStringLiteral("雷岡 翔宇:你就是新來的Olvex?!"));
}

// First half: the close box must leave the story at step 1 with the menu back and the earlier
// difficulty and name kept. Second half: the next opening must show a new dialog, with the default
// name, an empty code and the focus on the name box, not the "Someone" and "8140" typed before.
TEST_F(SetupTest, theCloseBoxLeavesTheStoryWaitingAndTheNextClickOpensAFreshDialog)
{
    // A name and a difficulty are set beforehand, so the checks can show that the close box leaves
    // them as they were.
    title().playerName->setText(QStringLiteral("Kai"));
    story().difficulty = 10;
    ASSERT_TRUE(insideModal(clickToOpen, [] {
        SetupControls& c = SetupDialog::get().ui();
        c.nameBox->setText(QStringLiteral("Someone"));
        c.codeBox->setText(QStringLiteral("8140"));
        // Closing the window goes the way the close box does, not through the dialog's Unload.
        SetupDialog::get().window().close();
    }));
    EXPECT_FALSE(SetupDialog::get().isLoaded());
    EXPECT_EQ(story().storyStep, 1);
    EXPECT_EQ(story().difficulty, 10);
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(title().mainButton->Caption(), QStringLiteral("故事"));
    EXPECT_EQ(title().dialogueBox->Text(), QStringLiteral("www.zentrova.example.org"));
    EXPECT_EQ(title().playerName->Text(), QStringLiteral("Kai"));
    EXPECT_FALSE(title().xiangyu->Visible());

    QString name, code;
    bool nameHasFocus = false;
    ASSERT_TRUE(insideModal(clickToOpen, [&] {
        SetupControls& c = SetupDialog::get().ui();
        name = c.nameBox->Text();
        code = c.codeBox->Text();
        nameHasFocus = SetupDialog::get().window().focusWidget() == c.nameBox;
        // Hard with an empty code gives step 2 and difficulty 0, as the Hard row of the table
        // does.
        QTest::mouseClick(c.hardButton, Qt::LeftButton);
    }));
    EXPECT_EQ(name, QStringLiteral("Olvex"));
    EXPECT_EQ(code, QString());
    EXPECT_TRUE(nameHasFocus);
    EXPECT_EQ(story().storyStep, 2);
    EXPECT_EQ(story().difficulty, 0);
}

// The fixture has just unloaded every screen, so the help screen starts unloaded. Loading the
// dialog must load the help screen too, hidden, and share its picture with it.
TEST_F(SetupTest, theDialogSitsOnTheHelpScreensBackdropAndLoadsItHidden)
{
    ASSERT_FALSE(HelpScreen::get().isLoaded());
    SetupDialog& setup = SetupDialog::get();
    setup.Load();
    EXPECT_EQ(setup.window().windowTitle(), QStringLiteral("Set up"));
    EXPECT_TRUE(HelpScreen::get().isLoaded());
    EXPECT_FALSE(HelpScreen::get().isShown());
    EXPECT_EQ(setup.picture(), HelpScreen::get().picture());
    EXPECT_EQ(setup.picture().role(), QStringLiteral("backdrop"));
    // It stays loaded after the dialog is gone.
    setup.Unload();
    EXPECT_TRUE(HelpScreen::get().isLoaded());
}

} // namespace
