// What each message from the other machine does here.
#include "netduel/race_model.h"

#include "common/twips.h"
#include "netduel/race_values.h"

namespace NetDuel {

void RaceModel::receive(const Message& message)
{
    if (const SpeedCode* speed = speedCode(message.code)) {
        values.otherSpeed = speed->speed;
        return;
    }
    if (const LaneCode* lane = laneCode(message.code)) {
        placeOtherLane(lane->left);
        return;
    }
    switch (message.code) {
    case Code::Chat:
        view.otherChat = message.text;
        break;
    case Code::NameLine:
        if (message.continued)
            showRestOfNameLine(message.text);
        else
            showNameLine(message.text);
        break;
    case Code::Won:
        showLoss();
        break;
    case Code::Lost:
        showWin();
        break;

    case Code::Turbo:
        otherTurbo();
        break;
    case Code::Accelerate:
        values.otherSpeed = Race::addSpeed(values.otherSpeed, kCar.accelStep);
        break;
    case Code::SteerLeft:
        steerOtherCar(-1);
        break;
    case Code::SteerRight:
        steerOtherCar(1);
        break;
    case Code::Brake:
        values.otherSpeed = Race::addSpeed(values.otherSpeed, -kCar.brakeStep);
        break;
    case Code::Missile:
        view.otherMissile.top = view.otherCar.top;
        view.otherMissile.left = view.otherCar.left;
        play(Sound::Effect::NetShot);
        break;

    case Code::Stop:
        values.ownSpeed = 0;
        break;
    case Code::Trailing:
    case Code::Leading:
        checkLeadClaim(message.code);
        break;
    case Code::FarBehind:
        view.otherCar.top = kFarBehindTop;
        break;
    case Code::WellAhead:
        view.otherCar.top = kWellAheadTop;
        break;
    case Code::Leaving:
        if (outlets.otherPlayerLeft)
            outlets.otherPlayerLeft();
        break;
    default: // the speeds and the lanes, above
        break;
    }
}

// The guest's line reaches the host first; the host answers with its own line. Each machine
// starts its countdown on the other's line.
void RaceModel::showNameLine(const QString& line)
{
    if (values.role == Role::Host) {
        view.playerTwoLine = line;
        sendMsg(Code::NameLine, view.playerOneLine);
    } else {
        view.playerOneLine = line;
    }
    setTimerEnabled(RaceTimer::Countdown, true);
}

// The line that the connection cut in two is shown whole; its first part has answered already.
void RaceModel::showRestOfNameLine(const QString& line)
{
    if (values.role == Role::Host)
        view.playerTwoLine = line;
    else
        view.playerOneLine = line;
}

// The other car steers as the own car does: less while it leads. No lane limit here; the race
// tick keeps the car on the road.
void RaceModel::steerOtherCar(float direction)
{
    if (view.otherCar.top >= view.ownCar.top)
        view.otherCar.left += direction * static_cast<float>(kCar.steerStep);
    if (view.otherCar.top < view.ownCar.top)
        view.otherCar.left += direction * static_cast<float>(kCar.leadSteerStep);
}

void RaceModel::placeOtherLane(float left)
{
    view.otherCar.left = left;
}

void RaceModel::otherTurbo()
{
    if (values.otherTurbo <= 0)
        return;
    values.otherSpeed = static_cast<qint16>(kCar.turboSpeed);
    values.otherTurbo = clamp16(values.otherTurbo - 1);
}

// Both machines claim the same place: put the cars level here and tell the other machine, which
// levels its cars the same way. Once level, a screen no longer answers.
void RaceModel::checkLeadClaim(Code code)
{
    const bool sameClaim = code == Code::Leading ? ownCarAhead() : ownCarBehind();
    if (!sameClaim)
        return;
    view.otherCar.top = view.ownCar.top;
    sendMsg(code);
}

} // namespace NetDuel
