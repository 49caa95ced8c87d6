#include "form6.h"

#include "blanks.h"
#include "form1.h"
#include "form2.h"
#include "common/textfit.h"

#include "common/gamestate.h"

#include <array>

namespace {

WindowDesign form6Design()
{
    WindowDesign design;
    design.caption = QStringLiteral("Set up");
    design.clientWidth = 4680;
    design.clientHeight = 3195;
    design.border = WindowDesign::Border::FixedSingle;
    design.icon = Picture(QStringLiteral("appIcon"), 64, 64);
    return design;
}

const QString kMingFace = QStringLiteral("新細明體");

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
    button->setGameFont(kMingFace, 9);
    return button;
}

} // namespace

struct Form6::Mode {
    qint16 difficulty;
    int stage5Blanks;
};

Form6Controls::Form6Controls(ScreenWindow& window)
{
    // Made in tab order: the name box is the first that takes the focus.
    Label1 = new Label(&window);
    Label1->setBounds(720, 720, 1455, 495);
    Label1->setGameFont(kMingFace, 18);
    Label1->setCaption(QStringLiteral("Name :"));

    Text1 = new TextBox(&window);
    Text1->setBounds(1920, 720, 1815, 510);
    Text1->setGameFont(kMingFace, 18);
    Text1->setText(QStringLiteral("Olvex"));

    Command1 = modeButton(&window, 360, 1095, QStringLiteral("Easy Mode"));
    Command2 = modeButton(&window, 1680, 1215, QStringLiteral("Normal Mode"));
    Command3 = modeButton(&window, 3120, 1095, QStringLiteral("Hard Mode "));

    Label2 = new Label(&window);
    Label2->setBounds(480, 1440, 1215, 495);
    Label2->setGameFont(kMingFace, 15.75f);
    Label2->setCaption(QStringLiteral("Password:"));
    fitCaption(*Label2);

    Text2 = new TextBox(&window);
    Text2->setBounds(1920, 1440, 1695, 375);
    Text2->setGameFont(kMingFace, 14.25f);
}

Form6& Form6::get()
{
    return theScreen<Form6>();
}

Form6::Form6()
    : Form<Form6Controls>(form6Design())
{
}

std::unique_ptr<Form6Controls> Form6::createUi(ScreenWindow& window)
{
    auto controls = std::make_unique<Form6Controls>(window);
    controls->Command1->onClick = [this] { Command1_Click(); };
    controls->Command2->onClick = [this] { Command2_Click(); };
    controls->Command3->onClick = [this] { Command3_Click(); };
    return controls;
}

void Form6::Form_Load()
{
    // The dialog sits on the help screen's backdrop; reading it loads the help screen, hidden.
    setPicture(Form2::get().picture());
}

void Form6::Command1_Click()
{
    chooseMode({Difficulty::Easy, 28});
}

void Form6::Command2_Click()
{
    chooseMode({Difficulty::Normal, 28});
}

void Form6::Command3_Click()
{
    chooseMode({Difficulty::Hard, 29});
}

void Form6::chooseMode(const Mode& mode)
{
    Form6Controls& c = ui();
    Form1Controls& title = Form1::get().ui();

    storyStep = 2;
    if (c.Text1->Text().isEmpty())
        c.Text1->setText(QStringLiteral("Olvex"));
    title.Text1->setText(QStringLiteral("雷岡 翔宇:你就是新來的") + c.Text1->Text() + QStringLiteral("?!"));

    // A code must match exactly: no blanks around it, nothing more or less.
    const QString typed = c.Text2->Text();
    for (const StageCode& code : kStageCodes) {
        if (typed == QLatin1String(code.code)) {
            storyStep = code.step;
            const int leading = code.leadingBlanks ? code.leadingBlanks : mode.stage5Blanks;
            title.Text1->setText(blanks(leading) + QLatin1String(code.banner));
        }
    }

    title.Command2->hide();
    title.Command3->hide();
    title.Command4->hide();
    title.Image2->show();
    title.Command1->setCaption(QStringLiteral("按此"));
    difficulty = mode.difficulty;
    title.Text2->setText(c.Text1->Text());
    Unload();
}
