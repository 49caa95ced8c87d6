// A story stage's load, its countdown and its keys, on the model.
#include "stages/stage_model.h"

#include "common/keys.h"
#include "common/palette.h"
#include "race/countdown.h"
#include "stages/stage_design.h"

// Keeps a pointer to the stage values, so they must outlive the model; the sound list is reserved
// so that events filling it seldom allocate.
StageModel::StageModel(const StageValues& values, qint16 difficulty)
    : values(&values)
    , difficulty(difficulty)
{
    sounds.reserve(8);
}

namespace StageRules {
namespace {

const QString kStartPrompt = QStringLiteral("  Press Space       to Start");

// Flips the race timer; the banner shows "Pause" while stopped and is cleared when the race runs
// again.
void togglePause(StageModel& s)
{
    if (s.raceTimerOn) {
        s.raceTimerOn = false;
        s.banner = QStringLiteral("  Pause");
    } else {
        s.raceTimerOn = true;
        s.banner.clear();
    }
}

// Ignored until the countdown has gone below 0, that is, until the race has started.
void pauseKey(StageModel& s)
{
    if (s.countdown >= 0)
        return;
    // With silentPauseAfterFinish the bell rings only when pausing is possible; otherwise every
    // press after the start rings, even once the finish is passed, but only toggles while the
    // finish is still ahead.
    if (s.values->silentPauseAfterFinish) {
        if (finishAhead(s)) {
            s.sounds.push_back(Sound::Effect::Bell);
            togglePause(s);
        }
    } else {
        s.sounds.push_back(Sound::Effect::Bell);
        if (finishAhead(s))
            togglePause(s);
    }
}

// Space starts the countdown only while it still holds its start value; once the race is over it
// asks the screen to close or restart. With passRank 3, rank 2 closes and rank 3 restarts.
StageRequest spaceKey(StageModel& s)
{
    if (s.countdown == s.values->car.countdownStart)
        s.countdownTimerOn = true;
    if (!raceOver(s))
        return StageRequest::None;
    return s.rank < s.values->car.passRank ? StageRequest::Close : StageRequest::Restart;
}

// The racer shows its speed the moment Up or Down is pressed during the race.
void lookAfterSpeedKey(StageModel& s, bool always)
{
    // Up only changes the look while the race runs; Down can also reset to Normal when the stage
    // sets downLooksNormalAlways. The Fast look needs both a running race and a speed above
    // fastSpriteSpeed.
    if (!s.values->changingLooks)
        return;
    if (s.raceTimerOn || always)
        s.look = CarLook::Normal;
    if (s.speed > s.values->fastSpriteSpeed && s.raceTimerOn)
        s.look = CarLook::Fast;
}

} // namespace

void load(StageModel& s)
{
    const StageValues& v = *s.values;
    s.speed = 0;
    s.raceTime = 0;
    s.distance = 0;
    s.countdown = clamp16(v.car.countdownStart);
    s.raceTimerOn = false;
    s.countdownTimerOn = false;

    // A load builds the stage anew from its design.
    s.playerCar = {StageDesign::playerStartLeft, v.car.carTop};
    s.rivals = v.rivalStart;
    s.blocker = {StageDesign::blockerStartLeft, StageDesign::blockerStartTop};
    s.finishLine = {StageDesign::finishLineLeft, v.car.finishStartTop};
    s.tree = {StageDesign::treeStartLeft, StageDesign::treeStartTop};
    s.look = CarLook::Normal;
    s.bannerPlace = v.bannerPlace;
    s.banner = kStartPrompt;
    s.status.clear();
    s.shownSpeed = 0;
    s.speedColour = Palette::yellow;
    s.shownRank = StageDesign::designRank;
    s.rankPoints = StageDesign::designRankPoints;
    s.shownTime = 0;
    s.sounds.clear();
}

// With countdownStart 4, ticks give 3, 2 and 1 with beeps, then 0 shows "GO!" with the bell, and
// -1 starts the race and stops this timer.
void countdownTick(StageModel& s)
{
    // Every event clears the sound list first, so the screen plays only the sounds of the latest
    // event.
    s.sounds.clear();
    s.countdown = clamp16(s.countdown - 1);
    s.banner = QString::number(s.countdown);
    s.bannerPlace.left = StageDesign::countdownLeft;
    const Race::CountdownStep step = Race::countdownStep(s.countdown);
    if (const auto sound = Race::countdownSound(step))
        s.sounds.push_back(*sound);
    switch (step) {
    case Race::CountdownStep::Number:
        break;
    case Race::CountdownStep::Go:
        s.bannerPlace.left = StageDesign::bannerLeft;
        s.banner = QStringLiteral("   GO!");
        break;
    case Race::CountdownStep::Start:
        s.raceTimerOn = true;
        s.banner.clear();
        s.bannerPlace.left = StageDesign::bannerLeft;
        s.countdownTimerOn = false;
        break;
    }
}

StageRequest keyDown(StageModel& s, int keyCode)
{
    s.sounds.clear();
    const Race::CarModel& car = s.values->car;
    switch (keyCode) {
    case KeyCode::P:
        pauseKey(s);
        break;
    case KeyCode::Space:
        return spaceKey(s);
    case KeyCode::Shift:
        return StageRequest::EndProgram;
    case KeyCode::Up:
        s.speed = Race::addSpeed(s.speed, car.accelStep);
        lookAfterSpeedKey(s, false);
        break;
    case KeyCode::Left:
        // Left and Right exclude each other: the key pressed last wins.
        s.leftKey = 1;
        s.rightKey = 0;
        break;
    case KeyCode::Right:
        s.rightKey = 1;
        s.leftKey = 0;
        break;
    case KeyCode::Down:
        s.speed = Race::addSpeed(s.speed, -car.brakeStep);
        lookAfterSpeedKey(s, s.values->downLooksNormalAlways);
        break;
    default:
        break;
    }
    return StageRequest::None;
}

void keyUp(StageModel& s, int keyCode)
{
    s.sounds.clear();
    if (keyCode == KeyCode::Left)
        s.leftKey = 0;
    if (keyCode == KeyCode::Right)
        s.rightKey = 0;
}

// Tops grow downward, so a finish line with a smaller top is still above the car. With equal tops,
// neither finishAhead nor raceOver holds.
bool finishAhead(const StageModel& s)
{
    return s.playerCar.top > s.finishLine.top;
}

bool raceOver(const StageModel& s)
{
    return s.playerCar.top < s.finishLine.top;
}

} // namespace StageRules
