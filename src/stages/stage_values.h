#pragma once

#include "common/music.h"
#include "race/car_model.h"
#include "race/race_rules.h"

#include <array>
#include <cstddef>
#include <optional>

// What makes one story stage differ from the next: its car handling, its rivals, its line-up, a
// few design places, its tune and its code. Every stage is built from its row of kStages;
// everything not in this table is the same in all five stages (stage_design.h and stageCar()).

// A picture role with the pixel size at which the game draws it.
struct Sprite {
    const char* role;
    int width;
    int height;
};

struct StageValues {
    // The car model: handling, limits, rivals and the pass rank.
    Race::CarModel car;
    const char* passText; // the banner of a passed race

    std::optional<Tune> tune; // started at every load; none keeps whatever is playing
    const char* code;         // shown on the stage; typed into the setup dialog it starts the story here

    // Line-up.
    Sprite playerCar;
    std::array<Sprite, 3> rivalCars;
    Sprite blockerCar;
    std::array<Race::Place, 3> rivalStart;

    // Design places of the labels that move from stage to stage.
    Race::Place bannerPlace; // the banner over the track
    float statusLeft;        // the status text
    float hintTop;           // the Shift hint

    // The racers of stages 4 and 5 have a normal, a turning and a fast look; above
    // fastSpriteSpeed (strictly) the car takes the fast look. Other stages keep one look.
    bool changingLooks = false;
    int fastSpriteSpeed = 0;

    // Stage 5 is stricter: P after the finish stays silent, and Down puts the car back in its
    // normal look even while the race is not running.
    bool silentPauseAfterFinish = false;
    bool downLooksNormalAlways = false;
};

// A stage's car: its own values, and those that every stage shares.
constexpr Race::CarModel stageCar(Race::CarModel car)
{
    car.accelStep = 50;
    car.brakeStep = 100;
    car.secondSteerCost = 1; // further speed lost per tick of steering while second
    car.speedDecay = 10;     // lost per tick above the top speed
    car.msgClearSpeed = 100; // above it the status text clears
    car.topSpeedText = "極速!!";
    car.overheatText = "Over Heat !";
    car.laneMin = 0;
    car.laneMax = 2800;
    car.carTop = 3840; // the player's car never leaves this height
    car.distanceDivisor = 100;
    car.finishDistance = 3999; // the finish line comes into play after this
    car.finishStartTop = -1400;
    car.hitBox = 1000;
    car.blockerGap = 12000; // how far ahead a passed blocker comes back
    car.wrapAt = 5200;      // the tree leaves at the bottom ...
    car.wrapTo = -2000;     // ... and comes back from the top
    car.countdownStart = 4;
    return car;
}

namespace StageSprites {
constexpr Sprite blueCar{"blueCar", 23, 34};
constexpr Sprite whiteCar{"whiteCar", 28, 34};
constexpr Sprite blueRacer{"blueRacer", 27, 34};
constexpr Sprite blueRacerTurn{"blueRacerTurn", 24, 34};
constexpr Sprite blueRacerFast{"blueRacerFast", 28, 34};
constexpr Sprite redCar{"redCar", 23, 34};
constexpr Sprite redWhiteCar{"redWhiteCar", 24, 37};
constexpr Sprite crimsonCar{"crimsonCar", 22, 36};
constexpr Sprite pinkCar{"pinkCar", 22, 33};
constexpr Sprite silverCar{"silverCar", 21, 34};
constexpr Sprite finishLine{"finishLine", 265, 51};
constexpr Sprite tree{"tree", 124, 135};
} // namespace StageSprites

namespace StageLineUps {
// Stages 1 to 3 line the rivals up slowest first; stages 4 and 5 put the fastest, the third
// rival, in front.
constexpr std::array<Race::Place, 3> slowestAhead{{{0, 0}, {2760, 1440}, {0, 2640}}};
constexpr std::array<Race::Place, 3> fastestAhead{{{0, 2640}, {2760, 1320}, {0, 0}}};
} // namespace StageLineUps

inline constexpr const char* kPassText = "You Pass (Press Space)";
inline constexpr const char* kWinText = "You Win ! (Press Space)";

inline constexpr std::array<StageValues, 5> kStages{{
    {
        .car = stageCar({.steerStep = 80, .steerCost = 1, .leadSteerCost = 9, .topSpeed = 250,
                         .overheatSpeed = 350, .rivalSpeed = {190, 205, 230}, .rivalSteer = {10, 10, 10},
                         .blockerSpeed = 50, .passRank = 3}),
        .passText = kPassText,
        .tune = std::nullopt,
        .code = "6082",
        .playerCar = StageSprites::blueCar,
        .rivalCars = {StageSprites::redCar, StageSprites::blueCar, StageSprites::redCar},
        .blockerCar = StageSprites::redCar,
        .rivalStart = StageLineUps::slowestAhead,
        .bannerPlace = {840, 360},
        .statusLeft = 6000,
        .hintTop = 4800,
    },
    {
        .car = stageCar({.steerStep = 100, .steerCost = 1, .leadSteerCost = 10, .topSpeed = 300,
                         .overheatSpeed = 400, .rivalSpeed = {240, 255, 280}, .rivalSteer = {10, 10, 20},
                         .blockerSpeed = 55, .passRank = 3}),
        .passText = kPassText,
        .tune = Tune::Race,
        .code = "8140",
        .playerCar = StageSprites::whiteCar,
        .rivalCars = {StageSprites::redCar, StageSprites::blueCar, StageSprites::silverCar},
        .blockerCar = StageSprites::redWhiteCar,
        .rivalStart = StageLineUps::slowestAhead,
        .bannerPlace = {840, 360},
        .statusLeft = 6120,
        .hintTop = 4800,
    },
    {
        .car = stageCar({.steerStep = 100, .steerCost = 1, .leadSteerCost = 10, .topSpeed = 300,
                         .overheatSpeed = 400, .rivalSpeed = {245, 265, 285}, .rivalSteer = {10, 10, 30},
                         .blockerSpeed = 55, .passRank = 3}),
        .passText = kPassText,
        .tune = std::nullopt,
        .code = "5017",
        .playerCar = StageSprites::whiteCar,
        .rivalCars = {StageSprites::redWhiteCar, StageSprites::blueCar, StageSprites::crimsonCar},
        .blockerCar = StageSprites::redWhiteCar,
        .rivalStart = StageLineUps::slowestAhead,
        .bannerPlace = {840, 360},
        .statusLeft = 6000,
        .hintTop = 4800,
    },
    {
        // The racer with its three looks.
        .car = stageCar({.steerStep = 150, .steerCost = 2, .leadSteerCost = 10, .topSpeed = 350,
                         .overheatSpeed = 450, .rivalSpeed = {270, 297, 305}, .rivalSteer = {10, 60, 70},
                         .blockerSpeed = 65, .passRank = 3}),
        .passText = kPassText,
        .tune = Tune::Showdown,
        .code = "6148",
        .playerCar = StageSprites::blueRacer,
        .rivalCars = {StageSprites::blueCar, StageSprites::pinkCar, StageSprites::whiteCar},
        .blockerCar = StageSprites::redCar,
        .rivalStart = StageLineUps::fastestAhead,
        .bannerPlace = {600, 240},
        .statusLeft = 6000,
        .hintTop = 4800,
        .changingLooks = true,
        .fastSpriteSpeed = 350,
    },
    {
        // The final: only first place passes.
        .car = stageCar({.steerStep = 150, .steerCost = 2, .leadSteerCost = 10, .topSpeed = 350,
                         .overheatSpeed = 450, .rivalSpeed = {300, 310, 320}, .rivalSteer = {31, 35, 40},
                         .blockerSpeed = 65, .passRank = 2}),
        .passText = kWinText,
        .tune = std::nullopt,
        .code = "7391",
        .playerCar = StageSprites::blueRacer,
        .rivalCars = {StageSprites::crimsonCar, StageSprites::pinkCar, StageSprites::silverCar},
        .blockerCar = StageSprites::redWhiteCar,
        .rivalStart = StageLineUps::fastestAhead,
        .bannerPlace = {600, 240},
        .statusLeft = 6000,
        .hintTop = 4680,
        .changingLooks = true,
        .fastSpriteSpeed = 350,
        .silentPauseAfterFinish = true,
        .downLooksNormalAlways = true,
    },
}};

// The row of a stage, 1 to 5.
constexpr const StageValues& stageValues(int stage)
{
    return kStages.at(static_cast<std::size_t>(stage - 1));
}
