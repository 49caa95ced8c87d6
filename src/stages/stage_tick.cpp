// The race tick of a story stage: one pass of these steps every 25 ms while the race runs.
#include "common/palette.h"
#include "stages/stage_design.h"
#include "stages/stage_model.h"
#include "stages/stages.h"

namespace {

// Steering costs speed, more so for the leader: the chasers get a chance in the bends.
void steerBy(StageModel& s, float sideways)
{
    const Race::CarModel& car = s.values->car;
    s.playerCar.left += sideways;
    s.speed = Race::addSpeed(s.speed, -car.steerCost);
    if (s.rank == 1)
        s.speed = Race::addSpeed(s.speed, -car.leadSteerCost);
    if (s.rank == 2)
        s.speed = Race::addSpeed(s.speed, -car.secondSteerCost);
    if (s.values->changingLooks)
        s.look = CarLook::Turning;
}

void steer(StageModel& s)
{
    const auto step = static_cast<float>(s.values->car.steerStep);
    if (s.leftKey == 1)
        steerBy(s, -step);
    if (s.rightKey == 1)
        steerBy(s, step);
}

// Read from the speed before its limits, so the tick that overheats says so.
void showStatus(StageModel& s)
{
    const Race::CarModel& car = s.values->car;
    if (s.speed > car.msgClearSpeed)
        s.status.clear();
    if (s.speed > car.topSpeed) {
        s.speedColour = Palette::red;
        s.status = QString::fromUtf8(car.topSpeedText);
    }
    if (s.speed > car.overheatSpeed)
        s.status = QString::fromUtf8(car.overheatText);
    if (s.speed < car.topSpeed + 1)
        s.speedColour = Palette::yellow;
    if (s.rank == 1)
        s.rankPoints = StageDesign::leaderRankPoints;
    if (s.rank > 1)
        s.rankPoints = StageDesign::chaserRankPoints;
}

void addDistance(StageModel& s)
{
    s.distance = Race::advanceDistance(s.distance, s.speed, s.values->car.distanceDivisor);
}

void countTime(StageModel& s)
{
    s.raceTime = clamp16(s.raceTime + 1);
    s.shownTime = s.raceTime;
}

// Everything on the track moves down by the player's speed and up by its own; the difficulty
// holds the rivals back (not the blocker).
void moveAlongTrack(StageModel& s)
{
    const Race::CarModel& car = s.values->car;
    for (std::size_t i = 0; i < s.rivals.size(); ++i)
        Race::moveDown(s.rivals[i], -car.rivalSpeed[i] + s.speed + s.difficulty);
    Race::moveDown(s.blocker, -car.blockerSpeed + s.speed);
}

// On Easy a player who is not first, on Normal one in third or fourth place, is spared the
// blocker: while it is still above the track it is sent far ahead.
void sendBlockerAway(StageModel& s)
{
    if (s.rank > 1 && s.blocker.top < 0 && s.difficulty == Difficulty::Easy)
        s.blocker.top = StageDesign::blockerAwayTop;
    if (s.rank > 2 && s.blocker.top < 0 && s.difficulty == Difficulty::Normal)
        s.blocker.top = StageDesign::blockerAwayTop;
}

void moveScenery(StageModel& s)
{
    Race::moveDown(s.tree, s.speed);
    if (s.distance > s.values->car.finishDistance)
        Race::moveDown(s.finishLine, s.speed);
}

void limitSpeed(StageModel& s)
{
    const Race::CarModel& car = s.values->car;
    if (s.speed > car.topSpeed)
        s.speed = Race::addSpeed(s.speed, -car.speedDecay);
    if (s.speed > car.overheatSpeed)
        s.speed = 0;
    if (s.speed < 0)
        s.speed = 0;
    s.shownSpeed = s.speed;
    s.shownRank = s.rank;
}

void recycleBlocker(StageModel& s)
{
    if (s.playerCar.top + StageDesign::blockerPassedBy < s.blocker.top) {
        s.blocker.left = s.playerCar.left;
        s.blocker.top = s.playerCar.top - s.values->car.blockerGap;
    }
}

void wrapTree(StageModel& s)
{
    if (s.tree.top > s.values->car.wrapAt)
        s.tree.top = s.values->car.wrapTo;
}

void checkHits(StageModel& s)
{
    const float box = s.values->car.hitBox;
    for (const Race::Place& other : {s.rivals[0], s.rivals[1], s.rivals[2], s.blocker}) {
        if (Race::overlaps(s.playerCar, other, box)) {
            s.speed = 0;
            s.sounds.push_back(Sound::Effect::Crash);
        }
    }
}

void keepInLane(StageModel& s)
{
    s.playerCar.left = Race::keptInLane(s.playerCar.left, s.values->car);
}

// The rivals drift towards the player's lane: first every rival left of the car moves right,
// then every rival right of it moves left.
void steerRivals(StageModel& s)
{
    const auto& steer = s.values->car.rivalSteer;
    const float player = s.playerCar.left;
    for (std::size_t i = 0; i < s.rivals.size(); ++i) {
        if (player > s.rivals[i].left)
            s.rivals[i].left += static_cast<float>(steer[i]);
    }
    for (std::size_t i = 0; i < s.rivals.size(); ++i) {
        if (player < s.rivals[i].left)
            s.rivals[i].left -= static_cast<float>(steer[i]);
    }
}

// The rivals are ranked slowest to fastest, so being ahead of a faster one outranks the rest.
void decideRank(StageModel& s)
{
    const float player = s.playerCar.top;
    if (player > s.rivals[0].top)
        s.rank = 4;
    if (player < s.rivals[0].top)
        s.rank = 3;
    if (player < s.rivals[1].top)
        s.rank = 2;
    if (player < s.rivals[2].top)
        s.rank = 1;
}

// Rivals left far behind are brought back within reach, so a race stays a race.
void catchUpRivals(StageModel& s)
{
    const float player = s.playerCar.top;
    for (std::size_t i = 0; i < s.rivals.size(); ++i) {
        const StageDesign::CatchUp& rule = StageDesign::catchUp[i];
        if (s.rivals[i].top - rule.behind > player)
            s.rivals[i].top = player + rule.putAt;
    }
}

void checkFinish(StageModel& s)
{
    if (!StageRules::raceOver(s))
        return;
    const int passRank = s.values->car.passRank;
    if (s.rank < passRank)
        s.banner = QString::fromLatin1(s.values->passText);
    if (s.rank > passRank - 1)
        s.banner = QStringLiteral("Game Over (Press Space)");
    s.raceTimerOn = false;
}

// After the limits and the hits: only a car still above the top speed looks fast.
void showFastLook(StageModel& s)
{
    if (s.values->changingLooks && s.speed > s.values->fastSpriteSpeed)
        s.look = CarLook::Fast;
}

} // namespace

void StageRules::raceTick(StageModel& s)
{
    s.sounds.clear();
    steer(s);
    showStatus(s);
    addDistance(s);
    countTime(s);
    moveAlongTrack(s);
    sendBlockerAway(s);
    moveScenery(s);
    limitSpeed(s);
    recycleBlocker(s);
    wrapTree(s);
    checkHits(s);
    keepInLane(s);
    steerRivals(s);
    decideRank(s);
    catchUpRivals(s);
    checkFinish(s);
    showFastLook(s);
}
