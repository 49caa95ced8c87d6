#pragma once

// A scripted player: it keeps the speed just under the stage's top speed and steers away from
// the cars ahead that would otherwise meet its car. It presses keys as a player would, one
// decision before each tick, and reads the cars' places as a player sees them.
#include "common/keys.h"
#include "stages/stage_design.h"
#include "stages/stage_screen.h"

#include <cmath>
#include <optional>

class ScriptedDriver {
public:
    explicit ScriptedDriver(StageScreen& screen)
        : m_screen(screen)
    {
    }

    // Decides on the keys, then lets the race run one tick.
    void tick()
    {
        holdSpeed();
        steerClear();
        m_screen.Timer1_Timer();
    }

    // Races until the finish step has run (or the given number of ticks has passed); returns the
    // ticks raced.
    int raceToFinish(int maxTicks)
    {
        int ticks = 0;
        while (m_screen.ui().Timer1->Enabled() && ticks < maxTicks) {
            tick();
            ++ticks;
        }
        return ticks;
    }

private:
    // How far ahead the driver looks, and the room it leaves beside a car.
    static constexpr float kLookAhead = 4000;
    static constexpr float kMargin = 100;

    // The nearest car that the player's car has not yet passed and that stands in its lane.
    const Image* carInTheWay()
    {
        StageControls& c = m_screen.ui();
        const float me = c.Image1->Left();
        const Image* nearest = nullptr;
        for (const Image* car : {c.Image2, c.Image3, c.Image4, c.Image5}) {
            const float ahead = StageDesign::carTop - car->Top();
            const bool inTheLane = std::abs(car->Left() - me) < StageDesign::hitBox + kMargin;
            if (ahead > -StageDesign::hitBox && ahead < kLookAhead && inTheLane
                && (!nearest || car->Top() > nearest->Top()))
                nearest = car;
        }
        return nearest;
    }

    // Up while below the top speed, except into a car just ahead: that one is let go first.
    void holdSpeed()
    {
        const Image* car = carInTheWay();
        const bool touching = car && car->Top() < StageDesign::carTop
            && StageDesign::carTop - car->Top() < StageDesign::hitBox + kMargin;
        if (!touching && m_screen.speed + StageDesign::accelStep <= m_screen.values().topSpeed)
            m_screen.Picture1_KeyDown(KeyCode::Up);
    }

    // Steers to the nearer side of the car in the way that has room for the player's car, and
    // lets go of the key once no car is in the way.
    void steerClear()
    {
        int wanted = 0;
        if (const Image* car = carInTheWay()) {
            const float me = m_screen.ui().Image1->Left();
            const float gap = StageDesign::hitBox + kMargin;
            const bool roomLeft = car->Left() - gap >= StageDesign::laneMin;
            const bool roomRight = car->Left() + gap <= StageDesign::laneMax;
            const bool preferRight = me >= car->Left();
            const bool goRight = roomRight && (preferRight || !roomLeft);
            wanted = goRight ? KeyCode::Right : KeyCode::Left;
        }
        if (wanted == m_held)
            return;
        if (m_held)
            m_screen.Picture1_KeyUp(m_held);
        if (wanted)
            m_screen.Picture1_KeyDown(wanted);
        m_held = wanted;
    }

    StageScreen& m_screen;
    int m_held = 0;
};
