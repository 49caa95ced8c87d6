// The start countdown and the five timers that tell the other machine how this race stands.
// Each step of a tick is a test of its own on the values as the steps before it left them.
#include "netduel/race_model.h"

#include "common/twips.h"
#include "netduel/race_values.h"
#include "race/countdown.h"

#include <cmath>
#include <cstdlib>

namespace NetDuel {
namespace {

// The speed codes: a speed within `window` of `speed` (strictly) is sent as `code`, `copies`
// times per tick. No two bands meet, so at most one code goes out per tick.
struct SpeedBand {
    int speed;
    int window;
    Code code;
    int copies;
};

constexpr SpeedBand kSpeedBands[] = {
    {50, 25, Code::Speed50, 2},   {100, 25, Code::Speed100, 2}, {150, 25, Code::Speed150, 2},
    {200, 25, Code::Speed200, 2}, {250, 25, Code::Speed250, 2}, {300, 25, Code::Speed300, 2},
    {350, 25, Code::Speed350, 2}, {450, 10, Code::Speed450, 2}, {400, 10, Code::Speed400, 1},
    {500, 10, Code::Speed500, 2},
};

// The lane codes: a Left within `window` of `left` (strictly) is sent as `code`, twice per tick.
struct LaneBand {
    float left;
    float window;
    Code code;
};

constexpr LaneBand kLaneBands[] = {
    {0, 200, Code::Lane0},       {400, 200, Code::Lane400},   {800, 200, Code::Lane800},
    {1300, 200, Code::Lane1300}, {1800, 200, Code::Lane1800}, {2100, 100, Code::Lane2100},
    {2400, 200, Code::Lane2400}, {2800, 200, Code::Lane2800},
};
constexpr int kLaneCopies = 2;

constexpr int kStoppedCode = 11; // below this the own car counts as stopped
constexpr int kExactTopCode = 550;

} // namespace

// Five numbers with a beep, "Go" with the bell, and a second after it the race starts. Enabled
// again after the start, it counts on below -1 without a sound and starts nothing.
void RaceModel::countdownTick()
{
    values.countdown = clamp16(values.countdown - 1);
    view.countdownText = QString::number(values.countdown);
    const Race::CountdownStep step = Race::countdownStep(values.countdown);
    if (step != Race::CountdownStep::Start)
        play(*Race::countdownSound(step));
    if (step == Race::CountdownStep::Go)
        view.countdownText = Text::go.toString();
    if (values.countdown == -1) {
        const auto atGo = static_cast<qint16>(kCar.speedAtGo);
        values.ownSpeed = atGo;
        values.otherSpeed = atGo;
        values.hostRivalSpeed = atGo;
        values.guestRivalSpeed = atGo;
        setTimerEnabled(RaceTimer::RaceTick, true);
        setTimerEnabled(RaceTimer::SpeedReporter, true);
        setTimerEnabled(RaceTimer::LaneReporter, true);
        view.countdownText.clear();
        setTimerEnabled(RaceTimer::Countdown, false);
    }
}

void RaceModel::speedReporterTick()
{
    const int speed = values.ownSpeed;
    if (speed < kStoppedCode)
        sendMsg(Code::SpeedStopped);
    for (const SpeedBand& band : kSpeedBands) {
        if (std::abs(speed - band.speed) < band.window)
            sendMsg(band.code, band.copies);
    }
    if (speed == kExactTopCode)
        sendMsg(Code::Speed550, 2);
}

// The own car ahead and on or past the finish line: tell the other machine, until it answers.
void RaceModel::finishCheckTick()
{
    const auto reportFinish = [this] {
        sendMsg(Code::Won, kResultReportCopies);
        view.upMarkerVisible = false;
        view.finishLine.top = view.ownCar.top;
    };
    if (view.ownCar.top == view.finishLine.top && ownCarAhead())
        reportFinish();
    if (view.ownCar.top < view.finishLine.top && ownCarAhead())
        reportFinish();
}

void RaceModel::laneReporterTick()
{
    const float left = view.ownCar.left;
    for (const LaneBand& band : kLaneBands) {
        if (std::abs(left - band.left) < band.window)
            sendMsg(band.code, kLaneCopies);
    }

    // A race started while a result was shown repeats that result.
    repeatResultInLateRace();

    if (ownCarAhead() && !resultShown())
        sendMsg(Code::Leading);
    if (ownCarBehind() && !resultShown())
        sendMsg(Code::Trailing);
}

void RaceModel::leadReporterTick()
{
    const bool shown = resultShown();
    if (ownCarAhead() && !shown)
        sendMsg(Code::Leading);
    if (ownCarBehind() && !shown)
        sendMsg(Code::Trailing);
    // Outside a race the player may always talk, whatever the connection dialog left.
    if (!timerEnabled(RaceTimer::RaceTick))
        view.talkEnabled = true;
    placeFinishLineByResult();
}

} // namespace NetDuel
