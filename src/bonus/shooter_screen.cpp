#include "bonus/shooter_screen.h"

#include "bonus/shooter_design.h"
#include "common/palette.h"
#include "common/program.h"
#include "common/sound.h"
#include "common/textfit.h"
#include "common/twips.h"

#include <QApplication>
#include <QFontMetrics>

namespace {

const QString kSansFace = QStringLiteral("MS Sans Serif");
const QColor kLightGrey(0xC0, 0xC0, 0xC0);

// Two players at one keyboard: each player's keys repeat as a keyboard of that player's own
// would, so one player's key never stops the other's.
constexpr int kPlayerOneKeys[] = {KeyCode::W, KeyCode::S, KeyCode::G};
constexpr int kPlayerTwoKeys[] = {KeyCode::Up, KeyCode::Down, KeyCode::Numpad1};
// Player 2 fires with the keypad's 1 wherever NumLock stands; its 8 and 2 with NumLock off are Up
// and Down, which move player 2's ship as the arrows do.
constexpr int kKeypadByPlace[] = {KeyCode::Numpad1};

WindowDesign shooterWindow()
{
    WindowDesign design;
    design.caption = QStringLiteral("天穹征途射擊版-By Tarkel");
    design.clientWidth = 9600;
    design.clientHeight = 6825;
    design.border = WindowDesign::Border::FixedSingle;
    design.backColor = kLightGrey;
    design.centred = true;
    design.icon = Picture(QStringLiteral("shooterIcon"), 16, 16);
    design.keyPreview = true;
    return design;
}

Image* sprite(QWidget* field, const QString& role, int width, int height, bool stretch,
              float left, float top, float widthTwips, float heightTwips)
{
    auto* image = new Image(field, stretch);
    image->setBounds(left, top, widthTwips, heightTwips);
    image->setPicture(Picture(role, width, height));
    return image;
}

// The missile, the boss and its shot are borderless picture boxes: their pictures are shown
// from the top left and cut off at the box's edges.
PictureBox* enemy(QWidget* field, const QString& role, int width, int height, float left,
                  float top, float widthTwips, float heightTwips)
{
    auto* box = new PictureBox(field, false);
    box->setBounds(left, top, widthTwips, heightTwips);
    box->setBackColor(Qt::black);
    box->setPicture(Picture(role, width, height));
    return box;
}

Label* caption(QWidget* field, const QString& text, float left, float top, float width,
               float height)
{
    auto* label = new Label(field);
    label->setBounds(left, top, width, height);
    label->setForeColor(Palette::yellow);
    label->setCaption(text);
    return label;
}

TextBox* display(QWidget* field, float left, float top, float width, float height)
{
    auto* box = new TextBox(field);
    box->setBounds(left, top, width, height);
    box->setEnabled(false);
    return box;
}

// The two labels that take a click to go on, in the system's own colours.
Label* prompt(QWidget* field, const QString& text, float left, float top, float width, float height)
{
    const QPalette system = QApplication::palette();
    auto* label = new Label(field);
    label->setBounds(left, top, width, height);
    label->setForeColor(system.color(QPalette::ButtonText));
    label->setBackColor(system.color(QPalette::Button));
    label->setCaption(text);
    return label;
}

CommandButton* startButton(QWidget* parent, const QString& text, float left)
{
    auto* button = new CommandButton(parent);
    button->setBounds(left, 240, 495, 375);
    button->setCaption(text);
    return button;
}

// The shipped sans face is wider than the one the screen was laid out for. A caption that the
// code box partly covers is drawn just small enough to end where the box begins; its FontSize
// stays as designed.
void endBefore(Label& label, float rightTwips)
{
    const int room = Twips::toPixels(rightTwips - label.Left());
    QFont font = label.font();
    while (font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(label.Caption()) > room)
        font.setPixelSize(font.pixelSize() - 1);
    label.QWidget::setFont(font);
}

void place(Twipped<QWidget>* control, const Shooter::Sprite& sprite)
{
    control->setLeft(sprite.left);
    control->setTop(sprite.top);
    control->setVisible(sprite.visible);
}

void showText(TextBox* box, const QString& text)
{
    if (box->Text() != text)
        box->setText(text);
}

} // namespace

ShooterControls::ShooterControls(ScreenWindow& window)
{
    window.setFont(Fonts::make(kSansFace, 8.25f, true));

    // The field comes first, so it takes the focus.
    field = new PictureBox(&window);
    field->setBounds(0, 0, ShooterDesign::fieldWidth, ShooterDesign::fieldHeight);
    field->setBackColor(Qt::black);
    field->setPicture(Picture(QStringLiteral("starField"), 640, 480));

    // Pictures and labels are drawn on the field, under its boxes and buttons.
    const QString wall = QStringLiteral("wall");
    walls[0] = sprite(field, wall, 96, 114, true, 3960, 360, 1485, 1395);
    walls[1] = sprite(field, wall, 96, 114, true, 4920, 4800, 1365, 1215);
    walls[2] = sprite(field, wall, 96, 114, true, 7080, 2520, 1485, 1275);
    const QString wallShot = QStringLiteral("wallShot");
    wallShots[0] = sprite(field, wallShot, 43, 28, false, -360, 0, 645, 420);
    wallShots[1] = sprite(field, wallShot, 43, 28, false, 0, 0, 645, 420);
    wallShots[2] = sprite(field, wallShot, 43, 28, false, 0, 120, 645, 420);
    playerOneShot = sprite(field, QStringLiteral("shipShot"), 72, 38, false, 0, 120, 1080, 570);
    playerTwoShot = sprite(field, QStringLiteral("shipShot"), 72, 38, false, 0, 0, 1080, 570);
    playerOneShip = sprite(field, QStringLiteral("greyFighter"), 81, 74, false, 0, 1440, 1215, 1110);
    playerTwoShip = sprite(field, QStringLiteral("greenFighter"), 84, 78, false, 0, 4320, 1260, 1170);

    playerHpCaption = caption(field, QStringLiteral("Player's HP"), 1560, 360, 1095, 255);
    enemyHpCaption = caption(field, QStringLiteral("Enemy's HP"), 5400, 360, 1095, 375);
    scoreCaption = caption(field, QStringLiteral("Score:"), 6960, 5160, 855, 375);
    scoreCaption->setGameFont(kSansFace, 13.5f, true);
    fitCaption(*scoreCaption); // its colon would stand past the box
    codeCaption = caption(field, QStringLiteral("Password:"), 6600, 4680, 1815, 975);
    codeCaption->setGameFont(kSansFace, 15, true);
    endBefore(*codeCaption, 8040);

    gameOverLabel = prompt(field, QStringLiteral("Game Over"), 3000, 2640, 3735, 255);
    gameOverLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    levelClearLabel = prompt(field, QStringLiteral("Level  Clear please use mouse click here"), 3000,
                             2520, 3615, 375);
    levelClearLabel->hide();
    // On one line, as laid out.
    fitCaption(*levelClearLabel);

    // The enemies are boxes of their own, drawn over the pictures and labels; the displays and the
    // button come over them, so the numbers stay readable when the boss passes.
    missile = enemy(field, QStringLiteral("alienFlyer"), 60, 57, 6840, 4440, 735, 735);
    boss = enemy(field, QStringLiteral("alienBoss"), 116, 108, 7800, 480, 1695, 1335);
    bossShot = enemy(field, QStringLiteral("bossShot"), 34, 30, 8280, 240, 495, 375);

    playerHpBox = display(field, 2640, 240, 1575, 375);
    enemyHpBox = display(field, 6480, 240, 1335, 375);
    scoreBox = display(field, 8040, 5160, 1095, 375);
    codeBox = display(field, 8040, 4680, 1095, 375);
    codeBox->setText(QString::fromLatin1(ShooterDesign::code));

    onePlayerButton = startButton(field, QStringLiteral("1P"), 4320);
    // The window's own button lies over the field.
    twoPlayerButton = startButton(&window, QStringLiteral("2P"), 4920);

    moveTimer = new Timer(&window, 0, true);
}

ShooterScreen& ShooterScreen::get()
{
    return theScreen<ShooterScreen>();
}

ShooterScreen::ShooterScreen()
    : Form<ShooterControls>(shooterWindow())
{
}

std::unique_ptr<ShooterControls> ShooterScreen::createUi(ScreenWindow& window)
{
    auto controls = std::make_unique<ShooterControls>(window);
    window.keys().setPlayerKeys(1, kPlayerOneKeys);
    window.keys().setPlayerKeys(2, kPlayerTwoKeys);
    window.keys().setKeypadByPlace(kKeypadByPlace);
    controls->onePlayerButton->onClick = [this] { onePlayerClicked(); };
    controls->twoPlayerButton->onClick = [this] { twoPlayerClicked(); };
    controls->gameOverLabel->onClick = [this] { gameOverClicked(); };
    controls->levelClearLabel->onClick = [this] { levelClearClicked(); };
    controls->moveTimer->onTimer = [this] { moveTimerTick(); };
    return controls;
}

void ShooterScreen::Form_Load()
{
    m_model.load(Sound::outputDevices());
    ui().moveTimer->setInterval(ShooterDesign::tickInterval);
    showModel();
}

void ShooterScreen::onePlayerClicked()
{
    m_model.startOnePlayer();
    showModel();
}

void ShooterScreen::twoPlayerClicked()
{
    m_model.startTwoPlayers();
    showModel();
}

void ShooterScreen::gameOverClicked()
{
    m_model.restartAfterGameOver();
    showModel();
}

void ShooterScreen::levelClearClicked()
{
    m_model.startNextLevel();
    showModel();
}

void ShooterScreen::onWindowFocusLost()
{
    m_model.windowFocusLost();
    showModel();
}

void ShooterScreen::moveTimerTick()
{
    m_model.tick();
    showModel();
}

void ShooterScreen::Form_KeyDown(int keyCode)
{
    // Keys count only while the game moves.
    if (!m_model.takesKeys())
        return;
    // What is pending runs first: a tick, a click, even the window's closing may fall here. The
    // key then only sets its flag, which lives on with the screen.
    Program::DoEvents();
    m_model.keyDown(keyCode);
}

void ShooterScreen::Form_KeyUp(int keyCode)
{
    m_model.keyUp(keyCode);
}

void ShooterScreen::showModel()
{
    for (Sound::Effect effect : m_model.takeSounds())
        Sound::play(effect);
    if (!isLoaded())
        return;
    const Shooter::Scene& scene = m_model.scene;
    ShooterControls& c = ui();
    place(c.playerOneShip, scene.playerOneShip);
    place(c.playerTwoShip, scene.playerTwoShip);
    place(c.playerOneShot, scene.playerOneShot);
    place(c.playerTwoShot, scene.playerTwoShot);
    for (std::size_t i = 0; i < scene.walls.size(); ++i) {
        place(c.walls[i], scene.walls[i]);
        place(c.wallShots[i], scene.wallShots[i]);
    }
    place(c.missile, scene.missile);
    place(c.boss, scene.boss);
    place(c.bossShot, scene.bossShot);

    c.onePlayerButton->setVisible(scene.onePlayerButtonShown);
    c.twoPlayerButton->setVisible(scene.twoPlayerButtonShown);
    c.twoPlayerButton->setEnabled(scene.twoPlayerButtonEnabled);
    if (c.twoPlayerButton->Caption() != scene.twoPlayerButtonCaption)
        c.twoPlayerButton->setCaption(scene.twoPlayerButtonCaption);
    c.gameOverLabel->setVisible(scene.gameOverShown);
    c.levelClearLabel->setVisible(scene.levelClearShown);
    showText(c.playerHpBox, scene.playerHpText);
    showText(c.enemyHpBox, scene.enemyHpText);
    showText(c.scoreBox, scene.scoreText);
    c.moveTimer->setEnabled(scene.moveTimerRunning);
}
