#pragma once

#include <QColor>

// The values that are the same in every story stage. Speeds and steps are in twips per tick,
// places in twips.
namespace StageDesign {

constexpr int tickInterval = 25;    // ms between race ticks
constexpr int countInterval = 1000; // ms between countdown steps

// The countdown: 4 waits for Space, 3 to 0 count, -1 from the start of the race on.
constexpr int countdownStart = 4;
constexpr float countdownLeft = 1600; // the banner's place while it shows a number
constexpr float bannerLeft = 840;     // its place for "GO!" and after

constexpr int accelStep = 50;
constexpr int brakeStep = 100;
constexpr int secondSteerCost = 1; // further speed lost per tick of steering while second
constexpr int speedDecay = 10;     // lost per tick above the top speed
constexpr int msgClearSpeed = 100; // above it the status text clears

constexpr double distanceDivisor = 100;
constexpr int finishDistance = 3999; // the finish line comes into play after this

constexpr float carTop = 3840; // the player's car never leaves this height
constexpr float laneMin = 0;
constexpr float laneMax = 2800;
constexpr float hitBox = 1000;

constexpr float finishStartTop = -1400;
constexpr float blockerStartLeft = 240;
constexpr float blockerStartTop = -1400;
constexpr float playerStartLeft = 2760;

// A blocker passed by more than blockerPassedBy comes back blockerGap ahead, in the player's
// lane. While the player trails, a blocker still above the track is sent far away instead.
constexpr float blockerPassedBy = 400;
constexpr float blockerGap = 12000;
constexpr float blockerAwayTop = -10000;

// The tree leaves at the bottom and comes back from the top.
constexpr float wrapAt = 5200;
constexpr float wrapTo = -2000;

// A rival more than `behind` twips behind the player's car is put back to `putAt` behind it.
struct CatchUp {
    float behind;
    float putAt;
};
constexpr CatchUp catchUp[3] = {{10000, 10000}, {5000, 5000}, {1000, 1200}};

// The colours of the stage's window and labels.
inline const QColor red(255, 0, 0);
inline const QColor yellow(255, 255, 0);
inline const QColor lime(0, 255, 0);
inline const QColor darkGreen(0, 128, 0);

// The rank label grows while the player leads.
constexpr float leaderRankPoints = 28;
constexpr float chaserRankPoints = 16;

} // namespace StageDesign
