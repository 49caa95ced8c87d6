#pragma once

#include <array>

// The stage design's values that are the same in every story stage and are no part of the car
// model (stageCar() in stage_values.h holds those). Places are in twips.
namespace StageDesign {

constexpr float countdownLeft = 1600; // the banner's place while it shows a number
constexpr float bannerLeft = 840;     // its place for "GO!" and after

constexpr float playerStartLeft = 2760;
constexpr float blockerStartLeft = 240;
constexpr float blockerStartTop = -1400;
constexpr float finishLineLeft = -120;
constexpr float treeStartLeft = 0;
constexpr float treeStartTop = 120;

// A blocker passed by more than blockerPassedBy comes back ahead, in the player's lane. While the
// player trails, a blocker still above the track is sent far away instead.
constexpr float blockerPassedBy = 400;
constexpr float blockerAwayTop = -10000;

// A rival more than `behind` twips behind the player's car is put back to `putAt` behind it.
struct CatchUp {
    float behind;
    float putAt;
};
constexpr std::array<CatchUp, 3> catchUp{{{10000, 10000}, {5000, 5000}, {1000, 1200}}};

// The rank label grows while the player leads.
constexpr float designRankPoints = 15.75f;
constexpr float leaderRankPoints = 28;
constexpr float chaserRankPoints = 16;

// What the rank label shows before the first tick.
constexpr int designRank = 4;

} // namespace StageDesign
