#include "frontend/setup_dialog.h"

#include "frontend/blanks.h"
#include "frontend/help_screen.h"
#include "frontend/title_screen.h"

#include "common/textfit.h"
#include "stages/stages.h"

#include <array>

namespace {

WindowDesign setupWindow()
{
    WindowDesign design;
    design.caption = QStringLiteral("Set up");
    design.clientWidth = 4680;
    design.clientHeight = 3195;
    design.border = WindowDesign::Border::FixedSingle;
    design.icon = Picture(QStringLiteral("appIcon"), 64, 64);
    return design;
}


// The codes that start the story further on, tested in this order. Each leads to the banner step
// just before its stage, or to the ending with the bonus stage.
struct StageCode {
    const char* code;
    int step;
    int leadingBlanks; // 0: as many as the chosen mode puts before the stage 5 banner
    const char* banner;
};

constexpr std::array kStageCodes = {
    StageCode{"4826", 49, 25, "~ Kelvarune ~"},
    StageCode{"7391", 38, 0, "~ Stage 5~"},
    StageCode{"6148", 30, 28, "~ Stage 4~"},
    StageCode{"5017", 24, 28, "~ Stage 3~"},
    StageCode{"8140", 15, 28, "~ Stage 2~"},
};

CommandButton* modeButton(QWidget* parent, float left, float width, const QString& caption)
{
    auto* button = new CommandButton(parent);
    button->setBounds(left, 2280, width, 375);
    button->setCaption(caption);
    button->setGameFont(Fonts::ming, 9);
    return button;
}

} // namespace

struct SetupDialog::Mode {
    qint16 difficulty;
    int stage5Blanks;
};

SetupControls::SetupControls(ScreenWindow& window)
{
    // Made in tab order: the name box is the first that takes the focus.
    nameCaption = new Label(&window);
    nameCaption->setBounds(720, 720, 1455, 495);
    nameCaption->setGameFont(Fonts::ming, 18);
    nameCaption->setCaption(QStringLiteral("Name :"));

    nameBox = new TextBox(&window);
    nameBox->setBounds(1920, 720, 1815, 510);
    nameBox->setGameFont(Fonts::ming, 18);
    nameBox->setText(QStringLiteral("Olvex"));

    easyButton = modeButton(&window, 360, 1095, QStringLiteral("Easy Mode"));
    normalButton = modeButton(&window, 1680, 1215, QStringLiteral("Normal Mode"));
    hardButton = modeButton(&window, 3120, 1095, QStringLiteral("Hard Mode "));

    codeCaption = new Label(&window);
    codeCaption->setBounds(480, 1440, 1215, 495);
    codeCaption->setGameFont(Fonts::ming, 15.75f);
    codeCaption->setCaption(QStringLiteral("Password:"));
    fitCaption(*codeCaption);

    codeBox = new TextBox(&window);
    codeBox->setBounds(1920, 1440, 1695, 375);
    codeBox->setGameFont(Fonts::ming, 14.25f);
}

SetupDialog& SetupDialog::get()
{
    return theScreen<SetupDialog>();
}

SetupDialog::SetupDialog()
    : Form<SetupControls>(setupWindow())
{
}

std::unique_ptr<SetupControls> SetupDialog::createUi(ScreenWindow& window)
{
    auto controls = std::make_unique<SetupControls>(window);
    controls->easyButton->onClick = [this] { onEasy(); };
    controls->normalButton->onClick = [this] { onNormal(); };
    controls->hardButton->onClick = [this] { onHard(); };
    return controls;
}

void SetupDialog::Form_Load()
{
    // The dialog sits on the help screen's backdrop; reading it loads the help screen, hidden.
    setPicture(HelpScreen::get().picture());
}

void SetupDialog::onEasy()
{
    chooseMode({Difficulty::Easy, 28});
}

void SetupDialog::onNormal()
{
    chooseMode({Difficulty::Normal, 28});
}

void SetupDialog::onHard()
{
    chooseMode({Difficulty::Hard, 29});
}

void SetupDialog::chooseMode(const Mode& mode)
{
    SetupControls& c = ui();
    TitleScreen& titleScreen = TitleScreen::get();
    TitleControls& title = titleScreen.ui();

    titleScreen.storyStep = 2;
    if (c.nameBox->Text().isEmpty())
        c.nameBox->setText(QStringLiteral("Olvex"));
    title.dialogueBox->setText(QStringLiteral("雷岡 翔宇:你就是新來的") + c.nameBox->Text()
                               + QStringLiteral("?!"));

    // A code must match exactly: no blanks around it, nothing more or less.
    const QString typed = c.codeBox->Text();
    for (const StageCode& code : kStageCodes) {
        if (typed == QLatin1String(code.code)) {
            titleScreen.storyStep = code.step;
            const int leading = code.leadingBlanks ? code.leadingBlanks : mode.stage5Blanks;
            title.dialogueBox->setText(blanks(leading) + QLatin1String(code.banner));
        }
    }

    title.helpButton->hide();
    title.duelButton->hide();
    title.netDuelButton->hide();
    title.xiangyu->show();
    title.mainButton->setCaption(QStringLiteral("按此"));
    titleScreen.difficulty = mode.difficulty;
    title.playerName->setText(c.nameBox->Text());
    Unload();
}
