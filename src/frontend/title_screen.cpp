#include "frontend/title_screen.h"

#include "frontend/help_screen.h"

#include "common/music.h"
#include "common/palette.h"
#include "common/program.h"
#include "common/textfit.h"
#include "common/twips.h"
#include "duel/duel.h"
#include "netduel/netduel.h"

namespace {

WindowDesign titleWindow()
{
    WindowDesign design;
    design.caption = QStringLiteral("Zentrova");
    design.clientWidth = 8640;
    design.clientHeight = 5265;
    design.border = WindowDesign::Border::FixedSingle;
    design.backColor = Palette::black;
    design.centred = true;
    design.icon = Picture(QStringLiteral("appIcon"), 64, 64);
    return design;
}


CommandButton* menuButton(QWidget* parent, float left, float width, const QString& caption, bool shown)
{
    auto* button = new CommandButton(parent);
    button->setBounds(left, 3120, width, 375);
    button->setCaption(caption);
    button->setGameFont(Fonts::ming, 11.25f);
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
    box->hide();
    box->setBounds(left, top, width, height);
    box->setPicture(Picture(role, pixelWidth, pixelHeight));
    return box;
}

} // namespace

TitleControls::TitleControls(ScreenWindow& window)
{
    // The face is taller than the window, which shows its top 5265 twips.
    face = new PictureBox(&window);
    face->setBounds(0, 0, 8655, 6015);
    face->setBackColor(Palette::black);
    face->setPicture(Picture(QStringLiteral("titleArt"), 640, 480));

    // Labels and images are drawn on their container, under the boxes and buttons.
    homePageLink = new Label(face);
    homePageLink->setBounds(840, 4800, 4935, 255);
    homePageLink->setCaption(blanks(13) + Links::kHomePage);
    homePageLink->setForeColor(Palette::black);
    homePageLink->setBackColor(Palette::white);

    mailLink = new Label(face);
    mailLink->setBounds(5760, 4800, 1935, 255);
    mailLink->setCaption(blanks(14) + QStringLiteral("By Tarkel "));
    mailLink->setBackColor(Palette::white);

    xiangyu = portrait(face, 1560, 840, 2010, QStringLiteral("portraitXiangyu"), 130);
    mingyuan = portrait(face, 1560, 840, 2025, QStringLiteral("portraitMingyuan"), 131);
    kexin = portrait(face, 5400, 840, 2010, QStringLiteral("portraitKexin"), 130);
    weisi = portrait(face, 5400, 960, 1935, QStringLiteral("portraitWeisi"), 125);
    tieyuan = portrait(face, 5400, 840, 2010, QStringLiteral("portraitTieyuan"), 130);

    dialogueBox = new TextBox(face);
    dialogueBox->setBounds(840, 3720, 6855, 1095);
    dialogueBox->setGameFont(Fonts::ming, 18);
    // A single-line box writes its text along the top, however tall the box is.
    dialogueBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The longest lines, and long names, would run past the right edge of the box.
    keepLineInView(*dialogueBox, Fonts::ming, 18, 9);
    dialogueBox->setText(blanks(21) + QStringLiteral("銀翼飆速錦標戰"));

    // The design's placeholder: the setup dialog writes the name before any line reads it.
    playerName = new TextBox(face);
    playerName->setBounds(7200, 240, 495, 270);
    playerName->setText(QStringLiteral("Text2"));
    playerName->hide();

    mainButton = menuButton(face, 1440, 975, QStringLiteral("按此"), true);
    duelButton = menuButton(face, 3000, 975, QStringLiteral("對戰"), false);
    netDuelButton = menuButton(face, 4440, 1095, QStringLiteral("網上對戰"), false);
    helpButton = menuButton(face, 6000, 975, QStringLiteral("說明"), false);

    sceneAfterStage = {
        sceneHolder(face, 840, 480, 255, 375, QStringLiteral("sceneStage1"), 557, 392),
        sceneHolder(face, 1920, 480, 495, 255, QStringLiteral("sceneStage2"), 576, 323),
        sceneHolder(face, 4560, 360, 495, 135, QStringLiteral("sceneStage3"), 570, 395),
        sceneHolder(face, 6240, 360, 135, 375, QStringLiteral("sceneStage4"), 640, 480),
        sceneHolder(face, 3600, 240, 255, 255, QStringLiteral("sceneStage5"), 576, 432),
    };
}

TitleScreen& TitleScreen::get()
{
    return theScreen<TitleScreen>();
}

TitleScreen::TitleScreen()
    : Form<TitleControls>(titleWindow())
{
}

std::unique_ptr<TitleControls> TitleScreen::createUi(ScreenWindow& window)
{
    auto controls = std::make_unique<TitleControls>(window);
    controls->mainButton->onClick = [this] { onMainButton(); };
    controls->helpButton->onClick = [this] { onHelpButton(); };
    controls->duelButton->onClick = [this] { onDuelButton(); };
    controls->netDuelButton->onClick = [this] { onNetDuelButton(); };
    controls->homePageLink->onClick = [this] { onHomePageLink(); };
    controls->mailLink->onClick = [this] { onMailLink(); };
    return controls;
}

void TitleScreen::Form_Load()
{
    Music::play(Tune::Title);
}

void TitleScreen::Form_Unload()
{
    // The title window is the program: closing it closes everything.
    Program::End();
}

// The main button: first the credits, one line per click, then the story, one step per click.
void TitleScreen::onMainButton()
{
    TitleControls& c = ui();
    if (c.playerName->Text().isEmpty())
        c.playerName->setText(QStringLiteral("Olvex"));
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

void TitleScreen::showCredit(int click)
{
    TitleControls& c = ui();
    switch (click) {
    case 1:
        c.dialogueBox->setText(blanks(26) + QStringLiteral("Zentrova"));
        break;
    case 2:
        c.dialogueBox->setText(blanks(26) + QStringLiteral("「迅雷新試煉」"));
        break;
    case 3:
        c.dialogueBox->setText(blanks(26) + QStringLiteral("By Tarkel"));
        break;
    case 4:
        c.dialogueBox->setText(Links::kHomeHost);
        storyStep = 1;
        c.helpButton->show();
        c.duelButton->show();
        c.netDuelButton->show();
        c.mainButton->setCaption(QStringLiteral("故事"));
        break;
    default:
        break;
    }
}

void TitleScreen::onHelpButton()
{
    HelpScreen::get().Show(1, this);
}

void TitleScreen::onDuelButton()
{
    showDuelModal(this);
}

void TitleScreen::onNetDuelButton()
{
    showNetDuelModal(this);
}

void TitleScreen::onHomePageLink()
{
    Program::openUrl(Links::kHomePage);
}

void TitleScreen::onMailLink()
{
    Program::openUrl(QStringLiteral("mailto:") + Links::kMailAddress);
}
