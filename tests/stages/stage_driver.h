#pragma once

// A scripted player: it keeps the speed just under the stage's top speed and steers away from
// the cars ahead that would otherwise meet its car. It presses keys as a player would, one
// decision before each tick, and reads the cars' places as a player sees them. It drives a stage
// model headless, or a stage screen through its handlers.
#include "common/keys.h"
#include "stages/stage_model.h"
#include "stages/stage_screen.h"

#include <cmath>
#include <functional>

class ScriptedDriver {
public:
    explicit ScriptedDriver(StageModel& model)
        : m_model(model)
        , m_keyDown([&model](int key) { StageRules::keyDown(model, key); })
        , m_keyUp([&model](int key) { StageRules::keyUp(model, key); })
        , m_tick([&model] { StageRules::raceTick(model); })
    {
    }

    explicit ScriptedDriver(StageScreen& screen)
        : m_model(screen.model)
        , m_keyDown([&screen](int key) { screen.onKeyDown(key); })
        , m_keyUp([&screen](int key) { screen.onKeyUp(key); })
        , m_tick([&screen] { screen.raceTick(); })
    {
    }

    // Decides on the keys, then lets the race run one tick.
    void tick()
    {
        holdSpeed();
        steerClear();
        m_tick();
    }

    // Races until the finish step has run (or the given number of ticks has passed); returns the
    // ticks raced.
    int raceToFinish(int maxTicks)
    {
        int ticks = 0;
        while (m_model.raceTimerOn && ticks < maxTicks) {
            tick();
            ++ticks;
        }
        return ticks;
    }

private:
    // How far ahead the driver looks, and the room it leaves beside a car.
    static constexpr float kLookAhead = 4000;
    static constexpr float kMargin = 100;

    const Race::CarModel& car() const { return m_model.values->car; }

    // The nearest car that the player's car has not yet passed and that stands in its lane.
    const Race::Place* carInTheWay() const
    {
        const float me = m_model.playerCar.left;
        const Race::Place* nearest = nullptr;
        const StageModel& m = m_model;
        for (const Race::Place* other : {&m.rivals[0], &m.rivals[1], &m.rivals[2], &m.blocker}) {
            const float ahead = car().carTop - other->top;
            const bool inTheLane = std::abs(other->left - me) < car().hitBox + kMargin;
            const bool nearer = !nearest || other->top > nearest->top;
            if (ahead > -car().hitBox && ahead < kLookAhead && inTheLane && nearer)
                nearest = other;
        }
        return nearest;
    }

    // Up while below the top speed, except into a car just ahead: that one is let go first.
    void holdSpeed()
    {
        const Race::Place* other = carInTheWay();
        const bool touching = other && other->top < car().carTop
            && car().carTop - other->top < car().hitBox + kMargin;
        if (!touching && m_model.speed + car().accelStep <= car().topSpeed)
            m_keyDown(KeyCode::Up);
    }

    // Steers to the nearer side of the car in the way that has room for the player's car, and
    // lets go of the key once no car is in the way.
    void steerClear()
    {
        int wanted = 0;
        if (const Race::Place* other = carInTheWay()) {
            const float me = m_model.playerCar.left;
            const float gap = car().hitBox + kMargin;
            const bool roomLeft = other->left - gap >= car().laneMin;
            const bool roomRight = other->left + gap <= car().laneMax;
            const bool preferRight = me >= other->left;
            const bool goRight = roomRight && (preferRight || !roomLeft);
            wanted = goRight ? KeyCode::Right : KeyCode::Left;
        }
        if (wanted == m_held)
            return;
        if (m_held)
            m_keyUp(m_held);
        if (wanted)
            m_keyDown(wanted);
        m_held = wanted;
    }

    const StageModel& m_model;
    std::function<void(int)> m_keyDown;
    std::function<void(int)> m_keyUp;
    std::function<void()> m_tick;
    int m_held = 0;
};
