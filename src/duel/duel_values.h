#pragma once

#include "race/car_model.h"
#include "race/race_rules.h"

// The handling of the cars in the duel at one keyboard, and the places of its pictures at the
// opening. Speeds and steps are twips per tick, places twips, intervals milliseconds.
namespace Duel {

inline constexpr Race::CarModel kCar{
    .tickInterval = 25,
    .countInterval = 1000,
    .accelStep = 50,
    .brakeStep = 100,
    .steerStep = 100,
    .steerCost = 5,
    .leadSteerCost = 5,
    .topSpeed = 400,
    .speedDecay = 10,
    .overheatSpeed = 510,
    .laneMin = 0,
    .laneMax = 2800,
    .carTop = 2040,
    .distanceDivisor = 100,
    .finishDistance = 6000,
    .finishStartTop = -1400,
    .hitBox = 1000,
    .rivalStartSpeed = 0,
    .rivalRamSpeed = 50,
    .rivalSteer = {10, 10, 0},
    .turboSpeed = 510,
    .turboCharges = 200,
    .missileStep = 1000,
    .markerTop = -1000,
    .wrapAt = 8200,
    .wrapTo = -1000,
    .countdownStart = 4,
    .speedAtGo = 0,
};

// The two computer cars gather speed at their own pace up to their own top speed.
struct RivalPace {
    int ramp;
    int topSpeed;
};
inline constexpr RivalPace kRivalOnePace{.ramp = 10, .topSpeed = 390};
inline constexpr RivalPace kRivalTwoPace{.ramp = 25, .topSpeed = 375};

// The centre dash of a view comes back at the top only while its player is short of this
// distance, so the road ends clean beyond the finish line.
inline constexpr int kDashWrapDistance = 5950;

// The leader's finish line is copied into the trailing view, and the trailer's distance held,
// only while the trailing car is still this near below in the leader's view.
inline constexpr float kFinishCopyReach = 5200;

// Places run away in a race that never ends (missiles nobody fires again, computer cars racing
// on past players standing still). They are held within this many twips of the track's origin,
// where every whole number of twips is still exact in single precision.
inline constexpr double kPlaceLimit = 16'000'000;

// Where each picture stands when the window opens.
namespace Opening {
inline constexpr Race::Place playerOneCar{120, kCar.carTop};
inline constexpr Race::Place playerTwoCar{2640, kCar.carTop};
inline constexpr Race::Place rivalOne{480, 0};
inline constexpr Race::Place rivalTwo{2280, 0};
// The missiles wait above the views, each at its own Left.
inline constexpr Race::Place playerOneMissile[2]{{840, -1000}, {0, -1000}};
inline constexpr Race::Place playerTwoMissile[2]{{1560, -1000}, {2880, -1000}};
inline constexpr Race::Place roadDash{1680, 240};
inline constexpr Race::Place finishLine{-120, kCar.finishStartTop};
// Markers: at the top of a view when the other car is far ahead, at the bottom when far behind.
inline constexpr Race::Place playerTwoAheadMarker{120, 0};    // left view
inline constexpr Race::Place playerTwoBehindMarker{240, 4600}; // left view
inline constexpr Race::Place playerOneAheadMarker{2280, 0};   // right view
inline constexpr Race::Place playerOneBehindMarker{2760, 4600}; // right view
} // namespace Opening

} // namespace Duel
