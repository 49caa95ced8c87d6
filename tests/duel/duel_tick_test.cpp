// The duel's race tick, step by step: each table puts the cars where a group of steps shows
// itself and runs one tick on the model.
#include "duel_fixture.h"

#include <tuple>

namespace {

using Duel::CarLook;
using Duel::LeftView;
using Duel::RightView;
using Duel::SpeedColour;

// --- Turbo and the cars' looks ------------------------------------------------------------------

struct TurboCase {
    // The input of one turbo tick and what it must leave behind. Every case starts with right
    // steering asked for, so `steered` tells whether the turbo let that flag live and move the
    // car.
    bool turboKey;
    // Turbo units before the tick. A held key with a supply above zero burns one unit, so 200
    // becomes 199 and 1 becomes 0; with 0 the supply stays 0 and the key does nothing.
    qint16 supply;
    qint16 speed;
    // Worked from `speed`: a working turbo sets 510 and the decay above 400 takes 10, giving 500.
    // Otherwise steering takes 5 (300 to 295), and anything still above 510 afterwards overheats
    // to 0.
    qint16 speedAfter;
    CarLook lookAfter;
    qint16 supplyAfter;
    bool steered; // the right-steering flag, set before the tick, survived and acted
};

// Each case runs once for player one and once for player two, so every rule here is shown for both
// sides.
class Turbo : public DuelRace, public ::testing::WithParamInterface<std::tuple<Side, TurboCase>> {};

TEST_P(Turbo, turboSetsTheSpeedEveryTickBurnsTheSupplyAndStopsTheSteering)
{
    const auto& [side, c] = GetParam();
    Duel::Player& p = player(m, side);
    p.turboKey = c.turboKey;
    p.turbo = c.supply;
    p.speed = c.speed;
    // Right steering is asked for in every case. The tick either moves the car 100 to the right
    // or, under a working turbo, clears the flag without moving it.
    p.rightKey = true;
    // The look starts opposite to the expected one, so a tick that never assigned the look fails
    // instead of passing by chance.
    p.look = c.lookAfter == CarLook::Gold ? CarLook::Normal : CarLook::Gold;
    // Taken before the tick so the expected Left can be built from it: unchanged under turbo, 100
    // more when the car steered.
    const float left = p.car[LeftView].left;

    m.raceTick();

    EXPECT_EQ(p.speed, c.speedAfter);
    EXPECT_EQ(p.look, c.lookAfter);
    EXPECT_EQ(p.turbo, c.supplyAfter);
    // The supply label is rewritten from the supply left after the burn, e.g. "199" after 200.
    EXPECT_EQ(p.turboText, QString::number(c.supplyAfter));
    EXPECT_EQ(p.rightKey, c.steered);
    const float expectedLeft = c.steered ? left + 100 : left;
    EXPECT_EQ(p.car[LeftView].left, expectedLeft);
    // Steering or not, the car's Left stays the same in both views.
    EXPECT_EQ(p.car[RightView].left, expectedLeft);
    // The other player is untouched.
    EXPECT_EQ(otherPlayer(m, side).look, CarLook::Normal);
    // With only the chosen player set up, the other's normal look and full 200 units show the tick
    // touched nobody else.
    EXPECT_EQ(otherPlayer(m, side).turbo, 200);
}

// Worked for the first case: the key with 200 units sets 510, the decay brings it to 500, one unit
// burns to 199, and the steering flag is dropped before it can move the car.
INSTANTIATE_TEST_SUITE_P(
    ByCase, Turbo,
    ::testing::Combine(::testing::Values(Side::One, Side::Two),
                       ::testing::Values(
                           // 510 after the turbo, 500 after the decay, never an overheat.
                           TurboCase{true, 200, 100, 500, CarLook::Gold, 199, false},
                           // The last unit still shows gold.
                           TurboCase{true, 1, 0, 500, CarLook::Gold, 0, false},
                           // Nothing left: the key does nothing and the car steers.
                           TurboCase{true, 0, 300, 295, CarLook::Normal, 0, true},
                           TurboCase{false, 200, 300, 295, CarLook::Normal, 200, true},
                           // W pressed under turbo: 550 is set back to 510 while the key is held...
                           TurboCase{true, 150, 550, 500, CarLook::Gold, 149, false},
                           // ...and overheats once it is released (550 less the steering is 545).
                           TurboCase{false, 150, 550, 0, CarLook::Normal, 150, true})));

// Two units last exactly two ticks. Ticks one and two show gold at 500; tick three finds the
// supply at 0, keeps the normal look and decays 500 to 490.
TEST_F(DuelRace, whenTheTurboRunsOutTheCarLooksItselfAgainAndSlowsToTheTopSpeed)
{
    m.one.turboKey = true;
    m.one.turbo = 2;
    m.raceTick();
    m.raceTick();
    EXPECT_EQ(m.one.look, CarLook::Gold);
    EXPECT_EQ(m.one.speed, 500);
    EXPECT_EQ(m.one.speedColour, SpeedColour::Red);

    m.raceTick();
    EXPECT_EQ(m.one.look, CarLook::Normal);
    EXPECT_EQ(m.one.speed, 490);
    // Nine more decays of 10 take 490 down to 400, where the decay stops.
    for (int i = 0; i < 9; ++i)
        m.raceTick();
    EXPECT_EQ(m.one.speed, 400);
    EXPECT_EQ(m.one.speedColour, SpeedColour::Red); // coloured from 410, before the decay
    // This tick starts at 400, not above it, so the colour turns yellow and the speed no longer
    // decays.
    m.raceTick();
    EXPECT_EQ(m.one.speed, 400);
    EXPECT_EQ(m.one.speedColour, SpeedColour::Yellow);
}

// --- Steering and its cost ----------------------------------------------------------------------

struct SteerCase {
    bool right;
    bool left;
    float ahead; // how far this player's car is ahead of the other one
    // The expected change of Left: +100 for right, -100 for left, 0 when both flags are set and
    // cancel.
    float move;
    // From 300, each set flag costs 5, or 10 for the player who leads. Both flags cost the leader
    // 20 (280) and anyone else 10 (290).
    qint16 speedAfter;
};

class Steering : public DuelRace, public ::testing::WithParamInterface<std::tuple<Side, SteerCase>> {};

TEST_P(Steering, eachSetFlagMovesTheCarAndCostsSpeedTwiceForTheLeader)
{
    const auto& [side, c] = GetParam();
    Duel::Player& p = player(m, side);
    // Ahead 0 puts the cars level, so nobody leads and a single flag costs only 5 (295).
    putAhead(side, c.ahead);
    m.one.speed = 300;
    m.two.speed = 300;
    setLeft(p.car, 1400);
    // The other car goes to the far edge of the road, 1400 from this lane, so level cars stay
    // outside the 1000 box in which players' cars stop each other.
    setLeft(otherPlayer(m, side).car, side == Side::One ? 2800 : 0);
    p.rightKey = c.right;
    p.leftKey = c.left;

    m.raceTick();

    EXPECT_EQ(p.car[LeftView].left, 1400 + c.move);
    EXPECT_EQ(p.car[RightView].left, 1400 + c.move);
    EXPECT_EQ(p.speed, c.speedAfter);
    // The other player sets no flags, so its unchanged 300 shows the cost falls only on the one
    // who steers.
    EXPECT_EQ(otherPlayer(m, side).speed, 300);
}

// The cases at ahead -2000 show a trailer paying 5, not 10: only a lead doubles the cost.
INSTANTIATE_TEST_SUITE_P(ByCase, Steering,
                         ::testing::Combine(::testing::Values(Side::One, Side::Two),
                                            ::testing::Values(SteerCase{true, false, 0, 100, 295},
                                                              SteerCase{false, true, 0, -100, 295},
                                                              SteerCase{true, false, 2000, 100, 290},
                                                              SteerCase{false, true, 2000, -100, 290},
                                                              SteerCase{true, false, -2000, 100, 295},
                                                              SteerCase{true, true, 2000, 0, 280},
                                                              SteerCase{true, true, -2000, 0, 290},
                                                              SteerCase{false, false, 2000, 0, 300})));

// Left before the tick, the way the car steers, and the Left the tick must leave in both views,
// held within 0 to 2800.
struct LaneCase {
    float left;
    bool right;
    float leftAfter;
};

class Lanes : public DuelRace, public ::testing::WithParamInterface<std::tuple<Side, LaneCase>> {};

TEST_P(Lanes, carsStayOnTheRoadInBothViews)
{
    const auto& [side, c] = GetParam();
    Duel::Player& p = player(m, side);
    // 3000 apart in Top keeps the other car outside the box in which the players' cars stop each
    // other, whatever their Lefts.
    putAhead(side, 3000);
    setLeft(p.car, c.left);
    p.rightKey = c.right;
    // Exactly one flag is set, so the car moves a full 100 unless the road's edge stops it.
    p.leftKey = !c.right;
    p.speed = 300;
    m.raceTick();
    EXPECT_EQ(p.car[LeftView].left, c.leftAfter);
    EXPECT_EQ(p.car[RightView].left, c.leftAfter);
}

// Worked: 2750 + 100 = 2850 is held at 2800, and 50 - 100 = -50 is held at 0; from 2600 and 200
// the car moves the full step.
INSTANTIATE_TEST_SUITE_P(ByPlace, Lanes,
                         ::testing::Combine(::testing::Values(Side::One, Side::Two),
                                            ::testing::Values(LaneCase{2750, true, 2800}, LaneCase{2700, true, 2800},
                                                              LaneCase{2600, true, 2700}, LaneCase{50, false, 0},
                                                              LaneCase{100, false, 0}, LaneCase{200, false, 100})));

// --- Speed colours and limits -------------------------------------------------------------------

struct LimitCase {
    qint16 speed;
    bool steering; // the right-steering flag: 5 off before the colour and the limits
    // Expected colour: red above 400, yellow at 400 or below. It is read from the speed after
    // steering and before the decay.
    SpeedColour colour;
    // 401 decays to 391 and 510 to 500; anything above 510 overheats to 0, and a speed below 0 is
    // held at 0.
    qint16 speedAfter;
};

class SpeedLimits : public DuelRace, public ::testing::WithParamInterface<std::tuple<Side, LimitCase>> {};

TEST_P(SpeedLimits, theColourReadsTheSpeedAfterSteeringAndTheOverheatComesBeforeTheDecay)
{
    const auto& [side, c] = GetParam();
    Duel::Player& p = player(m, side);
    p.speed = c.speed;
    p.rightKey = c.steering;
    // The colour starts opposite to the expected one, so the tick has to set it.
    p.speedColour = c.colour == SpeedColour::Red ? SpeedColour::Yellow : SpeedColour::Red;
    m.raceTick();
    EXPECT_EQ(p.speedColour, c.colour);
    EXPECT_EQ(p.speed, c.speedAfter);
    // The speed label is written from the speed the tick ends with.
    EXPECT_EQ(p.speedText, QString::number(c.speedAfter));
}

// With steering, 515 less 5 is 510, which decays to 500, while 516 less 5 is 511, which overheats.
// 405 less 5 is 400, which reads yellow, and 3 less 5 is -2, held at 0.
INSTANTIATE_TEST_SUITE_P(
    ByCase, SpeedLimits,
    ::testing::Combine(::testing::Values(Side::One, Side::Two),
                       ::testing::Values(LimitCase{400, false, SpeedColour::Yellow, 400},
                                         LimitCase{401, false, SpeedColour::Red, 391},
                                         LimitCase{510, false, SpeedColour::Red, 500},
                                         LimitCase{511, false, SpeedColour::Red, 0},
                                         LimitCase{600, false, SpeedColour::Red, 0},
                                         LimitCase{515, true, SpeedColour::Red, 500},
                                         LimitCase{516, true, SpeedColour::Red, 0},
                                         LimitCase{405, true, SpeedColour::Yellow, 400},
                                         LimitCase{-50, false, SpeedColour::Yellow, 0},
                                         LimitCase{3, true, SpeedColour::Yellow, 0})));

// The tick writes each label from the speed it ends with. Key presses afterwards change a speed at
// once (W adds 50 for player one, Up adds 50 for player two, even in the left view), but both
// labels keep the tick's values until the next tick.
TEST_F(DuelRace, keysBetweenTicksChangeTheSpeedButNotItsLabel)
{
    m.one.speed = 200;
    m.raceTick();
    m.keyDown(LeftView, KeyCode::W);
    m.keyDown(LeftView, KeyCode::Up);
    EXPECT_EQ(m.one.speed, 250);
    EXPECT_EQ(m.two.speed, 50);
    EXPECT_EQ(m.one.speedText, QStringLiteral("200"));
    EXPECT_EQ(m.two.speedText, QStringLiteral("0"));
}

// --- Distances ----------------------------------------------------------------------------------

struct DistanceCase {
    // Speed and distance before the tick. The distance grows by the decayed speed over 100, with
    // halves rounded to the even neighbour.
    qint16 speed;
    qint16 before;
    qint16 after;
};

class Distances : public DuelRace, public ::testing::WithParamInterface<std::tuple<Side, DistanceCase>> {};

// Worked: 150 adds 1.5, so 0 becomes 2 (1.5 to 2), 2 becomes 4 (3.5 to 4), but 1 becomes 2 (2.5 to
// 2). At 50 the 0.5 moves only an odd distance: 1 goes to 2, while 0 and 2 stay.
TEST_P(Distances, speedOverAHundredIsAddedAndHalvesGoToTheEvenNeighbour)
{
    const auto& [side, c] = GetParam();
    Duel::Player& p = player(m, side);
    p.speed = c.speed;
    p.distance = c.before;
    m.raceTick();
    EXPECT_EQ(p.distance, c.after);
}

// The last case adds 4 to 32765, and the result is held at 32767, the top of a qint16.
INSTANTIATE_TEST_SUITE_P(ByCase, Distances,
                         ::testing::Combine(::testing::Values(Side::One, Side::Two),
                                            ::testing::Values(DistanceCase{50, 0, 0}, DistanceCase{50, 1, 2},
                                                              DistanceCase{50, 2, 2}, DistanceCase{150, 0, 2},
                                                              DistanceCase{150, 2, 4}, DistanceCase{150, 1, 2},
                                                              DistanceCase{250, 0, 2}, DistanceCase{350, 0, 4},
                                                              DistanceCase{0, 7, 7},
                                                              // after the decay: 450 gives 4.5, so 4
                                                              DistanceCase{460, 0, 4},
                                                              DistanceCase{400, 32765, 32767})));

// --- The computer cars --------------------------------------------------------------------------

struct RampCase {
    // `rivalOne` picks which computer car is set up; `after` is its speed after one tick.
    bool rivalOne;
    qint16 speed;
    qint16 after;
};

class RivalRamps : public DuelRace, public ::testing::WithParamInterface<RampCase> {};

TEST_P(RivalRamps, computerCarsGatherSpeedUpToTheirOwnTop)
{
    const RampCase& c = GetParam();
    Duel::Rival& rival = c.rivalOne ? m.rivalOne : m.rivalTwo;
    rival.speed = c.speed;
    m.raceTick();
    EXPECT_EQ(rival.speed, c.after);
}

// Computer car one gains 10 per tick while below 390, and computer car two gains 25 while below
// 375. The last step can pass the top (385 becomes 395, 374 becomes 399); at or above it the speed
// stays.
INSTANTIATE_TEST_SUITE_P(ByCase, RivalRamps,
                         ::testing::Values(RampCase{true, 0, 10}, RampCase{true, 380, 390}, RampCase{true, 385, 395},
                                           RampCase{true, 390, 390}, RampCase{true, 400, 400},
                                           RampCase{false, 0, 25}, RampCase{false, 350, 375},
                                           RampCase{false, 374, 399}, RampCase{false, 375, 375}));

// In each view a computer car moves up by its own speed less that view's player's speed, using the
// speed before this tick's ramp. In the right view 200 - 100 takes car one from -5000 to -5100,
// 375 - 100 takes car two to -6275, and player one, 200 faster than player two, ends 200 up.
TEST_F(DuelRace, computerCarsMoveByEachViewsSpeedAndTheLeftViewIsPutInLineWithTheRight)
{
    m.one.speed = 300;
    m.two.speed = 100;
    m.rivalOne.speed = 200;
    m.rivalTwo.speed = 375;
    m.rivalOne.car = {Race::Place{0, -5000}, Race::Place{0, -5000}};
    m.rivalTwo.car = {Race::Place{2800, -6000}, Race::Place{2800, -6000}};
    m.raceTick();
    // Right view: by player two's speed. Left view: by player one's, which agrees.
    EXPECT_EQ(m.rivalOne.car[RightView].top, -5100);
    EXPECT_EQ(m.rivalTwo.car[RightView].top, -6275);
    EXPECT_EQ(m.one.car[RightView].top, kCarTop - 200);
    // In the left view 200 - 300 and 375 - 300 give -4900 and -6075. These equal the right view's
    // tops shifted by the 200 between player one's two places.
    EXPECT_EQ(m.rivalOne.car[LeftView].top, -4900);
    EXPECT_EQ(m.rivalTwo.car[LeftView].top, -6075);
}

TEST_F(DuelRace, theLeftViewsComputerCarsAreTakenFromTheRightViewAtTheEndOfTheTick)
{
    // The left view's computer cars start far from the right view's, so only the copy at the end
    // of the tick can produce the expected tops.
    m.rivalOne.car = {Race::Place{0, 100}, Race::Place{0, -8000}};
    m.rivalTwo.car = {Race::Place{2800, 900}, Race::Place{2800, -9000}};
    putAhead(Side::One, 500);
    m.raceTick();
    // Player one's car stands 500 further down in the left view (2040) than in the right (1540).
    EXPECT_EQ(m.rivalOne.car[LeftView].top, -7500);
    EXPECT_EQ(m.rivalTwo.car[LeftView].top, -8500);
}

struct ChaseCase {
    // The player's Left, the chasing computer car's Left, and where that car must end in both
    // views.
    float carLeft;
    float rivalLeft;
    float rivalAfter;
};

class Chase : public DuelRace, public ::testing::WithParamInterface<std::tuple<Side, ChaseCase>> {};

TEST_P(Chase, eachComputerCarClosesInOnItsOwnPlayersLane)
{
    const auto& [side, c] = GetParam();
    // 3000 apart in Top keeps the players' cars from stopping each other while the other car
    // stands at 1400.
    putAhead(side, 3000);
    setLeft(player(m, side).car, c.carLeft);
    // Computer car one chases player one and computer car two chases player two. The other
    // computer car shares the other player's lane at 1400, so it has nowhere to move.
    Duel::Rival& chaser = side == Side::One ? m.rivalOne : m.rivalTwo;
    Duel::Rival& other = side == Side::One ? m.rivalTwo : m.rivalOne;
    setLeft(chaser.car, c.rivalLeft);
    setLeft(other.car, 1400);
    setLeft(otherPlayer(m, side).car, 1400);
    m.raceTick();
    EXPECT_EQ(chaser.car[LeftView].left, c.rivalAfter);
    EXPECT_EQ(chaser.car[RightView].left, c.rivalAfter);
    EXPECT_EQ(other.car[LeftView].left, 1400);
}

// A step is 10 toward the player's lane: 1500 goes to 1490 and 1000 to 1010. With the car 5 away
// the car does not end on the lane, but at 1010 and 1015.
INSTANTIATE_TEST_SUITE_P(ByCase, Chase,
                         ::testing::Combine(::testing::Values(Side::One, Side::Two),
                                            ::testing::Values(ChaseCase{1000, 1500, 1490}, ChaseCase{1500, 1000, 1010},
                                                              ChaseCase{1000, 1000, 1000},
                                                              // within a step: away and straight back
                                                              ChaseCase{1005, 1010, 1010},
                                                              ChaseCase{1010, 1005, 1015})));

// --- Hits ---------------------------------------------------------------------------------------

struct RamCase {
    bool rivalOne;
    Duel::View view;
    Side victim;
    float victimAhead; // of the other player's car: far ahead or behind, the views disagree
    // A ram counts only in the victim's own view: the left for player one, the right for player
    // two.
    bool counts;
};

class Rams : public DuelRace, public ::testing::WithParamInterface<RamCase> {};

TEST_P(Rams, aComputerCarStopsOnlyThePlayerWhoseViewItMeetsItIn)
{
    const RamCase& c = GetParam();
    m.one.speed = 300;
    m.two.speed = 300;
    Duel::Rival& rival = c.rivalOne ? m.rivalOne : m.rivalTwo;
    putAhead(c.victim, c.victimAhead);
    const Race::Place car = player(m, c.victim).car[c.view];
    // The computer car, standing, falls back 300 onto the car.
    rival.car[c.view] = {car.left, car.top - 300};
    // Both players run at 300, so the standing computer car drops 300 relative to the victim's car
    // and meets it this tick.
    m.raceTick();
    // A computer car that rams is set to 50. One that did not ram ramps from standing by its step:
    // 10 for car one, 25 for car two.
    const qint16 ramp = c.rivalOne ? 10 : 25;
    EXPECT_EQ(player(m, c.victim).speed, c.counts ? 0 : 300);
    EXPECT_EQ(otherPlayer(m, c.victim).speed, 300);
    EXPECT_EQ(rival.speed, c.counts ? 50 : ramp);
    // Each ram that counts makes one crash sound.
    EXPECT_EQ(count(Sound::Effect::Crash), c.counts ? 1 : 0);
}

// The last three cases put the victim 3000 ahead or behind, so the views place its car
// differently; the ram still counts only in the victim's view.
INSTANTIATE_TEST_SUITE_P(ByCase, Rams,
                         ::testing::Values(RamCase{true, Duel::LeftView, Side::One, 0, true},
                                           RamCase{false, Duel::LeftView, Side::One, 0, true},
                                           RamCase{true, Duel::RightView, Side::Two, 0, true},
                                           RamCase{false, Duel::RightView, Side::Two, 0, true},
                                           RamCase{true, Duel::LeftView, Side::Two, 0, false},
                                           RamCase{false, Duel::RightView, Side::One, 0, false},
                                           RamCase{true, Duel::LeftView, Side::One, -3000, true},
                                           RamCase{false, Duel::RightView, Side::Two, 3000, true},
                                           RamCase{false, Duel::LeftView, Side::Two, 3000, false}));

// After the first ram the player stands and the computer car crawls at 50, so it stays on the car.
// It rams again every tick: the speed stays 0 and the crash count climbs 1, 2, 3.
TEST_F(DuelRace, aComputerCarStayingOnAPlayersCarStopsItAndSoundsEveryTick)
{
    m.one.speed = 300;
    m.rivalOne.car = {Race::Place{300, kCarTop - 300}, Race::Place{300, kCarTop - 300}};
    for (int tick = 1; tick <= 3; ++tick) {
        m.raceTick();
        EXPECT_EQ(m.one.speed, 0);
        EXPECT_EQ(m.rivalOne.speed, 50);
        EXPECT_EQ(count(Sound::Effect::Crash), tick);
    }
}

struct StrikeCase {
    Side shooter;
    Duel::View view;
    bool atRivalOne;
    bool counts;
};

class MissileStrikes : public DuelRace, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(MissileStrikes, aMissileStopsAComputerCarOnlyInItsPlayersViewAndFliesOn)
{
    const StrikeCase& c = GetParam();
    Duel::Rival& rival = c.atRivalOne ? m.rivalOne : m.rivalTwo;
    // The same place serves either view; only the view the shooter owns decides whether the strike
    // counts.
    rival.car[c.view] = {1400, -5000};
    rival.speed = 300;
    m.one.speed = 300;
    // The computer car's speed matches both players', so it keeps its place in the view through
    // the tick.
    m.two.speed = 300;
    // The computer car keeps its place in that view; the missile's flight of this tick ends on it.
    player(m, c.shooter).missile[c.view] = {1400, -4000};
    m.raceTick();
    // A struck computer car stands at 0. One not struck ramps from 300 by its step, to 310 or 325.
    const qint16 rampedUp = c.atRivalOne ? 310 : 325;
    EXPECT_EQ(rival.speed, c.counts ? 0 : rampedUp);
    EXPECT_EQ(count(Sound::Effect::Crash), c.counts ? 1 : 0);
    // A strike does not remove the missile: either way it ends this tick's flight at -5000.
    EXPECT_EQ(player(m, c.shooter).missile[c.view].top, -5000);
}

// Only the shooter's own view counts: player one's missile in the left view, player two's in the
// right.
INSTANTIATE_TEST_SUITE_P(ByCase, MissileStrikes,
                         ::testing::Values(StrikeCase{Side::One, Duel::LeftView, false, true},
                                           StrikeCase{Side::One, Duel::LeftView, true, true},
                                           StrikeCase{Side::Two, Duel::RightView, false, true},
                                           StrikeCase{Side::Two, Duel::RightView, true, true},
                                           StrikeCase{Side::One, Duel::RightView, true, false},
                                           StrikeCase{Side::Two, Duel::LeftView, false, false}));

struct CollisionCase {
    // Left of player two's car less player one's.
    float apart;  // Lefts
    // How far player one's car is ahead, through `putAhead`.
    float behind; // Tops
    bool stops;
};

class PlayersCollide : public DuelRace, public ::testing::WithParamInterface<CollisionCase> {};

TEST_P(PlayersCollide, thePlayersCarsStopEachOtherSilentlyWhenCloserThanTheBox)
{
    const CollisionCase& c = GetParam();
    setLeft(m.one.car, 1000);
    setLeft(m.two.car, 1000 + c.apart);
    putAhead(Side::One, c.behind);
    m.one.speed = 200;
    m.two.speed = 200;
    // Equal speeds keep the gap as set through the tick's move.
    m.raceTick();
    EXPECT_EQ(m.one.speed, c.stops ? 0 : 200);
    EXPECT_EQ(m.two.speed, c.stops ? 0 : 200);
    EXPECT_TRUE(m.sounds.empty());
}

// The box is strict. 999 in both Left and Top stops both cars, while a gap of 1000 or more in
// either one is enough to pass.
INSTANTIATE_TEST_SUITE_P(ByDistance, PlayersCollide,
                         ::testing::Values(CollisionCase{999, 0, true}, CollisionCase{1000, 0, false},
                                           CollisionCase{0, 999, true}, CollisionCase{0, 1000, false},
                                           CollisionCase{-999, -999, true}, CollisionCase{-1000, 500, false},
                                           CollisionCase{500, -1000, false}));

struct ShotCase {
    Side shooter;
    Duel::View view;
    Side target;
    float targetAhead; // of the shooter's car: far ahead or behind, the views disagree
    bool counts;
};

class MissileHitsPlayer : public DuelRace, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(MissileHitsPlayer, aMissileStopsTheOtherPlayerOnlyInTheShootersView)
{
    const ShotCase& c = GetParam();
    m.one.speed = 200;
    m.two.speed = 200;
    putAhead(c.target, c.targetAhead);
    const Race::Place car = player(m, c.target).car[c.view];
    // Placed 1000 below the target's car, so this tick's flight ends on it.
    player(m, c.shooter).missile[c.view] = {car.left, car.top + 1000};
    m.raceTick();
    EXPECT_EQ(player(m, c.target).speed, c.counts ? 0 : 200);
    EXPECT_EQ(count(Sound::Effect::Crash), c.counts ? 1 : 0);
}

// Your own missile never stops your own car. A shot in the shooter's view counts even when the
// target is 3000 ahead or behind; one in the other view does not.
INSTANTIATE_TEST_SUITE_P(ByCase, MissileHitsPlayer,
                         ::testing::Values(ShotCase{Side::One, Duel::LeftView, Side::Two, 0, true},
                                           ShotCase{Side::Two, Duel::RightView, Side::One, 0, true},
                                           ShotCase{Side::One, Duel::LeftView, Side::One, 0, false},
                                           ShotCase{Side::Two, Duel::RightView, Side::Two, 0, false},
                                           ShotCase{Side::One, Duel::RightView, Side::Two, 0, false},
                                           ShotCase{Side::Two, Duel::LeftView, Side::One, 0, false},
                                           ShotCase{Side::One, Duel::LeftView, Side::Two, 3000, true},
                                           ShotCase{Side::One, Duel::LeftView, Side::Two, -3000, true},
                                           ShotCase{Side::Two, Duel::RightView, Side::One, 3000, true},
                                           ShotCase{Side::Two, Duel::RightView, Side::One, -3000, true},
                                           ShotCase{Side::One, Duel::RightView, Side::Two, 3000, false}));

// --- Markers ------------------------------------------------------------------------------------

struct MarkerCase {
    float twoAhead; // player two's car ahead of player one's
    // The expected arrows: the left view's ahead and behind arrows, then the right view's.
    bool leftAhead;
    bool leftBehind;
    bool rightAhead;
    bool rightBehind;
    qint16 oneSpeed = 0; // the gap this tick makes comes after the arrows
    qint16 twoSpeed = 0;
};

class Markers : public DuelRace, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(Markers, eachViewPointsAtTheOtherCarWhenItIsFarAheadOrBehindInItsLane)
{
    const MarkerCase& c = GetParam();
    putAhead(Side::Two, c.twoAhead);
    setLeft(m.one.car, 600);
    setLeft(m.two.car, 1700);
    m.one.speed = c.oneSpeed;
    m.two.speed = c.twoSpeed;
    // Player two steers this tick; the arrows still take the Left from before the steering.
    m.two.rightKey = true;
    // Every arrow starts shown, so the tick must clear the ones that should not show.
    for (Duel::ViewState& view : m.views) {
        view.aheadMarker.shown = true;
        view.behindMarker.shown = true;
    }
    m.raceTick();
    EXPECT_EQ(m.left().aheadMarker.shown, c.leftAhead);
    EXPECT_EQ(m.left().behindMarker.shown, c.leftBehind);
    EXPECT_EQ(m.right().aheadMarker.shown, c.rightAhead);
    EXPECT_EQ(m.right().behindMarker.shown, c.rightBehind);
    // The left view's arrows stand at player two's Left from before its steering: 1700, though its
    // car ends at 1800. The right view's arrows stand at player one's 600.
    EXPECT_EQ(m.left().aheadMarker.place.left, 1700);
    EXPECT_EQ(m.left().behindMarker.place.left, 1700);
    EXPECT_EQ(m.right().aheadMarker.place.left, 600);
    EXPECT_EQ(m.right().behindMarker.place.left, 600);
    // The arrows' Tops are fixed: 0 for ahead, 4600 for behind.
    EXPECT_EQ(m.left().aheadMarker.place.top, 0);
    EXPECT_EQ(m.left().behindMarker.place.top, 4600);
    EXPECT_EQ(m.two.car[LeftView].left, 1800);
}

// Arrows need more than 3040. Player two 3041 ahead shows the left view's ahead arrow and the
// right view's behind arrow; 3040 shows none. The gap is read before this tick's move: 3000
// becomes 3095 through player two's 300, less 5 for steering, less player one's 200.
INSTANTIATE_TEST_SUITE_P(ByGap, Markers,
                         ::testing::Values(MarkerCase{3041, true, false, false, true},
                                           MarkerCase{3040, false, false, false, false},
                                           MarkerCase{0, false, false, false, false},
                                           MarkerCase{-3040, false, false, false, false},
                                           MarkerCase{-3041, false, true, true, false},
                                           // 3000 ahead, 3095 after this tick's move: none yet
                                           MarkerCase{3000, false, false, false, false, 200, 300},
                                           // 3041 ahead, 2936 after this tick's move: shown still
                                           MarkerCase{3041, true, false, false, true, 300, 200}));

// --- The finish line ----------------------------------------------------------------------------

struct FinishMoveCase {
    Side side;
    float ahead;
    qint16 distance; // before the tick; the leader's speed / 100 more after it
    qint16 leaderSpeed;
    qint16 otherSpeed;
    // Whether the line moves in the leader's own view, from -1400 by the leader's speed.
    bool moves;
};

class FinishLineMoves : public DuelRace, public ::testing::WithParamInterface<FinishMoveCase> {};

TEST_P(FinishLineMoves, theFinishLineComesTowardsALeaderPastTheFinishDistance)
{
    const FinishMoveCase& c = GetParam();
    putAhead(c.side, c.ahead);
    player(m, c.side).speed = c.leaderSpeed;
    otherPlayer(m, c.side).speed = c.otherSpeed;
    player(m, c.side).distance = c.distance;
    m.raceTick();
    // The view that belongs to the side; the other view is the trailing one.
    const Duel::View own = ownView(c.side);
    // By the leader's own speed.
    EXPECT_EQ(m.views[own].finishLine.top, c.moves ? -1400 + c.leaderSpeed : -1400);
    // Without a lead of the other player the other view's line never moves by itself; the copy
    // into the trailing view is tested below.
    if (!c.moves) {
        EXPECT_EQ(m.views[own == LeftView ? RightView : LeftView].finishLine.top, -1400);
    }
}

// Worked: 5998 + 300/100 = 6001 moves the line, but 5997 + 3 = 6000 does not, and 5999 at 200 also
// reaches 6001. With no lead (0 or -1000) the line stays. With the leader at 200 and the other at
// 400, the lead of 1000 is read before the cars move, so the line moves by 200.
INSTANTIATE_TEST_SUITE_P(ByCase, FinishLineMoves,
                         ::testing::Values(FinishMoveCase{Side::One, 1000, 5998, 300, 300, true},
                                           FinishMoveCase{Side::One, 1000, 5997, 300, 300, false},
                                           FinishMoveCase{Side::One, 0, 7000, 300, 300, false},
                                           FinishMoveCase{Side::One, -1000, 7000, 300, 300, false},
                                           FinishMoveCase{Side::Two, 1000, 5998, 300, 300, true},
                                           FinishMoveCase{Side::Two, 1000, 5997, 300, 300, false},
                                           FinishMoveCase{Side::Two, 0, 7000, 300, 300, false},
                                           FinishMoveCase{Side::Two, -1000, 7000, 300, 300, false},
                                           FinishMoveCase{Side::One, 1000, 5998, 300, 100, true},
                                           FinishMoveCase{Side::One, 1000, 5999, 200, 400, true},
                                           FinishMoveCase{Side::Two, 1000, 5998, 300, 100, true},
                                           FinishMoveCase{Side::Two, 1000, 5999, 200, 400, true}));

struct FinishCopyCase {
    Side leader;
    float ahead;
    qint16 trailerSpeed; // the leader's is 300
    // Whether the trailing view shows the leader's line. A copy also sets the trailer's distance
    // to 6000.
    bool copied;
};

class FinishLineCopy : public DuelRace, public ::testing::WithParamInterface<FinishCopyCase> {};

TEST_P(FinishLineCopy, theTrailingViewShowsTheLeadersLineWhileTheTrailerIsWithinReach)
{
    const FinishCopyCase& c = GetParam();
    putAhead(c.leader, c.ahead);
    player(m, c.leader).speed = 300;
    otherPlayer(m, c.leader).speed = c.trailerSpeed;
    // 6500 becomes 6503, far past the finish distance, so the leader's line moves.
    player(m, c.leader).distance = 6500;
    // The trailer's distance is far from the finish, so a copy shows in it being set to 6000.
    otherPlayer(m, c.leader).distance = 100;
    m.raceTick();
    const Duel::View own = ownView(c.leader);
    const Duel::View trailing = own == LeftView ? RightView : LeftView;
    // The leader's 300 moves its own line from -1400 to -1100.
    EXPECT_EQ(m.views[own].finishLine.top, -1100);
    // At the leader's offset from the leader's car in the trailing view, where this tick has
    // moved that car by the difference of the speeds: 2040 - ahead - 300 + the trailer's speed.
    const float leaderInTrailingView = 2040 - c.ahead - 300 + c.trailerSpeed;
    // Worked for a lead of 500 with the trailer at 300: the leader's car stands at 1540 in the
    // trailing view, so the copied line is -1100 + 1540 - 2040 = -1600.
    EXPECT_EQ(m.views[trailing].finishLine.top, c.copied ? -1100 + leaderInTrailingView - 2040 : -1400);
    // Without a copy the trailer's distance just grows by its speed over 100, e.g. 100 + 3.
    EXPECT_EQ(otherPlayer(m, c.leader).distance, c.copied ? 6000 : 100 + c.trailerSpeed / 100);
}

// At equal speeds, a lead of 3159 puts the leader's car at 2040 - 3159 = -1119 in the trailing
// view and copies; 3160 gives -1120 and does not. With the trailer at 100, a lead of 3000 ends at
// -1160 (no copy) and 2900 at -1060 (copy).
INSTANTIATE_TEST_SUITE_P(ByCase, FinishLineCopy,
                         ::testing::Values(FinishCopyCase{Side::One, 3159, 300, true},
                                           FinishCopyCase{Side::One, 3160, 300, false},
                                           FinishCopyCase{Side::One, 500, 300, true},
                                           FinishCopyCase{Side::Two, 3159, 300, true},
                                           FinishCopyCase{Side::Two, 3160, 300, false},
                                           // The reach is judged after this tick's move: 5040
                                           // before it, 5240 after.
                                           FinishCopyCase{Side::One, 3000, 100, false},
                                           FinishCopyCase{Side::Two, 2900, 100, true},
                                           FinishCopyCase{Side::One, 1000, 400, true}));

// --- The centre dash ----------------------------------------------------------------------------

struct WrapCase {
    float top;
    qint16 distance; // before the tick; 3 more at speed 300
    // The dash's Top after moving down by the speed, or -1000 when it wrapped.
    float topAfter;
};

class DashWrap : public DuelRace, public ::testing::WithParamInterface<std::tuple<Side, WrapCase>> {};

TEST_P(DashWrap, theDashComesBackAtTheTopUntilThePlayerNearsTheFinish)
{
    const auto& [side, c] = GetParam();
    Duel::ViewState& view = m.views[ownView(side)];
    view.roadDash.top = c.top;
    player(m, side).speed = 300;
    player(m, side).distance = c.distance;
    m.raceTick();
    EXPECT_EQ(view.roadDash.top, c.topAfter);
}

// At speed 300, a dash at 7950 reaches 8250 and comes back at -1000, while 7900 reaches 8200 and
// stays. From a distance of 5946 the tick reaches 5949 and still wraps; from 5947 it reaches 5950
// and the dash stays at 8250.
INSTANTIATE_TEST_SUITE_P(ByCase, DashWrap,
                         ::testing::Combine(::testing::Values(Side::One, Side::Two),
                                            ::testing::Values(WrapCase{7950, 0, -1000}, WrapCase{7900, 0, 8200},
                                                              WrapCase{7950, 5946, -1000},
                                                              WrapCase{7950, 5947, 8250})));

struct DashHideCase {
    float top;
    bool shownBefore;
    bool shownAfter;
};

class DashBeyondFinish : public DuelRace, public ::testing::WithParamInterface<std::tuple<Side, DashHideCase>> {};

TEST_P(DashBeyondFinish, theDashHidesBeyondTheFinishLineAndKeepsItsStateLevelWithIt)
{
    const auto& [side, c] = GetParam();
    Duel::ViewState& view = m.views[ownView(side)];
    view.roadDash.top = c.top;
    view.dashShown = c.shownBefore;
    m.raceTick();
    EXPECT_EQ(view.dashShown, c.shownAfter);
}

// Against the line at -1400, a dash above it (-1500) hides and one below it (-1300) shows. Level
// with the line, the flag keeps whatever it had.
INSTANTIATE_TEST_SUITE_P(ByCase, DashBeyondFinish,
                         ::testing::Combine(::testing::Values(Side::One, Side::Two),
                                            ::testing::Values(DashHideCase{-1500, true, false},
                                                              DashHideCase{-1300, false, true},
                                                              DashHideCase{-1400, true, true},
                                                              DashHideCase{-1400, false, false})));

struct DashCopyCase {
    Side leader;
    float ahead;
    bool copied;
};

class DashCopy : public DuelRace, public ::testing::WithParamInterface<DashCopyCase> {};

TEST_P(DashCopy, whileTheCarsAreInSightTheLeadersViewPlacesTheTrailersDash)
{
    const DashCopyCase& c = GetParam();
    putAhead(c.leader, c.ahead);
    for (Duel::ViewState& view : m.views)
        view.roadDash.top = 500;
    m.raceTick();
    const Duel::View trailing = ownView(c.leader) == LeftView ? RightView : LeftView;
    // The leader's view keeps its own dash. The trailing view's dash is set to the leader's less
    // the lead: 500 - 1000 = -500 for a lead of 1000.
    EXPECT_EQ(m.views[ownView(c.leader)].roadDash.top, 500);
    EXPECT_EQ(m.views[trailing].roadDash.top, c.copied ? 500 - c.ahead : 500);
}

// A copy needs a lead that shows no arrow: 3040 copies, 3041 does not. Level cars have no leader,
// so nothing is copied.
INSTANTIATE_TEST_SUITE_P(ByCase, DashCopy,
                         ::testing::Values(DashCopyCase{Side::One, 1000, true}, DashCopyCase{Side::Two, 1000, true},
                                           DashCopyCase{Side::One, 3040, true},
                                           // an arrow shows: each view keeps its own dash
                                           DashCopyCase{Side::One, 3041, false},
                                           DashCopyCase{Side::Two, 3041, false},
                                           DashCopyCase{Side::One, 0, false}));

// --- The win ------------------------------------------------------------------------------------

struct WinCase {
    float twoAhead;
    float leftFinish;
    float rightFinish;
    // A win shows only in the winner's own view: the left for red, the right for blue.
    bool redWins;
    bool blueWins;
};

class Win : public DuelRace, public ::testing::WithParamInterface<WinCase> {};

TEST_P(Win, theLeaderWinsOnceTheFinishLineIsBehindTheCarInTheirOwnView)
{
    const WinCase& c = GetParam();
    putAhead(Side::Two, c.twoAhead);
    m.left().finishLine.top = c.leftFinish;
    m.right().finishLine.top = c.rightFinish;
    m.raceTick();
    EXPECT_EQ(m.left().winShown, c.redWins);
    EXPECT_EQ(m.right().winShown, c.blueWins);
    // A win stops the race; without one it runs on.
    EXPECT_EQ(m.raceRunning, !c.redWins && !c.blueWins);
    EXPECT_TRUE(m.sounds.empty());
}

// The leader wins when the line's Top in their own view passes 2040, where the cars stand: 2041
// wins, 2040 does not. A win makes no sound.
INSTANTIATE_TEST_SUITE_P(ByCase, Win,
                         ::testing::Values(WinCase{-1000, 2041, -1400, true, false},
                                           WinCase{-1000, 2040, -1400, false, false},
                                           WinCase{1000, -1400, 2041, false, true},
                                           WinCase{1000, -1400, 2040, false, false},
                                           // level: nobody leads, nobody wins
                                           WinCase{0, 3000, 3000, false, false},
                                           // past the line in the view of the one who trails
                                           WinCase{1000, 3000, -1400, false, false},
                                           WinCase{-1000, -1400, 3000, false, false}));

TEST_F(DuelRace, theRestOfTheWinningTickStillRuns)
{
    putAhead(Side::One, 1000);
    // 7000 is past the finish distance, so the trailing view takes a copy of the line this tick.
    m.one.distance = 7000;
    m.left().finishLine.top = 2041;
    // Set only in the right view, so the left view's -8000 can come only from the end-of-tick
    // copy, shifted by player one's lead of 1000.
    m.rivalOne.car[RightView].top = -9000;
    m.raceTick();
    ASSERT_TRUE(m.left().winShown);
    // The line is copied into the trailing view and the trailer's distance held.
    EXPECT_EQ(m.right().finishLine.top, 2041 - 1000);
    EXPECT_EQ(m.two.distance, 6000);
    // The computer cars are put in line with the right view.
    EXPECT_EQ(m.rivalOne.car[LeftView].top, -8000);
}

// --- Where the order of the steps shows -------------------------------------------------------

// Level cars, the player faster: nobody leads while the steering and the finish line ask, and
// the player leads once the other car has moved, when the line is copied into the other view.
class LeadBeforeTheMove : public DuelRace, public ::testing::WithParamInterface<Side> {};

TEST_P(LeadBeforeTheMove, whoLeadsIsReadBeforeTheOtherCarMovesAndTheCopyReadsItAfter)
{
    const Side side = GetParam();
    Duel::Player& p = player(m, side);
    p.speed = 300;
    otherPlayer(m, side).speed = 200;
    p.rightKey = true;
    // Far past the finish distance, so only the missing lead keeps the line in this player's view
    // still.
    p.distance = 7000;
    otherPlayer(m, side).distance = 100;
    m.raceTick();

    EXPECT_EQ(p.speed, 295); // no leader's cost
    const Duel::View own = ownView(side);
    const Duel::View other = own == LeftView ? RightView : LeftView;
    EXPECT_EQ(m.views[own].finishLine.top, -1400);
    ASSERT_TRUE(side == Side::One ? m.playerOneLeads() : m.playerTwoLeads());
    // 95 ahead now: the line 95 further up in the trailing view, the trailer's distance held.
    EXPECT_EQ(p.car[other].top, kCarTop - 95);
    // Worked: -1400 + (2040 - 95) - 2040 = -1495.
    EXPECT_EQ(m.views[other].finishLine.top, -1495);
    EXPECT_EQ(otherPlayer(m, side).distance, 6000);
}

// Each instance takes its side's name as its test name.
INSTANTIATE_TEST_SUITE_P(BySide, LeadBeforeTheMove, ::testing::Values(Side::One, Side::Two),
                         [](const auto& info) { return std::string(sideName(info.param)); });

// The computer car meets player one's car and player one's missile in one tick: the missile comes
// second, so the car ends stopped rather than at its crawl.
TEST_F(DuelRace, aComputerCarThatRamsAndIsStruckInTheSameTickEndsStopped)
{
    m.one.speed = 300;
    // 300 above player one's car in both views, so at player one's 300 it falls onto the car this
    // tick.
    m.rivalOne.car = {Race::Place{300, kCarTop - 300}, Race::Place{300, kCarTop - 300}};
    // 1000 below the car in the left view, so the missile's flight ends where the computer car
    // lands.
    m.one.missile[LeftView] = {300, kCarTop + 1000};
    m.raceTick();
    EXPECT_EQ(m.one.speed, 0);
    EXPECT_EQ(m.rivalOne.speed, 0);
    // One crash sound for the ram and one for the strike. The strike comes after the ram, so the
    // computer car ends at 0 instead of 50.
    EXPECT_EQ(count(Sound::Effect::Crash), 2);
}

// Player two's car rammed in its own view and hit by player one's missile in the left view, in
// one tick: both stop it, both sound.
TEST_F(DuelRace, aCarRammedAndHitByAMissileInTheSameTickSoundsTwice)
{
    m.one.speed = 300;
    m.two.speed = 300;
    // Far up the road in the left view, so computer car two meets nothing there; in the right view
    // it falls onto player two's car.
    m.rivalTwo.car = {Race::Place{2500, -30000}, Race::Place{2500, kCarTop - 300}};
    m.one.missile[LeftView] = {2500, kCarTop + 1000};
    m.raceTick();
    EXPECT_EQ(m.two.speed, 0);
    // Player one is neither rammed nor hit, so it keeps its 300.
    EXPECT_EQ(m.one.speed, 300);
    // The missile hits player two's car, not computer car two, so computer car two keeps the 50
    // from its ram.
    EXPECT_EQ(m.rivalTwo.speed, 50);
    EXPECT_EQ(count(Sound::Effect::Crash), 2);
}

// --- The race time and the limits of a race that never ends -------------------------------------

TEST_F(DuelRace, theRaceTimeCountsTicksAndStopsAtItsLimit)
{
    m.raceTick();
    m.raceTick();
    EXPECT_EQ(m.raceTime, 2);
    EXPECT_EQ(m.timeText, QStringLiteral("2"));
    // One short of the limit: two more ticks show the count held at 32767 instead of wrapping.
    m.raceTime = 32766;
    m.raceTick();
    m.raceTick();
    EXPECT_EQ(m.raceTime, 32767);
    EXPECT_EQ(m.timeText, QStringLiteral("32767"));
}

TEST_F(DuelRace, aRaceThatNeverEndsHoldsItsCountsAndPlacesAtTheirLimits)
{
    // Both players stand level and still: nobody leads, so nobody ever wins. The computer cars
    // race away up the road, the missiles fly on for ever.
    constexpr int kTicks = 50000; // over 20 minutes of racing
    for (int i = 0; i < kTicks; ++i)
        m.raceTick();
    EXPECT_TRUE(m.raceRunning);
    EXPECT_EQ(m.raceTime, 32767);
    // Tops that keep falling up the road are held at the negative of this limit.
    const float limit = static_cast<float>(Duel::kPlaceLimit);
    for (Duel::View v : {LeftView, RightView}) {
        EXPECT_EQ(m.rivalOne.car[v].top, -limit);
        EXPECT_EQ(m.rivalTwo.car[v].top, -limit);
        EXPECT_EQ(m.one.missile[v].top, -limit);
        EXPECT_EQ(m.two.missile[v].top, -limit);
        // The players' cars never move, because both stand at speed 0.
        EXPECT_EQ(m.one.car[v].top, kCarTop);
        EXPECT_EQ(m.two.car[v].top, kCarTop);
    }
}

} // namespace
