// The race tick's second half: hits, the lane, the rivals' steering, the rank, the catch-up and
// the finish.
#include "stage_fixture.h"

namespace {

using namespace StageDesign;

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

class Hits : public StageTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(Hits, carsCloserThanTheBoxInBothDirectionsStopThePlayer)
{
    const HitCase& c = GetParam();
    StageScreen& s = racingAlone(c.stage, c.playerLeft);
    StageControls& ui = s.ui();
    Image* cars[6] = {nullptr, nullptr, ui.Image2, ui.Image3, ui.Image4, ui.Image5};
    placeAhead(cars[c.car], c.ahead, c.playerLeft + c.dLeft);
    s.speed = c.speed;
    if (c.key)
        s.Picture1_KeyDown(c.key);
    s.Timer1_Timer();
    EXPECT_EQ(s.speed == 0, c.hit) << "speed " << s.speed;
    EXPECT_EQ(count(kCrash), c.hit ? 1 : 0);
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

TEST_F(StageTest, everyOverlappingCarSoundsAndAStayingOverlapStopsEveryTick)
{
    StageScreen& s = racingAlone(1, 1400);
    StageControls& c = s.ui();
    placeAhead(c.Image2, 0, 1400);
    placeAhead(c.Image5, 500, 1500);
    s.speed = 190;
    s.Timer1_Timer();
    EXPECT_EQ(count(kCrash), 2);
    s.speed = 190;
    s.Timer1_Timer();
    EXPECT_EQ(s.speed, 0);
    EXPECT_EQ(count(kCrash), 4);
}

// --- The lane ----------------------------------------------------------------------------------

struct LaneCase {
    int stage;
    float leftBefore;
    int key;
    float leftAfter;
};

class Lane : public StageTest, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(Lane, theCarIsKeptOnTheTrack)
{
    StageScreen& s = racingAlone(GetParam().stage, GetParam().leftBefore);
    s.speed = 100;
    s.Picture1_KeyDown(GetParam().key);
    s.Timer1_Timer();
    EXPECT_EQ(s.ui().Image1->Left(), GetParam().leftAfter);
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

class RivalSteering : public StageTest, public ::testing::WithParamInterface<RivalSteerCase> {};

TEST_P(RivalSteering, rivalsFirstMoveRightTowardsThePlayerThenLeft)
{
    const RivalSteerCase& c = GetParam();
    StageScreen& s = racingAlone(c.stage, c.playerLeft);
    StageControls& ui = s.ui();
    Image* rivals[3] = {ui.Image2, ui.Image3, ui.Image4};
    for (int i = 0; i < 3; ++i)
        rivals[i]->setLeft(c.before[static_cast<std::size_t>(i)]);
    s.speed = 100;
    if (c.key)
        s.Picture1_KeyDown(c.key);
    s.Timer1_Timer();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rivals[i]->Left(), c.after[static_cast<std::size_t>(i)]) << "Image" << i + 2;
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
    float ahead2, ahead3, ahead4; // how far each rival stands ahead of the player's car
    qint16 rankBefore;
    qint16 rankAfter;
};

class Rank : public StageTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(Rank, theRankComesFromFourComparisonsTheLastThatHoldsWinning)
{
    const RankCase& c = GetParam();
    StageScreen& s = racingAlone(1, 2800);
    StageControls& ui = s.ui();
    placeAhead(ui.Image2, c.ahead2, 0);
    placeAhead(ui.Image3, c.ahead3, 0);
    placeAhead(ui.Image4, c.ahead4, 0);
    s.rank = c.rankBefore;
    s.speed = 190; // Image2's own speed: it stays where it is
    s.Timer1_Timer();
    EXPECT_EQ(s.rank, c.rankAfter);
}

INSTANTIATE_TEST_SUITE_P(ByPlace, Rank,
                         ::testing::Values(RankCase{2000, 2000, 2000, 0, 4}, RankCase{-500, 2000, 2000, 0, 3},
                                           RankCase{-500, -500, 2000, 0, 2}, RankCase{-500, -500, -500, 4, 1},
                                           RankCase{2000, 2000, -500, 0, 1}, RankCase{2000, -500, 2000, 4, 2},
                                           RankCase{0, 2000, 2000, 2, 2}, RankCase{0, 2000, 2000, 0, 0},
                                           RankCase{0, -500, 2000, 4, 2}));

// --- Catch-up ----------------------------------------------------------------------------------

struct CatchUpCase {
    int rival;     // 0, 1, 2: Image2, Image3, Image4
    qint16 speed;
    float behind;  // before the tick
    float behindAfter;
};

class CatchUp : public StageTest, public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(CatchUp, rivalsLeftFarBehindAreBroughtBackWithinReach)
{
    const CatchUpCase& c = GetParam();
    StageScreen& s = racingAlone(1, 2800);
    StageControls& ui = s.ui();
    Image* rivals[3] = {ui.Image2, ui.Image3, ui.Image4};
    placeAhead(rivals[c.rival], -c.behind, 0);
    s.speed = c.speed;
    s.Timer1_Timer();
    EXPECT_EQ(rivals[c.rival]->Top() - carTop, c.behindAfter);
}

INSTANTIATE_TEST_SUITE_P(
    ByGap, CatchUp,
    ::testing::Values(CatchUpCase{0, 190, 10001, 10000}, CatchUpCase{0, 190, 10000, 10000},
                      CatchUpCase{0, 190, 30000, 10000}, CatchUpCase{1, 205, 5001, 5000},
                      CatchUpCase{1, 205, 5000, 5000}, CatchUpCase{2, 230, 1001, 1200},
                      CatchUpCase{2, 230, 1000, 1000},
                      // Put back to 1200, Image4 gets closer only by gaining 200 in one tick.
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

class Finish : public StageTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(Finish, passingTheFinishLineEndsTheRaceInAPassOrAFailure)
{
    const FinishCase& c = GetParam();
    StageScreen& s = racingAlone(c.stage, 2800);
    lineUpForRank(s, c.rank);
    s.distance = c.distanceBefore;
    s.ui().Image6->setTop(c.finishTopBefore);
    s.speed = 100;
    s.Timer1_Timer();
    EXPECT_EQ(s.rank, c.rank);
    EXPECT_EQ(s.ui().Timer1->Enabled(), !c.ends);
    EXPECT_EQ(s.ui().Label6->Caption(), c.banner);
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
