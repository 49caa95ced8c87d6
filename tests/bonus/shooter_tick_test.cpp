// The tick's moves: ships and their limits, the walls' climb and wrap, the wall shots, the
// missile, the boss and its shot, and which of them each level lets in.
#include "shooter_fixture.h"

namespace {

using namespace ShooterDesign;

// --- Ships -------------------------------------------------------------------------------------

struct ShipCase {
    // Key flags for both ships and the tops before and after one tick.
    const char* name;
    qint16 p1Up, p1Down, p2Up, p2Down;
    float oneFrom, twoFrom;
    float oneTo, twoTo;
};

class ShipMoves : public ::testing::TestWithParam<ShipCase> {};

TEST_P(ShipMoves, shipsMoveThreeHundredAndStopAtTheFieldsEdges)
{
    const ShipCase& c = GetParam();
    // Only the key flags and tops are set here; anything else in the game comes from calmGame.
    Model m = calmGame(1);
    m.p1UpKey = c.p1Up;
    m.p1DownKey = c.p1Down;
    m.p2UpKey = c.p2Up;
    m.p2DownKey = c.p2Down;
    m.scene.playerOneShip.top = c.oneFrom;
    m.scene.playerTwoShip.top = c.twoFrom;
    // One tick moves a ship 300 twips per held key, clamped to 0 at the top and to the field's
    // 7740 less the ship's height at the bottom: 7740 - 1110 = 6630 and 7740 - 1170 = 6570; from
    // 200 up gives -100, clamped to 0.
    m.tick();
    EXPECT_EQ(m.scene.playerOneShip.top, c.oneTo);
    EXPECT_EQ(m.scene.playerTwoShip.top, c.twoTo);
    // Ships only move up and down; their left stays 0.
    EXPECT_EQ(m.scene.playerOneShip.left, 0);
    EXPECT_EQ(m.scene.playerTwoShip.left, 0);
}

// The bottom limit is the field's inner height less the ship's own height: 6630 for player 1's
// ship, 6570 for player 2's.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShipMoves,
    ::testing::Values(ShipCase{"noKeys", 0, 0, 0, 0, 3000, 4500, 3000, 4500},
                      ShipCase{"bothUp", 1, 0, 1, 0, 3000, 4500, 2700, 4200},
                      ShipCase{"bothDown", 0, 1, 0, 1, 3000, 4500, 3300, 4800},
                      ShipCase{"oneUpTwoDown", 1, 0, 0, 1, 3000, 4500, 2700, 4800},
                      ShipCase{"upStopsAtTheTop", 1, 0, 1, 0, 200, 300, 0, 0},
                      ShipCase{"downStopsAtTheBottom", 0, 1, 0, 1, 6500, 6400, 6630, 6570},
                      ShipCase{"atTheBottomAlready", 0, 1, 0, 1, 6630, 6570, 6630, 6570}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShooterTick, aHiddenSecondShipWaitsInTheTopLeftCorner)
{
    Model m = loadedModel();
    m.startOnePlayer();
    m.p2DownKey = 1; // held from an earlier game: the hidden ship moves, then is parked
    m.tick();
    // Hidden, and parked at (0, 0) whatever the key did.
    EXPECT_EQ(m.scene.playerTwoShip, (Sprite{{0, 0}, false}));
}

// --- Which enemies each level lets in ----------------------------------------------------------

struct LevelCase {
    // The expected missile and boss shot sprites after one tick at the given level, whether the
    // boss shows, and whether the wall shots show.
    int level;
    Sprite missile;
    bool bossShown;
    Sprite bossShot;
    bool wallShotsShown;
};

class LevelGates : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelGates, wallShotsFromLevelTwoMissileFromThreeBossAtFour)
{
    const LevelCase& c = GetParam();
    Model m = calmGame(c.level);
    m.tick();
    EXPECT_EQ(m.scene.missile, c.missile);
    EXPECT_EQ(m.scene.boss.visible, c.bossShown);
    EXPECT_EQ(m.scene.bossShot, c.bossShot);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(m.scene.wallShots[i].visible, c.wallShotsShown) << "wall shot " << i;
        // Dropped from the wall's top left corner before the wall climbed.
        if (c.wallShotsShown) {
            // Each shown wall shot starts at its own wall's left.
            EXPECT_EQ(m.scene.wallShots[i].left, m.scene.walls[i].left) << "wall shot " << i;
        }
    }
}

// The calm game's missile waits hidden at (9000, 3000), the boss stands at (7800, 3000).
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelGates,
    ::testing::Values(LevelCase{1, {{9000, 3000}, false}, false, {{7800, 3000}, false}, false},
                      LevelCase{2, {{9000, 3000}, false}, false, {{7800, 3000}, false}, true},
                      // In its first tick the missile comes in at player 1's height.
                      LevelCase{3, {{9690, 3000}, true}, false, {{7800, 3000}, false}, true},
                      // The boss's shot leaves from the boss and flies 1000 in the same tick.
                      LevelCase{4, {{9690, 3000}, true}, true, {{6800, 3000}, true}, true}),
    [](const auto& info) { return "level" + std::to_string(info.param.level); });

TEST(ShooterTick, afterTheBossLevelTheNextTickHidesTheBossItsShotAndTheMissile)
{
    Model m = gameAtBossLevel(false);
    for (int i = 0; i < 3; ++i)
        m.tick();
    ASSERT_TRUE(m.scene.boss.visible && m.scene.bossShot.visible && m.scene.missile.visible);
    // The missile's top is kept to check that going back does not reset it.
    const float missileTop = m.scene.missile.top;
    const Sprite bossShot = m.scene.bossShot;
    clearLevel(m);
    // The level after the boss's level is 1 again.
    ASSERT_EQ(m.level, 1);
    m.tick();
    EXPECT_FALSE(m.scene.boss.visible);
    // The boss shot keeps its position and is only hidden.
    EXPECT_EQ(m.scene.bossShot, (Sprite{bossShot, false}));
    // The missile goes back to 9000 and keeps its height.
    EXPECT_EQ(m.scene.missile, (Sprite{{9000, missileTop}, false}));
}

// --- Walls ---------------------------------------------------------------------------------------

struct WallCase {
    // Which wall, the game's extra wall speed, where the wall stands before the tick, and its
    // sprite after.
    const char* name;
    std::size_t wall;
    qint16 wallSpeed;
    Race::Place from;
    Sprite to;
};

class WallScroll : public ::testing::TestWithParam<WallCase> {};

// A wall climbs 100 plus wallSpeed a tick: 3000 becomes 2900, or 2870 with 30. Once its top is
// above minus its own height it comes back at 7740, 1000 to the left: wall 0 from -1295 reaches
// -1395, exactly its height, and stays; from -1296 it reaches -1396 and returns at 5400 - 1000 =
// 4400. A left of 0 stays; 960 - 1000 = -40 wraps to 9600.
TEST_P(WallScroll, wallsClimbReturnAtTheBottomAStepLeftAndWrapToTheRight)
{
    const WallCase& c = GetParam();
    Model m = calmGame(1);
    m.wallSpeed = c.wallSpeed;
    // Only the position is overwritten; the wall keeps the visibility calmGame gave it.
    static_cast<Race::Place&>(m.scene.walls[c.wall]) = c.from;
    m.tick();
    EXPECT_EQ(m.scene.walls[c.wall], c.to);
}

// Wall heights: 1395, 1215, 1275. A wall comes back at the field's Height, 7740.
INSTANTIATE_TEST_SUITE_P(
    Walls, WallScroll,
    ::testing::Values(WallCase{"climbs", 0, 0, {5400, 3000}, {{5400, 2900}, true}},
                      WallCase{"climbsFasterLater", 2, 30, {5400, 3000}, {{5400, 2870}, true}},
                      WallCase{"stillInAtItsHeight", 0, 0, {5400, -1295}, {{5400, -1395}, true}},
                      WallCase{"leavesAtTheTop", 0, 0, {5400, -1296}, {{4400, 7740}, true}},
                      WallCase{"leavesByItsOwnHeight", 1, 0, {5400, -1116}, {{4400, 7740}, true}},
                      WallCase{"wallSpeedCounts", 2, 10, {5400, -1170}, {{4400, 7740}, true}},
                      WallCase{"landsOnTheLeftEdge", 1, 0, {1000, -1200}, {{0, 7740}, true}},
                      WallCase{"wrapsToTheRight", 2, 0, {960, -1200}, {{9600, 7740}, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShooterTick, aClearedLevelHidesTheWallsWhereTheyStand)
{
    Model m = calmGame(1);
    m.enemyHP = -1;
    m.tick();
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(m.scene.walls[i], (Sprite{{m.scene.walls[i].left, 6500}, false})) << "wall " << i;
}

// --- Wall shots ----------------------------------------------------------------------------------

struct WallShotCase {
    // The level and wall shot 1's sprite before and after one tick.
    const char* name;
    int level;
    Sprite from;
    Sprite to; // of wall shot 1, whose wall stands at (6900, 6600)
};

class WallShots : public ::testing::TestWithParam<WallShotCase> {};

TEST_P(WallShots, wallShotsFlyLeftAndStartAgainFromTheirWall)
{
    const WallShotCase& c = GetParam();
    Model m = calmGame(c.level);
    m.scene.wallShots[1] = c.from;
    // A shown wall shot flies 150 to the left: 4000 becomes 3850, 150 becomes 0 and stays in, 140
    // would be -10 and starts again at its wall. From level 2 a hidden shot also starts again; at
    // level 1 a shot is only hidden, in place.
    m.tick();
    EXPECT_EQ(m.scene.wallShots[1], c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Flight, WallShots,
    ::testing::Values(WallShotCase{"flies", 2, {{4000, 4200}, true}, {{3850, 4200}, true}},
                      WallShotCase{"reachesTheEdge", 2, {{150, 4200}, true}, {{0, 4200}, true}},
                      WallShotCase{"leavesAndStartsAgain", 2, {{140, 4200}, true}, {{6900, 6600}, true}},
                      WallShotCase{"hiddenStartsAgain", 3, {{4000, 4200}, false}, {{6900, 6600}, true}},
                      WallShotCase{"levelOneHidesThem", 1, {{4000, 4200}, true}, {{4000, 4200}, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The missile ---------------------------------------------------------------------------------

struct MissileCase {
    // The level and the missile's sprite before and after one tick.
    const char* name;
    int level;
    Sprite from;
    Sprite to; // player 1's ship stands at Top 3000
};

class MissileFlight : public ::testing::TestWithParam<MissileCase> {};

TEST_P(MissileFlight, theMissileFliesInAtPlayerOnesHeightFromLevelThree)
{
    const MissileCase& c = GetParam();
    Model m = calmGame(c.level);
    m.scene.missile = c.from;
    // From level 3 the missile flies 500 to the left: 5000 becomes 4500, 500 becomes 0 and stays,
    // 499 would be -1 and comes back in at 9690 at player 1's top. Below level 3 it goes to 9000,
    // hidden, keeping its top.
    m.tick();
    EXPECT_EQ(m.scene.missile, c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Flight, MissileFlight,
    ::testing::Values(MissileCase{"flies", 3, {{5000, 1500}, true}, {{4500, 1500}, true}},
                      MissileCase{"reachesTheEdge", 4, {{500, 1500}, true}, {{0, 1500}, true}},
                      MissileCase{"leavesAndComesBack", 3, {{499, 1500}, true}, {{9690, 3000}, true}},
                      MissileCase{"waitsBelowLevelThree", 2, {{5000, 1500}, true}, {{9000, 1500}, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The boss and its shot -------------------------------------------------------------------------

struct BossCase {
    // Player 1's top, the boss's top before the tick and after it.
    const char* name;
    int level;
    float shipTop;
    float bossFrom;
    float bossTo;
};

class BossSteering : public ::testing::TestWithParam<BossCase> {};

TEST_P(BossSteering, theBossFollowsPlayerOneThirtyPerTickAtEveryLevel)
{
    const BossCase& c = GetParam();
    Model m = calmGame(c.level);
    m.scene.playerOneShip.top = c.shipTop;
    m.scene.boss.top = c.bossFrom;
    // The boss moves 30 toward player 1's ship and wraps to 0 past 6825: 6855 up to 6825 stays,
    // 6900 up to 6870 goes to 0. It moves even at level 1, where it is not shown.
    m.tick();
    EXPECT_EQ(m.scene.boss.top, c.bossTo);
    EXPECT_EQ(m.scene.boss.left, 7800);
}

INSTANTIATE_TEST_SUITE_P(
    Tracking, BossSteering,
    ::testing::Values(BossCase{"down", 4, 3000, 2000, 2030},
                      BossCase{"up", 4, 3000, 4000, 3970},
                      BossCase{"level", 4, 3000, 3000, 3000},
                      // Less than 30 below: down, then straight back up.
                      BossCase{"justBelow", 4, 3000, 2990, 2990},
                      BossCase{"unseenAtLevelOne", 1, 3000, 2000, 2030},
                      BossCase{"wrapsToTheTop", 4, 6630, 6900, 0},
                      BossCase{"atTheWrapLine", 4, 6630, 6855, 6825}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShooterTick, theBossShotFliesAThousandPerTickAndIsRelaunchedTheTickAfterItLeft)
{
    Model m = calmGame(4);
    m.tick();
    // The shot leaves the boss's left of 7800 and flies 1000 at once: 6800.
    ASSERT_EQ(m.scene.bossShot, (Sprite{{6800, 3000}, true}));
    for (int i = 0; i < 7; ++i)
        m.tick();
    // Seven more ticks of 1000: 6800 - 7000 = -200, still shown.
    EXPECT_EQ(m.scene.bossShot, (Sprite{{-200, 3000}, true}));
    // The ship moved away in time; the shot left the field where it stood.
    m.scene.playerOneShip.top = 3600;
    m.tick();
    // In the tick after it is past the edge it is hidden where it stands, without moving.
    EXPECT_EQ(m.scene.bossShot, (Sprite{{-200, 3000}, false}));
    m.scene.boss.top = 1200;
    m.tick();
    // One tick later it leaves again from the boss at the boss's new top, 1200, flying 1000 at
    // once.
    EXPECT_EQ(m.scene.bossShot, (Sprite{{6800, 1200}, true}));
}

// --- Players' shots ----------------------------------------------------------------------------

TEST(ShooterTick, requestedShotsLeaveFromTheShipsAndFlyInTheSameTick)
{
    Model m = calmGame(1);
    m.fire = {true, true};
    m.tick();
    // Player 1's from 400 ahead of its ship, player 2's from half a ship (630) behind its left.
    EXPECT_EQ(m.scene.playerOneShot, (Sprite{{700, 3000}, true}));
    EXPECT_EQ(m.scene.playerTwoShot, (Sprite{{-130, 5400}, true}));
    // Each request is used up by the tick, whether or not it launched a shot.
    EXPECT_EQ(m.fire, (std::array<bool, 2>{false, false}));
    EXPECT_EQ(countOf(m.takeSounds(), Sound::Effect::Shot), 2);
    m.tick();
    EXPECT_EQ(m.scene.playerOneShot.left, 1000);
    // Player 1's shot flies 300 a tick, player 2's 500: 700 becomes 1000, -130 becomes 370.
    EXPECT_EQ(m.scene.playerTwoShot.left, 370);
}

TEST(ShooterTick, aRequestWhileTheShotFliesIsDropped)
{
    Model m = calmGame(1);
    m.scene.playerOneShot = Sprite{{2000, 1000}, true};
    m.fire[0] = true;
    m.tick();
    // The flying shot just moves its 300; the request is cleared and no shot sound plays.
    EXPECT_EQ(m.scene.playerOneShot, (Sprite{{2300, 1000}, true}));
    EXPECT_FALSE(m.fire[0]);
    EXPECT_TRUE(m.takeSounds().empty());
    // Gone, the next request launches.
    m.scene.playerOneShot.visible = false;
    m.fire[0] = true;
    m.tick();
    // A fresh launch starts from the ship again, not from where the old shot stopped.
    EXPECT_EQ(m.scene.playerOneShot, (Sprite{{700, 3000}, true}));
}

TEST(ShooterTick, shotsBeyondTheRightEdgeAreHiddenAndKeepTheirPlaces)
{
    Model m = calmGame(1);
    m.scene.playerOneShot = Sprite{{9300, 1000}, true};
    m.scene.playerTwoShot = Sprite{{9100, 2000}, true};
    m.tick();
    // 9300 + 300 and 9100 + 500 both land on 9600, the right edge, and stay shown.
    EXPECT_EQ(m.scene.playerOneShot, (Sprite{{9600, 1000}, true}));
    EXPECT_EQ(m.scene.playerTwoShot, (Sprite{{9600, 2000}, true}));
    m.tick();
    // Past 9600 a shot is hidden; hidden, it no longer moves over the following ticks.
    EXPECT_EQ(m.scene.playerOneShot, (Sprite{{9900, 1000}, false}));
    EXPECT_EQ(m.scene.playerTwoShot, (Sprite{{10100, 2000}, false}));
    for (int i = 0; i < 5; ++i)
        m.tick();
    EXPECT_EQ(m.scene.playerOneShot, (Sprite{{9900, 1000}, false}));
    EXPECT_EQ(m.scene.playerTwoShot, (Sprite{{10100, 2000}, false}));
}

TEST(ShooterTick, whilePlayerOnesShotFliesTheTwoPlayerButtonReadsStart)
{
    Model m = loadedModel();
    m.windowFocusLost();
    // A start by a lost focus leaves the 2P button disabled until player 1 fires.
    ASSERT_FALSE(m.scene.twoPlayerButtonEnabled);
    m.tick();
    EXPECT_EQ(m.scene.twoPlayerButtonCaption, QStringLiteral("2P"));
    m.fire[0] = true;
    m.tick();
    EXPECT_EQ(m.scene.twoPlayerButtonCaption, QStringLiteral("Start"));
    EXPECT_TRUE(m.scene.twoPlayerButtonEnabled);
    EXPECT_TRUE(m.scene.twoPlayerButtonShown);
}

// --- A shot that meets wall 1 exactly ------------------------------------------------------------

struct BlastCase {
    // Which player's shot, the sound flag, wall 1's left after the tick, and how many blast sounds
    // play.
    const char* name;
    bool shotOne;
    qint16 soundOK;
    float wallLeftAfter;
    int blasts;
};

class WallBlast : public ::testing::TestWithParam<BlastCase> {};

// Wall 1 stands at (6900, 6500) once it has climbed; a shot at (7100, 6300) meets it exactly.
// The test does not ask whether the shot is on show.
TEST_P(WallBlast, aHiddenShotExactlyAtWallOnesCornerStillBlasts)
{
    const BlastCase& c = GetParam();
    Model m = calmGame(1);
    m.soundOK = c.soundOK;
    Sprite& shot = c.shotOne ? m.scene.playerOneShot : m.scene.playerTwoShot;
    shot = Sprite{{7100, 6300}, false};
    // The hidden shot does not move, so it stays 200 right of and 200 above the climbed wall; only
    // player 1's shot pushes the wall from 6900 to 7100, while both play the blast sound when
    // soundOK is set.
    m.tick();
    EXPECT_EQ(m.scene.walls[1].left, c.wallLeftAfter);
    EXPECT_EQ(countOf(m.takeSounds(), Sound::Effect::WallBlast), c.blasts);
    // Player 1's blast also brings back the 2P button as "Start"; player 2's does not.
    EXPECT_EQ(m.scene.twoPlayerButtonEnabled, c.shotOne);
    EXPECT_EQ(m.scene.twoPlayerButtonCaption, c.shotOne ? QStringLiteral("Start") : QStringLiteral("2P"));
}

INSTANTIATE_TEST_SUITE_P(
    Shots, WallBlast,
    ::testing::Values(BlastCase{"shotOneKnocksTheWall", true, 1, 7100, 1},
                      BlastCase{"shotOneSilently", true, 0, 7100, 0},
                      BlastCase{"shotTwoOnlySounds", false, 1, 6900, 1},
                      BlastCase{"shotTwoSilently", false, 0, 6900, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShooterTick, aShotOneTwipOffWallOnesCornerDoesNotBlast)
{
    Model m = calmGame(1);
    m.scene.playerOneShot = Sprite{{7101, 6300}, false};
    m.scene.playerTwoShot = Sprite{{7100, 6301}, false};
    // One twip off on either axis and there is no blast: the match must be exact, not an overlap.
    m.tick();
    EXPECT_EQ(m.scene.walls[1].left, 6900);
    EXPECT_TRUE(m.takeSounds().empty());
}

// --- Displays ------------------------------------------------------------------------------------

TEST(ShooterTick, theDisplaysShowHitPointsScoreAndTheEnemysHitPointsPlusOne)
{
    Model m = calmGame(1);
    // The displays stay empty until the first tick fills them.
    EXPECT_EQ(m.scene.playerHpText, QString());
    m.playerHP = -2;
    m.score = 1234;
    m.enemyHP = -1;
    m.tick();
    EXPECT_EQ(m.scene.playerHpText, QStringLiteral("-2"));
    EXPECT_EQ(m.scene.scoreText, QStringLiteral("1234"));
    // The enemy shows its hit points plus one: -1 + 1 = 0.
    EXPECT_EQ(m.scene.enemyHpText, QStringLiteral("0"));
}

} // namespace
