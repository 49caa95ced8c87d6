/*
 * Builds one story stage's window and controls, and drives the screen's StageModel from the
 * track's keys and the two timers. Each event follows the same path: a StageRules call changes the
 * model, then drawModel plays the sounds the model queued, moves the pictures, updates the labels
 * and switches the timers on or off as the model says. Form_Load resets the model before the first
 * draw of each showing. stageScreen keeps one screen per stage for the whole program, and
 * showStageModal sets the difficulty on it before showing it.
 */
#include "stages/stage_screen.h"

#include "common/music.h"
#include "common/palette.h"
#include "common/program.h"
#include "common/sound.h"
#include "common/textfit.h"
#include "race/race_controls.h"
#include "stages/stage_design.h"
#include "stages/stages.h"

namespace {

using RaceControls::place;

// The role is read as Latin-1; width and height are the pixel size the sprite row gives.
Picture pictureOf(const Sprite& sprite)
{
    return Picture(QString::fromLatin1(sprite.role), sprite.width, sprite.height);
}

// The borderless client area is 8115 by 5130 twips, dark green, with the grass picture as its
// background.
WindowDesign stageWindow()
{
    WindowDesign design;
    // The window has no title bar, so its caption is never seen.
    design.caption = QStringLiteral("Form4");
    design.clientWidth = 8115;
    design.clientHeight = 5130;
    design.border = WindowDesign::Border::None;
    design.backColor = Palette::darkGreen;
    design.picture = Picture(QStringLiteral("grass"), 308, 383);
    return design;
}

// Puts a sprite on the track at a model place, in twips, through the shared race helper.
Image* car(PictureBox* track, const Sprite& sprite, Race::Place at)
{
    return RaceControls::car(track, pictureOf(sprite), at);
}

Image* unstretched(QWidget* parent, const Sprite& sprite, float left, float top, float width,
                   float height)
{
    return newImage(parent, pictureOf(sprite), false, left, top, width, height);
}

// A look holder is never shown itself; drawModel only copies its Picture onto the player's car.
// Its height is fixed at 510.
Image* lookHolder(QWidget* parent, const Sprite& sprite, float left, float top, float width)
{
    Image* holder = unstretched(parent, sprite, left, top, width, 510);
    holder->hide();
    return holder;
}

// Labels are made after every picture and raised, so no car ever covers a text.
Label* label(QWidget* parent, const QString& caption, float left, float top, float width,
             float height, const QColor& color, float points, bool bold = false, bool italic = false)
{
    auto* label = RaceControls::label(parent, caption, left, top, width, height, color, points, bold, italic);
    label->raise();
    return label;
}

// The draw after every event touches a control only where the model has changed it: a tick moves
// a few pictures and leaves most texts as they were.
void showText(Label* label, const QString& text)
{
    if (label->Caption() != text)
        label->setCaption(text);
}

void showNumber(Label* label, qint16 value)
{
    showText(label, QString::number(value));
}

} // namespace

// Creation order sets the stacking: later children lie over earlier ones. That is why the finish
// line comes before the cars and the labels are raised.
StageControls::StageControls(ScreenWindow& window, const StageValues& values)
{
    using namespace StageDesign;
    const Race::CarModel& carModel = values.car;

    // The track comes first so that it holds the focus and every key.
    track = new PictureBox(&window);
    // The track spans left 1920 to 5655 and is 5175 high, a little taller than the 5130 client
    // area.
    track->setBounds(1920, 0, 3735, 5175);
    track->setBackColor(Palette::buttonFace());
    track->setPicture(Picture(QStringLiteral("greyChip"), 4, 6));

    // The finish line lies under the cars.
    finishLine = unstretched(track, StageSprites::finishLine, finishLineLeft, carModel.finishStartTop,
                             3975, 765);
    playerCar = car(track, values.playerCar, {playerStartLeft, carModel.carTop});
    for (std::size_t i = 0; i < rivals.size(); ++i)
        rivals[i] = car(track, values.rivalCars[i], values.rivalStart[i]);
    // The blocker starts at the shared design place; only its sprite changes from stage to stage.
    blocker = car(track, values.blockerCar, {blockerStartLeft, blockerStartTop});

    tree = unstretched(&window, StageSprites::tree, treeStartLeft, treeStartTop, 1860, 2025);
    // The holders exist only in stages with changing looks and otherwise stay null. drawModel
    // checks the same flag before it reads them.
    if (values.changingLooks) {
        turningLook = lookHolder(&window, StageSprites::blueRacerTurn, 480, 3600, 360);
        fastLook = lookHolder(&window, StageSprites::blueRacerFast, 1080, 3000, 420);
        // The normal holder carries the stage's own player sprite, so going back to Normal
        // restores the starting picture.
        normalLook = lookHolder(&window, values.playerCar, 360, 2640, 405);
    }

    // This place is only the design start; drawModel moves the banner to model.bannerPlace on
    // every draw.
    banner = label(track, QStringLiteral("  Press Space       to Start"), values.bannerPlace.left,
                   values.bannerPlace.top, 2535, 1815, Palette::red, 24);

    speedCaption = label(&window, QStringLiteral("Speed:"), 5640, 0, 1695, 495, Palette::yellow, 27.75f,
                         false, true);
    speedValue = label(&window, QStringLiteral("0"), 6600, 720, 2175, 975, Palette::yellow, 21.75f);
    statusText = label(&window, QString(), values.statusLeft, 1440, 1815, 615, Palette::red, 18, true, true);
    rankCaption = label(&window, QStringLiteral("Rank :"), 5880, 2400, 855, 735, Palette::lime, 15.75f,
                        false, true);
    // The rank starts at its design number and size; later draws take the text and font size from
    // the model.
    rankValue = label(&window, QString::number(designRank), 6960, 2640, 735, 615, Palette::yellow,
                      designRankPoints);
    timeCaption = label(&window, QStringLiteral("Time"), 5760, 3840, 1935, 375, Palette::yellow, 11.25f);
    timeValue = label(&window, QStringLiteral("0"), 6240, 4200, 1935, 375, Palette::yellow, 11.25f);
    quitHint = label(&window, QStringLiteral("Press Shift to Quit the Game"), 5880, values.hintTop, 2055,
                     255, Palette::windowText(), 9.75f);
    // One line each, as laid out; the shipped face is a little wider than the one they were made for,
    // and its tall capitals and tails reach past the speed caption's box.
    fitCaption(*speedCaption);
    fitCaption(*rankCaption);
    fitCaption(*quitHint);

    // The code box is disabled, so it takes no input and the track stays the only control that
    // takes the focus.
    codeBox = new TextBox(&window);
    codeBox->setBounds(240, 4680, 1455, 270);
    codeBox->setGameFont(Fonts::mingFixed, 9);
    codeBox->setText(QStringLiteral("Password:") + QString::fromLatin1(values.code));
    codeBox->setEnabled(false);

    // The timers run at the car model's intervals; drawModel enables them only when the model's
    // flags are on.
    raceTimer = new Timer(&window, carModel.tickInterval);
    countdownTimer = new Timer(&window, carModel.countInterval);
}

// The model takes the stage's row from kStages at construction; a stage outside 1 to 5 makes
// stageValues throw std::out_of_range.
StageScreen::StageScreen(int stage)
    : Form<StageControls>(stageWindow())
    , model(stageValues(stage))
    , m_stage(stage)
{
}

std::unique_ptr<StageControls> StageScreen::createUi(ScreenWindow& window)
{
    // values() reads model.values, so the controls and the model always use the same stage row.
    auto controls = std::make_unique<StageControls>(window, values());
    controls->raceTimer->onTimer = [this] { raceTick(); };
    controls->countdownTimer->onTimer = [this] { countdownTick(); };
    controls->track->keys().keyDown = [this](int keyCode) { onKeyDown(keyCode); };
    controls->track->keys().keyUp = [this](int keyCode) { onKeyUp(keyCode); };
    return controls;
}

// Form_Load runs at every load, including the new showing after a failed race, so each race starts
// from reset fields.
void StageScreen::Form_Load()
{
    // Also on the new showing after a failed race, so the stage's tune starts over.
    if (values().tune)
        Music::play(*values().tune);
    StageRules::load(model);
    drawModel();
}

void StageScreen::raceTick()
{
    StageRules::raceTick(model);
    drawModel();
}

void StageScreen::countdownTick()
{
    StageRules::countdownTick(model);
    drawModel();
}

void StageScreen::onKeyDown(int keyCode)
{
    // The model is drawn before the request is acted on, so the result banner and its sounds
    // appear before the screen goes away.
    const StageRequest request = StageRules::keyDown(model, keyCode);
    drawModel();
    // Nothing of this screen may be touched after Unload or ShowAgainModal: it is unloaded.
    switch (request) {
    case StageRequest::None:
        break;
    case StageRequest::Close:
        Unload();
        break;
    case StageRequest::Restart:
        ShowAgainModal();
        break;
    case StageRequest::EndProgram:
        Program::End();
        break;
    }
}

void StageScreen::onKeyUp(int keyCode)
{
    StageRules::keyUp(model, keyCode);
    drawModel();
}

void StageScreen::drawModel()
{
    // Sounds play in the order the model queued them. The queue is then cleared so that a later
    // draw does not play them again.
    for (Sound::Effect effect : model.sounds)
        Sound::play(effect);
    model.sounds.clear();

    StageControls& c = ui();
    place(c.playerCar, model.playerCar);
    for (std::size_t i = 0; i < c.rivals.size(); ++i)
        place(c.rivals[i], model.rivals[i]);
    place(c.blocker, model.blocker);
    place(c.finishLine, model.finishLine);
    place(c.tree, model.tree);
    // The holders are listed in CarLook's order (Normal, Turning, Fast), so the enum value is the
    // index: Fast is 2, which picks fastLook. Reordering the enum breaks this.
    if (values().changingLooks) {
        const Image* holders[] = {c.normalLook, c.turningLook, c.fastLook};
        c.playerCar->setPicture(holders[static_cast<int>(model.look)]->Picture());
    }

    place(c.banner, model.bannerPlace);
    showText(c.banner, model.banner);
    showText(c.statusText, model.status);
    showNumber(c.speedValue, model.shownSpeed);
    // The colour and the font size are set on every draw; only the texts are skipped when
    // unchanged.
    c.speedValue->setForeColor(model.speedColour);
    showNumber(c.rankValue, model.shownRank);
    c.rankValue->setFontSize(model.rankPoints);
    showNumber(c.timeValue, model.shownTime);

    // The timers follow the model's flags. For example, checkFinish turns raceTimerOn off, and
    // this draw then stops the ticks.
    c.raceTimer->setEnabled(model.raceTimerOn);
    c.countdownTimer->setEnabled(model.countdownTimerOn);
}

// The five screens are created on first use and never deleted. A stage outside 1 to 5 makes at()
// throw.
StageScreen& stageScreen(int stage)
{
    static std::array<StageScreen*, 5> screens{};
    StageScreen*& screen = screens.at(static_cast<std::size_t>(stage - 1));
    if (!screen)
        screen = new StageScreen(stage);
    return *screen;
}

void showStageModal(int stage, qint16 difficulty, Screen* opener)
{
    StageScreen& screen = stageScreen(stage);
    // Loads do not reset the difficulty, so it is set here before Show, and every tick reads it.
    screen.model.difficulty = difficulty;
    screen.Show(1, opener);
}
