#include "bonus/shooter_model.h"

#include "bonus/shooter_design.h"
#include "common/keys.h"
#include "common/twips.h"

namespace Shooter {

namespace {

Sprite shown(float left, float top)
{
    return {{left, top}, true};
}

Sprite hidden(float left, float top)
{
    return {{left, top}, false};
}

} // namespace

Scene::Scene()
    : playerOneShip(shown(0, 1440))
    , playerTwoShip(shown(0, 4320))
    , playerOneShot(hidden(0, 120))
    , playerTwoShot(hidden(0, 0))
    , wallShots{hidden(-360, 0), hidden(0, 0), hidden(0, 120)}
    , missile(hidden(6840, 4440))
    , boss(hidden(7800, 480))
    , bossShot(hidden(8280, 240))
    , twoPlayerButtonCaption(QStringLiteral("2P"))
{
    for (std::size_t i = 0; i < walls.size(); ++i)
        walls[i] = Sprite{ShooterDesign::walls[i].start, true};
}

void Model::play(Sound::Effect effect)
{
    if (soundOK != 0)
        m_sounds.push_back(effect);
}

std::vector<Sound::Effect> Model::takeSounds()
{
    std::vector<Sound::Effect> sounds;
    sounds.swap(m_sounds);
    return sounds;
}

void Model::load(int outputDevices)
{
    // The controls come back with their design state.
    scene = Scene();
    score = 0;
    level = ShooterDesign::firstLevel;
    scene.gameOverShown = false;
    wallSpeed = 0;
    soundOK = clamp16(outputDevices);
    scene.moveTimerRunning = false;
    enemyHP = ShooterDesign::freshEnemyHP;
    playerHP = ShooterDesign::freshPlayerHP;
}

void Model::startMoving()
{
    scene.moveTimerRunning = true;
    scene.twoPlayerButtonEnabled = false;
}

void Model::startOnePlayer()
{
    play(Sound::Effect::ShooterStart);
    scene.playerOneShip.visible = true;
    scene.playerTwoShip.visible = false;
    startMoving();
    // One player faces a weaker enemy.
    enemyHP = clamp16(enemyHP - ShooterDesign::onePlayerEnemyHP);
    scene.onePlayerButtonShown = false;
    scene.twoPlayerButtonShown = false;
}

void Model::startTwoPlayers()
{
    twoPlayer = 1;
    play(Sound::Effect::ShooterStart);
    scene.playerOneShip.visible = true;
    scene.playerTwoShip.visible = true;
    startMoving();
    scene.onePlayerButtonShown = false;
    scene.twoPlayerButtonShown = false;
}

// Play starts with both ships on the field; the start buttons and the enemy's hit points stay
// as they are.
void Model::windowFocusLost()
{
    play(Sound::Effect::ShooterStart);
    scene.playerOneShip.visible = true;
    scene.playerTwoShip.visible = true;
    startMoving();
}

void Model::wallsBackToStart()
{
    for (std::size_t i = 0; i < scene.walls.size(); ++i)
        static_cast<Race::Place&>(scene.walls[i]) = ShooterDesign::walls[i].start;
    for (Sprite& wall : scene.walls)
        wall.visible = true;
}

// The ships, shots and enemies stay where they are; the level rules of the next tick hide what
// level 1 does not use.
void Model::restartAfterGameOver()
{
    score = 0;
    level = ShooterDesign::firstLevel;
    wallSpeed = 0;
    wallsBackToStart();
    scene.playerOneShip.visible = true;
    enemyHP = ShooterDesign::onePlayerEnemyHP;
    playerHP = ShooterDesign::freshPlayerHP;
    scene.gameOverShown = false;
    scene.moveTimerRunning = true;
    if (twoPlayer == 1) {
        enemyHP = ShooterDesign::freshEnemyHP;
        scene.playerTwoShip.visible = true;
    }
}

// Each cleared level makes the walls faster and the enemy stronger, gives the players more hit
// points and adds the new wall speed to the score. After the boss's level comes level 1 again.
void Model::startNextLevel()
{
    if (!scene.moveTimerRunning && enemyHP < 0) {
        wallSpeed = clamp16(wallSpeed + ShooterDesign::wallSpeedPerLevel);
        wallsBackToStart();
        enemyHP = clamp16(wallSpeed + ShooterDesign::onePlayerEnemyHP);
        level = clamp16(level + 1);
        score = clamp16(score + wallSpeed);
        const double levelsCleared = wallSpeed / 10.0;
        playerHP = clamp16(2 * static_cast<long long>(Race::roundHalfEven(levelsCleared + 6)));
        scene.levelClearShown = false;
        scene.moveTimerRunning = true;
        if (twoPlayer == 1)
            enemyHP = clamp16(enemyHP + ShooterDesign::twoPlayerExtraEnemyHP);
    }
    if (level > ShooterDesign::bossLevel)
        level = ShooterDesign::firstLevel;
}

// W and S fly player 1, the Up and Down arrows player 2: the later key of a pair wins. G fires
// for player 1, the keypad's 1 for player 2 once two players have started in this run.
void Model::keyDown(int keyCode)
{
    switch (keyCode) {
    case KeyCode::W:
        p1UpKey = 1;
        p1DownKey = 0;
        break;
    case KeyCode::G:
        fire[0] = true;
        break;
    case KeyCode::S:
        p1DownKey = 1;
        p1UpKey = 0;
        break;
    case KeyCode::Up:
        p2UpKey = 1;
        p2DownKey = 0;
        break;
    case KeyCode::Numpad1:
        if (twoPlayer == 1)
            fire[1] = true;
        break;
    case KeyCode::Down:
        p2DownKey = 1;
        p2UpKey = 0;
        break;
    default:
        break;
    }
}

// A release clears only its own key's flag; the fire keys have none.
void Model::keyUp(int keyCode)
{
    if (keyCode == KeyCode::W)
        p1UpKey = 0;
    if (keyCode == KeyCode::S)
        p1DownKey = 0;
    if (keyCode == KeyCode::Up)
        p2UpKey = 0;
    if (keyCode == KeyCode::Down)
        p2DownKey = 0;
}

} // namespace Shooter
