#pragma once

#include "netduel/link.h"
#include "netduel/race_model.h"
#include "netduel/session.h"

#include "common/controls.h"
#include "common/screen.h"

#include <array>
#include <memory>

namespace NetDuel {

class ConnectDialog;

// The controls of the network race screen, made with their design values by a load. Everything
// but the two hidden value labels lies on the race surface, which fills the window and reaches
// below it. Every control belongs to the window, which destroys them at an unload.
struct NetRaceControls {
    explicit NetRaceControls(ScreenWindow& window);

    // The race surface: the road on the left, the panel of values, names, chat and buttons on the
    // right. It takes the race keys, as does the strip right of the road.
    PictureBox* raceSurface;
    PictureBox* roadSideStrip;

    // On the road, from the markings up.
    Image* leftDash;
    Image* rightDash;
    Image* finishLine;
    Image* hostRival;  // the computer car that follows the host's car
    Image* guestRival; // the computer car that follows the guest's car
    Image* otherCar;
    Image* ownCar;
    Image* ownMissile;
    Image* otherMissile;
    Image* upMarker;   // top of the road: the other car is far ahead
    Image* downMarker; // bottom of the road: the other car is far behind
    Image* goldLook;   // hidden holder of the gold car's picture
    Label* countdownText;
    Label* resultText; // "You Win !" or "You loss!", hidden until a result

    // The panel right of the road.
    Label* speedCaption;
    Label* speedValue;
    Label* turboCaption;
    Label* turboValue;
    Label* statusText;    // top speed or overheat
    Label* statusLine;    // the connection's state
    Label* playerOneLine; // "1P : " and the host's name
    Label* playerTwoLine; // "2P : " and the guest's name
    Label* ownChatLine;
    Label* otherChatLine; // what the other player said, as plain text
    Label* keysHelp;
    Label* speedHelp;
    Label* winHelp;
    PictureBox* timePanel; // never takes the focus
    Label* timeCaption;
    Label* timeValue;

    TextBox* chatBox;
    CommandButton* talkButton;
    CommandButton* leaveButton;
    CommandButton* connectButton; // big, over the road, until the connection dialog hides it

    // Hidden, never shown: what this screen knows of the other player's speed and turbo.
    Label* otherSpeedValue;
    Label* otherTurboValue;

    // The seven timers, by the race timer each one drives.
    std::array<Timer*, kRaceTimerCount> timers;
    Timer* timer(RaceTimer which) const { return timers[static_cast<std::size_t>(which)]; }
};

// The network race screen. The title's menu shows it modally; its connect button opens the
// connection dialog; the two players chat, race with six keys and leave. The screen feeds keys,
// clicks, timer ticks and the session's socket events into the model and draws the model after
// each of them. The model, the session and the link live as long as the screen object, which
// lives as long as the program; each load starts the model afresh.
class NetRaceScreen : public Form<NetRaceControls> {
public:
    static NetRaceScreen& get();

    // Without a link given, the screen plays over TCP.
    explicit NetRaceScreen(std::unique_ptr<Link> link = nullptr);
    ~NetRaceScreen() override;

    RaceModel model;
    Session session;

    // This screen's connection dialog, made at its first use.
    ConnectDialog& connectDialog();

    // The buttons, the race keys and the timers, as the window delivers them.
    void talkClicked();
    void connectClicked();
    void leaveClicked();
    void raceKey(int keyCode);
    void timerTicked(RaceTimer timer);

    // Shows the model, if the screen is loaded.
    void refresh();

protected:
    std::unique_ptr<NetRaceControls> createUi(ScreenWindow& window) override;
    void Form_Load() override;
    void Form_Unload() override;
    void Form_KeyDown(int keyCode) override;

private:
    void draw();

    std::unique_ptr<ConnectDialog> m_connectDialog;
    int m_loads = 0;
    bool m_unloading = false;
};

} // namespace NetDuel
