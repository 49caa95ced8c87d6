#pragma once

#include "common/sound.h"
#include "race/race_rules.h"
#include "stages/stage_values.h"

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

// The looks of the player's car; only the racers of stages 4 and 5 change theirs.
enum class CarLook { Normal, Turning, Fast };

// What a key asks of the stage's window beyond the model.
enum class StageRequest {
    None,
    Close,      // after a passed race: the stage closes and the story goes on
    Restart,    // after a failed race: the stage closes and opens again at once
    EndProgram, // Shift, at any time
};

// One story stage without its widgets: the race as numbers, places and texts. The stage screen
// feeds keys and timer events into it and shows what it holds; the rules below run on it alone,
// so a race runs headless.
struct StageModel {
    explicit StageModel(const StageValues& values, qint16 difficulty = 0);

    const StageValues* values;
    qint16 difficulty; // from the stage's opener: 20 Easy, 10 Normal, 0 Hard

    // The stage's fields. A load resets speed, distance, raceTime and countdown; rank and the
    // steering flags carry over from the last race of this stage.
    qint16 speed = 0;
    qint16 rank = 0; // 1 to 4; 0 until the first tick of the stage's first race
    qint16 distance = 0;
    qint16 raceTime = 0; // in ticks
    qint16 leftKey = 0;  // 1 while Left is held
    qint16 rightKey = 0; // 1 while Right is held
    qint16 countdown = 0; // 4 waiting for Space; 3 to 0 counting; -1 from the start on

    // Where the pictures stand, in twips: on the track, and the tree beside it.
    Race::Place playerCar;
    std::array<Race::Place, 3> rivals;
    Race::Place blocker;
    Race::Place finishLine;
    Race::Place tree;
    CarLook look = CarLook::Normal;

    // The race tick and the countdown run while these are on.
    bool raceTimerOn = false;
    bool countdownTimerOn = false;

    // What the labels show. The shown speed and rank are those of the tick's limit step, which
    // lie before that tick's hits and its rank.
    Race::Place bannerPlace;
    QString banner;
    QString status;
    qint16 shownSpeed = 0;
    QColor speedColour;
    qint16 shownRank = 0;
    float rankPoints = 0;
    qint16 shownTime = 0;

    // The effects of the last event (a tick, a countdown step, a key), in the order they sound.
    std::vector<Sound::Effect> sounds;
};

namespace StageRules {

// A load: the resets of the fields and every picture and label back at its design place.
void load(StageModel& stage);

// One race tick (stage_tick.cpp).
void raceTick(StageModel& stage);

// One step of the start countdown, once a second.
void countdownTick(StageModel& stage);

StageRequest keyDown(StageModel& stage, int keyCode);
void keyUp(StageModel& stage, int keyCode);

// The finish line is still ahead of the player's car.
bool finishAhead(const StageModel& stage);

// The player's car has passed the finish line.
bool raceOver(const StageModel& stage);

} // namespace StageRules
