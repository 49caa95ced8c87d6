/*
 * Builds the duel window's controls and runs the duel by feeding a Duel::DuelModel and drawing it
 * back. The constructor lays out the panel labels, two picture-box views (each with its own road,
 * finish line, cars and missiles), the markers, the time panel and two timers. createUi wires both
 * players' keys, both views' key handlers and the timers to this screen. Every timer tick or key
 * first changes the model, then goes through showModel, which plays the queued sounds and copies
 * the model into the controls. The model's running flags decide which timer stays enabled.
 */
#include "duel/duel_screen.h"

#include "duel/duel_values.h"

#include "common/music.h"
#include "common/palette.h"
#include "race/race_controls.h"
#include "race/race_pictures.h"
#include "common/sound.h"
#include "common/textfit.h"


namespace {

using Duel::LeftView;
using Duel::RightView;

// Each player's keys repeat as a keyboard of that player's own would: both players drive at once,
// and a player's last steering key wins over the one held before it.
constexpr int kPlayerOneKeys[] = {KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D, KeyCode::G, KeyCode::H};
constexpr int kPlayerTwoKeys[] = {KeyCode::Up,    KeyCode::Down,    KeyCode::Left,
                                  KeyCode::Right, KeyCode::Numpad1, KeyCode::Numpad2};
// Player 2's fire and turbo are the keypad's 1 and 2, wherever NumLock stands; the keypad's other
// keys are the arrows they stand for with NumLock off, so keypad 8, 4 and 6 drive as Up, Left
// and Right do.
constexpr int kKeypadByPlace[] = {KeyCode::Numpad1, KeyCode::Numpad2};

// Sizes are in twips at 15 to a pixel, so the 8610 by 5235 client area is 574 by 349 pixels.
WindowDesign duelWindow()
{
    WindowDesign design;
    design.caption = QStringLiteral("2 P Battle Mode");
    design.clientWidth = 8610;
    design.clientHeight = 5235;
    design.border = WindowDesign::Border::FixedSingle;
    design.backColor = Palette::darkGreen;
    design.icon = Picture(QStringLiteral("appIcon"), 64, 64);
    return design;
}

using RaceControls::car;
using RaceControls::image;
using RaceControls::label;
using RaceControls::place;

// The yellow captions and values between the views.
Label* panelLabel(QWidget* parent, const QString& caption, float top)
{
    // Left 3840 plus width 1695 ends at 5535 twips, past the right view's left edge at 4800, so
    // these labels run under that view.
    return label(parent, caption, 3840, top, 1695, 495, Palette::yellow, 12, false, true);
}

Label* winLabel(QWidget* parent, const QString& caption, float left, const QColor& color)
{
    // The box is 2175 by 1455 twips at 36 points; fitWrapped below may shrink the font, though
    // never below 6 pixels.
    Label* win = label(parent, caption, left, 480, 2175, 1455, color, 36, true, true);
    win->setBackColor(Palette::buttonFace());
    fitWrapped(*win); // two lines of the shipped face run a little past the box
    win->hide();
    return win;
}

void showMarker(Image* image, const Duel::Marker& marker)
{
    // Called on every draw, so a marker follows the model's place and shown flag each time.
    place(image, marker.place);
    image->setVisible(marker.shown);
}

} // namespace

DuelControls::DuelControls(ScreenWindow& window)
{
    // Made before the views, which cover the parts of them that reach under the right view.
    speedCaption[0] = panelLabel(&window, QStringLiteral("1P Speed:"), 120);
    speedValue[0] = panelLabel(&window, QStringLiteral("0"), 480);
    turboCaption[0] = panelLabel(&window, QStringLiteral("1P Turbo:"), 960);
    turboValue[0] = panelLabel(&window, QStringLiteral("200"), 1200);
    speedCaption[1] = panelLabel(&window, QStringLiteral("2P Speed:"), 3120);
    speedValue[1] = panelLabel(&window, QStringLiteral("0"), 3480);
    turboCaption[1] = panelLabel(&window, QStringLiteral("2P Turbo:"), 4080);
    turboValue[1] = panelLabel(&window, QStringLiteral("200"), 4320);

    // The left view spans 120 to 3855 twips and the right one 4800 to 8535, leaving the gap for
    // the panel labels and the time panel.
    leftView = new PictureBox(&window);
    leftView->setBounds(120, 0, 3735, 5175);
    rightView = new PictureBox(&window);
    rightView->setBounds(4800, 0, 3735, 5175);
    // Indexed by Duel::View, so views[LeftView] is leftView and the per-view arrays line up with
    // the model's.
    views = {leftView, rightView};

    timePanel = new PictureBox(&window, false);
    timePanel->setBounds(3960, 1800, 735, 855);
    timePanel->setBackColor(Palette::darkGreen);
    const QColor windowBackground = Palette::windowBackground();
    // These labels sit in the time panel's own coordinates, 0 and 360 twips down from its top.
    timeCaption = label(timePanel, QStringLiteral("Time"), 0, 0, 1695, 495, windowBackground, 12, false, true);
    timeValue = label(timePanel, QStringLiteral("0"), 0, 360, 1695, 495, windowBackground, 12, false, true);

    const QColor buttonFace = Palette::buttonFace();
    for (Duel::View v : {LeftView, RightView}) {
        PictureBox* view = views[v];
        view->setBackColor(buttonFace);
        view->setPicture(RacePictures::road(239));
        // The road's markings lie under the cars; the missiles fly over them.
        roadDash[v] = image(view, RacePictures::roadDash(), false, Duel::Opening::roadDash, 180, 1065);
        finishLine[v] = image(view, RacePictures::finishLine(), false, Duel::Opening::finishLine, 3975, 765);
        rivalOne[v] = car(view, RacePictures::whiteCar(), Duel::Opening::rivalOne);
        rivalTwo[v] = car(view, RacePictures::pinkCar(), Duel::Opening::rivalTwo);
        playerOneCar[v] = car(view, RacePictures::redCar(), Duel::Opening::playerOneCar);
        playerTwoCar[v] = car(view, RacePictures::blueCar(), Duel::Opening::playerTwoCar);
        playerOneMissile[v] = image(view, RacePictures::missile(), false, Duel::Opening::playerOneMissile[v], 615, 1065);
        playerTwoMissile[v] = image(view, RacePictures::missile(), false, Duel::Opening::playerTwoMissile[v], 615, 1065);
    }

    // Markers start hidden; draw shows them only when the model's marker says so.
    auto marker = [](PictureBox* view, const char* role, Race::Place at) {
        Image* arrow = image(view, Picture(QString::fromLatin1(role), 29, 34), false, at, 435, 510);
        arrow->hide();
        return arrow;
    };
    // Each view carries the other player's markers: the left view, player one's, shows where
    // player two is.
    playerTwoAheadMarker = marker(leftView, "arrowUpBlue", Duel::Opening::playerTwoAheadMarker);
    playerTwoBehindMarker = marker(leftView, "arrowDownBlue", Duel::Opening::playerTwoBehindMarker);
    playerOneAheadMarker = marker(rightView, "arrowUpRed", Duel::Opening::playerOneAheadMarker);
    playerOneBehindMarker = marker(rightView, "arrowDownRed", Duel::Opening::playerOneBehindMarker);

    // Both start at "3", the same text DuelModel::load puts in each view.
    countdownText[LeftView] = label(leftView, QStringLiteral("3"), 1560, 2280, 735, 735, Palette::red, 26.25f);
    countdownText[RightView] = label(rightView, QStringLiteral("3"), 1560, 2280, 735, 735, Palette::blue, 26.25f);
    winText[LeftView] = winLabel(leftView, QStringLiteral("Red Win !"), 960, Palette::red);
    winText[RightView] = winLabel(rightView, QStringLiteral("Blue Win !"), 840, Palette::blue);

    // Hidden holders whose pictures draw copies onto the player cars, so a car switches between
    // its normal and gold look without reloading a picture.
    redLook = car(&window, RacePictures::redCar(), {0, 600});
    blueLook = car(&window, RacePictures::blueCar(), {0, 0});
    goldLook = image(&window, RacePictures::goldCar(), false, {4080, 4800}, 345, 510);
    for (Image* holder : {redLook, blueLook, goldLook})
        holder->hide();

    // Neither timer is started here; draw enables each from the model's countdownRunning and
    // raceRunning flags.
    raceTimer = new Timer(&window, Duel::kCar.tickInterval);
    countdownTimer = new Timer(&window, Duel::kCar.countInterval, true);
}

DuelScreen& DuelScreen::get()
{
    return theScreen<DuelScreen>();
}

DuelScreen::DuelScreen()
    : Form<DuelControls>(duelWindow())
{
}

// Each player gets a key set of their own, so both can hold keys at once. Both views send
// key-downs with their own view, since steering depends on the focused view; key-ups ignore the
// view because DuelModel::keyUp takes none.
std::unique_ptr<DuelControls> DuelScreen::createUi(ScreenWindow& window)
{
    auto controls = std::make_unique<DuelControls>(window);
    window.keys().setPlayerKeys(1, kPlayerOneKeys);
    window.keys().setPlayerKeys(2, kPlayerTwoKeys);
    window.keys().setKeypadByPlace(kKeypadByPlace);
    controls->raceTimer->onTimer = [this] { raceTimerTick(); };
    controls->countdownTimer->onTimer = [this] { countdownTimerTick(); };
    for (Duel::View v : {LeftView, RightView}) {
        KeyInput& keys = controls->views[v]->keys();
        keys.keyDown = [this, v](int keyCode) { viewKeyDown(v, keyCode); };
        keys.keyUp = [this](int keyCode) { viewKeyUp(keyCode); };
    }
    return controls;
}

// load sets countdownRunning, so the showModel that follows enables the countdown timer and the
// race begins counting down.
void DuelScreen::Form_Load()
{
    Music::play(Tune::Duel);
    model.load();
    showModel();
}

void DuelScreen::raceTimerTick()
{
    model.raceTick();
    showModel();
}

void DuelScreen::countdownTimerTick()
{
    model.countdownEvent();
    showModel();
}

void DuelScreen::viewKeyDown(Duel::View view, int keyCode)
{
    model.keyDown(view, keyCode);
    showModel();
}

void DuelScreen::viewKeyUp(int keyCode)
{
    model.keyUp(keyCode);
    showModel();
}

// Every event path ends here: sounds first, so an effect queued by this event plays as its picture
// is drawn.
void DuelScreen::showModel()
{
    playSounds();
    draw();
}

// Effects play in the order the model queued them; clearing the list afterwards keeps each one
// from playing again on the next event.
void DuelScreen::playSounds()
{
    for (Sound::Effect effect : model.sounds)
        Sound::play(effect);
    model.sounds.clear();
}

void DuelScreen::draw()
{
    DuelControls& c = ui();
    const Duel::DuelModel& m = model;
    // The look is picked once per draw and set in both views, so a player's car always looks the
    // same in each.
    const Picture& playerOneLook = (m.one.look == Duel::CarLook::Gold ? c.goldLook : c.redLook)->Picture();
    const Picture& playerTwoLook = (m.two.look == Duel::CarLook::Gold ? c.goldLook : c.blueLook)->Picture();

    for (Duel::View v : {LeftView, RightView}) {
        const Duel::ViewState& view = m.views[v];
        place(c.roadDash[v], view.roadDash);
        c.roadDash[v]->setVisible(view.dashShown);
        place(c.finishLine[v], view.finishLine);
        place(c.rivalOne[v], m.rivalOne.car[v]);
        place(c.rivalTwo[v], m.rivalTwo.car[v]);
        place(c.playerOneCar[v], m.one.car[v]);
        place(c.playerTwoCar[v], m.two.car[v]);
        c.playerOneCar[v]->setPicture(playerOneLook);
        c.playerTwoCar[v]->setPicture(playerTwoLook);
        place(c.playerOneMissile[v], m.one.missile[v]);
        place(c.playerTwoMissile[v], m.two.missile[v]);
        c.countdownText[v]->setCaption(view.countdownText);
        c.winText[v]->setVisible(view.winShown);
    }
    showMarker(c.playerTwoAheadMarker, m.left().aheadMarker);
    showMarker(c.playerTwoBehindMarker, m.left().behindMarker);
    showMarker(c.playerOneAheadMarker, m.right().aheadMarker);
    showMarker(c.playerOneBehindMarker, m.right().behindMarker);

    // Index 0 is player one and 1 player two, matching the 1P and 2P label arrays.
    const Duel::Player* players[2] = {&m.one, &m.two};
    for (std::size_t p = 0; p < 2; ++p) {
        c.speedValue[p]->setCaption(players[p]->speedText);
        c.speedValue[p]->setForeColor(players[p]->speedColour == Duel::SpeedColour::Red ? Palette::red : Palette::yellow);
        c.turboValue[p]->setCaption(players[p]->turboText);
    }
    c.timeValue->setCaption(m.timeText);

    // When countdownEvent reaches its start step it clears countdownRunning and sets raceRunning,
    // so this one draw swaps the countdown timer for the race timer.
    c.raceTimer->setEnabled(m.raceRunning);
    c.countdownTimer->setEnabled(m.countdownRunning);
}
