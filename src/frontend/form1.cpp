#include "form1.h"

#include "form2.h"
#include "common/textfit.h"
#include "duel/duel.h"
#include "netduel/netduel.h"

#include "common/gamestate.h"
#include "common/program.h"
#include "common/twips.h"

namespace {

WindowDesign form1Design()
{
    WindowDesign design;
    design.caption = QStringLiteral("Zentrova");
    design.clientWidth = 8640;
    design.clientHeight = 5265;
    design.border = WindowDesign::Border::FixedSingle;
    design.backColor = Qt::black;
    design.centred = true;
    design.icon = Picture(QStringLiteral("appIcon"), 64, 64);
    return design;
}

const QString kMingFace = QStringLiteral("新細明體");

CommandButton* menuButton(QWidget* parent, float left, float width, const QString& caption, bool shown)
{
    auto* button = new CommandButton(parent);
    button->setBounds(left, 3120, width, 375);
    button->setCaption(caption);
    button->setGameFont(kMingFace, 11.25f);
    button->setVisible(shown);
    return button;
}

Image* portrait(QWidget* parent, float left, float top, float height, const QString& role, int pixelHeight)
{
    auto* image = new Image(parent, true);
    image->setBounds(left, top, 1560, height);
    image->setPicture(Picture(role, 100, pixelHeight));
    image->hide();
    return image;
}

PictureBox* sceneHolder(QWidget* parent, float left, float top, float width, float height,
                        const QString& role, int pixelWidth, int pixelHeight)
{
    auto* box = new PictureBox(parent);
    box->setBounds(left, top, width, height);
    box->setPicture(Picture(role, pixelWidth, pixelHeight));
    box->hide();
    return box;
}

} // namespace

Form1Controls::Form1Controls(ScreenWindow& window)
{
    // Picture1 is taller than the window, which shows its top 5265 twips.
    Picture1 = new PictureBox(&window);
    Picture1->setBounds(0, 0, 8655, 6015);
    Picture1->setBackColor(Qt::black);
    Picture1->setPicture(Picture(QStringLiteral("titleArt"), 640, 480));

    // Labels and images are drawn on their container, under the boxes and buttons.
    Label1 = new Label(Picture1);
    Label1->setBounds(840, 4800, 4935, 255);
    Label1->setCaption(blanks(13) + Links::kHomePage);
    Label1->setForeColor(Qt::black);
    Label1->setBackColor(Qt::white);

    Label2 = new Label(Picture1);
    Label2->setBounds(5760, 4800, 1935, 255);
    Label2->setCaption(blanks(14) + QStringLiteral("By Tarkel "));
    Label2->setBackColor(Qt::white);

    Image2 = portrait(Picture1, 1560, 840, 2010, QStringLiteral("portraitXiangyu"), 130);
    Image4 = portrait(Picture1, 1560, 840, 2025, QStringLiteral("portraitMingyuan"), 131);
    Image1 = portrait(Picture1, 5400, 840, 2010, QStringLiteral("portraitKexin"), 130);
    Image3 = portrait(Picture1, 5400, 960, 1935, QStringLiteral("portraitWeisi"), 125);
    Image5 = portrait(Picture1, 5400, 840, 2010, QStringLiteral("portraitTieyuan"), 130);

    Text1 = new TextBox(Picture1);
    Text1->setBounds(840, 3720, 6855, 1095);
    Text1->setGameFont(kMingFace, 18);
    // A single-line box writes its text along the top, however tall the box is.
    Text1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The longest lines, and long names, would run past the right edge of the box.
    keepLineInView(*Text1, kMingFace, 18, 9);
    Text1->setText(blanks(21) + QStringLiteral("銀翼飆速錦標戰"));

    Text2 = new TextBox(Picture1);
    Text2->setBounds(7200, 240, 495, 270);
    Text2->setText(QStringLiteral("Text2"));
    Text2->hide();

    Command1 = menuButton(Picture1, 1440, 975, QStringLiteral("按此"), true);
    Command3 = menuButton(Picture1, 3000, 975, QStringLiteral("對戰"), false);
    Command4 = menuButton(Picture1, 4440, 1095, QStringLiteral("網上對戰"), false);
    Command2 = menuButton(Picture1, 6000, 975, QStringLiteral("說明"), false);

    Picture2 = sceneHolder(Picture1, 840, 480, 255, 375, QStringLiteral("sceneStage1"), 557, 392);
    Picture3 = sceneHolder(Picture1, 1920, 480, 495, 255, QStringLiteral("sceneStage2"), 576, 323);
    Picture4 = sceneHolder(Picture1, 4560, 360, 495, 135, QStringLiteral("sceneStage3"), 570, 395);
    Picture5 = sceneHolder(Picture1, 6240, 360, 135, 375, QStringLiteral("sceneStage4"), 640, 480);
    Picture6 = sceneHolder(Picture1, 3600, 240, 255, 255, QStringLiteral("sceneStage5"), 576, 432);

}

Form1& Form1::get()
{
    return theScreen<Form1>();
}

Form1::Form1()
    : Form<Form1Controls>(form1Design())
{
}

std::unique_ptr<Form1Controls> Form1::createUi(ScreenWindow& window)
{
    auto controls = std::make_unique<Form1Controls>(window);
    controls->Command1->onClick = [this] { Command1_Click(); };
    controls->Command2->onClick = [this] { Command2_Click(); };
    controls->Command3->onClick = [this] { Command3_Click(); };
    controls->Command4->onClick = [this] { Command4_Click(); };
    controls->Label1->onClick = [this] { Label1_Click(); };
    controls->Label2->onClick = [this] { Label2_Click(); };
    return controls;
}

void Form1::Form_Load()
{
    ui().Midi.setFileName(QStringLiteral("tvop.Mid"));
}

void Form1::Form_Unload()
{
    // The title window is the program: closing it closes everything.
    Program::End();
}

// The main button: first the credits, one line per click, then the story, one step per click.
void Form1::Command1_Click()
{
    Form1Controls& c = ui();
    if (c.Text2->Text().isEmpty())
        c.Text2->setText(QStringLiteral("Olvex"));
    clicks = clamp16(clicks + 1);

    // Each step's block moves storyStep past every lower value (or leaves step 1 and 49 where
    // they are), so going down from the top runs at most one block per click.
    for (int value = 49; value >= 1; --value) {
        if (storyStep == value)
            runStoryStep(value);
    }

    // The credits come after the story: the fourth click only readies step 1, the fifth runs it.
    showCredit(clicks);
}

void Form1::showCredit(int click)
{
    Form1Controls& c = ui();
    switch (click) {
    case 1:
        c.Text1->setText(blanks(26) + QStringLiteral("Zentrova"));
        break;
    case 2:
        c.Text1->setText(blanks(26) + QStringLiteral("「迅雷新試煉」"));
        break;
    case 3:
        c.Text1->setText(blanks(26) + QStringLiteral("By Tarkel"));
        break;
    case 4:
        c.Text1->setText(Links::kHomeHost);
        storyStep = 1;
        c.Command2->show();
        c.Command3->show();
        c.Command4->show();
        c.Command1->setCaption(QStringLiteral("故事"));
        break;
    default:
        break;
    }
}

void Form1::Command2_Click()
{
    Form2::get().Show(1);
}

void Form1::Command3_Click()
{
    showDuelModal();
}

void Form1::Command4_Click()
{
    showNetDuelModal();
}

void Form1::Label1_Click()
{
    Program::openUrl(Links::kHomePage);
}

void Form1::Label2_Click()
{
    Program::openUrl(QStringLiteral("mailto:") + Links::kMailAddress);
}
