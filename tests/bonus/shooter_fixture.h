#pragma once

// What the shooter tests share: models in a known state, and the test hook that starts a game at
// the boss's level.
#include "bonus/shooter_design.h"
#include "bonus/shooter_model.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using Shooter::Model;
using Shooter::Sprite;

// A freshly loaded model with one sound device, so that the sounds it asks for can be seen.
inline Model loadedModel()
{
    Model m;
    m.load(1);
    return m;
}

// Clears the level that is being played as the tick does (the timer stops, the enemy's hit points
// are below 0) and clicks the level-clear label.
inline void clearLevel(Model& m)
{
    m.enemyHP = -1;
    m.scene.moveTimerRunning = false;
    m.scene.levelClearShown = true;
    m.startNextLevel();
}

// The test hook for the boss's level: a game started by "1P" or "2P" that has cleared levels 1
// to 3 the way a player does.
inline Model gameAtBossLevel(bool twoPlayers)
{
    Model m = loadedModel();
    if (twoPlayers)
        m.startTwoPlayers();
    else
        m.startOnePlayer();
    while (m.level < ShooterDesign::bossLevel)
        clearLevel(m);
    m.takeSounds();
    return m;
}

// A running two-player game at `level` in which nothing meets anything in the coming tick: the
// ships stand at the left edge, the walls (and so the wall shots they drop) at the bottom right,
// the hidden shots at the top, the missile and the boss at the right. A case then moves the
// pictures it is about.
inline Model calmGame(int level)
{
    Model m = loadedModel();
    m.startTwoPlayers();
    m.level = static_cast<qint16>(level);
    Shooter::Scene& s = m.scene;
    s.playerOneShip.top = 3000;
    s.playerTwoShip.top = 5400;
    s.playerOneShot = Sprite{{3000, 0}, false};
    s.playerTwoShot = Sprite{{3000, 1200}, false};
    s.walls[0] = Sprite{{5400, 6600}, true};
    s.walls[1] = Sprite{{6900, 6600}, true};
    s.walls[2] = Sprite{{8400, 6600}, true};
    for (std::size_t i = 0; i < 3; ++i)
        s.wallShots[i] = Sprite{s.walls[i], false};
    s.missile = Sprite{{9000, 3000}, false};
    s.boss = Sprite{{7800, 3000}, false};
    s.bossShot = Sprite{{7800, 3000}, false};
    m.takeSounds();
    return m;
}

inline int countOf(const std::vector<Sound::Effect>& sounds, Sound::Effect effect)
{
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), effect));
}

// Found by argument-dependent lookup, so they live with Sprite.
namespace Shooter {

inline void PrintTo(const Sprite& sprite, std::ostream* out)
{
    *out << '(' << sprite.left << ", " << sprite.top << (sprite.visible ? ", shown)" : ", hidden)");
}

inline bool operator==(const Sprite& a, const Sprite& b)
{
    return a.left == b.left && a.top == b.top && a.visible == b.visible;
}

} // namespace Shooter
