/*
 * Builds the network race window and its controls, and shows the race model's view on them. Input
 * goes one way: keys, timer ticks and button clicks go to the model or the session, and then
 * draw() copies the whole RaceView onto the controls. The view covers positions, visibility,
 * captions, colours, enabled flags and each timer's running state. The session calls back through
 * unloadScreen, loadScreenHidden and onChanged; onChanged redraws only while the screen is loaded.
 * The connect dialog is made on first use and then kept. m_loads and m_unloading guard against the
 * session closing or reloading this screen from inside a call this screen made.
 */
#include "netduel/net_race_screen.h"

#include "netduel/connect_dialog.h"
#include "netduel/race_values.h"

#include "common/music.h"
#include "common/palette.h"
#include "race/race_controls.h"
#include "race/race_pictures.h"
#include "common/textfit.h"


namespace NetDuel {
namespace {

using RaceControls::car;
using RaceControls::image;
using RaceControls::label;
using RaceControls::place;

// A fixed border; the client size is 9255 by 5250 in the units that setBounds uses below.
WindowDesign raceWindow()
{
    WindowDesign design;
    design.caption = QStringLiteral("網絡大賽車");
    design.clientWidth = 9255;
    design.clientHeight = 5250;
    design.border = WindowDesign::Border::FixedSingle;
    design.backColor = Palette::darkGreen;
    design.icon = Picture(QStringLiteral("appIcon"), 64, 64);
    // The help lines and the small buttons use the screen's own font.
    design.font = GameFont{.name = Fonts::ming, .points = 9};
    return design;
}

// The markers and the gold look start hidden; draw shows the markers by the view's flags, while
// goldLook is never shown and only lends its picture to the cars.
Image* hiddenImage(QWidget* parent, const Picture& picture, Race::Place at, float width, float height)
{
    Image* holder = image(parent, picture, false, at, width, height);
    holder->hide();
    return holder;
}

// The yellow captions and values at the top of the panel.
Label* valueLabel(QWidget* parent, const QString& caption, float left, float top)
{
    // Every value label shares the 1695 by 495 box and size 12 in yellow; draw turns the speed
    // values red when the view flags them.
    return label(parent, caption, left, top, 1695, 495, Palette::yellow, 12, false, true);
}

// The white lines of the panel: names, connection, chat.
Label* whiteLine(QWidget* parent, float left, float top, float width, float height)
{
    // Made empty; draw fills in the names, the status and the chat lines.
    return label(parent, QString(), left, top, width, height, Qt::white, 12);
}

// A help line in the screen's own font.
Label* helpLine(QWidget* parent, const QString& caption, float top, const QColor& color)
{
    auto* label = new Label(parent);
    label->setBounds(4440, top, 4455, 375);
    label->setForeColor(color);
    label->setCaption(caption);
    // Two lines in a box laid out for two lines of a slightly smaller face.
    fitWrapped(*label);
    return label;
}

CommandButton* button(QWidget* parent, const QString& caption, float left, float top, float width,
                      float height)
{
    auto* button = new CommandButton(parent);
    button->setBounds(left, top, width, height);
    button->setCaption(caption);
    return button;
}

// The result text keeps its design caption until a loss.
QString resultCaption(RaceResult result)
{
    return (result == RaceResult::Lost ? Text::loss : Text::win).toString();
}

// None gives an empty line; the return after the switch covers a value outside the enumeration.
QString statusCaption(LinkStatus status)
{
    switch (status) {
    case LinkStatus::None:
        break;
    case LinkStatus::NotConnected:
        return Text::notConnected.toString();
    case LinkStatus::WaitingForGuest:
        return Text::waitingForGuest.toString();
    case LinkStatus::ConnectingToHost:
        return Text::connectingToHost.toString();
    case LinkStatus::Connected:
        return Text::connected.toString();
    case LinkStatus::CannotListen:
        return Text::cannotListen.toString();
    case LinkStatus::CannotConnect:
        return Text::cannotConnect.toString();
    case LinkStatus::OtherLeft:
        return Text::otherLeft.toString();
    }
    return QString();
}

} // namespace

NetRaceControls::NetRaceControls(ScreenWindow& window)
{
    const QColor buttonFace = Palette::buttonFace();
    const QColor windowBackground = Palette::windowBackground();

    // Hidden, under the race surface.
    otherSpeedValue = valueLabel(&window, QStringLiteral("0"), 5040, 3600);
    otherTurboValue = valueLabel(&window, QStringLiteral("1P Speed:"), 5400, 2400);
    for (Label* hidden : {otherSpeedValue, otherTurboValue}) {
        hidden->setBorder(true);
        hidden->hide();
    }

    raceSurface = new PictureBox(&window);
    // The surface is 6855 high inside a 5250-high client area, so its lower part lies beyond the
    // window.
    raceSurface->setBounds(0, 0, 9255, 6855);
    raceSurface->setBackColor(Palette::darkGreen);
    raceSurface->setPicture(RacePictures::road(249));

    // The pictures and labels lie under the boxes, the chat box and the buttons; among themselves
    // the road's markings lie under the cars and the missiles fly over them.
    rightDash = image(raceSurface, RacePictures::roadDash(), false, Design::rightDash, 180, 1065);
    leftDash = image(raceSurface, RacePictures::roadDash(), false, Design::leftDash, 180, 1065);
    finishLine = image(raceSurface, RacePictures::finishLine(), false, Design::finishLine, 3975, 765);
    // The design places are only starting points: the own car starts at the host's place and the
    // other car at the guest's, and draw moves both from the view.
    hostRival = car(raceSurface, RacePictures::whiteCar(), Design::hostRival);
    guestRival = car(raceSurface, RacePictures::pinkCar(), Design::guestRival);
    otherCar = car(raceSurface, RacePictures::blueCar(), Design::guestCar);
    ownCar = car(raceSurface, RacePictures::redCar(), Design::hostCar);
    ownMissile = image(raceSurface, RacePictures::missile(), false, Design::ownMissile, 615, 1065);
    otherMissile = image(raceSurface, RacePictures::missile(), false, Design::otherMissile, 615, 1065);
    upMarker = hiddenImage(raceSurface, Picture(QStringLiteral("arrowUpBlue"), 29, 34), Design::upMarker, 435, 510);
    downMarker = hiddenImage(raceSurface, Picture(QStringLiteral("arrowDownBlue"), 29, 34), Design::downMarker, 435, 510);
    // goldLook sits at a place written here rather than one from Design.
    goldLook = hiddenImage(raceSurface, RacePictures::goldCar(), {4200, 600}, 345, 510);

    countdownText = label(raceSurface, QStringLiteral("5"), 1680, 2280, 735, 735, Palette::red, 26.25f);
    // Made with the win caption and hidden; draw sets the caption and the visibility on each pass.
    resultText = label(raceSurface, Text::win.toString(), 960, 360, 1815, 1575, Palette::red, 36, true, true);
    resultText->setBackColor(buttonFace);
    resultText->hide();

    speedCaption = valueLabel(raceSurface, QStringLiteral(" Speed:"), 4440, 120);
    speedValue = valueLabel(raceSurface, QStringLiteral("0"), 4560, 480);
    turboCaption = valueLabel(raceSurface, QStringLiteral("Turbo:"), 7680, 120);
    turboValue = valueLabel(raceSurface, QStringLiteral("200"), 7800, 480);
    statusText = label(raceSurface, QString(), 4320, 960, 1575, 855, Palette::red, 14.25f, true, true);
    playerOneLine = whiteLine(raceSurface, 4080, 1920, 2295, 255);
    playerTwoLine = whiteLine(raceSurface, 6600, 1920, 2415, 255);
    for (Label* name : {playerOneLine, playerTwoLine})
        name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    statusLine = whiteLine(raceSurface, 6000, 1320, 3135, 255);
    ownChatLine = whiteLine(raceSurface, 4080, 2280, 5175, 375);
    otherChatLine = whiteLine(raceSurface, 4080, 2760, 5175, 375);
    for (Label* chat : {ownChatLine, otherChatLine})
        chat->setBorder(true);
    keysHelp = helpLine(raceSurface,
                        QStringLiteral("以 \"A\" ,  \"D\" 鍵移動,以 \"W\" 鍵加速,以 \"S\" 鍵減速,  \"G\" 放飛彈, \"H\" 用Turbo"),
                        3840, Palette::lime);
    speedHelp = helpLine(raceSurface, QStringLiteral("不停按鍵加速時,可到達極速境界,但速度太快時便會OverHeat"), 4320, Palette::yellow);
    winHelp = helpLine(raceSurface, QStringLiteral("勝負關鍵在於能否以適當速度不停按加速鍵以保持極速但又不至OverHeat"),
                       4800, windowBackground);

    // The strip takes keys as the surface does (see createUi) and ends the tab order.
    roadSideStrip = new PictureBox(raceSurface);
    roadSideStrip->setBounds(3720, 0, 375, 5295);
    roadSideStrip->setBackColor(Palette::darkGreen);

    // The time labels lie inside this panel, so their 1695-wide boxes are cut at its 855 width.
    timePanel = new PictureBox(raceSurface, false);
    timePanel->setBounds(6120, 120, 855, 735);
    timePanel->setBackColor(Palette::darkGreen);
    timePanel->setEnabled(false);
    timeCaption = label(timePanel, QStringLiteral("Time"), 0, 0, 1695, 495, windowBackground, 12, false, true);
    timeValue = label(timePanel, QStringLiteral("0"), 0, 360, 1695, 495, windowBackground, 12, false, true);

    chatBox = new TextBox(raceSurface);
    chatBox->setBounds(4080, 3240, 3495, 375);
    chatBox->setGameFont(Fonts::ming, 14.25f);
    talkButton = button(raceSurface, QStringLiteral("對話"), 7560, 3240, 735, 375);
    leaveButton = button(raceSurface, QStringLiteral("離開遊戲"), 8280, 3240, 855, 375);
    connectButton = button(raceSurface, QStringLiteral("連線"), 720, 3480, 2415, 1575);
    connectButton->setGameFont(Fonts::ming, 48);

    // The focus starts on the race surface; Tab goes on to the buttons, the chat box and the strip.
    QWidget::setTabOrder(raceSurface, connectButton);
    QWidget::setTabOrder(connectButton, chatBox);
    QWidget::setTabOrder(chatBox, talkButton);
    QWidget::setTabOrder(talkButton, leaveButton);
    QWidget::setTabOrder(leaveButton, roadSideStrip);

    // All seven run at design; the load step stops those that wait for the pairing.
    for (int t = 0; t < kRaceTimerCount; ++t)
        timers[static_cast<std::size_t>(t)] = new Timer(&window, interval(static_cast<RaceTimer>(t)), true);
}

NetRaceScreen& NetRaceScreen::get()
{
    return theScreen<NetRaceScreen>();
}

// The session gets the model and takes the link.
NetRaceScreen::NetRaceScreen(std::unique_ptr<Link> link)
    : Form<NetRaceControls>(raceWindow())
    , session(model, std::move(link))
{
    // The other player left: this screen closes and loads again, hidden, for the next duel. A
    // leaving that arrives while this screen unloads already changes nothing more.
    session.unloadScreen = [this] {
        if (!m_unloading)
            Unload();
    };
    session.loadScreenHidden = [this] {
        if (!m_unloading)
            Load();
    };
    // Goes through refresh, so a session change while the screen is unloaded draws nothing.
    session.onChanged = [this] { refresh(); };
}

NetRaceScreen::~NetRaceScreen() = default;

// Made on first use and kept for the screen's life; it holds a reference to this screen and is
// destroyed with it.
ConnectDialog& NetRaceScreen::connectDialog()
{
    if (!m_connectDialog)
        m_connectDialog = std::make_unique<ConnectDialog>(*this);
    return *m_connectDialog;
}

std::unique_ptr<NetRaceControls> NetRaceScreen::createUi(ScreenWindow& window)
{
    auto controls = std::make_unique<NetRaceControls>(window);
    // Each handler captures its own RaceTimer, so one timerTicked serves all seven.
    for (int t = 0; t < kRaceTimerCount; ++t) {
        const auto which = static_cast<RaceTimer>(t);
        controls->timer(which)->onTimer = [this, which] { timerTicked(which); };
    }
    // The surface and the strip share raceKey with Form_KeyDown, so keys reach the model whichever
    // of them holds the focus.
    for (PictureBox* box : {controls->raceSurface, controls->roadSideStrip})
        box->keys().keyDown = [this](int keyCode) { raceKey(keyCode); };
    controls->talkButton->onClick = [this] { talkClicked(); };
    controls->connectButton->onClick = [this] { connectClicked(); };
    controls->leaveButton->onClick = [this] { leaveClicked(); };
    return controls;
}

void NetRaceScreen::Form_Load()
{
    // Counts loads so that connectClicked can tell when the session reloaded the screen meanwhile.
    ++m_loads;
    Music::play(Tune::Race);
    // The model resets before the first draw, so the controls show the fresh view.
    model.load();
    draw();
}

void NetRaceScreen::Form_Unload()
{
    // Set around the unload step so that session callbacks raised inside it neither unload nor
    // load the screen again.
    m_unloading = true;
    session.unloadStep();
    m_unloading = false;
}

void NetRaceScreen::Form_KeyDown(int keyCode)
{
    raceKey(keyCode);
}

void NetRaceScreen::raceKey(int keyCode)
{
    // pressKey reports whether the view changed; only then is the screen drawn.
    if (model.pressKey(keyCode))
        draw();
}

void NetRaceScreen::timerTicked(RaceTimer timer)
{
    // Every tick draws, because a tick may change the view and the timers themselves.
    model.tick(timer);
    draw();
}

void NetRaceScreen::talkClicked()
{
    // The chat box's text goes as typed; draw then shows the view the session left.
    session.talk(ui().chatBox->Text());
    draw();
}

void NetRaceScreen::connectClicked()
{
    // Taken before the session call, since that call may unload and reload this screen.
    const int loads = m_loads;
    session.connectClicked();
    // While the leaving message went out, the other player may have left too and closed this
    // screen: then there is nothing to connect from.
    if (m_loads != loads)
        return;
    draw();
    ConnectDialog& dialog = connectDialog();
    // Load before Show, so the dialog's Form_Load fills in the address and updates the model
    // first.
    dialog.Load();
    dialog.Show(1, this);
}

void NetRaceScreen::leaveClicked()
{
    // The session is told before the screen unloads; Form_Unload then runs the session's unload
    // step.
    session.leaveClicked();
    Unload();
}

void NetRaceScreen::refresh()
{
    if (isLoaded())
        draw();
}

void NetRaceScreen::draw()
{
    NetRaceControls& c = ui();
    const RaceView& v = model.view;

    place(c.leftDash, v.leftDash);
    place(c.rightDash, v.rightDash);
    place(c.finishLine, v.finishLine);
    c.finishLine->setVisible(v.finishLineVisible);
    place(c.hostRival, v.hostRival);
    place(c.guestRival, v.guestRival);
    place(c.otherCar, v.otherCar);
    // The gold state borrows goldLook's picture; otherwise each car gets its own colour back.
    c.otherCar->setPicture(v.otherCarGold ? c.goldLook->Picture() : RacePictures::blueCar());
    place(c.ownCar, v.ownCar);
    c.ownCar->setPicture(v.ownCarGold ? c.goldLook->Picture() : RacePictures::redCar());
    place(c.ownMissile, v.ownMissile);
    place(c.otherMissile, v.otherMissile);
    place(c.upMarker, v.upMarker);
    c.upMarker->setVisible(v.upMarkerVisible);
    place(c.downMarker, v.downMarker);
    c.downMarker->setVisible(v.downMarkerVisible);

    c.countdownText->setCaption(v.countdownText);
    // Set on every pass, so the text follows the model's result.
    c.resultText->setCaption(resultCaption(model.result()));
    c.resultText->setVisible(model.resultShown());
    c.statusText->setCaption(v.statusText);
    c.speedValue->setCaption(v.ownSpeedText);
    c.speedValue->setForeColor(v.ownSpeedRed ? Palette::red : Palette::yellow);
    c.otherSpeedValue->setCaption(v.otherSpeedText);
    c.otherSpeedValue->setForeColor(v.otherSpeedRed ? Palette::red : Palette::yellow);
    c.turboValue->setCaption(v.ownTurboText);
    c.otherTurboValue->setCaption(v.otherTurboText);
    c.timeValue->setCaption(v.timeText);

    c.statusLine->setCaption(statusCaption(model.linkStatus()));
    c.playerOneLine->setCaption(v.playerOneLine);
    c.playerTwoLine->setCaption(v.playerTwoLine);
    c.ownChatLine->setCaption(v.ownChat);
    c.otherChatLine->setCaption(v.otherChat);

    c.talkButton->setEnabled(v.talkEnabled);
    c.connectButton->setVisible(v.connectButtonVisible);
    // Changed only when the state differs from the window's.
    if (window().isEnabled() != v.screenEnabled)
        setEnabled(v.screenEnabled);

    // Each timer follows its flag in the view, so the model starts and stops timers by changing
    // the view, and the change takes effect here.
    for (int t = 0; t < kRaceTimerCount; ++t)
        c.timers[static_cast<std::size_t>(t)]->setEnabled(v.timers[static_cast<std::size_t>(t)]);
}

} // namespace NetDuel
