// The race tick's second half, on the model alone: hits, the lane, the rivals' steering, the
// rank, the catch-up and the finish.
#include "stage_fixture.h"

namespace {

// A car of the line-up by its number in the cases: 2, 3, 4 the rivals, 5 the blocker.
Race::Place& carNumber(StageModel& m, int number)
{
    return number == 5 ? m.blocker : m.rivals.at(static_cast<std::size_t>(number - 2));
}

// --- Hits --------------------------------------------------------------------------------------

struct HitCase {
    int stage;
    int car;       // 2, 3, 4: a rival; 5: the blocker
    qint16 speed;  // that car's own speed, so that it stands still relative to the player
    float playerLeft;
    int key;       // a steering key held in the tick, or 0
    float dLeft;   // the car's Left minus the player's (before any steering)
    float ahead;   // how far the car stands ahead of the player's car
    bool hit;
};

class Hits : public StageRulesTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(Hits, carsCloserThanTheBoxInBothDirectionsStopThePlayer)
{
    const HitCase& c = GetParam();
    StageModel m = racingAlone(c.stage, c.playerLeft);
    placeAhead(carNumber(m, c.car), c.ahead, c.playerLeft + c.dLeft);
    m.speed = c.speed;
    if (c.key)
        StageRules::keyDown(m, c.key);
    StageRules::raceTick(m);
    EXPECT_EQ(m.speed == 0, c.hit) << "speed " << m.speed;
    EXPECT_EQ(count(m, Sound::Effect::Crash), c.hit ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    ByPlace, Hits,
    ::testing::Values(HitCase{1, 2, 190, 1400, 0, 999, 0, true}, HitCase{1, 2, 190, 1400, 0, 1000, 0, false},
                      HitCase{1, 3, 205, 1400, 0, 0, 999, true}, HitCase{1, 3, 205, 1400, 0, 0, 1000, false},
                      HitCase{1, 4, 230, 1400, 0, -999, -999, true},
                      HitCase{1, 4, 230, 1400, 0, 0, -1000, false},
                      HitCase{5, 5, 65, 1400, 0, 500, 500, true}, HitCase{5, 5, 65, 1400, 0, 0, 1000, false},
                      HitCase{5, 3, 310, 1400, 0, -999, 999, true},
                      // The hit test sees the car where the steering put it, before the lane
                      // puts it back: 2880 is 1010 from the rival, 2800 would be 930.
                      HitCase{1, 2, 191, 2800, KeyCode::Right, -930, 500, false},
                      HitCase{1, 2, 191, 0, KeyCode::Left, 930, 500, false},
                      HitCase{1, 2, 190, 2800, 0, -930, 500, true}));

TEST_F(StageRulesTest, everyOverlappingCarSoundsAndAStayingOverlapStopsEveryTick)
{
    StageModel m = racingAlone(1, 1400);
    placeAhead(m.rivals[0], 0, 1400);
    placeAhead(m.blocker, 500, 1500);
    m.speed = 190;
    StageRules::raceTick(m);
    EXPECT_EQ(count(m, Sound::Effect::Crash), 2);
    m.speed = 190;
    StageRules::raceTick(m);
    EXPECT_EQ(m.speed, 0);
    EXPECT_EQ(count(m, Sound::Effect::Crash), 2);
}

// --- The lane ----------------------------------------------------------------------------------

struct LaneCase {
    int stage;
    float leftBefore;
    int key;
    float leftAfter;
};

class Lane : public StageRulesTest, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(Lane, theCarIsKeptOnTheTrack)
{
    StageModel m = racingAlone(GetParam().stage, GetParam().leftBefore);
    m.speed = 100;
    StageRules::keyDown(m, GetParam().key);
    StageRules::raceTick(m);
    EXPECT_EQ(m.playerCar.left, GetParam().leftAfter);
}

INSTANTIATE_TEST_SUITE_P(ByPlace, Lane,
                         ::testing::Values(LaneCase{1, 40, KeyCode::Left, 0}, LaneCase{1, 100, KeyCode::Left, 20},
                                           LaneCase{1, 2760, KeyCode::Right, 2800},
                                           LaneCase{1, 2720, KeyCode::Right, 2800},
                                           LaneCase{4, 2600, KeyCode::Right, 2750},
                                           LaneCase{4, 2700, KeyCode::Right, 2800},
                                           LaneCase{5, 100, KeyCode::Left, 0}));

// --- The rivals' steering ----------------------------------------------------------------------

struct RivalSteerCase {
    int stage;
    float playerLeft;
    int key;
    std::array<float, 3> before;
    std::array<float, 3> after;
};

class RivalSteering : public StageRulesTest, public ::testing::WithParamInterface<RivalSteerCase> {};

TEST_P(RivalSteering, rivalsFirstMoveRightTowardsThePlayerThenLeft)
{
    const RivalSteerCase& c = GetParam();
    StageModel m = racingAlone(c.stage, c.playerLeft);
    for (std::size_t i = 0; i < 3; ++i)
        m.rivals[i].left = c.before[i];
    m.speed = 100;
    if (c.key)
        StageRules::keyDown(m, c.key);
    StageRules::raceTick(m);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(m.rivals[i].left, c.after[i]) << "rival " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(
    ByPlace, RivalSteering,
    ::testing::Values(
        RivalSteerCase{1, 1400, 0, {0, 2800, 1000}, {10, 2790, 1010}},
        // A rival that the first pass carries past the player comes back in the second.
        RivalSteerCase{1, 1400, 0, {1395, 1405, 1400}, {1395, 1395, 1400}},
        RivalSteerCase{4, 1400, 0, {1350, 1000, 1350}, {1360, 1060, 1350}},
        RivalSteerCase{5, 0, 0, {0, 20, 2800}, {0, -15, 2760}},
        // The rivals steer towards the player's car where the lane has put it back.
        RivalSteerCase{1, 2800, KeyCode::Right, {2810, 0, 0}, {2800, 10, 10}}));

// --- Rank --------------------------------------------------------------------------------------

struct RankCase {
    float ahead1, ahead2, ahead3; // how far each rival stands ahead of the player's car
    qint16 rankBefore;
    qint16 rankAfter;
};

class Rank : public StageRulesTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(Rank, theRankComesFromFourComparisonsTheLastThatHoldsWinning)
{
    const RankCase& c = GetParam();
    StageModel m = racingAlone(1, 2800);
    placeAhead(m.rivals[0], c.ahead1, 0);
    placeAhead(m.rivals[1], c.ahead2, 0);
    placeAhead(m.rivals[2], c.ahead3, 0);
    m.rank = c.rankBefore;
    m.speed = 190; // the first rival's own speed: it stays where it is
    StageRules::raceTick(m);
    EXPECT_EQ(m.rank, c.rankAfter);
}

INSTANTIATE_TEST_SUITE_P(ByPlace, Rank,
                         ::testing::Values(RankCase{2000, 2000, 2000, 0, 4}, RankCase{-500, 2000, 2000, 0, 3},
                                           RankCase{-500, -500, 2000, 0, 2}, RankCase{-500, -500, -500, 4, 1},
                                           RankCase{2000, 2000, -500, 0, 1}, RankCase{2000, -500, 2000, 4, 2},
                                           RankCase{0, 2000, 2000, 2, 2}, RankCase{0, 2000, 2000, 0, 0},
                                           RankCase{0, -500, 2000, 4, 2}));

// --- Catch-up ----------------------------------------------------------------------------------

struct CatchUpCase {
    int rival;     // 0, 1, 2: the first, second and third rival
    qint16 speed;
    float behind;  // before the tick
    float behindAfter;
};

class CatchUp : public StageRulesTest, public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(CatchUp, rivalsLeftFarBehindAreBroughtBackWithinReach)
{
    const CatchUpCase& c = GetParam();
    StageModel m = racingAlone(1, 2800);
    Race::Place& rival = m.rivals.at(static_cast<std::size_t>(c.rival));
    placeAhead(rival, -c.behind, 0);
    m.speed = c.speed;
    StageRules::raceTick(m);
    EXPECT_EQ(rival.top - kCarTop, c.behindAfter);
}

INSTANTIATE_TEST_SUITE_P(
    ByGap, CatchUp,
    ::testing::Values(CatchUpCase{0, 190, 10001, 10000}, CatchUpCase{0, 190, 10000, 10000},
                      CatchUpCase{0, 190, 30000, 10000}, CatchUpCase{1, 205, 5001, 5000},
                      CatchUpCase{1, 205, 5000, 5000}, CatchUpCase{2, 230, 1001, 1200},
                      CatchUpCase{2, 230, 1000, 1000},
                      // Put back to 1200, the third rival gets closer only by gaining 200 in one tick.
                      CatchUpCase{2, 31, 1200, 1200}, CatchUpCase{2, 30, 1200, 1000}));

// --- Finish ------------------------------------------------------------------------------------

struct FinishCase {
    int stage;
    int rank;
    qint16 distanceBefore;
    float finishTopBefore; // the finish line moves 100 down in the tick once it is in play
    bool ends;
    QString banner;
};

class Finish : public StageRulesTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(Finish, passingTheFinishLineEndsTheRaceInAPassOrAFailure)
{
    const FinishCase& c = GetParam();
    StageModel m = racingAlone(c.stage, 2800);
    lineUpForRank(m, c.rank);
    m.distance = c.distanceBefore;
    m.finishLine.top = c.finishTopBefore;
    m.speed = 100;
    StageRules::raceTick(m);
    EXPECT_EQ(m.rank, c.rank);
    EXPECT_EQ(m.raceTimerOn, !c.ends);
    EXPECT_EQ(m.banner, c.banner);
}

const QString kPass = QStringLiteral("You Pass (Press Space)");
const QString kWin = QStringLiteral("You Win ! (Press Space)");

INSTANTIATE_TEST_SUITE_P(
    ByRank, Finish,
    ::testing::Values(FinishCase{1, 1, 4000, 3741, true, kPass}, FinishCase{1, 2, 4000, 3741, true, kPass},
                      FinishCase{1, 3, 4000, 3741, true, kGameOver},
                      FinishCase{1, 4, 4000, 3741, true, kGameOver},
                      // On the line is not past it.
                      FinishCase{1, 2, 4000, 3740, false, QString()},
                      // The line stays put until the distance is past 3999.
                      FinishCase{1, 2, 3998, 3741, false, QString()},
                      FinishCase{1, 2, 3999, 3741, true, kPass}, FinishCase{4, 2, 4000, 3741, true, kPass},
                      FinishCase{5, 1, 4000, 3741, true, kWin}, FinishCase{5, 2, 4000, 3741, true, kGameOver}));

} // namespace
