#pragma once

#include "common/sound.h"
#include "race/race_rules.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

// The bonus shooter without widgets: the game's fields, what its controls show, and the handlers
// and the tick that change them. The screen feeds keys and clicks in and draws the result.
namespace Shooter {

// A picture on the field: its place in twips, exactly as the game computed it, and whether it is
// on show. A hidden picture keeps its place, and every hit test that does not ask for visibility
// still finds it there.
struct Sprite : Race::Place {
    bool visible = false;
};

// What the screen's controls show. A load puts every value back to the design.
struct Scene {
    Scene();

    Sprite playerOneShip;
    Sprite playerTwoShip;
    Sprite playerOneShot;
    Sprite playerTwoShot;
    std::array<Sprite, 3> walls;
    std::array<Sprite, 3> wallShots; // wall i drops wall shot i
    Sprite missile;
    Sprite boss;
    Sprite bossShot;

    bool onePlayerButtonShown = true;
    bool twoPlayerButtonShown = true;
    bool twoPlayerButtonEnabled = true;
    QString twoPlayerButtonCaption;

    bool gameOverShown = true; // on show at design; the load hides it
    bool levelClearShown = false;

    // The three displays; empty until the first tick.
    QString playerHpText;
    QString enemyHpText;
    QString scoreText;

    bool moveTimerRunning = true; // the load stops it
};

class Model {
public:
    // The game's fields. Those that a load does not set keep their values for as long as the
    // program runs, across closings of the window. Every count is held at the 16-bit limits.
    qint16 level = 0;     // 1 to 4
    qint16 score = 0;
    qint16 wallSpeed = 0; // extra climb of every wall per tick: +10 per cleared level
    qint16 twoPlayer = 0; // 1 once "2P" has been clicked; never goes back
    qint16 p1UpKey = 0;
    qint16 p1DownKey = 0;
    qint16 p2UpKey = 0;
    qint16 p2DownKey = 0;
    qint16 enemyHP = 0;   // the level is cleared when it falls below 0
    qint16 playerHP = 0;  // shared by both ships; the game is over when it falls below 1
    std::array<bool, 2> fire{}; // a player's shot asked for and not yet taken by a tick
    qint16 soundOK = 0;   // the number of sound output devices; 0 silences the game

    Scene scene;

    // The screen's handlers.
    void load(int outputDevices);
    void startOnePlayer();
    void startTwoPlayers();
    void windowFocusLost();
    void restartAfterGameOver();
    void startNextLevel();
    bool takesKeys() const { return scene.moveTimerRunning; }
    void keyDown(int keyCode); // only while takesKeys()
    void keyUp(int keyCode);
    void tick();

    // The sounds asked for since the last call, in order, for the screen to play.
    std::vector<Sound::Effect> takeSounds();

private:
    void play(Sound::Effect effect);
    void wallsBackToStart();
    void startMoving();

    // The tick, one helper per step (shooter_tick.cpp).
    void moveShipUp(Sprite& ship, qint16 key);
    void moveShipDown(Sprite& ship, qint16 key, float shipHeight);
    void applyLevelRules();
    void launchBossShot();
    void checkBossHits();
    void flyBossShot();
    void steerBoss();
    void checkMissileHits();
    void flyMissile();
    void moveWallShots();
    void climbWalls();
    void parkHiddenShipTwo();
    void checkGameOver();
    void checkCollisions();
    void scrollWalls();
    void launchRequestedShots();
    void flyShots();
    void showDisplays();

    // The kinds of hit the collision step is made of.
    void shipTouchesWall(const Sprite& ship, const Sprite& wall);
    void shotHitsWall(Sprite& shot, Sprite& wall, bool knockWall);
    void shotHitsWallShot(const Sprite& shot, Sprite& wallShot);
    void shipMeetsWallShot(const Sprite& ship, Sprite& wallShot);
    void shotPushesWall(Sprite& shot, Sprite& wall);
    bool meetsWallOne(const Sprite& shot) const;

    std::vector<Sound::Effect> m_sounds;
};

} // namespace Shooter
