// The race tick, step by step: each table puts the cars where a step shows itself and runs one
// tick.
#include "stage_fixture.h"

#include <optional>

namespace {

using namespace StageDesign;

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

class SteeringCosts : public StageTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteeringCosts, steeringMovesTheCarAndCostsMoreWhenLeading)
{
    const SteerCase& c = GetParam();
    StageScreen& s = racingAlone(c.stage, 1400);
    s.rank = c.rank;
    s.speed = 200;
    if (c.key)
        s.Picture1_KeyDown(c.key);
    s.Timer1_Timer();
    EXPECT_EQ(s.speed, c.speedAfter);
    EXPECT_EQ(s.ui().Label1->Caption(), QString::number(c.speedAfter));
    EXPECT_EQ(s.ui().Image1->Left(), c.leftAfter);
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
    QString statusAfter; // Label7, which showed "earlier" before the tick
    QColor speedColour;
    qint16 speedAfter;
};

class SpeedStatus : public StageTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(SpeedStatus, statusTextColourAndLimitsFollowTheSpeed)
{
    const StatusCase& c = GetParam();
    StageScreen& s = racingAlone(c.stage);
    s.ui().Label7->setCaption(QStringLiteral("earlier"));
    s.speed = c.speedBefore;
    s.Timer1_Timer();
    EXPECT_EQ(s.ui().Label7->Caption(), c.statusAfter);
    EXPECT_EQ(s.ui().Label1->ForeColor(), c.speedColour);
    EXPECT_EQ(s.speed, c.speedAfter);
    EXPECT_EQ(s.ui().Label1->Caption(), QString::number(c.speedAfter));
}

const QString kTop = QStringLiteral("極速!!");
const QString kHeat = QStringLiteral("Over Heat !");
const QString kEarlier = QStringLiteral("earlier");

INSTANTIATE_TEST_SUITE_P(
    BySpeed, SpeedStatus,
    ::testing::Values(StatusCase{1, 100, kEarlier, kYellow, 100}, StatusCase{1, 101, QString(), kYellow, 101},
                      StatusCase{1, 250, QString(), kYellow, 250}, StatusCase{1, 251, kTop, kRed, 241},
                      StatusCase{1, 350, kTop, kRed, 340}, StatusCase{1, 351, kHeat, kRed, 341},
                      StatusCase{1, 360, kHeat, kRed, 350}, StatusCase{1, 361, kHeat, kRed, 0},
                      StatusCase{1, 0, kEarlier, kYellow, 0}, StatusCase{2, 301, kTop, kRed, 291},
                      StatusCase{3, 300, QString(), kYellow, 300}, StatusCase{4, 351, kTop, kRed, 341},
                      StatusCase{5, 460, kHeat, kRed, 450}, StatusCase{5, 461, kHeat, kRed, 0}));

TEST_F(StageTest, afterAnOverheatStopTheStatusStaysAndTheSpeedTurnsYellowAgain)
{
    StageScreen& s = racingAlone(1);
    s.speed = 400;
    s.Timer1_Timer();
    EXPECT_EQ(s.speed, 0);
    EXPECT_EQ(s.ui().Label1->ForeColor(), kRed);
    s.Timer1_Timer();
    EXPECT_EQ(s.ui().Label7->Caption(), kHeat);
    EXPECT_EQ(s.ui().Label1->ForeColor(), kYellow);
    s.speed = 101;
    s.Timer1_Timer();
    EXPECT_EQ(s.ui().Label7->Caption(), QString());
}

struct RankLabelCase {
    qint16 rank;
    float points;
};

class RankLabel : public StageTest, public ::testing::WithParamInterface<RankLabelCase> {};

TEST_P(RankLabel, theRankOfThePreviousTickIsShownLargeWhenLeading)
{
    StageScreen& s = racingAlone(1);
    s.rank = GetParam().rank;
    s.Timer1_Timer();
    EXPECT_EQ(s.ui().Label3->FontSize(), GetParam().points);
    EXPECT_EQ(s.ui().Label3->Caption(), QString::number(GetParam().rank));
    EXPECT_EQ(s.rank, 4); // this tick's own rank: every rival is ahead
}

INSTANTIATE_TEST_SUITE_P(ByRank, RankLabel,
                         ::testing::Values(RankLabelCase{0, 15.75f}, RankLabelCase{1, 28},
                                           RankLabelCase{2, 16}, RankLabelCase{4, 16}));

TEST_F(StageTest, speedAndTimeAreHeldAtTheirLimitsInsteadOfWrapping)
{
    StageScreen& s = stage(1);
    for (int i = 0; i < 700; ++i)
        s.Picture1_KeyDown(KeyCode::Up);
    EXPECT_EQ(s.speed, 32767);
    for (int i = 0; i < 1000; ++i)
        s.Picture1_KeyDown(KeyCode::Down);
    EXPECT_EQ(s.speed, -32768);

    startRace(s);
    clearTrack(s);
    s.rank = 1;
    s.Picture1_KeyDown(KeyCode::Left); // steering at the lowest speed costs nothing more
    s.raceTime = 32767;
    s.Timer1_Timer();
    EXPECT_EQ(s.speed, 0);
    EXPECT_EQ(s.raceTime, 32767);
    EXPECT_EQ(s.ui().Label5[0]->Caption(), QStringLiteral("32767"));
    EXPECT_EQ(s.distance, -328);
}

// --- Distance, time and the moves along the track -----------------------------------------------

struct DistanceCase {
    qint16 speed;
    qint16 before;
    qint16 after;
};

class DistanceRounding : public StageTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(DistanceRounding, halvesGoToTheEvenNeighbour)
{
    StageScreen& s = racingAlone(1);
    s.speed = GetParam().speed;
    s.distance = GetParam().before;
    s.Timer1_Timer();
    EXPECT_EQ(s.distance, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(BySpeed, DistanceRounding,
                         ::testing::Values(DistanceCase{50, 0, 0}, DistanceCase{50, 1, 2},
                                           DistanceCase{150, 0, 2}, DistanceCase{150, 2, 4},
                                           DistanceCase{250, 0, 2}, DistanceCase{250, 2, 4},
                                           DistanceCase{251, 0, 3}, DistanceCase{249, 0, 2},
                                           DistanceCase{-50, 4, 4}, DistanceCase{-51, 4, 3},
                                           DistanceCase{-150, 4, 2}, DistanceCase{0, 7, 7}));

TEST_F(StageTest, theTimeCountsTicks)
{
    StageScreen& s = racingAlone(1);
    for (int i = 0; i < 3; ++i)
        s.Timer1_Timer();
    EXPECT_EQ(s.raceTime, 3);
    EXPECT_EQ(s.ui().Label5[0]->Caption(), QStringLiteral("3"));
}

TEST_F(StageTest, aSpeedBelowZeroMovesEverythingBackBeforeTheLimitsStopIt)
{
    StageScreen& s = racingAlone(1);
    StageControls& c = s.ui();
    s.distance = 4500; // the finish line is moving
    const float treeTop = c.Image7->Top();
    const float finishTop = c.Image6->Top();
    const float rivalTop = c.Image2->Top();
    const float blockerTop = c.Image5->Top();
    s.Picture1_KeyDown(KeyCode::Down);
    s.Timer1_Timer();
    EXPECT_EQ(c.Image7->Top(), treeTop - 100);
    EXPECT_EQ(c.Image6->Top(), finishTop - 100);
    EXPECT_EQ(c.Image2->Top(), rivalTop - 190 - 100);
    EXPECT_EQ(c.Image5->Top(), blockerTop - 50 - 100);
    EXPECT_EQ(s.distance, 4499);
    EXPECT_EQ(s.speed, 0);
    EXPECT_EQ(c.Label1->Caption(), QStringLiteral("0"));
}

TEST_F(StageTest, theDifficultyHoldsTheRivalsBackButNotTheBlocker)
{
    for (qint16 level : {qint16(20), qint16(10), qint16(0)}) {
        difficulty = level;
        StageScreen& s = racingAlone(3);
        StageControls& c = s.ui();
        s.rank = 1; // no blocker aid while leading
        const float tops[4] = {c.Image2->Top(), c.Image3->Top(), c.Image4->Top(), c.Image5->Top()};
        s.speed = 200;
        s.Timer1_Timer();
        EXPECT_EQ(c.Image2->Top(), tops[0] - 245 + 200 + level) << level;
        EXPECT_EQ(c.Image3->Top(), tops[1] - 265 + 200 + level) << level;
        EXPECT_EQ(c.Image4->Top(), tops[2] - 285 + 200 + level) << level;
        EXPECT_EQ(c.Image5->Top(), tops[3] - 55 + 200) << level;
    }
}

TEST_F(StageTest, theTreeScrollsByTheSpeedAndComesBackFromTheTop)
{
    StageScreen& s = racingAlone(1);
    Image* tree = s.ui().Image7;
    tree->setTop(5000);
    s.speed = 200;
    s.Timer1_Timer();
    EXPECT_EQ(tree->Top(), 5200); // not past 5200 yet
    s.speed = 200;
    s.Timer1_Timer();
    EXPECT_EQ(tree->Top(), -2000);
}

// --- The blocker -------------------------------------------------------------------------------

struct AidCase {
    qint16 difficulty;
    qint16 rank;
    float topBefore; // the blocker moves 50 up in the tick (stage 1, speed 0)
    float topAfter;
};

class BlockerAid : public StageTest, public ::testing::WithParamInterface<AidCase> {};

TEST_P(BlockerAid, aTrailingPlayerIsSparedTheBlockerOnEasyAndNormal)
{
    const AidCase& c = GetParam();
    difficulty = c.difficulty;
    StageScreen& s = racingAlone(1);
    s.rank = c.rank;
    s.ui().Image5->setTop(c.topBefore);
    s.Timer1_Timer();
    EXPECT_EQ(s.ui().Image5->Top(), c.topAfter);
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

class BlockerRecycling : public StageTest, public ::testing::WithParamInterface<RecycleCase> {};

TEST_P(BlockerRecycling, aBlockerPassedByMoreThan400ComesBack12000AheadInTheLane)
{
    StageScreen& s = racingAlone(1, 1400);
    Image* blocker = s.ui().Image5;
    blocker->setLeft(0);
    blocker->setTop(GetParam().topBefore);
    s.Timer1_Timer();
    if (GetParam().recycled) {
        EXPECT_EQ(blocker->Left(), 1400);
        EXPECT_EQ(blocker->Top(), carTop - 12000);
    } else {
        EXPECT_EQ(blocker->Left(), 0);
        EXPECT_EQ(blocker->Top(), GetParam().topBefore - 50);
    }
}

INSTANTIATE_TEST_SUITE_P(ByGap, BlockerRecycling,
                         ::testing::Values(RecycleCase{4290, false}, RecycleCase{4291, true},
                                           RecycleCase{9000, true}));

} // namespace
