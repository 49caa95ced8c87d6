// The two states of the duel that both machines and the connection decide: who won, and whether
// the machines are connected. This is the one place that sets them; the rest of the race reads
// them, and the race screen turns them into its result text and its status line.
#include "netduel/race_model.h"

#include "netduel/race_values.h"

namespace NetDuel {

// --- The connection ---------------------------------------------------------------------------

void RaceModel::hostConfirmed(const QString& name)
{
    view.playerOneLine = Text::hostLine.toString() + name;
    view.playerTwoLine.clear();
    m_linkStatus = LinkStatus::WaitingForGuest;
    view.screenEnabled = true;
}

void RaceModel::guestConfirmed(const QString& name)
{
    view.playerOneLine.clear();
    view.playerTwoLine = Text::guestLine.toString() + name;
    m_linkStatus = LinkStatus::ConnectingToHost;
    view.screenEnabled = true;
}

void RaceModel::guestAccepted()
{
    m_linkStatus = LinkStatus::Connected;
    enableNetButtons();
}

// The guest speaks first: its name line starts the pairing.
void RaceModel::connectedToHost()
{
    m_linkStatus = LinkStatus::Connected;
    sendMsg(Code::NameLine, view.playerTwoLine);
    enableNetButtons();
}

void RaceModel::closedHere()
{
    m_linkStatus = LinkStatus::NotConnected;
}

// The status line says what went wrong, rather than waiting on for nothing.
void RaceModel::linkFailed()
{
    if (m_linkStatus == LinkStatus::WaitingForGuest)
        m_linkStatus = LinkStatus::CannotListen;
    else if (m_linkStatus == LinkStatus::ConnectingToHost)
        m_linkStatus = LinkStatus::CannotConnect;
}

void RaceModel::linkClosed()
{
    if (connected())
        m_linkStatus = LinkStatus::OtherLeft;
}

// --- The result -------------------------------------------------------------------------------

// A result ends the race here: only the lead reporter and the result repeater run on.
void RaceModel::decide(RaceResult result)
{
    m_result = result;
    stopRacingTimers();
}

void RaceModel::stopRacingTimers()
{
    setTimerEnabled(RaceTimer::RaceTick, false);
    setTimerEnabled(RaceTimer::SpeedReporter, false);
    setTimerEnabled(RaceTimer::FinishCheck, false);
    setTimerEnabled(RaceTimer::LaneReporter, false);
    setTimerEnabled(RaceTimer::Countdown, false);
}

// "w": the other machine has won. A result already shown stays, and is not answered again.
void RaceModel::showLoss()
{
    if (resultShown())
        return;
    if (timerEnabled(RaceTimer::LaneReporter))
        sendMsg(Code::Lost, kLossReplyCopies);
    decide(RaceResult::Lost);
    view.downMarkerVisible = false;
    if (ownCarAhead()) {
        view.otherCar.top = kLostOutOfSightTop;
        view.upMarkerVisible = true;
    }
}

// ">": the other machine has lost.
void RaceModel::showWin()
{
    if (resultShown())
        return;
    if (timerEnabled(RaceTimer::LaneReporter))
        sendMsg(Code::Won, kWinReplyCopies);
    view.finishLine.top = view.ownCar.top;
    view.upMarkerVisible = false;
    if (ownCarBehind()) {
        view.otherCar.top = kWonOutOfSightTop;
        view.downMarkerVisible = true;
    }
    decide(RaceResult::Won);
}

// Each machine decides by its own finish line only: a loss when the other car leads past it...
void RaceModel::checkLoss()
{
    if (!(ownCarBehind() && view.finishLine.top > view.otherCar.top && !resultShown()))
        return;
    sendMsg(Code::Lost, kLossCopies);
    decide(RaceResult::Lost);
    view.downMarkerVisible = false;
}

// ... a win when the own car leads past it.
void RaceModel::checkWin()
{
    if (!(ownCarAhead() && view.finishLine.top > view.ownCar.top && !resultShown()))
        return;
    sendMsg(Code::Won, kWinCopies);
    view.finishLine.top = view.ownCar.top;
    view.upMarkerVisible = false;
    decide(RaceResult::Won);
}

// A race that runs on after "You Win !" keeps claiming the win.
void RaceModel::repeatDecidedWin()
{
    if (m_result != RaceResult::Won)
        return;
    sendMsg(Code::Won, kDecidedWinCopies);
    view.upMarkerVisible = false;
    if (ownCarBehind()) {
        view.otherCar.top = kWonOutOfSightTop;
        view.downMarkerVisible = true;
    }
    setTimerEnabled(RaceTimer::SpeedReporter, false);
}

// The lane reporter runs only in a race, so this repeats a result shown before the race started:
// the own result, and whatever the order of the cars on this screen claims.
void RaceModel::repeatResultInLateRace()
{
    const bool shown = resultShown();
    if (m_result == RaceResult::Won) {
        view.finishLine.top = view.ownCar.top;
        view.finishLineVisible = true;
        sendMsg(Code::Won, kResultReportCopies);
    }
    if (ownCarAhead() && shown) {
        view.finishLine.top = view.ownCar.top;
        view.finishLineVisible = true;
        sendMsg(Code::Won, kResultReportCopies);
    }
    if (ownCarBehind() && shown) {
        view.finishLineVisible = true;
        sendMsg(Code::Lost, kResultReportCopies);
    }
    if (m_result == RaceResult::Lost) {
        view.finishLineVisible = true;
        sendMsg(Code::Lost, kResultReportCopies);
    }
}

// Once decided, the finish line shows at the own car while it leads or after a win, and at the
// other car after a loss; the last of these steps wins.
void RaceModel::placeFinishLineByResult()
{
    const bool shown = resultShown();
    if (ownCarAhead() && shown)
        view.finishLine.top = view.ownCar.top;
    if (shown)
        view.finishLineVisible = true;
    if (m_result == RaceResult::Won)
        view.finishLine.top = view.ownCar.top;
    if (m_result == RaceResult::Lost)
        view.finishLine.top = view.otherCar.top;
}

// Whatever the result, the car in front on this screen keeps claiming it.
void RaceModel::resultRepeaterTick()
{
    if (ownCarAhead() && resultShown())
        sendMsg(Code::Won);
    if (ownCarBehind() && resultShown())
        sendMsg(Code::Lost);
}

} // namespace NetDuel
