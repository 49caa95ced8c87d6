#pragma once

#include "common/sound.h"
#include "netduel/protocol.h"
#include "race/race_rules.h"

#include <QString>

#include <array>
#include <functional>

// The network race, without widgets: everything the race screen shows, the duel's program-wide
// values, the race keys, the action of every message that arrives, the six message timers and
// the race tick. Each machine runs one model and races from its own side: its own car stays at
// one height, the other machine's car is placed by the difference of the speeds and by that
// machine's messages. The screen feeds keys, clicks and timer ticks in and draws the view.
namespace NetDuel {

// Which side of the connection this machine is on.
enum class Role : qint16 {
    Unset = 0, // before the connection dialog first opened
    Host = 1,  // its player is player 1, "1P"
    Guest = 2, // its player is player 2, "2P"
};

// The duel's values that live as long as the program. Every load of the race screen sets them
// back, except the role, which the connection dialog sets. Speeds are twips per tick.
struct DuelValues {
    qint16 ownSpeed = 0;
    qint16 otherSpeed = 0;      // as known here
    qint16 hostRivalSpeed = 0;  // the computer car that follows the host's car
    qint16 guestRivalSpeed = 0; // the computer car that follows the guest's car
    qint16 ownTurbo = 0;        // turbo charges left
    qint16 otherTurbo = 0;      // as known here
    qint16 raceTime = 0;        // ticks raced
    qint16 countdown = 0;       // the start countdown
    Role role = Role::Unset;
};

// The race screen's timers.
enum class RaceTimer {
    RaceTick,       // moves the race on
    Countdown,      // counts down to the start
    SpeedReporter,  // tells the other machine the own speed
    FinishCheck,    // tells it the own car is on or past the finish line
    LaneReporter,   // tells it the own lane and who leads; repeats a result
    LeadReporter,   // tells it who leads; keeps the talk button and the finish line in step
    ResultRepeater, // repeats the result
};
inline constexpr int kRaceTimerCount = 7;

// Milliseconds between two ticks of a timer.
int interval(RaceTimer timer);

// How the race stands for this machine: undecided, won or lost. Once decided, the result stays
// until the screen loads again.
enum class RaceResult {
    None,
    Won,  // "You Win !"
    Lost, // "You loss!"
};

// The connection, as the race screen's status line tells it. Only Connected counts as connected.
enum class LinkStatus {
    None,             // the screen was just loaded
    NotConnected,     // "尚未連線": this player closed it
    WaitingForGuest,  // "等待加入中": hosting
    ConnectingToHost, // "正在連線到主機": joining
    Connected,        // "已連線"
    CannotListen,     // hosting failed: the port is taken
    CannotConnect,    // joining failed: no host there
    OtherLeft,        // the other machine went away without a word
};

// What the race screen shows. Every load makes it afresh from the screen's design.
struct RaceView {
    RaceView();

    // Pictures on the race surface: Left and Top in twips, exactly as the race computes them.
    Race::Place ownCar;
    Race::Place otherCar;
    Race::Place hostRival;
    Race::Place guestRival;
    Race::Place ownMissile;
    Race::Place otherMissile;
    Race::Place finishLine;
    Race::Place leftDash;  // the dash at the road's left edge
    Race::Place rightDash; // the dash at its right edge
    Race::Place upMarker;   // arrow at the top: the other car is far ahead
    Race::Place downMarker; // arrow at the bottom: the other car is far behind

    bool finishLineVisible = true;
    bool upMarkerVisible = false;
    bool downMarkerVisible = false;
    bool ownCarGold = false; // the car shows the gold car picture
    bool otherCarGold = false;

    QString countdownText;     // big red number over the road
    QString statusText;        // top speed or overheat, beside the road
    QString ownSpeedText;
    bool ownSpeedRed = false;  // else yellow
    QString otherSpeedText;    // never shown; kept as the race writes it
    bool otherSpeedRed = false;
    QString timeText;
    QString ownTurboText;
    QString otherTurboText;    // never shown; kept as the race writes it

    QString playerOneLine;     // "1P : " and the host's name
    QString playerTwoLine;     // "2P : " and the guest's name
    QString ownChat;           // the last line this player said
    QString otherChat;         // the last line the other player said: shown as plain text

    bool talkEnabled = true;
    bool connectButtonVisible = true;
    bool screenEnabled = true; // the connection dialog disables the race screen while it is open

    std::array<bool, kRaceTimerCount> timers{}; // which timers run
};

class RaceModel {
public:
    // What the model asks of the world around it. Any of them may be left empty.
    struct Outlets {
        std::function<void(const Message&)> send;  // one message onto the connection
        std::function<void(Sound::Effect)> play;   // a sound effect
        std::function<void()> otherPlayerLeft;     // a "leaving" arrived: close the duel here
    };

    DuelValues values;
    RaceView view;
    Outlets outlets;

    // The race screen's load step: the view made afresh, the timers that wait for the pairing
    // stopped, the values set back (the role kept), no result and no connection.
    void load();

    // The result and the connection; both are decided in duel_state.cpp only.
    RaceResult result() const { return m_result; }
    bool resultShown() const { return m_result != RaceResult::None; }
    LinkStatus linkStatus() const { return m_linkStatus; }
    bool connected() const { return m_linkStatus == LinkStatus::Connected; }

    // A race key, with the game's key code; returns false for a key that is no race key. Each
    // press acts, the held key's repeats included, and is sent to the other machine.
    bool pressKey(int keyCode);

    // The talk button: the line shows as the own chat line and goes to the other machine, both
    // held to the text cap, so that the two screens show the same line.
    void talk(const QString& chatText);

    // One message to the other machine; its text held to the cap, which the other machine keeps.
    void sendMsg(Code code, const QString& text = QString());
    void sendMsg(Code code, int copies);

    // The talk button is switched off while the connection dialog is open and on once connected.
    void disableNetButtons();
    void enableNetButtons();

    // The connection dialog's parts in the race: its load, the host and guest options and its OK.
    void dialogLoaded();
    void hostChosen();
    void guestChosen();
    void hostConfirmed(const QString& name);  // now listening
    void guestConfirmed(const QString& name); // now connecting
    void dialogCancelled();                   // closed without OK
    // The pairing: the host took the guest's connection; the guest's connection is open.
    void guestAccepted();
    void connectedToHost();
    // The link failed: listening or connecting could not go on. A failure of an open connection
    // shows when the connection closes.
    void linkFailed();
    // The connection closed or broke without a leaving message.
    void linkClosed();
    // This player closed the connection, with the connect or the leave button.
    void closedHere();

    // The action of one message from the other machine.
    void receive(const Message& message);

    bool timerEnabled(RaceTimer timer) const;
    void setTimerEnabled(RaceTimer timer, bool enabled);

    // One tick of a timer; tick() runs the one named.
    void tick(RaceTimer timer);
    void raceTick();
    void countdownTick();
    void speedReporterTick();
    void finishCheckTick();
    void laneReporterTick();
    void leadReporterTick();
    void resultRepeaterTick();

    // Who leads on this screen; with equal Tops neither does.
    bool ownCarAhead() const { return view.ownCar.top < view.otherCar.top; }
    bool ownCarBehind() const { return view.ownCar.top > view.otherCar.top; }

private:
    void play(Sound::Effect effect);

    // Messages.
    void showNameLine(const QString& line);
    void showRestOfNameLine(const QString& line);
    void showLoss();
    void showWin();
    void steerOtherCar(float direction);
    void placeOtherLane(float left);
    void checkLeadClaim(Code code);
    void otherTurbo();

    // The race tick, step by step.
    void giveSpecialNameTurbo();
    void switchTalkOff();
    void snapSpeeds();
    void showTime();
    void repeatDecidedWin();
    void reportLead();
    void reportOtherNearBottom();
    void reportOtherStopped();
    void reportOtherNearTop();
    void hideConnectButton();
    void showFinishLineWhileLeading();
    void showTurbo();
    void moveRivalsAlongTrack();
    void speedUpRivals();
    void steerRivals();
    void placeMarkers();
    void colourSpeeds();
    void countTime();
    void keepCarsInLanes();
    void showSpeedStatus();
    void overheat();
    void decayAndFloor();
    void showSpeeds();
    void moveOtherCar();
    void moveMissiles();
    void checkHits();
    void moveFinishLine();
    void checkLoss();
    void checkWin();
    void moveDashes();

    // The result: decided, repeated and shown on the road.
    void decide(RaceResult result);
    void stopRacingTimers();
    void repeatResultInLateRace();
    void placeFinishLineByResult();

    RaceResult m_result = RaceResult::None;
    LinkStatus m_linkStatus = LinkStatus::None;
};

} // namespace NetDuel
