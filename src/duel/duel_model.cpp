// The duel's opening, its countdown and the keys of both players.
#include "duel/duel_model.h"

#include "duel/duel_values.h"

#include "common/keys.h"
#include "race/countdown.h"

#include <algorithm>

namespace Duel {

float heldTop(double top)
{
    return static_cast<float>(std::clamp(top, -kPlaceLimit, kPlaceLimit));
}

void DuelModel::load()
{
    countdown = static_cast<qint16>(kCar.countdownStart);
    one.speed = 0;
    two.speed = 0;
    rivalOne.speed = static_cast<qint16>(kCar.rivalStartSpeed);
    rivalTwo.speed = static_cast<qint16>(kCar.rivalStartSpeed);
    one.distance = 0;
    two.distance = 0;
    raceTime = 0;
    one.turbo = static_cast<qint16>(kCar.turboCharges);
    two.turbo = static_cast<qint16>(kCar.turboCharges);
    raceRunning = false;
    countdownRunning = true;

    // The pictures and labels as the window is designed.
    one.car = {Opening::playerOneCar, Opening::playerOneCar};
    two.car = {Opening::playerTwoCar, Opening::playerTwoCar};
    rivalOne.car = {Opening::rivalOne, Opening::rivalOne};
    rivalTwo.car = {Opening::rivalTwo, Opening::rivalTwo};
    one.missile = {Opening::playerOneMissile[LeftView], Opening::playerOneMissile[RightView]};
    two.missile = {Opening::playerTwoMissile[LeftView], Opening::playerTwoMissile[RightView]};
    for (Player* player : {&one, &two}) {
        player->look = CarLook::Normal;
        player->speedText = QStringLiteral("0");
        player->speedColour = SpeedColour::Yellow;
        player->turboText = QString::number(kCar.turboCharges);
    }
    for (ViewState& view : views) {
        view.roadDash = Opening::roadDash;
        view.dashShown = true;
        view.finishLine = Opening::finishLine;
        view.countdownText = QStringLiteral("3");
        view.winShown = false;
    }
    left().aheadMarker = {Opening::playerTwoAheadMarker, false};
    left().behindMarker = {Opening::playerTwoBehindMarker, false};
    right().aheadMarker = {Opening::playerOneAheadMarker, false};
    right().behindMarker = {Opening::playerOneBehindMarker, false};
    timeText = QStringLiteral("0");
}

bool DuelModel::playerOneLeads() const
{
    return one.car[LeftView].top < two.car[LeftView].top;
}

bool DuelModel::playerTwoLeads() const
{
    return one.car[LeftView].top > two.car[LeftView].top;
}

void DuelModel::showCountdownText(const QString& text)
{
    right().countdownText = text;
    left().countdownText = text;
}

// "3" stands for the first second in silence; then 3, 2 and 1 with a beep, "Go" with the bell,
// and a second later the race.
void DuelModel::countdownEvent()
{
    countdown = clamp16(countdown - 1);
    showCountdownText(QString::number(countdown));
    const Race::CountdownStep step = Race::countdownStep(countdown);
    if (const auto sound = Race::countdownSound(step))
        sounds.push_back(*sound);
    if (step == Race::CountdownStep::Go)
        showCountdownText(QStringLiteral("Go"));
    if (step == Race::CountdownStep::Start) {
        // Speeds raised during the countdown do not count; steering and turbo keys do.
        one.speed = static_cast<qint16>(kCar.speedAtGo);
        two.speed = static_cast<qint16>(kCar.speedAtGo);
        raceRunning = true;
        showCountdownText(QString());
        countdownRunning = false;
    }
}

// Each player has one missile, drawn in both views: firing puts it back on the car, wherever it
// was, at any time.
void DuelModel::fire(Player& player)
{
    player.missile[LeftView].top = player.car[LeftView].top;
    player.missile[RightView].top = player.car[RightView].top;
    player.missile[LeftView].left = player.car[LeftView].left;
    player.missile[RightView].left = player.car[RightView].left;
    sounds.push_back(Sound::Effect::Shot);
}

namespace {

// A steering key sets its own flag. With the right view focused it also clears the other way's
// flag, so the key pressed last wins; with the left view focused both flags can be set at once.
void pressSteering(bool& pressed, bool& opposite, View focused)
{
    pressed = true;
    if (focused == RightView)
        opposite = false;
}

} // namespace

void DuelModel::keyDown(View focused, int keyCode)
{
    switch (keyCode) {
    case KeyCode::H:
        one.turboKey = true;
        break;
    case KeyCode::Numpad2:
        two.turboKey = true;
        break;
    case KeyCode::W:
        one.speed = Race::addSpeed(one.speed, kCar.accelStep);
        break;
    case KeyCode::A:
        pressSteering(one.leftKey, one.rightKey, focused);
        break;
    case KeyCode::D:
        pressSteering(one.rightKey, one.leftKey, focused);
        break;
    case KeyCode::S:
        one.speed = Race::addSpeed(one.speed, -kCar.brakeStep);
        break;
    case KeyCode::Up:
        two.speed = Race::addSpeed(two.speed, kCar.accelStep);
        break;
    case KeyCode::Left:
        pressSteering(two.leftKey, two.rightKey, focused);
        break;
    case KeyCode::Right:
        pressSteering(two.rightKey, two.leftKey, focused);
        break;
    case KeyCode::G:
        fire(one);
        break;
    case KeyCode::Numpad1:
        fire(two);
        break;
    case KeyCode::Down:
        two.speed = Race::addSpeed(two.speed, -kCar.brakeStep);
        break;
    default:
        break;
    }
}

void DuelModel::keyUp(int keyCode)
{
    switch (keyCode) {
    case KeyCode::H:
        one.turboKey = false;
        break;
    case KeyCode::Numpad2:
        two.turboKey = false;
        break;
    case KeyCode::A:
        one.leftKey = false;
        break;
    case KeyCode::D:
        one.rightKey = false;
        break;
    case KeyCode::Left:
        two.leftKey = false;
        break;
    case KeyCode::Right:
        two.rightKey = false;
        break;
    default:
        break;
    }
}

} // namespace Duel
