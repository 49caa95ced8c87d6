// Every stage can be raced to its end: a scripted driver races each stage on each difficulty with
// the tick called directly, and every race reaches its finish within a bound of ticks.
#include "stage_driver.h"
#include "stage_fixture.h"

#include <cstdio>

namespace {

using namespace StageDesign;

// Ticks a race takes at the stage's top speed without a single hit or bend: the distance to
// bring the finish line into play, then the line's way from its start place past the car.
int cleanRaceTicks(const StageValues& v)
{
    const int perTick = v.topSpeed / 100; // the distance gained per tick, rounded down
    const int toFinishLine = (finishDistance + perTick) / perTick;
    const int lineToCar = static_cast<int>(carTop - finishStartTop) / v.topSpeed + 1;
    return v.topSpeed / accelStep + toFinishLine + lineToCar;
}

struct Result {
    int stage;
    int difficulty;
    int rank;
    int ticks;
    int crashes; // crash sounds heard
    bool finished;
};

TEST_F(StageTest, theScriptedDriverFinishesEveryStageOnEveryDifficulty)
{
    std::vector<Result> results;
    for (int number = 1; number <= 5; ++number) {
        for (qint16 level : {qint16(20), qint16(10), qint16(0)}) {
            difficulty = level;
            StageScreen& s = stage(number);
            startRace(s);
            // Hits and bends may slow a race down, but not to three times a clean race.
            const int bound = 3 * cleanRaceTicks(s.values());
            ScriptedDriver driver(s);
            sounds.clear();
            const int ticks = driver.raceToFinish(bound);
            const bool finished = !s.ui().Timer1->Enabled();
            EXPECT_TRUE(finished) << "stage " << number << " difficulty " << level << ": no finish in "
                                  << bound << " ticks";
            const QString expected = s.rank < s.values().passRank ? QString::fromLatin1(s.values().passText)
                                                                  : kGameOver;
            EXPECT_EQ(s.ui().Label6->Caption(), expected);
            results.push_back({number, level, s.rank, ticks, count(kCrash), finished});
            s.Unload();
        }
    }

    std::printf("\nScripted driver: stage x difficulty -> final rank, ticks raced\n");
    std::printf("stage  difficulty  rank  ticks  crashes  finished\n");
    for (const Result& r : results)
        std::printf("%5d  %10d  %4d  %5d  %7d  %s\n", r.stage, r.difficulty, r.rank, r.ticks, r.crashes,
                    r.finished ? "yes" : "no");
    std::fflush(stdout);
}

} // namespace
