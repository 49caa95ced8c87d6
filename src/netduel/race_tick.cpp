// The race tick: every 25 ms while the race runs, each machine moves its own race on, from its
// own side. Sums of speeds are whole numbers; places are computed and kept in single precision.
#include "netduel/race_model.h"

#include "common/twips.h"
#include "netduel/race_values.h"

#include <cmath>
#include <cstdlib>

namespace NetDuel {
namespace {

// Speeds near 400 and near the steps of 50 below it settle on the step.
qint16 snapped(qint16 speed)
{
    int s = speed;
    if (std::abs(s - kCar.topSpeed) < kTopSnap)
        s = kCar.topSpeed;
    for (int step : kSnapSteps) {
        if (std::abs(s - step) < kStepSnap)
            s = step;
    }
    return static_cast<qint16>(s);
}

bool near(float top, float centre)
{
    return std::abs(top - centre) < kNearWindow;
}

} // namespace

void RaceModel::raceTick()
{
    giveSpecialNameTurbo();
    switchTalkOff();
    snapSpeeds();
    showTime();
    repeatDecidedWin();
    reportLead();
    reportOtherNearBottom();
    reportOtherStopped();
    reportOtherNearTop();
    hideConnectButton();
    showFinishLineWhileLeading();
    showTurbo();
    moveRivalsAlongTrack();
    speedUpRivals();
    steerRivals();
    placeMarkers();
    colourSpeeds();
    countTime();
    keepCarsInLanes();
    showSpeedStatus();
    overheat();
    decayAndFloor();
    showSpeeds();
    moveOtherCar();
    moveMissiles();
    checkHits();
    moveFinishLine();
    checkLoss();
    checkWin();
    moveDashes();
}

// Checked on every tick, so a matching player's charges are back at full at each tick.
void RaceModel::giveSpecialNameTurbo()
{
    const auto gild = [this](bool own) {
        if (own) {
            values.ownTurbo = kSpecialTurboCharges;
            view.ownCarGold = true;
        } else {
            values.otherTurbo = kSpecialTurboCharges;
            view.otherCarGold = true;
        }
    };
    const bool host = values.role == Role::Host;
    const bool guest = values.role == Role::Guest;
    if (view.playerOneLine == kSpecialHostLine && (host || guest))
        gild(host);
    if (view.playerTwoLine == kSpecialGuestLine && (host || guest))
        gild(guest);
}

void RaceModel::switchTalkOff()
{
    view.talkEnabled = false;
}

void RaceModel::snapSpeeds()
{
    values.otherSpeed = snapped(values.otherSpeed);
    values.ownSpeed = snapped(values.ownSpeed);
}

void RaceModel::showTime()
{
    view.timeText = QString::number(values.raceTime);
}

void RaceModel::reportLead()
{
    if (ownCarAhead())
        sendMsg(Code::Leading, kLeadCopies);
    if (view.otherCar.top > view.ownCar.top)
        sendMsg(Code::Leading);
}

void RaceModel::reportOtherNearBottom()
{
    if (near(view.otherCar.top, kNearBottomTop))
        sendMsg(Code::FarBehind);
}

void RaceModel::reportOtherStopped()
{
    if (values.otherSpeed < kStoppedBelow)
        sendMsg(Code::Stop);
}

void RaceModel::reportOtherNearTop()
{
    if (near(view.otherCar.top, kNearTopTop))
        sendMsg(Code::WellAhead);
}

void RaceModel::hideConnectButton()
{
    view.connectButtonVisible = false;
}

// The finish line shows only while the own car leads, or once a result is shown.
void RaceModel::showFinishLineWhileLeading()
{
    if (ownCarBehind() && !resultShown())
        view.finishLineVisible = false;
    if (ownCarAhead())
        view.finishLineVisible = true;
}

void RaceModel::showTurbo()
{
    view.ownTurboText = QString::number(values.ownTurbo);
    view.otherTurboText = QString::number(values.otherTurbo);
}

void RaceModel::moveRivalsAlongTrack()
{
    view.hostRival.top = view.hostRival.top + values.ownSpeed;
    view.hostRival.top = view.hostRival.top - values.hostRivalSpeed;
    view.guestRival.top = view.guestRival.top + values.ownSpeed;
    view.guestRival.top = view.guestRival.top - values.guestRivalSpeed;
}

void RaceModel::speedUpRivals()
{
    if (values.hostRivalSpeed < kHostRival.topSpeed)
        values.hostRivalSpeed = Race::addSpeed(values.hostRivalSpeed, kHostRival.ramp);
    if (values.guestRivalSpeed < kGuestRival.topSpeed)
        values.guestRivalSpeed = Race::addSpeed(values.guestRivalSpeed, kGuestRival.ramp);
}

// On both machines the host's rival follows the host's car and the guest's rival the guest's.
void RaceModel::steerRivals()
{
    const auto step = static_cast<float>(kCar.rivalSteer[0]);
    Race::Place& hostCar = values.role == Role::Guest ? view.otherCar : view.ownCar;
    Race::Place& guestCar = values.role == Role::Guest ? view.ownCar : view.otherCar;
    Race::Place& hostRival = view.hostRival;
    Race::Place& guestRival = view.guestRival;
    if (values.role == Role::Guest) {
        if (hostCar.left < hostRival.left)
            hostRival.left -= step;
        if (guestCar.left < guestRival.left)
            guestRival.left -= step;
        if (hostCar.left > hostRival.left)
            hostRival.left += step;
        if (guestCar.left > guestRival.left)
            guestRival.left += step;
    }
    if (values.role == Role::Host) {
        if (guestCar.left < guestRival.left)
            guestRival.left -= step;
        if (hostCar.left < hostRival.left)
            hostRival.left -= step;
        if (guestCar.left > guestRival.left)
            guestRival.left += step;
        if (hostCar.left > hostRival.left)
            hostRival.left += step;
    }
}

void RaceModel::placeMarkers()
{
    const float top = view.otherCar.top;
    if (top < kCar.markerTop) {
        view.upMarkerVisible = true;
        view.downMarkerVisible = false;
    }
    if (top > kCar.markerBottom) {
        view.downMarkerVisible = true;
        view.upMarkerVisible = false;
    }
    if (top > kCar.markerTop && top < kCar.markerBottom) {
        view.upMarkerVisible = false;
        view.downMarkerVisible = false;
    }
    view.upMarker.left = view.otherCar.left;
    view.downMarker.left = view.otherCar.left;
}

// Read from the speeds before their limits of this tick.
void RaceModel::colourSpeeds()
{
    view.ownSpeedRed = values.ownSpeed > kCar.topSpeed;
    view.otherSpeedRed = values.otherSpeed > kCar.topSpeed;
}

void RaceModel::countTime()
{
    values.raceTime = clamp16(values.raceTime + 1);
}

void RaceModel::keepCarsInLanes()
{
    view.ownCar.left = Race::keptInLane(view.ownCar.left, kCar);
    view.otherCar.left = Race::keptInLane(view.otherCar.left, kCar);
}

// Read from the speed before its limits, so the tick that overheats says so; the texts stay up
// while the car is slow.
void RaceModel::showSpeedStatus()
{
    if (values.ownSpeed > kCar.msgClearSpeed && values.ownSpeed <= kCar.topSpeed)
        view.statusText.clear();
    if (values.ownSpeed > kCar.topSpeed)
        view.statusText = QString::fromUtf8(kCar.topSpeedText);
}

void RaceModel::overheat()
{
    if (values.otherSpeed > kCar.overheatSpeed)
        values.otherSpeed = 0;
    if (values.ownSpeed > kCar.overheatSpeed) {
        values.ownSpeed = 0;
        sendMsg(Code::SpeedStopped);
        view.statusText = QString::fromUtf8(kCar.overheatText);
    }
}

void RaceModel::decayAndFloor()
{
    if (values.otherSpeed > kCar.topSpeed)
        values.otherSpeed = clamp16(values.otherSpeed - kCar.speedDecay);
    if (values.otherSpeed < 0)
        values.otherSpeed = 0;
    if (values.ownSpeed > kCar.topSpeed)
        values.ownSpeed = clamp16(values.ownSpeed - kCar.speedDecay);
    if (values.ownSpeed < 0) {
        values.ownSpeed = 0;
        sendMsg(Code::SpeedStopped);
    }
}

void RaceModel::showSpeeds()
{
    view.ownSpeedText = QString::number(values.ownSpeed);
    view.otherSpeedText = QString::number(values.otherSpeed);
}

void RaceModel::moveOtherCar()
{
    view.otherCar.top = view.otherCar.top - values.otherSpeed;
    view.otherCar.top = view.otherCar.top + values.ownSpeed;
}

// Missiles climb the screen whatever the road does.
void RaceModel::moveMissiles()
{
    view.ownMissile.top = view.ownMissile.top - static_cast<float>(kCar.missileStep);
    view.otherMissile.top = view.otherMissile.top - static_cast<float>(kCar.missileStep);
}

// Each test acts once per tick for as long as its overlap lasts; a missile is not used up.
void RaceModel::checkHits()
{
    const auto hit = [](Race::Place a, Race::Place b) { return Race::overlaps(a, b, kCar.hitBox); };
    const auto ram = static_cast<qint16>(kCar.rivalRamSpeed);
    if (hit(view.ownCar, view.hostRival)) {
        values.ownSpeed = 0;
        values.hostRivalSpeed = ram;
        sendMsg(Code::SpeedStopped);
        play(Sound::Effect::NetCrash);
    }
    if (hit(view.ownCar, view.guestRival)) {
        values.ownSpeed = 0;
        values.guestRivalSpeed = ram;
        sendMsg(Code::SpeedStopped);
        play(Sound::Effect::NetCrash);
    }
    if (hit(view.ownMissile, view.guestRival)) {
        values.guestRivalSpeed = 0;
        play(Sound::Effect::NetCrash);
    }
    if (hit(view.ownMissile, view.hostRival)) {
        play(Sound::Effect::NetCrash);
        values.hostRivalSpeed = 0;
    }
    if (hit(view.otherMissile, view.guestRival)) {
        values.guestRivalSpeed = 0;
        play(Sound::Effect::NetCrash);
    }
    if (hit(view.otherMissile, view.hostRival)) {
        play(Sound::Effect::NetCrash);
        values.hostRivalSpeed = 0;
    }
    if (hit(view.ownCar, view.otherCar)) {
        values.ownSpeed = 0;
        values.otherSpeed = 0;
        sendMsg(Code::Stop);
        sendMsg(Code::SpeedStopped);
    }
    if (hit(view.ownMissile, view.otherCar)) {
        play(Sound::Effect::NetCrash);
        values.otherSpeed = 0;
        sendMsg(Code::Stop);
    }
    if (hit(view.otherMissile, view.ownCar)) {
        play(Sound::Effect::NetCrash);
        values.ownSpeed = 0;
        sendMsg(Code::SpeedStopped);
    }
}

// Far up the track the line comes down by a tenth of the own speed, once near with the road. A
// line exactly at the near mark counts as near, so it never stands still there.
void RaceModel::moveFinishLine()
{
    Race::Place& line = view.finishLine;
    if (line.top >= kCar.finishNearTop)
        Race::moveDown(line, values.ownSpeed);
    if (line.top < kCar.finishNearTop)
        Race::moveDown(line, values.ownSpeed / 10.0);
}

void RaceModel::moveDashes()
{
    if (view.leftDash.top > kCar.wrapAt)
        view.leftDash.top = kCar.wrapTo;
    if (view.rightDash.top > kCar.wrapAt)
        view.rightDash.top = kCar.wrapTo;
    view.rightDash.top = view.rightDash.top + values.ownSpeed;
    view.leftDash.top = view.leftDash.top + values.ownSpeed;
}

} // namespace NetDuel
