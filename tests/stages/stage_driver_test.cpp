// Every stage can be raced to its end: a scripted driver races each stage on each difficulty on
// the model alone, and every race reaches its finish within a bound of ticks.
#include "stage_driver.h"
#include "stage_fixture.h"

#include <cstdio>

namespace {

// Ticks a race takes at the stage's top speed without a single hit or bend: the distance to
// bring the finish line into play, then the line's way from its start place past the car.
int cleanRaceTicks(const Race::CarModel& car)
{
    const int perTick = car.topSpeed / 100; // the distance gained per tick, rounded down
    const int toFinishLine = (car.finishDistance + perTick) / perTick;
    const int lineToCar = static_cast<int>(car.carTop - car.finishStartTop) / car.topSpeed + 1;
    return car.topSpeed / car.accelStep + toFinishLine + lineToCar;
}

struct Result {
    int stage;
    int difficulty;
    int rank;
    int ticks;
    int crashes; // crash sounds heard
    bool finished;
};

TEST_F(StageRulesTest, theScriptedDriverFinishesEveryStageOnEveryDifficulty)
{
    std::vector<Result> results;
    for (int number = 1; number <= 5; ++number) {
        for (qint16 level : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard}) {
            StageModel m = loaded(number, level);
            const StageValues& v = *m.values;
            startRace(m);
            // Hits and bends may slow a race down, but not to three times a clean race.
            const int bound = 3 * cleanRaceTicks(v.car);
            ScriptedDriver driver(m);
            int crashes = 0;
            int ticks = 0;
            while (m.raceTimerOn && ticks < bound) {
                driver.tick();
                crashes += count(m, Sound::Effect::Crash);
                ++ticks;
            }
            const bool finished = !m.raceTimerOn;
            EXPECT_TRUE(finished) << "stage " << number << " difficulty " << level << ": no finish in "
                                  << bound << " ticks";
            const QString expected = m.rank < v.car.passRank ? QString::fromLatin1(v.passText) : kGameOver;
            EXPECT_EQ(m.banner, expected);
            results.push_back({number, level, m.rank, ticks, crashes, finished});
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
