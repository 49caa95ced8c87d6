#pragma once

// A scripted player for the shooter: before every tick it presses and releases the game's keys on
// the model as a keen player would. Every ship fires whenever it can, keeps the walls that are
// about to step into the ships' column knocked back, goes for the boss at its level and dodges what
// flies at it.
#include "bonus/shooter_design.h"
#include "bonus/shooter_model.h"
#include "common/keys.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

class ScriptedPlayer {
public:
    explicit ScriptedPlayer(bool twoPlayers)
        : m_twoPlayers(twoPlayers)
    {
    }

    void act(Shooter::Model& m)
    {
        const std::optional<std::size_t> firstWall = playShip(m, m_one, std::nullopt);
        if (m_twoPlayers)
            playShip(m, m_two, firstWall);
    }

private:
    struct Pilot {
        int up;
        int down;
        int fire;
        Shooter::Sprite Shooter::Scene::*ship;
        float height;
        bool shotOne;
    };

    // Steers one ship and fires; returns the wall it went for, if any.
    std::optional<std::size_t> playShip(Shooter::Model& m, const Pilot& pilot,
                                        std::optional<std::size_t> takenWall)
    {
        const Shooter::Sprite& ship = m.scene.*pilot.ship;
        const float lowest = ShooterDesign::fieldInnerHeight - pilot.height;
        std::optional<std::size_t> wall = urgentWall(m, takenWall);
        float target = ship.top;
        if (wall)
            target = aimAtWall(m, *wall, ship.top);
        else if (m.level >= ShooterDesign::bossLevel && pilot.shotOne)
            target = m.scene.boss.top; // the boss follows, and its shots start from there
        else if (auto points = nearestWall(m, takenWall))
            target = aimAtWall(m, *points, ship.top);
        target = dodge(m, ship.top, std::clamp(target, 0.0f, lowest), lowest);

        if (target < ship.top - 150)
            m.keyDown(pilot.up);
        else if (target > ship.top + 150)
            m.keyDown(pilot.down);
        else {
            m.keyUp(pilot.up);
            m.keyUp(pilot.down);
        }
        m.keyDown(pilot.fire);
        return wall;
    }

    static float climb(const Shooter::Model& m) { return ShooterDesign::wallClimb + m.wallSpeed; }

    // A wall in the ships' column, or about to step into it when it next leaves the field.
    static std::optional<std::size_t> urgentWall(const Shooter::Model& m, std::optional<std::size_t> taken)
    {
        std::optional<std::size_t> best;
        float soonest = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            const Shooter::Sprite& wall = m.scene.walls[i];
            if (!wall.visible || i == taken || wall.left >= 2 * ShooterDesign::wallBox)
                continue;
            const float ticksLeft = wall.left < ShooterDesign::wallBox
                ? 0
                : (wall.top + ShooterDesign::walls[i].height) / climb(m);
            if (!best || ticksLeft < soonest) {
                best = i;
                soonest = ticksLeft;
            }
        }
        return best;
    }

    static std::optional<std::size_t> nearestWall(const Shooter::Model& m, std::optional<std::size_t> taken)
    {
        std::optional<std::size_t> best;
        for (std::size_t i = 0; i < 3; ++i) {
            const Shooter::Sprite& wall = m.scene.walls[i];
            if (!wall.visible || i == taken || wall.top < -500 || wall.top > 7000)
                continue;
            if (!best || wall.left < m.scene.walls[*best].left)
                best = i;
        }
        return best;
    }

    // Where the wall will be when a shot fired on the way there reaches it.
    static float aimAtWall(const Shooter::Model& m, std::size_t i, float shipTop)
    {
        const Shooter::Sprite& wall = m.scene.walls[i];
        const float shotTicks = std::max(1.0f, (wall.left - 1000 - 700) / 300 + 2);
        float target = wall.top - climb(m) * shotTicks;
        const float moveTicks = std::abs(target - shipTop) / 300;
        target -= climb(m) * moveTicks;
        return target;
    }

    // Keeps clear of whatever will reach the ships' column within a few ticks at about the ship's
    // height: wall shots, the missile and the boss's shot.
    static float dodge(const Shooter::Model& m, float shipTop, float target, float lowest)
    {
        struct Threat {
            const Shooter::Sprite* sprite;
            float speed;
        };
        std::vector<Threat> threats;
        if (m.level > ShooterDesign::firstLevel) {
            for (const Shooter::Sprite& shot : m.scene.wallShots)
                threats.push_back({&shot, ShooterDesign::wallShotStep});
        }
        if (m.level >= ShooterDesign::missileLevel)
            threats.push_back({&m.scene.missile, ShooterDesign::missileStep});
        if (m.level >= ShooterDesign::bossLevel)
            threats.push_back({&m.scene.bossShot, ShooterDesign::bossShotStep});
        const float box = ShooterDesign::closeBox;
        for (const Threat& threat : threats) {
            const Shooter::Sprite& s = *threat.sprite;
            if (!s.visible)
                continue;
            const float ticks = (s.left - box) / threat.speed;
            if (ticks > 4 || std::abs(s.top - target) >= box + 250)
                continue;
            const float above = s.top - box - 400;
            const float below = s.top + box + 400;
            const bool aboveFits = above >= 0;
            const bool belowFits = below <= lowest;
            if (aboveFits && (!belowFits || std::abs(above - shipTop) <= std::abs(below - shipTop)))
                target = above;
            else if (belowFits)
                target = below;
        }
        return target;
    }

    bool m_twoPlayers;
    Pilot m_one{KeyCode::W, KeyCode::S, KeyCode::G, &Shooter::Scene::playerOneShip,
                ShooterDesign::playerOneShipHeight, true};
    Pilot m_two{KeyCode::Up, KeyCode::Down, KeyCode::Numpad1, &Shooter::Scene::playerTwoShip,
                ShooterDesign::playerTwoShipHeight, false};
};
