#pragma once

#include "common/sound.h"

#include <optional>

// The start countdown of every race: a count event lowers the counter by one; while it is above
// 0 the number shows with a beep, at 0 the go signal rings, and below 0 the race starts.
namespace Race {

enum class CountdownStep {
    Number, // show the number, play the beep
    Go,     // show the go text, ring the bell
    Start,  // clear the text, start the race, stop the countdown
};

constexpr CountdownStep countdownStep(int countdownAfterDecrement)
{
    if (countdownAfterDecrement > 0)
        return CountdownStep::Number;
    if (countdownAfterDecrement == 0)
        return CountdownStep::Go;
    return CountdownStep::Start;
}

// The sound a countdown step plays, if any.
constexpr std::optional<Sound::Effect> countdownSound(CountdownStep step)
{
    switch (step) {
    case CountdownStep::Number:
        return Sound::Effect::Beep;
    case CountdownStep::Go:
        return Sound::Effect::Bell;
    case CountdownStep::Start:
        break;
    }
    return std::nullopt;
}

} // namespace Race
