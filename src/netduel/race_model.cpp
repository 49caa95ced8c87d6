// The race screen's load, its keys and buttons, the sending of messages and the connection
// dialog's part in the race.
#include "netduel/race_model.h"

#include "common/keys.h"
#include "common/twips.h"
#include "netduel/race_values.h"

namespace NetDuel {

int interval(RaceTimer timer)
{
    switch (timer) {
    case RaceTimer::RaceTick:
        return kCar.tickInterval;
    case RaceTimer::Countdown:
        return kCar.countInterval;
    case RaceTimer::SpeedReporter:
        return 20;
    case RaceTimer::FinishCheck:
    case RaceTimer::LaneReporter:
        return 30;
    case RaceTimer::LeadReporter:
        return 15;
    case RaceTimer::ResultRepeater:
        return 49;
    }
    return 0;
}

RaceView::RaceView()
    : ownCar(Design::hostCar)
    , otherCar(Design::guestCar)
    , hostRival(Design::hostRival)
    , guestRival(Design::guestRival)
    , ownMissile(Design::ownMissile)
    , otherMissile(Design::otherMissile)
    , finishLine(Design::finishLine)
    , leftDash(Design::leftDash)
    , rightDash(Design::rightDash)
    , upMarker(Design::upMarker)
    , downMarker(Design::downMarker)
    , countdownText(QStringLiteral("5"))
    , ownSpeedText(QStringLiteral("0"))
    , otherSpeedText(QStringLiteral("0"))
    , timeText(QStringLiteral("0"))
    , ownTurboText(QStringLiteral("200"))
    , otherTurboText(QStringLiteral("1P Speed:"))
{
    timers.fill(true);
}

void RaceModel::load()
{
    view = RaceView();
    // The finish check, the lead reporter and the result repeater run from the load on; they
    // send nothing while the cars are level and no result is shown.
    setTimerEnabled(RaceTimer::SpeedReporter, false);
    setTimerEnabled(RaceTimer::RaceTick, false);
    setTimerEnabled(RaceTimer::Countdown, false);
    setTimerEnabled(RaceTimer::LaneReporter, false);

    values.countdown = static_cast<qint16>(kCar.countdownStart);
    values.ownSpeed = 0;
    values.otherSpeed = 0;
    values.hostRivalSpeed = 0;
    values.guestRivalSpeed = 0;
    values.raceTime = 0;
    values.ownTurbo = static_cast<qint16>(kCar.turboCharges);
    values.otherTurbo = static_cast<qint16>(kCar.turboCharges);
    m_result = RaceResult::None;
    m_linkStatus = LinkStatus::None;
}

bool RaceModel::timerEnabled(RaceTimer timer) const
{
    return view.timers[static_cast<std::size_t>(timer)];
}

void RaceModel::setTimerEnabled(RaceTimer timer, bool enabled)
{
    view.timers[static_cast<std::size_t>(timer)] = enabled;
}

void RaceModel::tick(RaceTimer timer)
{
    switch (timer) {
    case RaceTimer::RaceTick:
        raceTick();
        break;
    case RaceTimer::Countdown:
        countdownTick();
        break;
    case RaceTimer::SpeedReporter:
        speedReporterTick();
        break;
    case RaceTimer::FinishCheck:
        finishCheckTick();
        break;
    case RaceTimer::LaneReporter:
        laneReporterTick();
        break;
    case RaceTimer::LeadReporter:
        leadReporterTick();
        break;
    case RaceTimer::ResultRepeater:
        resultRepeaterTick();
        break;
    }
}

void RaceModel::play(Sound::Effect effect)
{
    if (outlets.play)
        outlets.play(effect);
}

void RaceModel::sendMsg(Code code, const QString& text)
{
    if (outlets.send)
        outlets.send(Message{code, carriesText(code) ? capText(text) : QString()});
}

void RaceModel::sendMsg(Code code, int copies)
{
    for (int i = 0; i < copies; ++i)
        sendMsg(code);
}

// The keys test neither the race nor any bound: they act before the start and after a result
// alike; the race tick brings the speed and the lane back into range.
bool RaceModel::pressKey(int keyCode)
{
    // Steering moves the car less while it leads.
    const auto steer = [this](float direction) {
        if (view.ownCar.top >= view.otherCar.top)
            view.ownCar.left += direction * static_cast<float>(kCar.steerStep);
        if (view.ownCar.top < view.otherCar.top)
            view.ownCar.left += direction * static_cast<float>(kCar.leadSteerStep);
    };

    switch (keyCode) {
    case KeyCode::H:
        if (values.ownTurbo > 0) {
            values.ownSpeed = static_cast<qint16>(kCar.turboSpeed);
            values.ownTurbo = clamp16(values.ownTurbo - 1);
        }
        sendMsg(Code::Turbo);
        return true;
    case KeyCode::W:
        values.ownSpeed = Race::addSpeed(values.ownSpeed, kCar.accelStep);
        sendMsg(Code::Accelerate);
        return true;
    case KeyCode::A:
        steer(-1);
        sendMsg(Code::SteerLeft);
        return true;
    case KeyCode::D:
        steer(1);
        sendMsg(Code::SteerRight);
        return true;
    case KeyCode::S:
        values.ownSpeed = Race::addSpeed(values.ownSpeed, -kCar.brakeStep);
        sendMsg(Code::Brake);
        return true;
    case KeyCode::G:
        view.ownMissile.top = view.ownCar.top;
        view.ownMissile.left = view.ownCar.left;
        play(Sound::Effect::NetShot);
        sendMsg(Code::Missile);
        return true;
    default:
        return false;
    }
}

void RaceModel::talk(const QString& chatText)
{
    view.ownChat = capText(chatText);
    sendMsg(Code::Chat, view.ownChat);
}

void RaceModel::disableNetButtons()
{
    view.talkEnabled = false;
}

void RaceModel::enableNetButtons()
{
    view.talkEnabled = true;
}

void RaceModel::dialogLoaded()
{
    view.screenEnabled = false;
    view.connectButtonVisible = false;
    disableNetButtons();
    values.role = Role::Host;
}

// On both machines the host's car starts on the left and the guest's on the right.
void RaceModel::hostChosen()
{
    values.role = Role::Host;
    view.otherCar.left = Design::guestCar.left;
    view.ownCar.left = Design::hostCar.left;
}

void RaceModel::guestChosen()
{
    values.role = Role::Guest;
    view.ownCar.left = Design::guestCar.left;
    view.otherCar.left = Design::hostCar.left;
}

// Nothing was opened; the connect button stays hidden until the screen is opened anew.
void RaceModel::dialogCancelled()
{
    view.screenEnabled = true;
}

} // namespace NetDuel
