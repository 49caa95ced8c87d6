// The start countdown and the five timers that tell the other machine how this race stands.
// Each step of a tick is a test of its own on the values as the steps before it left them.
#include "netduel/race_model.h"

#include "common/twips.h"
#include "netduel/race_values.h"
#include "race/countdown.h"

#include <cmath>
#include <cstdlib>

namespace NetDuel {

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
    for (const SpeedCode& entry : kSpeedCodes) {
        if (speed >= entry.lowest && speed <= entry.highest)
            sendMsg(entry.code, entry.copies);
    }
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
    for (const LaneCode& entry : kLaneCodes) {
        if (std::abs(left - entry.centre) < entry.reach)
            sendMsg(entry.code, entry.copies);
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
