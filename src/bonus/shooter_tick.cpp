// The shooter's tick: one pass of these steps every 25 ms while the move timer runs. A step that
// ends the game or clears the level does not end the tick; the steps after it still run.
#include "bonus/shooter_design.h"
#include "bonus/shooter_model.h"
#include "common/twips.h"

namespace Shooter {

using namespace ShooterDesign;
using Race::overlaps;

void Model::tick()
{
    moveShipUp(scene.playerOneShip, p1UpKey);
    moveShipUp(scene.playerTwoShip, p2UpKey);
    moveShipDown(scene.playerOneShip, p1DownKey, playerOneShipHeight);
    moveShipDown(scene.playerTwoShip, p2DownKey, playerTwoShipHeight);
    applyLevelRules();
    launchBossShot();
    checkBossHits();
    flyBossShot();
    steerBoss();
    checkMissileHits();
    flyMissile();
    moveWallShots();
    climbWalls();
    parkHiddenShipTwo();
    checkGameOver();
    checkCollisions();
    scrollWalls();
    launchRequestedShots();
    flyShots();
    showDisplays();
}

// A ship stops at the top of the field.
void Model::moveShipUp(Sprite& ship, qint16 key)
{
    if (key == 1)
        ship.top -= shipStep;
    if (ship.top < 0)
        ship.top = 0;
}

// A ship stops with its bottom edge on the bottom of the field.
void Model::moveShipDown(Sprite& ship, qint16 key, float shipHeight)
{
    if (key == 1)
        ship.top += shipStep;
    if (fieldInnerHeight - shipHeight < ship.top)
        ship.top = fieldInnerHeight - shipHeight;
}

// The missile flies from level 3, the boss and its shot only at level 4. Below level 3 the
// missile waits out of sight near the right edge, at the height it last had.
void Model::applyLevelRules()
{
    if (level < missileLevel) {
        scene.missile.visible = false;
        scene.missile.left = missileParkedLeft;
    }
    if (level > missileLevel)
        scene.boss.visible = true;
    if (level < bossLevel) {
        scene.bossShot.visible = false;
        scene.boss.visible = false;
    }
}

void Model::launchBossShot()
{
    if (!scene.bossShot.visible && scene.boss.visible) {
        static_cast<Race::Place&>(scene.bossShot) = scene.boss;
        scene.bossShot.visible = true;
    }
}

// A shot counts as a hit on the boss where the boss stands sideways, but at the height of the
// boss's own shot.
void Model::checkBossHits()
{
    if (level < bossLevel)
        return;
    const Race::Place target{scene.boss.left, scene.bossShot.top};
    if (overlaps(scene.playerTwoShot, target, closeBox)) {
        enemyHP = clamp16(enemyHP - bossHitDamage);
        scene.playerTwoShot.visible = false;
        score = clamp16(score + bossHitPoints);
    }
    if (overlaps(scene.playerOneShot, target, closeBox)) {
        enemyHP = clamp16(enemyHP - bossHitDamage);
        score = clamp16(score + bossHitPoints);
        scene.playerOneShot.visible = false;
    }
    for (const Sprite* ship : {&scene.playerTwoShip, &scene.playerOneShip}) {
        if (overlaps(*ship, scene.bossShot, closeBox)) {
            playerHP = clamp16(playerHP - 1);
            scene.bossShot.visible = false;
        }
    }
}

void Model::flyBossShot()
{
    if (scene.bossShot.left < 0)
        scene.bossShot.visible = false;
    if (scene.bossShot.visible)
        scene.bossShot.left -= bossShotStep;
}

// The boss follows player 1 up and down, at every level (unseen below level 4), and comes back
// at the top from below the window.
void Model::steerBoss()
{
    if (scene.playerOneShip.top > scene.boss.top)
        scene.boss.top += bossSteer;
    if (scene.playerOneShip.top < scene.boss.top)
        scene.boss.top -= bossSteer;
    if (scene.boss.top > bossWrapBelow)
        scene.boss.top = 0;
}

// At every level: the missile waiting out of sight still counts where it stands.
void Model::checkMissileHits()
{
    for (const Sprite* ship : {&scene.playerOneShip, &scene.playerTwoShip}) {
        if (overlaps(*ship, scene.missile, closeBox)) {
            playerHP = clamp16(playerHP - 1);
            scene.missile.visible = false;
        }
    }
    for (Sprite* shot : {&scene.playerOneShot, &scene.playerTwoShot}) {
        if (overlaps(*shot, scene.missile, closeBox)) {
            shot->visible = false;
            scene.missile.visible = false;
            score = clamp16(score + missileHitPoints);
            enemyHP = clamp16(enemyHP - 1);
        }
    }
}

// A missile that was hit or has left the field comes straight back at the right edge, at player
// 1's height.
void Model::flyMissile()
{
    if (level < missileLevel)
        return;
    Sprite& missile = scene.missile;
    missile.left -= missileStep;
    if (missile.left < 0)
        missile.visible = false;
    if (!missile.visible) {
        missile.top = scene.playerOneShip.top;
        missile.left = missileEntryLeft;
        missile.visible = true;
    }
}

// From level 2 each wall keeps one shot in the air: a shot that left the field starts again from
// its wall's top left corner at once, one that was hit in the tick after.
void Model::moveWallShots()
{
    auto& shots = scene.wallShots;
    if (level == firstLevel) {
        for (std::size_t i : {0u, 2u, 1u})
            shots[i].visible = false;
        return;
    }
    for (Sprite& shot : shots)
        shot.left -= wallShotStep;
    for (std::size_t i : {2u, 1u, 0u}) {
        if (shots[i].left < 0)
            shots[i].visible = false;
    }
    for (std::size_t i = 0; i < shots.size(); ++i) {
        if (!shots[i].visible) {
            static_cast<Race::Place&>(shots[i]) = scene.walls[i];
            shots[i].visible = true;
        }
    }
}

// Each cleared level makes the walls climb faster.
void Model::climbWalls()
{
    for (std::size_t i : {0u, 2u, 1u})
        scene.walls[i].top -= wallSpeed;
}

// In a one-player game the hidden second ship waits in the top left corner, where it still
// collides.
void Model::parkHiddenShipTwo()
{
    if (!scene.playerTwoShip.visible)
        scene.playerTwoShip.top = 0;
}

void Model::checkGameOver()
{
    if (playerHP < 1) {
        scene.gameOverShown = true;
        scene.moveTimerRunning = false;
        scene.playerOneShip.visible = false;
        scene.playerTwoShip.visible = false;
    }
}

// Touching a wall costs a hit point in every tick the contact lasts.
void Model::shipTouchesWall(const Sprite& ship, const Sprite& wall)
{
    if (overlaps(ship, wall, wallBox))
        playerHP = clamp16(playerHP - 1);
}

void Model::shotHitsWall(Sprite& shot, Sprite& wall, bool knockWall)
{
    if (shot.visible && overlaps(shot, wall, wallBox)) {
        enemyHP = clamp16(enemyHP - 1);
        score = clamp16(score + wallHitPoints);
        shot.visible = false;
        if (knockWall)
            wall.left += wallPush;
    }
}

// A player's shot, flying or not, destroys a wall shot and flies on.
void Model::shotHitsWallShot(const Sprite& shot, Sprite& wallShot)
{
    if (level > firstLevel && wallShot.visible && overlaps(shot, wallShot, wallBox)) {
        wallShot.visible = false;
        score = clamp16(score + wallShotHitPoints);
    }
}

void Model::shipMeetsWallShot(const Sprite& ship, Sprite& wallShot)
{
    if (level > firstLevel && overlaps(ship, wallShot, closeBox)) {
        playerHP = clamp16(playerHP - 1);
        wallShot.visible = false;
    }
}

// Wall 0 is knocked back by player 1's shot even when the shot has already gone.
void Model::shotPushesWall(Sprite& shot, Sprite& wall)
{
    if (overlaps(shot, wall, wallBox)) {
        shot.visible = false;
        wall.left += wallPush;
    }
}

// The 25 hit tests, in this order, each on the places the tests before it left.
void Model::checkCollisions()
{
    Sprite& shipOne = scene.playerOneShip;
    Sprite& shipTwo = scene.playerTwoShip;
    Sprite& shotOne = scene.playerOneShot;
    Sprite& shotTwo = scene.playerTwoShot;
    auto& [wall0, wall1, wall2] = scene.walls;
    auto& [wallShot0, wallShot1, wallShot2] = scene.wallShots;

    shipTouchesWall(shipOne, wall1);         // 1
    shipTouchesWall(shipTwo, wall1);         // 2
    shotHitsWall(shotOne, wall1, true);      // 3
    shotHitsWall(shotTwo, wall1, true);      // 4
    shipTouchesWall(shipOne, wall0);         // 5
    shipTouchesWall(shipTwo, wall0);         // 6
    shotHitsWall(shotOne, wall0, false);     // 7: test 15 knocks wall 0 back
    shotHitsWallShot(shotOne, wallShot0);    // 8
    shotHitsWallShot(shotOne, wallShot1);    // 9
    shotHitsWallShot(shotOne, wallShot2);    // 10
    shotHitsWallShot(shotTwo, wallShot0);    // 11
    shotHitsWallShot(shotTwo, wallShot1);    // 12
    shotHitsWallShot(shotTwo, wallShot2);    // 13
    shotHitsWall(shotTwo, wall0, true);      // 14
    shotPushesWall(shotOne, wall0);          // 15
    shipMeetsWallShot(shipOne, wallShot1);   // 16
    shipMeetsWallShot(shipOne, wallShot2);   // 17
    shipMeetsWallShot(shipOne, wallShot0);   // 18
    shipMeetsWallShot(shipTwo, wallShot1);   // 19
    shipMeetsWallShot(shipTwo, wallShot2);   // 20
    shipMeetsWallShot(shipTwo, wallShot0);   // 21
    shipTouchesWall(shipOne, wall2);         // 22
    shipTouchesWall(shipTwo, wall2);         // 23
    shotHitsWall(shotOne, wall2, true);      // 24
    shotHitsWall(shotTwo, wall2, true);      // 25
}

// The walls climb out at the top and come back in at the bottom, a step further left; from
// beyond the left edge they come back at the right. A cleared level hides them.
void Model::scrollWalls()
{
    for (std::size_t i = 0; i < scene.walls.size(); ++i) {
        Sprite& wall = scene.walls[i];
        wall.top -= wallClimb;
        if (wall.top < -walls[i].height) {
            wall.left -= wallStepLeft;
            wall.top = fieldHeight;
        }
        if (enemyHP < 0)
            wall.visible = false;
        if (wall.left < 0)
            wall.left = wallReturnLeft;
    }
}

// A request while the player's shot is still on show is dropped.
void Model::launchRequestedShots()
{
    if (fire[0]) {
        fire[0] = false;
        Sprite& shot = scene.playerOneShot;
        if (!shot.visible) {
            shot.top = scene.playerOneShip.top;
            shot.left = scene.playerOneShip.left + playerOneShotAhead;
            shot.visible = true;
            play(Sound::Effect::Shot);
        }
    }
    if (fire[1]) {
        fire[1] = false;
        Sprite& shot = scene.playerTwoShot;
        if (!shot.visible) {
            shot.top = scene.playerTwoShip.top;
            shot.left = scene.playerTwoShip.left - playerTwoShipWidth / 2;
            shot.visible = true;
            play(Sound::Effect::Shot);
        }
    }
}

// "Head on": the shot stands exactly at the blast offset from wall 1's top left corner, shown or
// not.
bool Model::meetsWallOne(const Sprite& shot) const
{
    const Sprite& wall = scene.walls[1];
    return shot.top + wallBlastOffset == wall.top && wall.left + wallBlastOffset == shot.left;
}

void Model::flyShots()
{
    Sprite& shotOne = scene.playerOneShot;
    Sprite& shotTwo = scene.playerTwoShot;
    if (shotOne.visible) {
        shotOne.left += playerOneShotStep;
        scene.twoPlayerButtonCaption = QStringLiteral("Start");
        scene.twoPlayerButtonEnabled = true;
    }
    if (enemyHP < 0) {
        scene.moveTimerRunning = false;
        scene.levelClearShown = true;
    }
    if (shotTwo.visible)
        shotTwo.left += playerTwoShotStep;
    if (shotTwo.left > shotsGoneAfter)
        shotTwo.visible = false;
    if (shotOne.left > shotsGoneAfter)
        shotOne.visible = false;
    if (meetsWallOne(shotTwo))
        play(Sound::Effect::WallBlast);
    if (meetsWallOne(shotOne)) {
        scene.walls[1].left += wallBlastPush;
        play(Sound::Effect::WallBlast);
        scene.twoPlayerButtonCaption = QStringLiteral("Start");
        scene.twoPlayerButtonEnabled = true;
    }
}

void Model::showDisplays()
{
    scene.playerHpText = QString::number(playerHP);
    scene.scoreText = QString::number(score);
    scene.enemyHpText = QString::number(enemyHP + 1);
}

} // namespace Shooter
