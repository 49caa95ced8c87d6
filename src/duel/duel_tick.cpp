// The duel's race tick: one pass of these steps every 25 ms from the start until a player wins.
//
// Each view is drawn from its own player's car, which never moves up or down; everything else in
// a view moves by that view's player's speed, and the other player's car by the difference of
// the two speeds. A few pictures moved in both views are put back in line with the other view at
// the end of the tick.
#include "duel/duel_model.h"

#include "duel/duel_values.h"

namespace Duel {

namespace {

// Down the track by `twips` (a negative move goes up), held within the track's limits.
void moveHeld(Race::Place& place, double twips)
{
    place.top = heldTop(place.top + twips);
}

void moveSideways(PerView<Race::Place>& places, float twips)
{
    places[LeftView].left += twips;
    places[RightView].left += twips;
}

void setLeft(PerView<Race::Place>& places, float left)
{
    places[LeftView].left = left;
    places[RightView].left = left;
}

bool hit(Race::Place a, Race::Place b)
{
    return Race::overlaps(a, b, kCar.hitBox);
}

// While the turbo acts the car is gold; without it, or with the supply spent, it is itself.
void burnTurbo(Player& player)
{
    if (player.turboKey && player.turbo > 0) {
        player.speed = static_cast<qint16>(kCar.turboSpeed);
        player.look = CarLook::Gold;
        player.turbo = clamp16(player.turbo - 1);
        // No steering under turbo: the key must be pressed again afterwards.
        player.rightKey = false;
        player.leftKey = false;
    }
}

void speedUp(Rival& rival, RivalPace pace)
{
    if (rival.speed < pace.topSpeed)
        rival.speed = Race::addSpeed(rival.speed, pace.ramp);
}

// A computer car closes in on the Left of the car it chases, compared in the left view.
void chaseFromRight(Rival& rival, const Player& chased, int steer)
{
    if (chased.car[LeftView].left < rival.car[LeftView].left)
        moveSideways(rival.car, static_cast<float>(-steer));
}

void chaseFromLeft(Rival& rival, const Player& chased, int steer)
{
    if (chased.car[LeftView].left > rival.car[LeftView].left)
        moveSideways(rival.car, static_cast<float>(steer));
}

// Steering costs speed, twice as much for the leader; both flags set cost twice and cancel out.
void steer(Player& player, bool leads)
{
    auto pay = [&] {
        player.speed = Race::addSpeed(player.speed, -kCar.steerCost);
        if (leads)
            player.speed = Race::addSpeed(player.speed, -kCar.leadSteerCost);
    };
    if (player.rightKey) {
        moveSideways(player.car, static_cast<float>(kCar.steerStep));
        pay();
    }
    if (player.leftKey) {
        moveSideways(player.car, static_cast<float>(-kCar.steerStep));
        pay();
    }
}

void colourSpeed(Player& player)
{
    if (player.speed > kCar.topSpeed)
        player.speedColour = SpeedColour::Red;
    if (player.speed < kCar.topSpeed + 1)
        player.speedColour = SpeedColour::Yellow;
}

// Judged in the left view; a car put back is put back in both.
void keepInLane(Player& player)
{
    const float left = player.car[LeftView].left;
    const float kept = Race::keptInLane(left, kCar);
    if (kept != left)
        setLeft(player.car, kept);
}

// Overheat is judged before the decay: 510 survives, 511 stops the engine.
void overheatOf(Player& player)
{
    if (player.speed > kCar.overheatSpeed)
        player.speed = 0;
}

void decayAndFloor(Player& player)
{
    if (player.speed > kCar.topSpeed)
        player.speed = Race::addSpeed(player.speed, -kCar.speedDecay);
    if (player.speed < 0)
        player.speed = 0;
}

// A computer car that touches a player's car stops it and starts again from a crawl.
void ram(Rival& rival, View view, Player& player, std::vector<Sound::Effect>& sounds)
{
    if (hit(rival.car[view], player.car[view])) {
        player.speed = 0;
        rival.speed = static_cast<qint16>(kCar.rivalRamSpeed);
        sounds.push_back(Sound::Effect::Crash);
    }
}

// A missile stops a computer car and flies on.
void strike(const Race::Place& missile, Rival& rival, View view, std::vector<Sound::Effect>& sounds)
{
    if (hit(missile, rival.car[view])) {
        rival.speed = 0;
        sounds.push_back(Sound::Effect::Crash);
    }
}

void hideBeyondFinish(ViewState& view)
{
    if (view.roadDash.top < view.finishLine.top)
        view.dashShown = false;
    if (view.roadDash.top > view.finishLine.top)
        view.dashShown = true;
}

void wrapDash(ViewState& view, qint16 distance)
{
    if (view.roadDash.top > kCar.wrapAt && distance < kDashWrapDistance)
        view.roadDash.top = kCar.wrapTo;
}

} // namespace

void DuelModel::raceTick()
{
    applyTurbo();
    showTurboSupplies();
    moveRivalsAlongTrack();
    speedUpRivals();
    steerRivals();
    placeMarkers();
    steerPlayers();
    colourSpeeds();
    countRaceTime();
    keepCarsInLanes();
    overheat();
    showRaceTime();
    decayAndFloorSpeeds();
    addDistances();
    showSpeeds();
    moveFinishLine();
    moveOtherCars();
    moveRoadDashes();
    flyMissiles();
    rivalsHitPlayers();
    missilesHitRivals();
    hideDashesBeyondFinish();
    wrapRoadDashes();
    playersCollide();
    missilesHitPlayers();
    checkWin();
    copyFinishLineToTrailingView();
    lineUpRivalsWithRightView();
    copyDashToTrailingView();
}

void DuelModel::applyTurbo()
{
    if (one.turbo == 0)
        one.look = CarLook::Normal;
    if (two.turbo == 0)
        two.look = CarLook::Normal;
    burnTurbo(one);
    burnTurbo(two);
    if (!one.turboKey)
        one.look = CarLook::Normal;
    if (!two.turboKey)
        two.look = CarLook::Normal;
}

void DuelModel::showTurboSupplies()
{
    one.turboText = QString::number(one.turbo);
    two.turboText = QString::number(two.turbo);
}

// In each view the computer cars fall back by that view's player's speed and pull ahead by
// their own.
void DuelModel::moveRivalsAlongTrack()
{
    moveHeld(rivalOne.car[LeftView], one.speed - rivalOne.speed);
    moveHeld(rivalTwo.car[LeftView], one.speed - rivalTwo.speed);
    moveHeld(rivalOne.car[RightView], two.speed - rivalOne.speed);
    moveHeld(rivalTwo.car[RightView], two.speed - rivalTwo.speed);
}

void DuelModel::speedUpRivals()
{
    speedUp(rivalOne, kRivalOnePace);
    speedUp(rivalTwo, kRivalTwoPace);
}

// Each test reads the Lefts the one before it left, so a computer car within a step of its
// target moves away and straight back in the same tick.
void DuelModel::steerRivals()
{
    const int steerOne = kCar.rivalSteer[0];
    const int steerTwo = kCar.rivalSteer[1];
    chaseFromRight(rivalTwo, two, steerTwo);
    chaseFromRight(rivalOne, one, steerOne);
    chaseFromLeft(rivalTwo, two, steerTwo);
    chaseFromLeft(rivalOne, one, steerOne);
}

// An arrow in a view points at the other car when it is far ahead (at the top) or far behind
// (at the bottom), in that car's lane.
void DuelModel::placeMarkers()
{
    left().aheadMarker.shown = false;
    right().behindMarker.shown = false;
    left().behindMarker.shown = false;
    right().aheadMarker.shown = false;
    left().aheadMarker.place.left = two.car[LeftView].left;
    left().behindMarker.place.left = two.car[LeftView].left;
    right().aheadMarker.place.left = one.car[RightView].left;
    right().behindMarker.place.left = one.car[RightView].left;
    if (one.car[RightView].top < kCar.markerTop) {
        left().behindMarker.shown = true;
        right().aheadMarker.shown = true;
    }
    if (two.car[LeftView].top < kCar.markerTop) {
        left().aheadMarker.shown = true;
        right().behindMarker.shown = true;
    }
}

void DuelModel::steerPlayers()
{
    steer(one, playerOneLeads());
    steer(two, playerTwoLeads());
}

// Set from the speed before its limits, so the tick that overheats still shows red.
void DuelModel::colourSpeeds()
{
    colourSpeed(one);
    colourSpeed(two);
}

void DuelModel::countRaceTime()
{
    raceTime = clamp16(raceTime + 1);
}

void DuelModel::keepCarsInLanes()
{
    keepInLane(one);
    keepInLane(two);
}

void DuelModel::overheat()
{
    overheatOf(two);
    overheatOf(one);
}

void DuelModel::showRaceTime()
{
    timeText = QString::number(raceTime);
}

void DuelModel::decayAndFloorSpeeds()
{
    decayAndFloor(two);
    decayAndFloor(one);
}

void DuelModel::addDistances()
{
    one.distance = Race::advanceDistance(one.distance, one.speed, kCar.distanceDivisor);
    two.distance = Race::advanceDistance(two.distance, two.speed, kCar.distanceDivisor);
}

void DuelModel::showSpeeds()
{
    one.speedText = QString::number(one.speed);
    two.speedText = QString::number(two.speed);
}

// The finish line comes towards the leader, in the leader's own view, once the leader has raced
// far enough.
void DuelModel::moveFinishLine()
{
    if (playerOneLeads() && one.distance > kCar.finishDistance)
        moveHeld(left().finishLine, one.speed);
    if (playerTwoLeads() && two.distance > kCar.finishDistance)
        moveHeld(right().finishLine, two.speed);
}

// The two views are mirror images: the other player's car moves by the difference of the speeds.
void DuelModel::moveOtherCars()
{
    moveHeld(one.car[RightView], -one.speed + two.speed);
    moveHeld(two.car[LeftView], -two.speed + one.speed);
}

void DuelModel::moveRoadDashes()
{
    moveHeld(left().roadDash, one.speed);
    moveHeld(right().roadDash, two.speed);
}

// A missile flies on until it is fired again; nothing else stops it.
void DuelModel::flyMissiles()
{
    moveHeld(one.missile[LeftView], -kCar.missileStep);
    moveHeld(one.missile[RightView], -kCar.missileStep);
    moveHeld(two.missile[LeftView], -kCar.missileStep);
    moveHeld(two.missile[RightView], -kCar.missileStep);
}

// Each player's car meets the computer cars in that player's own view.
void DuelModel::rivalsHitPlayers()
{
    ram(rivalOne, LeftView, one, sounds);
    ram(rivalTwo, LeftView, one, sounds);
    ram(rivalOne, RightView, two, sounds);
    ram(rivalTwo, RightView, two, sounds);
}

// Each player's missile counts only in that player's own view.
void DuelModel::missilesHitRivals()
{
    strike(one.missile[LeftView], rivalTwo, LeftView, sounds);
    strike(one.missile[LeftView], rivalOne, LeftView, sounds);
    strike(two.missile[RightView], rivalTwo, RightView, sounds);
    strike(two.missile[RightView], rivalOne, RightView, sounds);
}

// Beyond the finish line the road has no centre dash; level with it the dash stays as it was.
void DuelModel::hideDashesBeyondFinish()
{
    hideBeyondFinish(left());
    hideBeyondFinish(right());
}

void DuelModel::wrapRoadDashes()
{
    wrapDash(left(), one.distance);
    wrapDash(right(), two.distance);
}

// The two players' cars stop each other, silently.
void DuelModel::playersCollide()
{
    if (hit(one.car[LeftView], two.car[LeftView])) {
        one.speed = 0;
        two.speed = 0;
    }
    if (hit(one.car[RightView], two.car[RightView])) {
        one.speed = 0;
        two.speed = 0;
    }
}

void DuelModel::missilesHitPlayers()
{
    if (hit(one.missile[LeftView], two.car[LeftView])) {
        sounds.push_back(Sound::Effect::Crash);
        two.speed = 0;
    }
    if (hit(two.missile[RightView], one.car[RightView])) {
        sounds.push_back(Sound::Effect::Crash);
        one.speed = 0;
    }
}

// A leader past the finish line in their own view wins; the rest of this tick still runs.
void DuelModel::checkWin()
{
    if (one.car[LeftView].top < left().finishLine.top && one.car[LeftView].top < two.car[LeftView].top) {
        left().winShown = true;
        raceRunning = false;
    }
    if (two.car[RightView].top < right().finishLine.top && two.car[RightView].top < one.car[RightView].top) {
        right().winShown = true;
        raceRunning = false;
    }
}

// The trailing view shows the leader's finish line at the same offset from the leader's car,
// and the trailer's distance waits at the finish distance, while the trailer is within reach.
void DuelModel::copyFinishLineToTrailingView()
{
    if (two.car[LeftView].top < kFinishCopyReach && playerOneLeads() && one.distance > kCar.finishDistance) {
        right().finishLine.top =
            heldTop(double(left().finishLine.top) + one.car[RightView].top - one.car[LeftView].top);
        two.distance = static_cast<qint16>(kCar.finishDistance);
    }
    if (one.car[RightView].top < kFinishCopyReach && playerTwoLeads() && two.distance > kCar.finishDistance) {
        left().finishLine.top =
            heldTop(double(right().finishLine.top) + two.car[LeftView].top - two.car[RightView].top);
        one.distance = static_cast<qint16>(kCar.finishDistance);
    }
}

// The computer cars of the left view stand where the right view has them, seen from player one.
void DuelModel::lineUpRivalsWithRightView()
{
    const double offset = double(one.car[LeftView].top) - one.car[RightView].top;
    rivalOne.car[LeftView].top = heldTop(rivalOne.car[RightView].top + offset);
    rivalTwo.car[LeftView].top = heldTop(rivalTwo.car[RightView].top + offset);
}

// While the cars are within sight of each other, the leader's view places the trailer's dash.
void DuelModel::copyDashToTrailingView()
{
    const bool noMarker = !left().behindMarker.shown && !left().aheadMarker.shown;
    if (playerOneLeads() && noMarker)
        right().roadDash.top =
            heldTop(double(left().roadDash.top) + two.car[RightView].top - two.car[LeftView].top);
    if (playerTwoLeads() && noMarker)
        left().roadDash.top =
            heldTop(double(right().roadDash.top) + one.car[LeftView].top - one.car[RightView].top);
}

} // namespace Duel
