/*
 * Builds the network duel's connection dialog and wires its controls to the race screen it serves.
 * Each handler changes the race screen's model or session and then calls its refresh, so the race
 * screen redraws while the dialog is open. Loading fills the address box with the link's local
 * address. Choosing host or guest swaps the address caption, and sets the box to that address or
 * to kNoAddress. OK passes the typed name, plus the address for a guest, to the session and hides
 * the dialog. Exit unloads it, and Form_Unload reports the cancel to the model.
 */
#include "netduel/connect_dialog.h"

#include "netduel/net_race_screen.h"

#include "common/palette.h"


namespace NetDuel {
namespace {

const QString kHostAddressCaption = QStringLiteral("閣下電腦的IP:");
const QString kGuestAddressCaption = QStringLiteral("輸入連結主機的IP:");
const QString kNoAddress = QStringLiteral("0.0.0.0");

// The design the Form base builds the window from; the controls' bounds use the same units, so the
// role frame's right edge at 120 + 4455 = 4575 stays inside the 4680 width.
WindowDesign dialogWindow()
{
    WindowDesign design;
    design.caption = QStringLiteral("網絡大賽車");
    design.clientWidth = 4680;
    design.clientHeight = 3195;
    design.border = WindowDesign::Border::Sizable;
    design.icon = Picture(QStringLiteral("appIcon"), 64, 64);
    design.font = GameFont{.name = Fonts::ming, .points = 12};
    return design;
}

Label* label(QWidget* parent, const QString& caption, float left, float top, float width, float height)
{
    auto* label = new Label(parent);
    label->setBounds(left, top, width, height);
    label->setCaption(caption);
    return label;
}

// Both buttons share left 3120 and a 1095 by 375 size, so they stack in the top right and differ
// only in top.
CommandButton* button(QWidget* parent, const QString& caption, float top)
{
    auto* button = new CommandButton(parent);
    button->setBounds(3120, top, 1095, 375);
    button->setCaption(caption);
    return button;
}

} // namespace

ConnectControls::ConnectControls(ScreenWindow& window)
{
    // The labels first, so that they lie under the boxes and buttons.
    title = label(&window, QStringLiteral("網路連線"), 1200, 120, 2175, 255);
    nameCaption = label(&window, QStringLiteral("你的名字"), 0, 480, 960, 240);
    addressCaption = label(&window, kHostAddressCaption, 360, 2640, 1455, 240);
    nameCaption->setAutoSize(true);
    addressCaption->setAutoSize(true);

    // Exit is made before OK, though OK sits above it at top 0.
    exitButton = button(&window, QStringLiteral("結束"), 480);
    okButton = button(&window, QStringLiteral("確定"), 0);

    addressBox = new TextBox(&window);
    addressBox->setBounds(2400, 2640, 1935, 375);

    roleFrame = new Frame(&window);
    roleFrame->setBounds(120, 960, 4455, 1455);
    roleFrame->setBackColor(Palette::windowBackground());
    // The option buttons' bounds are relative to roleFrame, their parent; the guest option lies
    // below the host option.
    guestOption = new OptionButton(roleFrame);
    guestOption->setBounds(120, 840, 2775, 255);
    guestOption->setCaption(QStringLiteral("加入其他遊戲"));
    hostOption = new OptionButton(roleFrame);
    hostOption->setBounds(120, 360, 3015, 375);
    hostOption->setCaption(QStringLiteral("開新遊戲"));
    hostOption->setValue(true);

    nameBox = new TextBox(&window);
    nameBox->setBounds(1080, 480, 1575, 375);
}

// Keeps a reference to the race screen, which owns this dialog through m_connectDialog and so
// outlives it.
ConnectDialog::ConnectDialog(NetRaceScreen& race)
    : Form<ConnectControls>(dialogWindow())
    , m_race(race)
{
}

// The handlers capture this dialog; the controls are handed to the Form base, which keeps them.
std::unique_ptr<ConnectControls> ConnectDialog::createUi(ScreenWindow& window)
{
    auto controls = std::make_unique<ConnectControls>(window);
    controls->hostOption->onClick = [this] { hostChosen(); };
    controls->guestOption->onClick = [this] { guestChosen(); };
    controls->okButton->onClick = [this] { okClicked(); };
    controls->exitButton->onClick = [this] { exitClicked(); };
    return controls;
}

// The race screen waits, disabled and without its connect button, while the dialog is open.
void ConnectDialog::Form_Load()
{
    setPicture(Picture(QStringLiteral("backdrop"), 640, 480));
    // The model is told first, so the refresh at the end already draws the race screen in its
    // waiting state.
    m_race.model.dialogLoaded();
    // Fills in the host's address because the host option is the one chosen at design.
    ui().addressBox->setText(m_race.session.link().localIp());
    m_race.refresh();
}

// Closed without OK: nothing was opened, and the race screen takes input again.
void ConnectDialog::Form_Unload()
{
    m_race.model.dialogCancelled();
    m_race.refresh();
}

void ConnectDialog::hostChosen()
{
    ConnectControls& c = ui();
    c.addressCaption->setCaption(kHostAddressCaption);
    c.addressBox->setText(m_race.session.link().localIp());
    m_race.model.hostChosen();
    m_race.refresh();
}

void ConnectDialog::guestChosen()
{
    ConnectControls& c = ui();
    c.addressCaption->setCaption(kGuestAddressCaption);
    // A guest starts from kNoAddress and must type the host's address over it.
    c.addressBox->setText(kNoAddress);
    m_race.model.guestChosen();
    m_race.refresh();
}

// The name and the address go as typed: an empty name gives the bare "1P : " or "2P : ".
void ConnectDialog::okClicked()
{
    ConnectControls& c = ui();
    // Decides by the role the model recorded through hostChosen and guestChosen, not by reading
    // the option buttons.
    if (m_race.model.values.role == Role::Host)
        m_race.session.hostConfirmed(c.nameBox->Text());
    else
        m_race.session.guestConfirmed(c.nameBox->Text(), c.addressBox->Text());
    m_race.refresh();
    // Hide rather than Unload, so Form_Unload does not report a cancel after a confirmed
    // connection.
    Hide();
}

void ConnectDialog::exitClicked()
{
    Unload();
}

} // namespace NetDuel
