// Every hit test of the tick: the boss's (B1 to B4), the missile's (M1 to M4) and the 25 of the
// collision step, each with its box, its conditions and its effect; and the hidden second ship of
// a one-player game, which still collides.
#include "shooter_fixture.h"

#include <functional>

namespace {

// The calm game: ship 1 at (0, 3000), ship 2 at (0, 5400), hidden shots at (3000, 0) and
// (3000, 1200), walls at (5400, 6600), (6900, 6600) and (8400, 6600), the hidden missile at
// (9000, 3000), the hidden boss and its shot at (7800, 3000).
struct HitCase {
    // Becomes the test's own name through caseName, so each name in an array is unique and made
    // only of letters and digits.
    const char* name;
    // Given to calmGame, which writes it into the model's level before arrange runs; the wall
    // shots, the missile and the boss only act from certain levels.
    int level;
    // Moves the pictures a case is about away from the calm layout; it runs before the hit points
    // and score are read, so whatever it sets is the baseline.
    std::function<void(Model&)> arrange;
    // Each of these three is a difference between before and after the single tick: hit points
    // lost by the players, hit points lost by the enemy, and points gained.
    int playerHpLost;
    int enemyHpLost;
    int points;
    // Optional further checks on the model after the tick; a null one skips them.
    std::function<void(const Model&)> check;
};

// Lets googletest print a case by its name rather than as raw bytes when a parameterized test
// fails.
void PrintTo(const HitCase& c, std::ostream* out)
{
    *out << c.name;
}

class Hits : public ::testing::TestWithParam<HitCase> {};

// One tick from the calm game plus the case's arrangement must cost and score exactly what the
// case says.
TEST_P(Hits, eachHitCostsAndScoresAsItsTestSays)
{
    const HitCase& c = GetParam();
    Model m = calmGame(c.level);
    c.arrange(m);
    // Read only after arrange, so a case that changes a hit point or the score itself is still
    // measured from its own starting values.
    const qint16 playerHP = m.playerHP;
    const qint16 enemyHP = m.enemyHP;
    const qint16 score = m.score;
    m.tick();
    EXPECT_EQ(playerHP - m.playerHP, c.playerHpLost);
    EXPECT_EQ(enemyHP - m.enemyHP, c.enemyHpLost);
    EXPECT_EQ(m.score - score, c.points);
    // Not every case checks the pictures; the costs above are always checked.
    if (c.check)
        c.check(m);
}

// Builds a Sprite in the fixture's {{left, top}, visible} shape, so the tables read as positions.
Sprite shown(float left, float top)
{
    return {{left, top}, true};
}

Sprite hidden(float left, float top)
{
    return {{left, top}, false};
}

// Goes through the fixture's operator== and PrintTo, so a failure shows both sprites as (left,
// top, shown/hidden).
void expectSprite(const Sprite& actual, const Sprite& expected)
{
    EXPECT_EQ(actual, expected);
}

// At level 4 the boss tests act; at level 3 the same setup costs and scores nothing.
const HitCase kBossHits[] = {
    {"B1shotTwoAtTheBossSidewaysAndItsShotsHeight", 4,
     [](Model& m) {
         // The boss stands at 5000 and its shot at height 2000; shot two at 2000 hits, so B1
         // compares against the shot's height, not the boss's own.
         m.scene.boss.top = 5000;
         m.scene.bossShot = shown(4000, 2000);
         m.scene.playerTwoShot = shown(7500, 2000);
     },
     0, 2, 15, [](const Model& m) { expectSprite(m.scene.playerTwoShot, hidden(7500, 2000)); }},
    {"B1notAtTheBossOwnHeight", 4,
     [](Model& m) {
         m.scene.boss.top = 5000;
         m.scene.bossShot = shown(4000, 2000);
         // At the boss's own height 5000 shot two misses and flies on from 7500 to 8000, a step of
         // 500.
         m.scene.playerTwoShot = shown(7500, 5000);
     },
     0, 0, 0, [](const Model& m) { expectSprite(m.scene.playerTwoShot, shown(8000, 5000)); }},
    {"B1hiddenShotTwoCountsToo", 4,
     [](Model& m) {
         // A hidden shot two at the right place still takes 2 from the boss and scores 15.
         m.scene.bossShot = shown(4000, 2000);
         m.scene.playerTwoShot = hidden(7500, 2000);
     },
     0, 2, 15, nullptr},
    {"B1onlyAtTheBossLevel", 3,
     [](Model& m) {
         m.scene.bossShot = shown(4000, 2000);
         m.scene.playerTwoShot = shown(7500, 2000);
     },
     0, 0, 0, nullptr},
    {"B2shotOne", 4,
     [](Model& m) {
         m.scene.bossShot = shown(4000, 2000);
         // At (8299, 2499) shot one hits; at 8300 the next case scores nothing.
         m.scene.playerOneShot = shown(8299, 2499);
     },
     0, 2, 15, [](const Model& m) { expectSprite(m.scene.playerOneShot, hidden(8299, 2499)); }},
    {"B2boxIsStrict", 4,
     [](Model& m) {
         m.scene.bossShot = shown(4000, 2000);
         m.scene.playerOneShot = hidden(8300, 2000);
     },
     0, 0, 0, nullptr},
    {"B3shipTwoMeetsTheBossShot", 4, [](Model& m) { m.scene.bossShot = shown(300, 5400); }, 1, 0, 0,
     [](const Model& m) { expectSprite(m.scene.bossShot, hidden(300, 5400)); }},
    {"B4shipOneMeetsTheBossShot", 4, [](Model& m) { m.scene.bossShot = shown(-200, 3400); }, 1, 0, 0,
     [](const Model& m) { expectSprite(m.scene.bossShot, hidden(-200, 3400)); }},
    {"B4boxIsStrict", 4, [](Model& m) { m.scene.bossShot = shown(500, 3000); }, 0, 0, 0,
     [](const Model& m) { expectSprite(m.scene.bossShot, shown(-500, 3000)); }},
    // B3 hides the shot, and B4 still finds it where it stood: one shot costs both ships.
    {"B3andB4oneBossShotMeetsBothShips", 4,
     [](Model& m) {
         // With ship two moved up to 3400, one shot at 3200 sits between both ships and costs 2 in
         // one tick.
         m.scene.playerTwoShip.top = 3400;
         m.scene.bossShot = shown(300, 3200);
     },
     2, 0, 0, [](const Model& m) { expectSprite(m.scene.bossShot, hidden(300, 3200)); }},
};

// These cases run from level 1 to 4, as the missile tests act there too.
const HitCase kMissileHits[] = {
    {"M1shipOne", 3, [](Model& m) { m.scene.missile = shown(300, 3000); }, 1, 0, 0,
     // Hidden by the hit, it comes straight back at the right edge.
     [](const Model& m) { expectSprite(m.scene.missile, shown(9690, 3000)); }},
    {"M2shipTwo", 3, [](Model& m) { m.scene.missile = shown(300, 5400); }, 1, 0, 0,
     [](const Model& m) { expectSprite(m.scene.missile, shown(9690, 3000)); }},
    {"M3shotOne", 3,
     [](Model& m) {
         // Shot one 300 behind the missile at the same height takes 1 from the enemy and scores
         // 10, and is hidden.
         m.scene.missile = shown(5300, 2000);
         m.scene.playerOneShot = shown(5000, 2000);
     },
     0, 1, 10, [](const Model& m) { expectSprite(m.scene.playerOneShot, hidden(5000, 2000)); }},
    {"M4shotTwo", 4,
     [](Model& m) {
         m.scene.missile = shown(5300, 2000);
         // 499 below the missile's top still hits.
         m.scene.playerTwoShot = shown(5000, 2499);
     },
     0, 1, 10, [](const Model& m) { expectSprite(m.scene.playerTwoShot, hidden(5000, 2499)); }},
    {"M3theWaitingMissileAtLevelOne", 1, [](Model& m) { m.scene.playerOneShot = shown(8700, 3200); },
     0, 1, 10, [](const Model& m) { expectSprite(m.scene.missile, hidden(9000, 3000)); }},
    {"M4theWaitingMissileAtLevelTwo", 2, [](Model& m) { m.scene.playerTwoShot = hidden(9400, 2600); },
     0, 1, 10, nullptr},
    {"M1boxIsStrict", 3, [](Model& m) { m.scene.missile = shown(500, 3000); }, 0, 0, 0,
     [](const Model& m) { expectSprite(m.scene.missile, shown(0, 3000)); }},
    // M1 hides the missile, and M2 still finds it where it stood: one missile costs both ships.
    {"M1andM2oneMissileMeetsBothShips", 3,
     [](Model& m) {
         // As with the boss's shot: one missile at 3200, between ships at 3000 and 3400, costs
         // both.
         m.scene.playerTwoShip.top = 3400;
         m.scene.missile = shown(300, 3200);
     },
     2, 0, 0, [](const Model& m) { expectSprite(m.scene.missile, shown(9690, 3000)); }},
};

// Each wall hit by a shot is knocked 150 right, and every wall climbs 100 in the tick.
const HitCase kCollisions[] = {
    {"t01shipOneTouchesWallOne", 1, [](Model& m) { m.scene.walls[1].left = 900; m.scene.walls[1].top = 3500; }, 1, 0, 0, nullptr},
    {"t01boxIsStrict", 1, [](Model& m) { m.scene.walls[1].left = 1000; m.scene.walls[1].top = 3500; }, 0, 0, 0, nullptr},
    {"t02shipTwoTouchesWallOne", 1, [](Model& m) { m.scene.walls[1].left = 900; m.scene.walls[1].top = 4401; }, 1, 0, 0, nullptr},
    {"t03shotOneHitsWallOne", 1,
     [](Model& m) {
         // The wall goes from (5500, 2500) to (5650, 2400): knocked 150 right and climbed 100.
         m.scene.walls[1] = shown(5500, 2500);
         m.scene.playerOneShot = shown(5000, 2000);
     },
     0, 1, 10,
     [](const Model& m) {
         expectSprite(m.scene.walls[1], shown(5650, 2400));
         expectSprite(m.scene.playerOneShot, hidden(5000, 2000));
     }},
    {"t03onlyAShownShot", 1,
     [](Model& m) {
         // A hidden shot one does not knock wall one: it only climbs from 2500 to 2400.
         m.scene.walls[1] = shown(5500, 2500);
         m.scene.playerOneShot = hidden(5000, 2000);
     },
     0, 0, 0, [](const Model& m) { expectSprite(m.scene.walls[1], shown(5500, 2400)); }},
    {"t04shotTwoHitsWallOne", 1,
     [](Model& m) {
         m.scene.walls[1] = shown(5500, 2500);
         // 999 short of the wall on both axes still hits.
         m.scene.playerTwoShot = shown(4501, 1501);
     },
     0, 1, 10, [](const Model& m) { expectSprite(m.scene.walls[1], shown(5650, 2400)); }},
    {"t05shipOneTouchesWallZero", 1, [](Model& m) { m.scene.walls[0] = shown(0, 2001); }, 1, 0, 0, nullptr},
    {"t06shipTwoTouchesWallZero", 1, [](Model& m) { m.scene.walls[0] = shown(999, 5400); }, 1, 0, 0, nullptr},
    {"t07and15shotOneHitsWallZeroAndKnocksItBack", 1,
     [](Model& m) {
         // Wall zero is knocked and climbs the same way as wall one: (5500, 2500) becomes (5650,
         // 2400).
         m.scene.walls[0] = shown(5500, 2500);
         m.scene.playerOneShot = shown(5000, 2000);
     },
     0, 1, 10,
     [](const Model& m) {
         expectSprite(m.scene.walls[0], shown(5650, 2400));
         expectSprite(m.scene.playerOneShot, hidden(5000, 2000));
     }},
    {"t15aHiddenShotOneStillKnocksWallZero", 1,
     [](Model& m) {
         // Unlike wall one, a hidden shot one still knocks wall zero, but with no enemy hit point
         // and no points.
         m.scene.walls[0] = shown(5500, 2500);
         m.scene.playerOneShot = hidden(5000, 2000);
     },
     0, 0, 0, [](const Model& m) { expectSprite(m.scene.walls[0], shown(5650, 2400)); }},
    {"t14thenT15onTheKnockedWall", 1,
     [](Model& m) {
         // Shot two at the wall's own place knocks it from 5900 to 6050; shot one, now 1050 away,
         // no longer knocks it, so the wall moves only once.
         m.scene.walls[0] = shown(5900, 2500);
         m.scene.playerOneShot = hidden(5000, 2000); // 900 from the wall until test 14 knocks it
         m.scene.playerTwoShot = shown(5900, 2500);
     },
     0, 1, 10,
     [](const Model& m) {
         expectSprite(m.scene.walls[0], shown(6050, 2400));
         expectSprite(m.scene.playerTwoShot, hidden(5900, 2500));
     }},
    {"t08shotOneDestroysWallShotZeroAndFliesOn", 2,
     [](Model& m) {
         // The wall shot is hidden after stepping 150 left to 4350, while shot one stays shown and
         // flies on 300 to 4300, scoring 5.
         m.scene.wallShots[0] = shown(4500, 2500);
         m.scene.playerOneShot = shown(4000, 2000);
     },
     0, 0, 5,
     [](const Model& m) {
         expectSprite(m.scene.wallShots[0], hidden(4350, 2500));
         expectSprite(m.scene.playerOneShot, shown(4300, 2000));
     }},
    {"t09aHiddenShotOneDestroysWallShotOne", 2,
     [](Model& m) {
         // A hidden shot one still destroys a wall shot and scores 5.
         m.scene.wallShots[1] = shown(4500, 2500);
         m.scene.playerOneShot = hidden(4000, 2000);
     },
     0, 0, 5, [](const Model& m) { expectSprite(m.scene.wallShots[1], hidden(4350, 2500)); }},
    {"t10shotOneDestroysWallShotTwo", 3,
     [](Model& m) {
         m.scene.wallShots[2] = shown(4500, 2500);
         m.scene.playerOneShot = shown(4000, 2000);
     },
     0, 0, 5, [](const Model& m) { expectSprite(m.scene.wallShots[2], hidden(4350, 2500)); }},
    {"t08and10oneShotThroughTwoWallShots", 2,
     [](Model& m) {
         // One shot passes through two wall shots in the tick, 5 points each, and is still shown
         // at 4300.
         m.scene.wallShots[0] = shown(4500, 2500);
         m.scene.wallShots[2] = shown(5000, 1500);
         m.scene.playerOneShot = shown(4000, 2000);
     },
     0, 0, 10, [](const Model& m) { expectSprite(m.scene.playerOneShot, shown(4300, 2000)); }},
    {"t11shotTwoDestroysWallShotZero", 2,
     [](Model& m) {
         // Shot two steps 500 per tick, so it ends at 4500 and stays shown.
         m.scene.wallShots[0] = shown(4500, 2500);
         m.scene.playerTwoShot = shown(4000, 2000);
     },
     0, 0, 5, [](const Model& m) { expectSprite(m.scene.playerTwoShot, shown(4500, 2000)); }},
    {"t12shotTwoDestroysWallShotOne", 4,
     [](Model& m) {
         m.scene.wallShots[1] = shown(4500, 2500);
         m.scene.playerTwoShot = hidden(4000, 2000);
     },
     0, 0, 5, nullptr},
    {"t13shotTwoDestroysWallShotTwo", 2,
     [](Model& m) {
         m.scene.wallShots[2] = shown(4500, 2500);
         m.scene.playerTwoShot = shown(4000, 2000);
     },
     0, 0, 5, nullptr},
    {"t13wallShotsBoxIsAThousand", 2,
     [](Model& m) {
         // 1150 apart there is no hit; the wall shot just steps 150 left to 5000.
         m.scene.wallShots[2] = shown(5150, 2500);
         m.scene.playerTwoShot = shown(4000, 2000);
     },
     0, 0, 0, [](const Model& m) { expectSprite(m.scene.wallShots[2], shown(5000, 2500)); }},
    {"t14shotTwoHitsWallZero", 1,
     [](Model& m) {
         // Shot two knocks wall zero as shot one does.
         m.scene.walls[0] = shown(5500, 2500);
         m.scene.playerTwoShot = shown(5000, 2000);
     },
     0, 1, 10, [](const Model& m) { expectSprite(m.scene.walls[0], shown(5650, 2400)); }},
    {"t16shipOneMeetsWallShotOne", 2, [](Model& m) { m.scene.wallShots[1] = shown(450, 3300); }, 1, 0, 0,
     [](const Model& m) { expectSprite(m.scene.wallShots[1], hidden(300, 3300)); }},
    {"t16boxIsStrict", 2, [](Model& m) { m.scene.wallShots[1] = shown(650, 3000); }, 0, 0, 0,
     [](const Model& m) { expectSprite(m.scene.wallShots[1], shown(500, 3000)); }},
    {"t17shipOneMeetsWallShotTwo", 2, [](Model& m) { m.scene.wallShots[2] = shown(150, 2600); }, 1, 0, 0, nullptr},
    {"t18shipOneMeetsWallShotZero", 3, [](Model& m) { m.scene.wallShots[0] = shown(450, 3000); }, 1, 0, 0, nullptr},
    {"t19shipTwoMeetsWallShotOne", 2, [](Model& m) { m.scene.wallShots[1] = shown(450, 5100); }, 1, 0, 0, nullptr},
    {"t20shipTwoMeetsWallShotTwo", 4, [](Model& m) { m.scene.wallShots[2] = shown(450, 5700); }, 1, 0, 0, nullptr},
    {"t21shipTwoMeetsWallShotZero", 2, [](Model& m) { m.scene.wallShots[0] = shown(450, 5400); }, 1, 0, 0,
     [](const Model& m) { expectSprite(m.scene.wallShots[0], hidden(300, 5400)); }},
    // The ship tests ask nothing of the wall shot's visibility: one that a shot or the other ship
    // has destroyed earlier in the tick still costs a hit point where it stands.
    {"t09then16aWallShotDestroyedByShotOneStillMeetsShipOne", 2,
     [](Model& m) {
         // Shot one destroys the wall shot for 5 points, and the hidden wall shot still costs ship
         // one a hit point at (300, 3300).
         m.scene.wallShots[1] = shown(450, 3300);
         m.scene.playerOneShot = shown(1000, 3000);
     },
     1, 0, 5,
     [](const Model& m) {
         expectSprite(m.scene.wallShots[1], hidden(300, 3300));
         expectSprite(m.scene.playerOneShot, shown(1300, 3000));
     }},
    {"t16and19oneWallShotMeetsBothShips", 2,
     [](Model& m) {
         // A wall shot at 3200, between ships at 3000 and 3400, costs both ships.
         m.scene.playerTwoShip.top = 3400;
         m.scene.wallShots[1] = shown(450, 3200);
     },
     2, 0, 0, [](const Model& m) { expectSprite(m.scene.wallShots[1], hidden(300, 3200)); }},
    {"t16to21notAtLevelOne", 1, [](Model& m) { m.scene.wallShots[1] = shown(150, 3000); }, 0, 0, 0, nullptr},
    {"t22shipOneTouchesWallTwo", 1, [](Model& m) { m.scene.walls[2] = shown(500, 3500); }, 1, 0, 0, nullptr},
    {"t23shipTwoTouchesWallTwo", 1, [](Model& m) { m.scene.walls[2] = shown(500, 5000); }, 1, 0, 0, nullptr},
    {"t24shotOneHitsWallTwo", 1,
     [](Model& m) {
         // Wall two is knocked and climbs like the others: 5500 to 5650, 2500 to 2400.
         m.scene.walls[2] = shown(5500, 2500);
         m.scene.playerOneShot = shown(5000, 2000);
     },
     0, 1, 10, [](const Model& m) { expectSprite(m.scene.walls[2], shown(5650, 2400)); }},
    {"t25shotTwoHitsWallTwo", 1,
     [](Model& m) {
         // Shot two is hidden after hitting wall two.
         m.scene.walls[2] = shown(5500, 2500);
         m.scene.playerTwoShot = shown(5000, 2000);
     },
     0, 1, 10,
     [](const Model& m) {
         expectSprite(m.scene.walls[2], shown(5650, 2400));
         expectSprite(m.scene.playerTwoShot, hidden(5000, 2000));
     }},
    // From the second level the walls climb by wallSpeed before the collisions, and by their 100
    // after them.
    {"t01afterTheWallsClimbed", 1,
     [](Model& m) {
         // The wall climbs 40 to 3990 before the collisions, touches ship one, then climbs 100
         // more: 4030 - 40 - 100 = 3890.
         m.wallSpeed = 40;
         m.scene.walls[1] = shown(900, 4030);
     },
     1, 0, 0, [](const Model& m) { expectSprite(m.scene.walls[1], shown(900, 3890)); }},
    {"t01theClimbIsWallSpeedExactly", 1,
     [](Model& m) {
         // 4040 climbs only to 4000, which no longer touches ship one, while 3990 in the case
         // above does.
         m.wallSpeed = 40;
         m.scene.walls[1] = shown(900, 4040);
     },
     0, 0, 0, nullptr},
    {"t03shotOneHitsAClimbedWall", 2,
     [](Model& m) {
         // The wall climbs 40 to 2990 before shot one hits it, then 100 more, ending at 2890 after
         // the 150 knock to 5650.
         m.wallSpeed = 40;
         m.scene.walls[1] = shown(5500, 3030);
         m.scene.playerOneShot = shown(5000, 2000);
     },
     0, 1, 10, [](const Model& m) { expectSprite(m.scene.walls[1], shown(5650, 2890)); }},
    {"wallContactsAddUp", 1,
     [](Model& m) {
         // Each wall contact costs its own hit point, so three touches in one tick cost 3.
         m.scene.walls[0] = shown(900, 3000);
         m.scene.walls[1] = shown(900, 3500);
         m.scene.walls[2] = shown(900, 4500);
     },
     3, 0, 0, nullptr}, // ship 1 touches walls 0 and 1, ship 2 touches wall 2
};

// Shared by every instantiation in this file; googletest calls it with each parameter's info.
auto caseName = [](const auto& info) { return std::string(info.param.name); };

// The three tables run the same test, told apart by these prefixes.
INSTANTIATE_TEST_SUITE_P(Boss, Hits, ::testing::ValuesIn(kBossHits), caseName);
INSTANTIATE_TEST_SUITE_P(Missile, Hits, ::testing::ValuesIn(kMissileHits), caseName);
INSTANTIATE_TEST_SUITE_P(Collisions, Hits, ::testing::ValuesIn(kCollisions), caseName);

// --- The hidden second ship of a one-player game ------------------------------------------------

struct CornerCase {
    // A name for googletest, the level, and the setup that puts one thing at the hidden ship two's
    // corner.
    const char* name;
    int level;
    std::function<void(Model&)> arrange;
};

class HiddenShipTwo : public ::testing::TestWithParam<CornerCase> {};

// In a one-player game ship two stays hidden at (0, 0), yet what reaches it costs exactly one
// shared hit point, and the ship itself is left where it was.
TEST_P(HiddenShipTwo, theHiddenSecondShipInTheCornerCostsTheSharedHitPoints)
{
    const CornerCase& c = GetParam();
    Model m = calmGame(c.level);
    // Zero makes the game one-player; the ship is then set hidden at the corner.
    m.twoPlayer = 0;
    m.scene.playerTwoShip = Sprite{{0, 0}, false};
    // Each arrangement reaches only the corner, far from ship one at height 3000.
    c.arrange(m);
    const qint16 before = m.playerHP;
    m.tick();
    EXPECT_EQ(before - m.playerHP, 1);
    // The hit must not move or show the hidden ship.
    EXPECT_EQ(m.scene.playerTwoShip, (Sprite{{0, 0}, false}));
}

// Each threat's level follows where it first acts: walls at 1, wall shots at 2, the missile at 3
// and the boss's shot at 4.
INSTANTIATE_TEST_SUITE_P(
    OnePlayer, HiddenShipTwo,
    ::testing::Values(
        CornerCase{"wallOne", 1, [](Model& m) { m.scene.walls[1] = shown(900, 500); }},
        CornerCase{"wallZero", 1, [](Model& m) { m.scene.walls[0] = shown(900, -900); }},
        CornerCase{"wallTwo", 1, [](Model& m) { m.scene.walls[2] = shown(0, 999); }},
        CornerCase{"wallShotOne", 2, [](Model& m) { m.scene.wallShots[1] = shown(450, 300); }},
        CornerCase{"wallShotTwo", 2, [](Model& m) { m.scene.wallShots[2] = shown(150, -300); }},
        CornerCase{"wallShotZero", 2, [](Model& m) { m.scene.wallShots[0] = shown(300, 0); }},
        CornerCase{"missile", 3, [](Model& m) { m.scene.missile = shown(400, 100); }},
        CornerCase{"bossShot", 4, [](Model& m) { m.scene.bossShot = shown(-300, 200); }}),
    caseName);

} // namespace
