#pragma once

// What the duel's model tests share: a race under way with both cars level and far apart, and
// the computer cars and missiles far out of reach, so that a case sets up only what it tests.
#include "duel/duel_model.h"
#include "duel/duel_values.h"

#include "common/keys.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

enum class Side { One, Two };

inline Duel::Player& player(Duel::DuelModel& m, Side side)
{
    return side == Side::One ? m.one : m.two;
}

inline Duel::Player& otherPlayer(Duel::DuelModel& m, Side side)
{
    return side == Side::One ? m.two : m.one;
}

// The view in which a player's own car stands still.
inline Duel::View ownView(Side side)
{
    return side == Side::One ? Duel::LeftView : Duel::RightView;
}

inline void setLeft(Duel::PerView<Race::Place>& places, float left)
{
    places[Duel::LeftView].left = left;
    places[Duel::RightView].left = left;
}

class DuelRace : public ::testing::Test {
protected:
    static constexpr float kCarTop = Duel::kCar.carTop;

    void SetUp() override
    {
        m.load();
        for (int i = 0; i < 5; ++i)
            m.countdownEvent();
        ASSERT_TRUE(m.raceRunning);
        m.sounds.clear();
        clearRoad();
    }

    // Player one's car at Left 300, player two's at 2500, level; the computer cars far ahead at
    // the sides, the missiles further still.
    void clearRoad()
    {
        setLeft(m.one.car, 300);
        setLeft(m.two.car, 2500);
        m.rivalOne.car = {Race::Place{0, -30000}, Race::Place{0, -30000}};
        m.rivalTwo.car = {Race::Place{2800, -30000}, Race::Place{2800, -30000}};
        for (Duel::Player* p : {&m.one, &m.two})
            p->missile = {Race::Place{1400, -200000}, Race::Place{1400, -200000}};
    }

    // Puts a player's car `ahead` twips ahead of the other's (negative: behind), as both views
    // show it.
    void putAhead(Side side, float ahead)
    {
        const float otherTop = kCarTop + ahead;
        if (side == Side::One) {
            m.two.car[Duel::LeftView].top = otherTop;
            m.one.car[Duel::RightView].top = kCarTop - ahead;
        } else {
            m.one.car[Duel::RightView].top = otherTop;
            m.two.car[Duel::LeftView].top = kCarTop - ahead;
        }
    }

    int count(Sound::Effect effect) const
    {
        return static_cast<int>(std::count(m.sounds.begin(), m.sounds.end(), effect));
    }

    Duel::DuelModel m;
};

inline const char* sideName(Side side)
{
    return side == Side::One ? "PlayerOne" : "PlayerTwo";
}
