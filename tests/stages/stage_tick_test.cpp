// The race tick, step by step, on the model alone: each table puts the cars where a step shows
// itself and runs one tick.
#include "stage_fixture.h"

#include <optional>

namespace {

// These are the two speed-label colours: red at and above the top-speed band, yellow otherwise.
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);

// --- Steering -----------------------------------------------------------------------------------

struct SteerCase {
    int stage;
    qint16 rank; // the rank of the previous tick
    int key;     // 0: no steering
    qint16 speedAfter;
    float leftAfter;
};

class SteeringCosts : public StageRulesTest, public ::testing::WithParamInterface<SteerCase> {};

// Steering moves the car a fixed step that depends on the stage. Stage 1 moves 80, stages 2 and 3
// move 100, and stages 4 and 5 move 150. The speed loss depends on the previous rank and the
// stage. On stage 1 it is 10 when leading, 2 in second and 1 otherwise. Leading costs 11 on stage
// 2 and 12 on stage 4.
TEST_P(SteeringCosts, steeringMovesTheCarAndCostsMoreWhenLeading)
{
    const SteerCase& c = GetParam();
    // The second argument sets the player's left, as the case without steering shows by staying at
    // 1400.
    StageModel m = racingAlone(c.stage, 1400);
    m.rank = c.rank;
    m.speed = 200;
    // A key of 0 sends nothing, so the car neither moves nor pays a cost.
    if (c.key)
        StageRules::keyDown(m, c.key);
    StageRules::raceTick(m);
    EXPECT_EQ(m.speed, c.speedAfter);
    // The shown speed is taken after the steering cost.
    EXPECT_EQ(m.shownSpeed, c.speedAfter);
    EXPECT_EQ(m.playerCar.left, c.leftAfter);
}

INSTANTIATE_TEST_SUITE_P(ByRank, SteeringCosts,
                         ::testing::Values(SteerCase{1, 0, KeyCode::Left, 199, 1320},
                                           SteerCase{1, 1, KeyCode::Left, 190, 1320},
                                           SteerCase{1, 2, KeyCode::Right, 198, 1480},
                                           SteerCase{1, 3, KeyCode::Right, 199, 1480},
                                           SteerCase{1, 4, KeyCode::Left, 199, 1320},
                                           SteerCase{1, 1, 0, 200, 1400},
                                           SteerCase{2, 1, KeyCode::Right, 189, 1500},
                                           SteerCase{3, 2, KeyCode::Left, 198, 1300},
                                           SteerCase{4, 1, KeyCode::Left, 188, 1250},
                                           SteerCase{4, 2, KeyCode::Right, 197, 1550},
                                           SteerCase{5, 4, KeyCode::Right, 198, 1550}));

// --- Status, speed limits and overheat ----------------------------------------------------------

struct StatusCase {
    int stage;
    qint16 speedBefore;
    QString statusAfter; // the status text, which showed "earlier" before the tick
    QColor speedColour;
    qint16 speedAfter;
};

class SpeedStatus : public StageRulesTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(SpeedStatus, statusTextColourAndLimitsFollowTheSpeed)
{
    const StatusCase& c = GetParam();
    StageModel m = racingAlone(c.stage);
    m.status = QStringLiteral("earlier");
    m.speed = c.speedBefore;
    StageRules::raceTick(m);
    EXPECT_EQ(m.status, c.statusAfter);
    EXPECT_EQ(m.speedColour, c.speedColour);
    EXPECT_EQ(m.speed, c.speedAfter);
    EXPECT_EQ(m.shownSpeed, c.speedAfter);
}

const QString kTop = QStringLiteral("極速!!");
const QString kHeat = QStringLiteral("Over Heat !");
const QString kEarlier = QStringLiteral("earlier");

// Stage 1 works as follows. Speeds of 100 or less keep the old status. From 101 to 250 the status
// is cleared and the label is yellow. From 251 to 350 the status reads top speed in red and 10 is
// lost. From 351 to 360 it reads Over Heat and 10 is lost. At 361 and above the speed drops to 0.
// Other stages move these bands: for example, stage 5 stops only above 460.
INSTANTIATE_TEST_SUITE_P(
    BySpeed, SpeedStatus,
    ::testing::Values(StatusCase{1, 100, kEarlier, kYellow, 100}, StatusCase{1, 101, QString(), kYellow, 101},
                      StatusCase{1, 250, QString(), kYellow, 250}, StatusCase{1, 251, kTop, kRed, 241},
                      StatusCase{1, 350, kTop, kRed, 340}, StatusCase{1, 351, kHeat, kRed, 341},
                      StatusCase{1, 360, kHeat, kRed, 350}, StatusCase{1, 361, kHeat, kRed, 0},
                      StatusCase{1, 0, kEarlier, kYellow, 0}, StatusCase{2, 301, kTop, kRed, 291},
                      StatusCase{3, 300, QString(), kYellow, 300}, StatusCase{4, 351, kTop, kRed, 341},
                      StatusCase{5, 460, kHeat, kRed, 450}, StatusCase{5, 461, kHeat, kRed, 0}));

// In the stopping tick the speed is 0 but the label is still red. The tick after turns it yellow
// while Over Heat stays, until a speed above 100 clears the status.
TEST_F(StageRulesTest, afterAnOverheatStopTheStatusStaysAndTheSpeedTurnsYellowAgain)
{
    StageModel m = racingAlone(1);
    m.speed = 400;
    StageRules::raceTick(m);
    EXPECT_EQ(m.speed, 0);
    EXPECT_EQ(m.speedColour, kRed);
    StageRules::raceTick(m);
    EXPECT_EQ(m.status, kHeat);
    EXPECT_EQ(m.speedColour, kYellow);
    m.speed = 101;
    StageRules::raceTick(m);
    EXPECT_EQ(m.status, QString());
}

struct RankLabelCase {
    qint16 rank;
    float points;
};

class RankLabel : public StageRulesTest, public ::testing::WithParamInterface<RankLabelCase> {};

// The rank size comes from the previous tick's rank: 28 for the leader, 16 for ranks 2 to 4 and
// 15.75 for 0. The model's rank is then replaced by this tick's own rank.
TEST_P(RankLabel, theRankOfThePreviousTickIsShownLargeWhenLeading)
{
    StageModel m = racingAlone(1);
    m.rank = GetParam().rank;
    StageRules::raceTick(m);
    EXPECT_EQ(m.rankPoints, GetParam().points);
    EXPECT_EQ(m.shownRank, GetParam().rank);
    EXPECT_EQ(m.rank, 4); // this tick's own rank: every rival is ahead
}

INSTANTIATE_TEST_SUITE_P(ByRank, RankLabel,
                         ::testing::Values(RankLabelCase{0, 15.75f}, RankLabelCase{1, 28},
                                           RankLabelCase{2, 16}, RankLabelCase{4, 16}));

// Key presses clamp the speed instead of wrapping. For example, 700 presses of Up at 50 each would
// reach 35000, but the speed holds at 32767.
TEST_F(StageRulesTest, speedAndTimeAreHeldAtTheirLimitsInsteadOfWrapping)
{
    StageModel m = loaded(1);
    for (int i = 0; i < 700; ++i)
        StageRules::keyDown(m, KeyCode::Up);
    EXPECT_EQ(m.speed, 32767);
    for (int i = 0; i < 1000; ++i)
        StageRules::keyDown(m, KeyCode::Down);
    EXPECT_EQ(m.speed, -32768);

    startRace(m);
    clearTrack(m);
    m.rank = 1;
    StageRules::keyDown(m, KeyCode::Left); // steering at the lowest speed costs nothing more
    m.raceTime = 32767;
    // At speed -32768 the distance moves by -327.68, which rounds to -328. The limits then set the
    // speed to 0, and the time stays held at 32767.
    StageRules::raceTick(m);
    EXPECT_EQ(m.speed, 0);
    EXPECT_EQ(m.raceTime, 32767);
    EXPECT_EQ(m.shownTime, 32767);
    EXPECT_EQ(m.distance, -328);
}

// --- Distance, time and the moves along the track -----------------------------------------------

struct DistanceCase {
    qint16 speed;
    qint16 before;
    qint16 after;
};

class DistanceRounding : public StageRulesTest, public ::testing::WithParamInterface<DistanceCase> {};

// The distance becomes distance + speed / 100, rounded with halves going to the even neighbour.
// For example, 1 + 0.5 = 1.5 gives 2, while 0 + 0.5 gives 0. From 4, -0.5 gives 3.5, which rounds
// to 4, and -1.5 gives 2.5, which rounds to 2.
TEST_P(DistanceRounding, halvesGoToTheEvenNeighbour)
{
    StageModel m = racingAlone(1);
    m.speed = GetParam().speed;
    m.distance = GetParam().before;
    StageRules::raceTick(m);
    EXPECT_EQ(m.distance, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(BySpeed, DistanceRounding,
                         ::testing::Values(DistanceCase{50, 0, 0}, DistanceCase{50, 1, 2},
                                           DistanceCase{150, 0, 2}, DistanceCase{150, 2, 4},
                                           DistanceCase{250, 0, 2}, DistanceCase{250, 2, 4},
                                           DistanceCase{251, 0, 3}, DistanceCase{249, 0, 2},
                                           DistanceCase{-50, 4, 4}, DistanceCase{-51, 4, 3},
                                           DistanceCase{-150, 4, 2}, DistanceCase{0, 7, 7}));

TEST_F(StageRulesTest, theTimeCountsTicks)
{
    StageModel m = racingAlone(1);
    for (int i = 0; i < 3; ++i)
        StageRules::raceTick(m);
    EXPECT_EQ(m.raceTime, 3);
    EXPECT_EQ(m.shownTime, 3);
}

TEST_F(StageRulesTest, aSpeedBelowZeroMovesEverythingBackBeforeTheLimitsStopIt)
{
    StageModel m = racingAlone(1);
    m.distance = 4500; // the finish line is moving
    const StageModel before = m;
    // From speed 0, Down sets -100. Every object then moves by that speed on top of its own pace,
    // and the distance loses 1 before the speed is clamped to 0.
    StageRules::keyDown(m, KeyCode::Down);
    StageRules::raceTick(m);
    EXPECT_EQ(m.tree.top, before.tree.top - 100);
    EXPECT_EQ(m.finishLine.top, before.finishLine.top - 100);
    EXPECT_EQ(m.rivals[0].top, before.rivals[0].top - 190 - 100);
    EXPECT_EQ(m.blocker.top, before.blocker.top - 50 - 100);
    EXPECT_EQ(m.distance, 4499);
    EXPECT_EQ(m.speed, 0);
    EXPECT_EQ(m.shownSpeed, 0);
}

TEST_F(StageRulesTest, theDifficultyHoldsTheRivalsBackButNotTheBlocker)
{
    // On stage 3 the rivals move up 245, 265 and 285 less the speed. The difficulty value is then
    // added to each rival's top, which holds it back by that much. The blocker moves 55 up less
    // the speed, whatever the difficulty.
    for (qint16 level : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard}) {
        StageModel m = racingAlone(3);
        m.difficulty = level;
        m.rank = 1; // no blocker aid while leading
        const StageModel before = m;
        m.speed = 200;
        StageRules::raceTick(m);
        EXPECT_EQ(m.rivals[0].top, before.rivals[0].top - 245 + 200 + level) << level;
        EXPECT_EQ(m.rivals[1].top, before.rivals[1].top - 265 + 200 + level) << level;
        EXPECT_EQ(m.rivals[2].top, before.rivals[2].top - 285 + 200 + level) << level;
        EXPECT_EQ(m.blocker.top, before.blocker.top - 55 + 200) << level;
    }
}

TEST_F(StageRulesTest, theTreeScrollsByTheSpeedAndComesBackFromTheTop)
{
    StageModel m = racingAlone(1);
    m.tree.top = 5000;
    m.speed = 200;
    StageRules::raceTick(m);
    // The tree scrolls down by the speed. A top of exactly 5200 stays; the next tick reaches 5400
    // and wraps the tree to -2000.
    EXPECT_EQ(m.tree.top, 5200); // not past 5200 yet
    m.speed = 200;
    StageRules::raceTick(m);
    EXPECT_EQ(m.tree.top, -2000);
}

// --- The blocker -------------------------------------------------------------------------------

struct AidCase {
    qint16 difficulty;
    qint16 rank;
    float topBefore; // the blocker moves 50 up in the tick (stage 1, speed 0)
    float topAfter;
};

class BlockerAid : public StageRulesTest, public ::testing::WithParamInterface<AidCase> {};

// At difficulty 20 a blocker at -100 or above is sent to -10000 when the rank is 2 to 4. At 10
// this happens only for ranks 3 and 4, and a blocker at -20000 is brought to -10000. At 0 there is
// no aid. A leader, or rank 0, always gets the normal 50-up move. A blocker at 50 is not sent away
// either.
TEST_P(BlockerAid, aTrailingPlayerIsSparedTheBlockerOnEasyAndNormal)
{
    const AidCase& c = GetParam();
    StageModel m = racingAlone(1);
    m.difficulty = c.difficulty;
    m.rank = c.rank;
    m.blocker.top = c.topBefore;
    StageRules::raceTick(m);
    EXPECT_EQ(m.blocker.top, c.topAfter);
}

INSTANTIATE_TEST_SUITE_P(ByDifficulty, BlockerAid,
                         ::testing::Values(AidCase{20, 2, -100, -10000}, AidCase{20, 4, -100, -10000},
                                           AidCase{20, 1, -100, -150}, AidCase{20, 0, -100, -150},
                                           AidCase{20, 4, 50, 0}, AidCase{10, 2, -100, -150},
                                           AidCase{10, 3, -100, -10000}, AidCase{10, 4, -20000, -10000},
                                           AidCase{0, 4, -100, -150}, AidCase{0, 3, -20000, -20050}));

struct RecycleCase {
    float topBefore; // stage 1 at speed 0: the blocker moves 50 up first
    bool recycled;
};

class BlockerRecycling : public StageRulesTest, public ::testing::WithParamInterface<RecycleCase> {};

TEST_P(BlockerRecycling, aBlockerPassedByMoreThan400ComesBack12000AheadInTheLane)
{
    StageModel m = racingAlone(1, 1400);
    m.blocker = {0, GetParam().topBefore};
    // The blocker moves 50 up first. From 4290 it reaches 4240 and stays put. From 4291 it reaches
    // 4241 and is recycled to the player's lane 12000 above kCarTop.
    StageRules::raceTick(m);
    if (GetParam().recycled) {
        EXPECT_EQ(m.blocker.left, 1400);
        EXPECT_EQ(m.blocker.top, kCarTop - 12000);
    } else {
        EXPECT_EQ(m.blocker.left, 0);
        EXPECT_EQ(m.blocker.top, GetParam().topBefore - 50);
    }
}

INSTANTIATE_TEST_SUITE_P(ByGap, BlockerRecycling,
                         ::testing::Values(RecycleCase{4290, false}, RecycleCase{4291, true},
                                           RecycleCase{9000, true}));

} // namespace
