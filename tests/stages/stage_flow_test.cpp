// The stages as the story opens them: a modal show that returns only once the race is passed.
// Each step runs inside the show's own event loop, queued before the show starts.
#include "stage_driver.h"
#include "stage_fixture.h"

#include "common/music.h"

#include <QTimer>

#include <functional>

namespace {

class StoryStage : public StageScreenTest {
protected:
    // The stages are the game's own, for the whole program: none stays loaded for the next test,
    // whatever this one left.
    void TearDown() override
    {
        for (int stage = 1; stage <= 5; ++stage)
            stageScreen(stage).Unload();
        StageScreenTest::TearDown();
    }

    // Runs `step` from inside the event loop of the next (or current) modal show. A step that
    // never runs (the stage closed before it) fails the test and is dropped when it ends.
    static void whenShown(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

    // Opens the stage through its entry function, as the story does, and waits for it to close.
    // A stage that never closes fails the test and is ended by the test program's guard.
    void openModally(int stage, qint16 difficulty)
    {
        showStageModal(stage, difficulty, nullptr);
        ++m_showsReturned;
    }

    int m_showsReturned = 0;
};

class FailThenPass : public StoryStage, public ::testing::WithParamInterface<int> {};

TEST_P(FailThenPass, aFailedRaceStartsAgainAndOnlyThePassClosesTheStage)
{
    StageScreen& s = stageScreen(GetParam());
    const int passRank = s.values().car.passRank;
    const std::optional<Tune> tune = s.values().tune;
    bool secondRaceRan = false;

    auto secondRace = [&] {
        secondRaceRan = true;
        StageControls& c = s.ui();
        EXPECT_TRUE(s.isShown());
        EXPECT_EQ(s.model.countdown, 4);
        EXPECT_EQ(s.model.speed, 0);
        EXPECT_EQ(c.banner->Caption(), kStartPrompt);
        EXPECT_EQ(c.playerCar->Left(), 2760);
        EXPECT_EQ(s.model.rank, passRank);
        EXPECT_EQ(s.model.leftKey, 1);
        EXPECT_EQ(s.model.difficulty, Difficulty::Normal);
        // The new showing starts the stage's own tune again, if it has one.
        EXPECT_EQ(Music::current(), tune.value_or(Tune::Duel));

        startRace(s);
        clearTrack(s.model);
        s.raceTick();
        // The first tick shows the rank of the failed race and still steers left.
        EXPECT_EQ(c.rankValue->Caption(), QString::number(passRank));
        EXPECT_EQ(c.playerCar->Left(), 2760 - s.values().car.steerStep);
        s.onKeyUp(KeyCode::Left);

        s.onKeyDown(KeyCode::Shift);
        EXPECT_EQ(ends, 1);

        finishWithRank(s, passRank - 1);
        EXPECT_EQ(c.banner->Caption(), QString::fromLatin1(s.values().passText));
        s.onKeyDown(KeyCode::Space);
        EXPECT_FALSE(s.isLoaded());
    };

    whenShown([&] {
        startRace(s);
        s.onKeyDown(KeyCode::Left);
        finishWithRank(s, passRank);
        EXPECT_EQ(s.ui().banner->Caption(), kGameOver);
        Music::play(Tune::Duel);
        whenShown(secondRace);
        s.onKeyDown(KeyCode::Space);
        EXPECT_FALSE(s.isLoaded());
    });
    openModally(GetParam(), Difficulty::Normal);

    EXPECT_TRUE(secondRaceRan);
    EXPECT_EQ(m_showsReturned, 1);
    EXPECT_FALSE(s.isLoaded());
}

INSTANTIATE_TEST_SUITE_P(ByStage, FailThenPass, ::testing::Values(1, 2, 3, 4, 5));

TEST_F(StoryStage, repeatedFailuresStillEndInOneReturnOfTheShow)
{
    StageScreen& s = stageScreen(3);
    int failures = 0;
    std::function<void()> race = [&] {
        startRace(s);
        if (failures < 20) {
            ++failures;
            finishWithRank(s, 4);
            whenShown(race);
        } else {
            finishWithRank(s, 1);
        }
        s.onKeyDown(KeyCode::Space);
    };
    whenShown(race);
    openModally(3, Difficulty::Hard);
    EXPECT_EQ(failures, 20);
    EXPECT_EQ(m_showsReturned, 1);
    EXPECT_FALSE(s.isLoaded());
}

// Each stage raced by the scripted driver from the start prompt to its result.
class DrivenStage : public StoryStage, public ::testing::WithParamInterface<int> {};

TEST_P(DrivenStage, countsDownRacesAndEndsInItsResult)
{
    StageScreen& s = stageScreen(GetParam());
    const StageValues& v = s.values();
    bool passed = false;
    bool restarted = false;

    auto passAfterRestart = [&] {
        restarted = s.isShown() && s.model.countdown == 4 && s.ui().banner->Caption() == kStartPrompt;
        startRace(s);
        finishWithRank(s, 1);
        s.onKeyDown(KeyCode::Space);
    };

    whenShown([&] {
        StageControls& c = s.ui();
        EXPECT_EQ(s.model.difficulty, Difficulty::Normal);
        s.onKeyDown(KeyCode::Space);
        EXPECT_TRUE(c.countdownTimer->Enabled());
        for (int i = 0; i < 5; ++i)
            s.countdownTick();
        EXPECT_EQ(count(Sound::Effect::Beep), 3);
        EXPECT_EQ(count(Sound::Effect::Bell), 1);
        ASSERT_TRUE(c.raceTimer->Enabled());

        ScriptedDriver driver(s);
        const int ticks = driver.raceToFinish(20000);
        EXPECT_FALSE(c.raceTimer->Enabled()) << "still racing after " << ticks << " ticks";
        passed = s.model.rank < v.car.passRank;
        EXPECT_EQ(c.banner->Caption(), passed ? QString::fromLatin1(v.passText) : kGameOver);
        if (!passed)
            whenShown(passAfterRestart);
        s.onKeyDown(KeyCode::Space);
    });
    openModally(GetParam(), Difficulty::Normal);

    EXPECT_EQ(restarted, !passed);
    EXPECT_EQ(m_showsReturned, 1);
    EXPECT_FALSE(s.isLoaded());
}

INSTANTIATE_TEST_SUITE_P(ByStage, DrivenStage, ::testing::Values(1, 2, 3, 4, 5));

} // namespace
