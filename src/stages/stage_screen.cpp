#include "stages/stage_screen.h"

#include "common/keys.h"
#include "common/program.h"
#include "common/sound.h"
#include "common/textfit.h"
#include "common/twips.h"
#include "common/music.h"
#include "stages/stage_design.h"

#include <QApplication>

namespace {

using StageDesign::darkGreen;
using StageDesign::lime;
using StageDesign::red;
using StageDesign::yellow;
const QString kLabelFont = QStringLiteral("新細明體");

Picture pictureOf(const Sprite& sprite)
{
    return Picture(QString::fromLatin1(sprite.role), sprite.width, sprite.height);
}

WindowDesign stageWindow()
{
    WindowDesign design;
    design.caption = QStringLiteral("Form4");
    design.clientWidth = 8115;
    design.clientHeight = 5130;
    design.border = WindowDesign::Border::None;
    design.backColor = darkGreen;
    design.picture = Picture(QStringLiteral("grass"), 308, 383);
    return design;
}

// A car on the track: stretched to 915 x 1245 twips whatever its picture's size.
Image* car(PictureBox* track, const Sprite& sprite, TwipsPoint at)
{
    auto* image = new Image(track, true);
    image->setBounds(at.left, at.top, 915, 1245);
    image->setPicture(pictureOf(sprite));
    return image;
}

Image* unstretched(QWidget* parent, const Sprite& sprite, float left, float top, float width,
                   float height)
{
    auto* image = new Image(parent, false);
    image->setBounds(left, top, width, height);
    image->setPicture(pictureOf(sprite));
    return image;
}

Label* label(QWidget* parent, const QString& caption, float left, float top, float width,
             float height, const QColor& color, float points, bool bold = false, bool italic = false)
{
    auto* label = new Label(parent);
    label->setBounds(left, top, width, height);
    label->setGameFont(kLabelFont, points, bold, italic);
    label->setForeColor(color);
    label->setCaption(caption);
    return label;
}

} // namespace

StageControls::StageControls(ScreenWindow& window, const StageValues& values)
{
    using namespace StageDesign;
    const QPalette system = QApplication::palette();

    // The track comes first so that it holds the focus and every key.
    Picture1 = new PictureBox(&window);
    Picture1->setBounds(1920, 0, 3735, 5175);
    Picture1->setBackColor(system.color(QPalette::Button));
    Picture1->setPicture(Picture(QStringLiteral("greyChip"), 4, 6));

    // The finish line lies under the cars, the banner over everything on the track.
    Image6 = unstretched(Picture1, {"finishLine", 265, 51}, -120, finishStartTop, 3975, 765);
    Image1 = car(Picture1, values.playerCar, {playerStartLeft, carTop});
    Image2 = car(Picture1, values.rivalCars[0], values.rivalStart[0]);
    Image3 = car(Picture1, values.rivalCars[1], values.rivalStart[1]);
    Image4 = car(Picture1, values.rivalCars[2], values.rivalStart[2]);
    Image5 = car(Picture1, values.blockerCar, {blockerStartLeft, blockerStartTop});
    Label6 = label(Picture1, QStringLiteral("  Press Space       to Start"), values.bannerPlace.left,
                   values.bannerPlace.top, 2535, 1815, red, 24);

    Image7 = unstretched(&window, {"tree", 124, 135}, 0, 120, 1860, 2025);

    Label2 = label(&window, QStringLiteral("Speed:"), 5640, 0, 1695, 495, yellow, 27.75f, false, true);
    Label1 = label(&window, QStringLiteral("0"), 6600, 720, 2175, 975, yellow, 21.75f);
    Label7 = label(&window, QString(), values.statusLeft, 1440, 1815, 615, red, 18, true, true);
    Label4 = label(&window, QStringLiteral("Rank :"), 5880, 2400, 855, 735, lime, 15.75f, false, true);
    Label3 = label(&window, QStringLiteral("4"), 6960, 2640, 735, 615, yellow, 15.75f);
    Label5[1] = label(&window, QStringLiteral("Time"), 5760, 3840, 1935, 375, yellow, 11.25f);
    Label5[0] = label(&window, QStringLiteral("0"), 6240, 4200, 1935, 375, yellow, 11.25f);
    Label8 = label(&window, QStringLiteral("Press Shift to Quit the Game"), 5880, values.hintTop, 2055,
                   255, system.color(QPalette::WindowText), 9.75f);
    // One line, as laid out; the shipped face is a little wider than the one it was made for.
    fitCaption(*Label4);

    Text1 = new TextBox(&window);
    Text1->setBounds(240, 4680, 1455, 270);
    Text1->setGameFont(QStringLiteral("細明體"), 9);
    Text1->setText(QStringLiteral("Password:") + QString::fromLatin1(values.code));
    Text1->setEnabled(false);

    Timer1 = new Timer(&window, tickInterval);
    Timer2 = new Timer(&window, countInterval);

    if (values.changingLooks) {
        trun = unstretched(&window, StageSprites::blueRacerTurn, 480, 3600, 360, 510);
        speed2 = unstretched(&window, StageSprites::blueRacerFast, 1080, 3000, 420, 510);
        normal = unstretched(&window, values.playerCar, 360, 2640, 405, 510);
        for (Image* holder : {trun, speed2, normal})
            holder->hide();
    }
}

StageScreen::StageScreen(int stage)
    : Form<StageControls>(stageWindow())
    , m_stage(stage)
    , m_values(stageValues(stage))
{
}

std::unique_ptr<StageControls> StageScreen::createUi(ScreenWindow& window)
{
    auto controls = std::make_unique<StageControls>(window, m_values);
    controls->Timer1->onTimer = [this] { Timer1_Timer(); };
    controls->Timer2->onTimer = [this] { Timer2_Timer(); };
    controls->Picture1->keys().keyDown = [this](int keyCode) { Picture1_KeyDown(keyCode); };
    controls->Picture1->keys().keyUp = [this](int keyCode) { Picture1_KeyUp(keyCode); };
    return controls;
}

void StageScreen::Form_Load()
{
    // Also on the new showing after a failed race, so the stage's tune starts over.
    if (m_values.tune)
        Music::player().setFileName(QString::fromLatin1(m_values.tune));
    speed = 0;
    raceTime = 0;
    distance = 0;
    countdown = StageDesign::countdownStart;
    ui().Timer1->setEnabled(false);
    ui().Timer2->setEnabled(false);
}

void StageScreen::Timer2_Timer()
{
    StageControls& c = ui();
    countdown = clamp16(countdown - 1);
    c.Label6->setCaption(QString::number(countdown));
    c.Label6->setLeft(StageDesign::countdownLeft);
    if (countdown > 0)
        Sound::play(QStringLiteral("\\1.wav"));
    if (countdown == 0) {
        Sound::play(QStringLiteral("\\Ding.wav"));
        c.Label6->setLeft(StageDesign::bannerLeft);
        c.Label6->setCaption(QStringLiteral("   GO!"));
    }
    if (countdown < 0) {
        c.Timer1->setEnabled(true);
        c.Label6->setCaption(QString());
        c.Label6->setLeft(StageDesign::bannerLeft);
        c.Timer2->setEnabled(false);
    }
}

// The finish line is still ahead of the player's car.
bool StageScreen::finishAhead()
{
    return ui().Image1->Top() > ui().Image6->Top();
}

// The player's car has passed the finish line.
bool StageScreen::raceOver()
{
    return ui().Image1->Top() < ui().Image6->Top();
}

void StageScreen::togglePause()
{
    StageControls& c = ui();
    if (c.Timer1->Enabled()) {
        c.Timer1->setEnabled(false);
        c.Label6->setCaption(QStringLiteral("  Pause"));
    } else {
        c.Timer1->setEnabled(true);
        c.Label6->setCaption(QString());
    }
}

void StageScreen::Picture1_KeyDown(int keyCode)
{
    switch (keyCode) {
    case KeyCode::P:
        if (countdown >= 0)
            break;
        if (m_values.silentPauseAfterFinish) {
            if (finishAhead()) {
                Sound::play(QStringLiteral("\\Ding.wav"));
                togglePause();
            }
        } else {
            Sound::play(QStringLiteral("\\Ding.wav"));
            if (finishAhead())
                togglePause();
        }
        break;
    case KeyCode::Space:
        if (countdown == StageDesign::countdownStart)
            ui().Timer2->setEnabled(true);
        if (raceOver()) {
            // Nothing of this screen may be touched after either call: it is unloaded.
            if (rank < m_values.passRank)
                Unload();
            else
                ShowAgainModal();
        }
        break;
    case KeyCode::Shift:
        Program::End();
        break;
    case KeyCode::Up:
        speed = clamp16(speed + StageDesign::accelStep);
        lookAfterSpeedKey(false);
        break;
    case KeyCode::Left:
        leftKey = 1;
        rightKey = 0;
        break;
    case KeyCode::Right:
        rightKey = 1;
        leftKey = 0;
        break;
    case KeyCode::Down:
        speed = clamp16(speed - StageDesign::brakeStep);
        lookAfterSpeedKey(m_values.downLooksNormalAlways);
        break;
    default:
        break;
    }
}

void StageScreen::Picture1_KeyUp(int keyCode)
{
    if (keyCode == KeyCode::Left)
        leftKey = 0;
    if (keyCode == KeyCode::Right)
        rightKey = 0;
}

void StageScreen::takeLook(const Image* holder)
{
    ui().Image1->setPicture(holder->Picture());
}

// The racer shows its speed the moment Up or Down is pressed during the race.
void StageScreen::lookAfterSpeedKey(bool always)
{
    if (!m_values.changingLooks)
        return;
    StageControls& c = ui();
    const bool racing = c.Timer1->Enabled();
    if (racing || always)
        takeLook(c.normal);
    if (speed > m_values.fastSpriteSpeed && racing)
        takeLook(c.speed2);
}

StageScreen& stageScreen(int stage)
{
    static std::array<StageScreen*, 5> screens{};
    StageScreen*& screen = screens.at(static_cast<std::size_t>(stage - 1));
    if (!screen)
        screen = new StageScreen(stage);
    return *screen;
}

StageScreen& frm1() { return stageScreen(1); }
StageScreen& frm2() { return stageScreen(2); }
StageScreen& frm3() { return stageScreen(3); }
StageScreen& frm4() { return stageScreen(4); }
StageScreen& frm5() { return stageScreen(5); }
