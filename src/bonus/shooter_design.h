#pragma once

#include "race/race_rules.h"

#include <array>

// The bonus shooter's design values: places and sizes in twips, moves in twips per tick.
namespace ShooterDesign {

constexpr int tickInterval = 25; // ms between ticks

// The star field: a picture box at the window's top left, taller than the window, so its lower
// 915 twips lie below the window's bottom edge. Its inner height bounds the ships; its Height is
// where the walls come back in.
constexpr float fieldWidth = 9615;
constexpr float fieldHeight = 7740;
constexpr float fieldInnerHeight = fieldHeight; // the field has no border

// The ships stand at the left edge and move only up and down.
constexpr float shipStep = 300;
constexpr float playerOneShipWidth = 1215;
constexpr float playerOneShipHeight = 1110;
constexpr float playerTwoShipWidth = 1260;
constexpr float playerTwoShipHeight = 1170;

// The players' shots fly to the right (missileStep of the car model): player 1's from just ahead
// of its ship, player 2's from half a ship behind its ship's left edge.
constexpr float playerOneShotStep = 300;
constexpr float playerTwoShotStep = 500;
constexpr float playerOneShotAhead = 400;
constexpr float shotsGoneAfter = 9600; // a shot beyond this Left leaves the field

// The three walls climb 100 per tick plus wallSpeed; a wall that has left the field at the top
// comes back at the bottom 1000 further left, and from beyond the left edge back at the right.
struct WallDesign {
    Race::Place start;
    float width;
    float height;
};
constexpr std::array<WallDesign, 3> walls = {{
    {.start = {3960, 360}, .width = 1485, .height = 1395},
    {.start = {4920, 4800}, .width = 1365, .height = 1215},
    {.start = {7080, 2520}, .width = 1485, .height = 1275},
}};
constexpr float wallClimb = 100;
constexpr float wallStepLeft = 1000;
constexpr float wallReturnLeft = 9600;
constexpr float wallPush = 150;       // a shot knocks a wall this far to the right
constexpr float wallBlastPush = 200;  // a shot meeting wall 1 head on knocks it further
constexpr float wallBlastOffset = 200; // "head on": the shot stands exactly this far from its corner

// From level 2 each wall drops a shot from its top left corner that flies to the left.
constexpr float wallShotStep = 150;

// From level 3 a missile flies in from the right edge at player 1's height; below level 3 it
// waits out of sight at parkedLeft.
constexpr float missileStep = 500;
constexpr float missileEntryLeft = 9690;
constexpr float missileParkedLeft = 9000;

// At level 4 the boss follows player 1 up and down (rivalSteer of the car model) and fires.
constexpr float bossSteer = 30;
constexpr float bossWrapBelow = 6825; // a boss below this comes back at the top
constexpr float bossShotStep = 1000;

// Hit boxes (the overlap test: Lefts and Tops both closer than the box).
constexpr float wallBox = 1000;  // anything against a wall; shots against wall shots
constexpr float closeBox = 500;  // the boss, its shot, the missile; ships against wall shots

constexpr int firstLevel = 1;
constexpr int missileLevel = 3;
constexpr int bossLevel = 4;
constexpr int wallShotLevel = 2;

// Hit points and points.
constexpr int freshEnemyHP = 30;
constexpr int onePlayerEnemyHP = 15;
constexpr int twoPlayerExtraEnemyHP = 15;
constexpr int freshPlayerHP = 6;
constexpr int wallSpeedPerLevel = 10;
constexpr int wallHitPoints = 10;
constexpr int wallShotHitPoints = 5;
constexpr int missileHitPoints = 10;
constexpr int bossHitPoints = 15;
constexpr int bossHitDamage = 2;

// The code of the bonus stage, shown on the screen; the setup dialog takes it too.
inline constexpr const char* code = "4826";

} // namespace ShooterDesign
