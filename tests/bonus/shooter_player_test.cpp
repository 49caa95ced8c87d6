// A scripted player plays level after level, for one and for two players: every level must end,
// cleared or lost, within a bound of ticks.
#include "scripted_player.h"
#include "shooter_fixture.h"

#include <iostream>

namespace {

// About two minutes of play at 25 ms a tick.
constexpr int kTicksPerLevelBound = 5000;
constexpr int kLevelsToPlay = 12;

struct Outcome {
    int levelsCleared = 0;
    int lastLevel = 0;
    bool gameOver = false;
    int ticks = 0;
    qint16 score = 0;
};

// Plays from the given game until Game Over or kLevelsToPlay cleared levels; fails when a level
// neither ends nor is cleared within the bound.
Outcome play(Model& m, bool twoPlayers)
{
    ScriptedPlayer player(twoPlayers);
    Outcome outcome;
    while (outcome.levelsCleared < kLevelsToPlay) {
        outcome.lastLevel = m.level;
        int ticks = 0;
        while (m.scene.moveTimerRunning && ticks < kTicksPerLevelBound) {
            player.act(m);
            m.tick();
            ++ticks;
        }
        outcome.ticks += ticks;
        EXPECT_FALSE(m.scene.moveTimerRunning)
            << "level " << m.level << " still running after " << ticks << " ticks";
        if (m.scene.moveTimerRunning)
            break;
        outcome.score = m.score;
        if (m.scene.gameOverShown) {
            outcome.gameOver = true;
            break;
        }
        EXPECT_TRUE(m.scene.levelClearShown);
        ++outcome.levelsCleared;
        m.startNextLevel();
    }
    return outcome;
}

void report(const char* who, const Outcome& o)
{
    std::cout << "[ scripted ] " << who << ": cleared " << o.levelsCleared << " levels, "
              << (o.gameOver ? "Game Over at level " : "still playing level ") << o.lastLevel
              << " after " << o.ticks << " ticks, score " << o.score << '\n';
}

class ScriptedGame : public ::testing::TestWithParam<bool> {};

TEST_P(ScriptedGame, aKeenPlayerClearsLevelsUntilTheGameEnds)
{
    const bool two = GetParam();
    Model m = loadedModel();
    if (two)
        m.startTwoPlayers();
    else
        m.startOnePlayer();
    const Outcome o = play(m, two);
    report(two ? "two players" : "one player", o);
    // A keen player gets past the first level.
    EXPECT_GE(o.levelsCleared, 1);
}

TEST_P(ScriptedGame, fromTheBossLevelAKeenPlayerBringsTheBossDown)
{
    const bool two = GetParam();
    Model m = gameAtBossLevel(two);
    const Outcome o = play(m, two);
    report(two ? "two players from the boss" : "one player from the boss", o);
    EXPECT_GE(o.levelsCleared, 1) << "the boss's level was not cleared";
}

INSTANTIATE_TEST_SUITE_P(Players, ScriptedGame, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "twoPlayers" : "onePlayer"; });

} // namespace
