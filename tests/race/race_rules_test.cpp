/*
 * Checks the race arithmetic with fixed numbers: whether two places overlap within a square box,
 * rounding halves to the even neighbour, advancing a 16-bit distance per tick with saturation,
 * moving a place down in single precision, and the countdown's steps with the sound each one
 * plays.
 */
#include "race/countdown.h"
#include "race/race_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct OverlapCase {
    Race::Place a;
    Race::Place b;
    bool hit;
};

class OverlapTest : public testing::TestWithParam<OverlapCase> {};

// Both argument orders are checked, so the overlap test must be symmetric.
TEST_P(OverlapTest, hitsOnlyWhenBothDifferencesAreBelowTheBox)
{
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Race::overlaps(c.a, c.b, 1000), c.hit);
    EXPECT_EQ(Race::overlaps(c.b, c.a, 1000), c.hit);
}

// 999.5 in both directions is still strictly inside the 1000 box. A NaN difference compares false,
// so it is no hit.
INSTANTIATE_TEST_SUITE_P(Boxes, OverlapTest,
    testing::Values(OverlapCase{{0, 0}, {999.5f, -999.5f}, true},
                    OverlapCase{{0, 0}, {1000, 0}, false},  // exactly the box is no hit
                    OverlapCase{{0, 0}, {0, -1000}, false},
                    OverlapCase{{2800, 3840}, {2000, 3000}, true},
                    OverlapCase{{0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, false}));

TEST(RoundHalfEven, halvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(Race::roundHalfEven(0.5), 0);
    EXPECT_EQ(Race::roundHalfEven(1.5), 2);
    EXPECT_EQ(Race::roundHalfEven(2.5), 2);
    EXPECT_EQ(Race::roundHalfEven(-0.5), 0);
    EXPECT_EQ(Race::roundHalfEven(-1.5), -2);
    EXPECT_EQ(Race::roundHalfEven(2.51), 3);
    EXPECT_EQ(Race::roundHalfEven(2.49), 2);
}

TEST(AdvanceDistance, aCarAtHalfAUnitPerTickDoesNotCreep)
{
    qint16 distance = 0;
    // Half a unit per tick rounds back to 0 every time (0.5 goes to 0), so the car never moves.
    // From 1, 1.5 rounds up to 2.
    for (int tick = 0; tick < 10; ++tick)
        distance = Race::advanceDistance(distance, 50, 100);
    EXPECT_EQ(distance, 0);
    EXPECT_EQ(Race::advanceDistance(1, 50, 100), 2);
}

TEST(AdvanceDistance, holdsAtTheSixteenBitLimits)
{
    EXPECT_EQ(Race::advanceDistance(32767, 500, 100), 32767);
    EXPECT_EQ(Race::advanceDistance(-32768, -500, 100), -32768);
    // 32700 + 100 = 32800 overflows 16 bits, so the result holds at 32767.
    EXPECT_EQ(Race::addSpeed(32700, 100), 32767);
    EXPECT_EQ(Race::addSpeed(-32700, -100), -32768);
}

TEST(MoveDown, storesTheSinglePrecisionSum)
{
    Race::Place place{0, 0.1f};
    Race::moveDown(place, 0.2);
    // The expected value is summed in double and only then narrowed to float.
    EXPECT_EQ(place.top, static_cast<float>(static_cast<double>(0.1f) + 0.2));
}

TEST(Countdown, countsThenRingsThenStarts)
{
    using Race::CountdownStep;
    EXPECT_EQ(Race::countdownStep(3), CountdownStep::Number);
    EXPECT_EQ(Race::countdownStep(1), CountdownStep::Number);
    EXPECT_EQ(Race::countdownStep(0), CountdownStep::Go);
    // Below zero the race starts, and that step plays no sound.
    EXPECT_EQ(Race::countdownStep(-1), CountdownStep::Start);
    EXPECT_EQ(Race::countdownSound(CountdownStep::Number), Sound::Effect::Beep);
    EXPECT_EQ(Race::countdownSound(CountdownStep::Go), Sound::Effect::Bell);
    EXPECT_FALSE(Race::countdownSound(CountdownStep::Start).has_value());
}

} // namespace
