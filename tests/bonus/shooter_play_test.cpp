// The shooter's handlers on the model: the load, the three ways to start, the keys, the levels
// one after another, Game Over and the restart, both labels at once, and the 16-bit limits.
#include "shooter_fixture.h"

#include "common/keys.h"

#include <functional>

namespace {

using namespace ShooterDesign;
using Sound::Effect;

// A game under way, with keys held, score, level, wall speed and sprites changed, is loaded again,
// and load must reset the game's own fields while leaving the key flags, the fire requests and the
// two-player mark as they were.
TEST(ShooterLoad, aLoadResetsTheGameButKeepsTheKeysAndTheTwoPlayerMark)
{
    Model m = loadedModel();
    m.startTwoPlayers();
    m.p1UpKey = 1;
    m.p2DownKey = 1;
    m.fire = {true, true};
    m.score = 700;
    m.level = 3;
    m.wallSpeed = 20;
    m.scene.walls[0].left = 100;
    m.scene.playerOneShot.visible = true;
    // The argument to load becomes soundOK, as the check below and the Starts test show; with 0
    // the later starts record no sound.
    m.load(0);
    EXPECT_EQ(m.score, 0);
    EXPECT_EQ(m.level, 1);
    EXPECT_EQ(m.wallSpeed, 0);
    EXPECT_EQ(m.enemyHP, 30);
    EXPECT_EQ(m.playerHP, 6);
    EXPECT_EQ(m.soundOK, 0);
    EXPECT_FALSE(m.scene.moveTimerRunning);
    EXPECT_FALSE(m.scene.gameOverShown);
    // Wall 0 goes back to its start at {3960, 360} and is shown, and player one's shot goes back
    // hidden at {0, 120}, whatever they were before.
    EXPECT_EQ(m.scene.walls[0], (Sprite{{3960, 360}, true}));
    EXPECT_EQ(m.scene.playerOneShot, (Sprite{{0, 120}, false}));
    EXPECT_TRUE(m.scene.playerTwoShip.visible);
    EXPECT_TRUE(m.scene.onePlayerButtonShown && m.scene.twoPlayerButtonShown);
    EXPECT_TRUE(m.scene.twoPlayerButtonEnabled);
    // Not the load's to set.
    EXPECT_EQ(m.twoPlayer, 1);
    EXPECT_EQ(m.p1UpKey, 1);
    EXPECT_EQ(m.p2DownKey, 1);
    EXPECT_EQ(m.fire, (std::array<bool, 2>{true, true}));
}

// --- Starting play -------------------------------------------------------------------------------

enum class Start { OnePlayer, TwoPlayers, FocusLost };

// One start case: which handler runs, the two-player mark before it, the load's sound argument,
// and the ship 2, button, enemy hit point and mark values expected afterwards.
struct StartCase {
    const char* name;
    Start start;
    qint16 twoPlayerBefore;
    qint16 soundOK;
    bool shipTwoShown;
    bool buttonsShown;
    qint16 enemyHP;
    qint16 twoPlayerAfter;
};

class Starts : public ::testing::TestWithParam<StartCase> {};

TEST_P(Starts, eachStartSetsTheShipsButtonsAndEnemy)
{
    const StartCase& c = GetParam();
    Model m;
    // load runs before the mark is set, so twoPlayerBefore is what the start handler sees, not
    // what load leaves.
    m.load(c.soundOK);
    m.twoPlayer = c.twoPlayerBefore;
    switch (c.start) {
    case Start::OnePlayer:
        m.startOnePlayer();
        break;
    case Start::TwoPlayers:
        m.startTwoPlayers();
        break;
    case Start::FocusLost:
        m.windowFocusLost();
        break;
    }
    EXPECT_TRUE(m.scene.moveTimerRunning);
    EXPECT_TRUE(m.scene.playerOneShip.visible);
    EXPECT_EQ(m.scene.playerTwoShip.visible, c.shipTwoShown);
    EXPECT_EQ(m.scene.onePlayerButtonShown, c.buttonsShown);
    EXPECT_EQ(m.scene.twoPlayerButtonShown, c.buttonsShown);
    EXPECT_FALSE(m.scene.twoPlayerButtonEnabled);
    EXPECT_EQ(m.enemyHP, c.enemyHP);
    EXPECT_EQ(m.playerHP, 6);
    EXPECT_EQ(m.twoPlayer, c.twoPlayerAfter);
    // Any nonzero soundOK (1 and 2 both appear in the rows) must record exactly one ShooterStart,
    // and 0 must record nothing.
    const std::vector<Effect> expected = c.soundOK ? std::vector{Effect::ShooterStart} : std::vector<Effect>{};
    EXPECT_EQ(m.takeSounds(), expected);
}

// Across the rows, one player hides ship 2 and gives the enemy 15 hit points; two players and a
// lost focus show ship 2 and give 30. Only a lost focus leaves both buttons shown, and every start
// disables the two-player button. Two players sets the mark to 1 from 0, while the other starts
// keep whatever mark was there.
INSTANTIATE_TEST_SUITE_P(
    Buttons, Starts,
    ::testing::Values(StartCase{"onePlayer", Start::OnePlayer, 0, 1, false, false, 15, 0},
                      StartCase{"onePlayerAfterAnEarlierTwo", Start::OnePlayer, 1, 1, false, false, 15, 1},
                      StartCase{"onePlayerSilent", Start::OnePlayer, 0, 0, false, false, 15, 0},
                      StartCase{"twoPlayers", Start::TwoPlayers, 0, 2, true, false, 30, 1},
                      StartCase{"twoPlayersSilent", Start::TwoPlayers, 0, 0, true, false, 30, 1},
                      StartCase{"focusLost", Start::FocusLost, 0, 1, true, true, 30, 0},
                      StartCase{"focusLostAfterAnEarlierTwo", Start::FocusLost, 1, 1, true, true, 30, 1},
                      StartCase{"focusLostSilent", Start::FocusLost, 0, 0, true, true, 30, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// After a load the model ignores keys until one of the starts has run.
TEST(ShooterStart, nothingMovesBeforeAStart)
{
    Model m = loadedModel();
    EXPECT_FALSE(m.takesKeys());
    m.startOnePlayer();
    EXPECT_TRUE(m.takesKeys());
}

// --- Keys ----------------------------------------------------------------------------------------

struct KeyState {
    // The same four direction flags and two fire requests the model keeps, copied out so a whole
    // key state compares with one EXPECT_EQ.
    qint16 p1Up, p1Down, p2Up, p2Down;
    bool fireOne, fireTwo;
    bool operator==(const KeyState&) const = default;
};

// Found by GoogleTest through argument-dependent lookup, so failing key cases print as named keys
// instead of raw bytes.
void PrintTo(const KeyState& k, std::ostream* out)
{
    *out << "{W " << k.p1Up << ", S " << k.p1Down << ", Up " << k.p2Up << ", Down " << k.p2Down
         << ", G " << k.fireOne << ", pad1 " << k.fireTwo << '}';
}

KeyState keysOf(const Model& m)
{
    return {m.p1UpKey, m.p1DownKey, m.p2UpKey, m.p2DownKey, m.fire[0], m.fire[1]};
}

// The inverse of keysOf: writes a whole KeyState into the model so each case can start from any
// combination of held keys.
void setKeys(Model& m, const KeyState& k)
{
    m.p1UpKey = k.p1Up;
    m.p1DownKey = k.p1Down;
    m.p2UpKey = k.p2Up;
    m.p2DownKey = k.p2Down;
    m.fire = {k.fireOne, k.fireTwo};
}

// The mark is written after the start, so it alone decides whether the keypad's 1 counts in that
// case.
struct KeyCase {
    const char* name;
    bool down; // key-down, else key-up
    int key;
    qint16 twoPlayer;
    KeyState before;
    KeyState after;
};

class Keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Keys, eachKeySetsOrClearsOnlyItsOwnFlags)
{
    const KeyCase& c = GetParam();
    Model m = loadedModel();
    // The case's key state is set after the start, so the start cannot change it.
    m.startOnePlayer();
    m.twoPlayer = c.twoPlayer;
    setKeys(m, c.before);
    if (c.down)
        m.keyDown(c.key);
    else
        m.keyUp(c.key);
    EXPECT_EQ(keysOf(m), c.after);
}

// No key held, and every key held; release cases start from kAll so a release that clears too much
// shows up.
constexpr KeyState kNone{0, 0, 0, 0, false, false};
constexpr KeyState kAll{1, 1, 1, 1, true, true};

// Pressing W, S, Up or Down sets its own flag and clears only the same player's opposite one. G
// sets fire[0] in any mode, and the keypad's 1 sets fire[1] only with the mark at 1. Releasing a
// direction clears just that flag, releasing either fire key changes nothing, and unread keys such
// as Space, Left and the keypad's 2 change nothing.
INSTANTIATE_TEST_SUITE_P(
    Chain, Keys,
    ::testing::Values(
        KeyCase{"wUpCancelsDown", true, KeyCode::W, 0, {0, 1, 0, 1, false, false}, {1, 0, 0, 1, false, false}},
        KeyCase{"sDownCancelsUp", true, KeyCode::S, 0, {1, 0, 1, 0, false, false}, {0, 1, 1, 0, false, false}},
        KeyCase{"upArrow", true, KeyCode::Up, 0, {1, 0, 0, 1, false, false}, {1, 0, 1, 0, false, false}},
        KeyCase{"downArrow", true, KeyCode::Down, 0, {0, 1, 1, 0, false, false}, {0, 1, 0, 1, false, false}},
        KeyCase{"gFires", true, KeyCode::G, 0, kNone, {0, 0, 0, 0, true, false}},
        KeyCase{"gAgainOnlyAsksAgain", true, KeyCode::G, 1, {0, 0, 0, 0, true, false}, {0, 0, 0, 0, true, false}},
        KeyCase{"padOneWithTwoPlayers", true, KeyCode::Numpad1, 1, kNone, {0, 0, 0, 0, false, true}},
        KeyCase{"padOneBeforeTwoPlayers", true, KeyCode::Numpad1, 0, kNone, kNone},
        KeyCase{"otherKeys", true, KeyCode::Space, 1, kNone, kNone},
        KeyCase{"leftArrow", true, KeyCode::Left, 1, kNone, kNone},
        KeyCase{"padTwo", true, KeyCode::Numpad2, 1, kNone, kNone},
        KeyCase{"wReleased", false, KeyCode::W, 0, kAll, {0, 1, 1, 1, true, true}},
        KeyCase{"sReleased", false, KeyCode::S, 0, kAll, {1, 0, 1, 1, true, true}},
        KeyCase{"upReleased", false, KeyCode::Up, 0, kAll, {1, 1, 0, 1, true, true}},
        KeyCase{"downReleased", false, KeyCode::Down, 0, kAll, {1, 1, 1, 0, true, true}},
        KeyCase{"fireKeysHaveNoRelease", false, KeyCode::G, 1, kAll, kAll},
        KeyCase{"padOneHasNoRelease", false, KeyCode::Numpad1, 1, kAll, kAll}),
    [](const auto& info) { return std::string(info.param.name); });

// Trace: W then S leaves only the down flag, so the tick moves ship 1 to 3300. Releasing S clears
// down while up stays cleared, so the next tick leaves it there. A second keyDown of W, standing
// for a repeat, sets up again and the ship climbs 300 to 3000.
TEST(ShooterKeys, wHeldThenSWinsAndReleasingSLeavesTheShipStanding)
{
    Model m = calmGame(1);
    m.keyDown(KeyCode::W);
    m.keyDown(KeyCode::S);
    m.tick();
    EXPECT_EQ(m.scene.playerOneShip.top, 3300);
    m.keyUp(KeyCode::S);
    m.tick();
    EXPECT_EQ(m.scene.playerOneShip.top, 3300);
    // W is still held, but only its next repeat moves the ship again.
    m.keyDown(KeyCode::W);
    m.tick();
    EXPECT_EQ(m.scene.playerOneShip.top, 3000);
}

// "2P" marks the game for good: a later one-player game still fires from the hidden ship 2,
// from the top left corner where it waits.
TEST(ShooterKeys, afterTwoPlayersOnceThePadFiresFromTheHiddenShipOfAOnePlayerGame)
{
    Model m = loadedModel();
    // startTwoPlayers sets the mark, and neither the load nor a one-player start clears it, so the
    // keypad's 1 still counts below.
    m.startTwoPlayers();
    m.load(1);
    m.startOnePlayer();
    m.tick();
    m.keyDown(KeyCode::Numpad1);
    m.tick();
    // The shot comes from hidden ship 2, which the one-player start leaves in the top left corner.
    EXPECT_EQ(m.scene.playerTwoShot, (Sprite{{-130, 0}, true}));
}

// --- Levels ------------------------------------------------------------------------------------

struct LevelRow {
    // After that many clears: the level, the wall speed, the enemy's hit points for one and for
    // two players, and the players' hit points.
    int cleared;
    qint16 level;
    qint16 wallSpeed;
    qint16 enemyHP[2]; // one player, two players
    qint16 playerHP;
};

// The rows follow rules: the level runs 1, 2, 3, 4, then 1 again, and the wall speed rises 10 per
// clear. The enemy gets 15 or 30 plus the wall speed, and the players get 2 × (wallSpeed / 10 +
// 6). For example, after 5 clears: level 2, speed 50, enemy 65 or 80, players 2 × (5 + 6) = 22.
TEST(ShooterLevels, levelsRunOneToFourAndAgainWhileWallsSpeedUpAndTheScoreGrows)
{
    const LevelRow rows[] = {
        {1, 2, 10, {25, 40}, 14}, {2, 3, 20, {35, 50}, 16}, {3, 4, 30, {45, 60}, 18},
        {4, 1, 40, {55, 70}, 20}, {5, 2, 50, {65, 80}, 22}, {8, 1, 80, {95, 110}, 28},
        {9, 2, 90, {105, 120}, 30},
    };
    for (bool two : {false, true}) {
        Model m = loadedModel();
        if (two)
            m.startTwoPlayers();
        else
            m.startOnePlayer();
        EXPECT_EQ(m.enemyHP, two ? 30 : 15);
        int cleared = 0;
        // The n-th clear adds 10 × n, the wall speed it brings, so the score runs 10, 30, 60, 100,
        // and so on.
        int score = 0;
        for (const LevelRow& row : rows) {
            while (cleared < row.cleared) {
                clearLevel(m);
                ++cleared;
                score += 10 * cleared;
            }
            // Names the mode and the clear count, since both loops share the same checks.
            SCOPED_TRACE(testing::Message() << (two ? "two players, " : "one player, ") << cleared << " cleared");
            EXPECT_EQ(m.level, row.level);
            EXPECT_EQ(m.wallSpeed, row.wallSpeed);
            EXPECT_EQ(m.enemyHP, row.enemyHP[two]);
            EXPECT_EQ(m.playerHP, row.playerHP);
            EXPECT_EQ(m.score, score);
            EXPECT_TRUE(m.scene.moveTimerRunning);
            EXPECT_FALSE(m.scene.levelClearShown);
        }
    }
}

// With the enemy at 0, one hit drops it below zero: the level-clear label shows, the tick stops,
// and the wall that was hit is hidden.
TEST(ShooterLevels, theNextLevelPutsTheWallsBackAndShowsThem)
{
    Model m = calmGame(1);
    m.enemyHP = 0;
    m.scene.playerOneShot = Sprite{{5000, 6000}, true}; // meets wall 0: the last hit point
    m.tick();
    ASSERT_TRUE(m.scene.levelClearShown);
    ASSERT_FALSE(m.scene.moveTimerRunning);
    ASSERT_FALSE(m.scene.walls[0].visible);
    // The next level puts every wall back at its design start and shows it again, including the
    // one hidden by the hit.
    m.startNextLevel();
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(m.scene.walls[i], (Sprite{ShooterDesign::walls[i].start, true})) << "wall " << i;
    EXPECT_EQ(m.level, 2);
}

// A hit that takes the enemy from 1 to 0 does not clear the level; only the next hit, to -1, does.
TEST(ShooterLevels, theLevelIsClearedOnlyOnceTheEnemyFallsBelowZero)
{
    Model m = calmGame(2);
    m.enemyHP = 1;
    m.scene.walls[1] = Sprite{{5500, 2500}, true};
    m.scene.playerOneShot = Sprite{{5000, 2000}, true};
    m.tick();
    EXPECT_EQ(m.enemyHP, 0);
    // The enemy's text shows one more than enemyHP: 0 reads "1", as -1 reads "0" in
    // overAndClearedInOneTick.
    EXPECT_EQ(m.scene.enemyHpText, QStringLiteral("1"));
    EXPECT_TRUE(m.scene.moveTimerRunning);
    EXPECT_FALSE(m.scene.levelClearShown);
    EXPECT_TRUE(m.scene.walls[1].visible);
    m.scene.playerTwoShot = Sprite{{5000, 2000}, true};
    m.tick();
    EXPECT_EQ(m.enemyHP, -1);
    EXPECT_FALSE(m.scene.moveTimerRunning);
    EXPECT_TRUE(m.scene.levelClearShown);
}

// A state in which a level-clear click must be ignored: whether the tick runs, and the enemy's hit
// points.
struct IgnoredClickCase {
    const char* name;
    bool running;
    qint16 enemyHP;
};

class LevelClickIgnored : public ::testing::TestWithParam<IgnoredClickCase> {};

// startNextLevel acts only with the tick stopped and the enemy below zero, so each row breaks one
// of the two and nothing may change.
TEST_P(LevelClickIgnored, theLevelClearClickCountsOnlyOnAStoppedClearedLevel)
{
    const IgnoredClickCase& c = GetParam();
    Model m = calmGame(4);
    m.scene.moveTimerRunning = c.running;
    m.enemyHP = c.enemyHP;
    // The copy is taken before the click so the score can be compared after it.
    const Model before = m;
    m.startNextLevel();
    EXPECT_EQ(m.level, 4);
    EXPECT_EQ(m.wallSpeed, 0);
    EXPECT_EQ(m.enemyHP, c.enemyHP);
    EXPECT_EQ(m.score, before.score);
    EXPECT_EQ(m.scene.moveTimerRunning, c.running);
}

// One row has the enemy cleared but the tick still running; the other has the tick stopped with
// the enemy at 0, not below.
INSTANTIATE_TEST_SUITE_P(Clicks, LevelClickIgnored,
                         ::testing::Values(IgnoredClickCase{"whilePlaying", true, -1},
                                           IgnoredClickCase{"stoppedWithHitPointsLeft", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Game Over and the restart ---------------------------------------------------------------

TEST(ShooterGameOver, aShipRestingOnAWallLosesAHitPointPerTickAndTheGameEnds)
{
    // Each tick that wall 1 stays against ship 1 costs one hit point, so six ticks take the
    // players from 6 to 0 with play still going. The seventh takes them to -1, and only then does
    // the game end and both ships hide.
    Model m = calmGame(1);
    m.scene.walls[1] = Sprite{{900, 3900}, true}; // climbs past ship 1 for 20 ticks
    for (int tick = 1; tick <= 6; ++tick) {
        m.tick();
        EXPECT_EQ(m.playerHP, 6 - tick);
    }
    // Unlike the enemy's text, the players' text shows playerHP as it is.
    EXPECT_EQ(m.scene.playerHpText, QStringLiteral("0"));
    EXPECT_TRUE(m.scene.moveTimerRunning);
    m.tick();
    EXPECT_FALSE(m.scene.moveTimerRunning);
    EXPECT_TRUE(m.scene.gameOverShown);
    EXPECT_FALSE(m.scene.playerOneShip.visible);
    EXPECT_FALSE(m.scene.playerTwoShip.visible);
    // The rest of that tick ran: contact went on.
    EXPECT_EQ(m.playerHP, -1);
    EXPECT_EQ(m.scene.playerHpText, QStringLiteral("-1"));
}

struct RestartCase {
    const char* name;
    qint16 twoPlayer;
    qint16 enemyHP;
    bool shipTwoShown;
};

class Restart : public ::testing::TestWithParam<RestartCase> {};

TEST_P(Restart, gameOverClickStartsAgainAtLevelOneAndLeavesTheRestWhereItWas)
{
    const RestartCase& c = GetParam();
    // Four ticks let the boss level's sprites move before the game is ended with HP at 0 and
    // fire[0] set. The ending tick still launches player one's shot, which the restart must then
    // leave alone.
    Model m = gameAtBossLevel(c.twoPlayer == 1);
    for (int i = 0; i < 4; ++i)
        m.tick();
    m.playerHP = 0;
    m.fire[0] = true;
    m.tick();
    ASSERT_TRUE(m.scene.gameOverShown);
    ASSERT_TRUE(m.scene.playerOneShot.visible);
    // Wall 2 is moved and hidden so the restart has to put it back itself.
    m.scene.walls[2] = Sprite{{100, 200}, false};
    // Drains the sounds of the game so far, so the check after the restart sees only what the
    // restart recorded.
    m.takeSounds();
    const Shooter::Scene before = m.scene;

    // The restart resets score, level, wall speed, the players' hit points and the walls, and sets
    // the enemy by mode. The ships stay where they were, ship 2 shows only in two-player play, and
    // shots, missile, boss and boss shot are left as they were.
    m.restartAfterGameOver();
    EXPECT_EQ(m.score, 0);
    EXPECT_EQ(m.level, 1);
    EXPECT_EQ(m.wallSpeed, 0);
    EXPECT_EQ(m.playerHP, 6);
    EXPECT_EQ(m.enemyHP, c.enemyHP);
    EXPECT_FALSE(m.scene.gameOverShown);
    EXPECT_TRUE(m.scene.moveTimerRunning);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(m.scene.walls[i], (Sprite{ShooterDesign::walls[i].start, true})) << "wall " << i;
    EXPECT_EQ(m.scene.playerOneShip, (Sprite{before.playerOneShip, true}));
    EXPECT_EQ(m.scene.playerTwoShip, (Sprite{before.playerTwoShip, c.shipTwoShown}));
    EXPECT_EQ(m.scene.playerOneShot, before.playerOneShot);
    EXPECT_EQ(m.scene.missile, before.missile);
    EXPECT_EQ(m.scene.boss, before.boss);
    EXPECT_EQ(m.scene.bossShot, before.bossShot);
    EXPECT_TRUE(m.takeSounds().empty());
}

INSTANTIATE_TEST_SUITE_P(Players, Restart,
                         ::testing::Values(RestartCase{"onePlayer", 0, 15, false},
                                           RestartCase{"twoPlayers", 1, 30, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShooterGameOver, theRestartClearsTheScoreAndTheNextLevelAddsItsWallSpeed)
{
    Model m = gameAtBossLevel(false);
    // 60 is the score of three clears, 10 + 20 + 30.
    ASSERT_EQ(m.score, 60);
    m.playerHP = 0;
    m.tick();
    m.restartAfterGameOver();
    EXPECT_EQ(m.score, 0);
    // The restart set the wall speed back to 0, so the next clear brings speed 10 and adds 10: 45
    // becomes 55.
    m.score = 45;
    clearLevel(m);
    EXPECT_EQ(m.score, 55);
    EXPECT_EQ(m.wallSpeed, 10);
}

// --- Both labels at once -----------------------------------------------------------------------

// One tick at level 3 in which the missile takes the last hit point and a shot the enemy's last.
Model overAndClearedInOneTick()
{
    // At HP 1 with the enemy at 0, the missile placed against ship 1 and the shot placed on wall 0
    // both strike in the same tick.
    Model m = calmGame(3);
    m.playerHP = 1;
    m.enemyHP = 0;
    m.scene.missile = Sprite{{300, 3000}, true};
    m.scene.playerOneShot = Sprite{{5000, 6000}, true};
    m.tick();
    return m;
}

TEST(ShooterBothLabels, oneTickCanEndTheGameAndClearTheLevel)
{
    const Model m = overAndClearedInOneTick();
    EXPECT_TRUE(m.scene.gameOverShown);
    EXPECT_TRUE(m.scene.levelClearShown);
    EXPECT_FALSE(m.scene.moveTimerRunning);
    for (const Sprite& wall : m.scene.walls)
        EXPECT_FALSE(wall.visible);
    EXPECT_EQ(m.scene.playerHpText, QStringLiteral("0"));
    EXPECT_EQ(m.scene.enemyHpText, QStringLiteral("0"));
}

// The restart runs the tick again but leaves the level-clear label up, and with the tick running,
// clicking that label is ignored, as in LevelClickIgnored's whilePlaying row.
TEST(ShooterBothLabels, restartFirstLeavesTheLevelClearLabelWhereClicksDoNothing)
{
    Model m = overAndClearedInOneTick();
    m.restartAfterGameOver();
    EXPECT_EQ(m.level, 1);
    EXPECT_TRUE(m.scene.moveTimerRunning);
    EXPECT_TRUE(m.scene.levelClearShown);
    m.startNextLevel();
    EXPECT_EQ(m.level, 1);
    EXPECT_EQ(m.wallSpeed, 0);
    EXPECT_TRUE(m.scene.levelClearShown);
}

// The click comes while the tick is stopped and the enemy is at -1, so level 4 starts and the tick
// runs again. The Game Over label and the hidden ships stay until the restart.
TEST(ShooterBothLabels, nextLevelFirstPlaysOnWithHiddenShipsUntilTheRestart)
{
    Model m = overAndClearedInOneTick();
    m.startNextLevel();
    EXPECT_EQ(m.level, 4);
    EXPECT_TRUE(m.scene.moveTimerRunning);
    EXPECT_TRUE(m.scene.gameOverShown);
    EXPECT_FALSE(m.scene.levelClearShown);
    EXPECT_FALSE(m.scene.playerOneShip.visible);
    EXPECT_FALSE(m.scene.playerTwoShip.visible);
    m.tick();
    EXPECT_TRUE(m.scene.moveTimerRunning);
    m.restartAfterGameOver();
    EXPECT_EQ(m.level, 1);
    EXPECT_FALSE(m.scene.gameOverShown);
    EXPECT_TRUE(m.scene.playerOneShip.visible);
}

// --- A very long game ----------------------------------------------------------------------------

TEST(ShooterLimits, scoreAndWallSpeedStopAtTheirLimitsAndPlayGoesOn)
{
    // Trace: 32750 + 10 gives speed 32760, and 32760 + 32760 stops at 32767. The next clear's
    // 32770 stops at 32767, as does the enemy's 30 + 32767. The players get 2 × round(3276.7 + 6)
    // = 6566.
    Model m = loadedModel();
    m.startTwoPlayers();
    m.score = 32760;
    m.wallSpeed = 32750;
    clearLevel(m);
    EXPECT_EQ(m.wallSpeed, 32760);
    EXPECT_EQ(m.score, 32767);
    clearLevel(m);
    EXPECT_EQ(m.wallSpeed, 32767);
    EXPECT_EQ(m.enemyHP, 32767);
    // (32767 / 10 + 6) rounds to 3283.
    EXPECT_EQ(m.playerHP, 6566);
    EXPECT_EQ(m.score, 32767);
    clearLevel(m);
    EXPECT_EQ(m.wallSpeed, 32767);

    // The walls now leave the field in every tick and come back at the bottom, a step left.
    m.scene.playerOneShip.top = 3000;
    m.scene.playerTwoShip.top = 5400;
    for (int i = 0; i < 40; ++i)
        m.tick();
    EXPECT_TRUE(m.scene.moveTimerRunning);
    for (const Sprite& wall : m.scene.walls) {
        EXPECT_GE(wall.left, 0);
        // Each wall must land between 0 and the field's width plus the shown margin, and at top
        // 7740.
        EXPECT_LE(wall.left, 9600 + 3 * 150 + 200);
        EXPECT_EQ(wall.top, 7740);
    }
    // The expected text is built from int arithmetic, so the one-more display holds even with the
    // enemy at 32767.
    EXPECT_EQ(m.scene.enemyHpText, QString::number(m.enemyHP + 1));
}

TEST(ShooterLimits, pointsStopAtTheScoresLimit)
{
    // A hit landing at 32765 must stop the score at 32767, in both the number and its text.
    Model m = calmGame(1);
    m.score = 32765;
    m.scene.walls[1] = Sprite{{5500, 2500}, true};
    m.scene.playerOneShot = Sprite{{5000, 2000}, true};
    m.tick();
    EXPECT_EQ(m.score, 32767);
    EXPECT_EQ(m.scene.scoreText, QStringLiteral("32767"));
}

} // namespace
