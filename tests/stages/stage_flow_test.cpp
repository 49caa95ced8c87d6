// The stages as the story opens them: a modal show that returns only once the race is passed.
// Each step runs inside the show's own event loop, queued before the show starts.
#include "stage_driver.h"
#include "stage_fixture.h"

#include "frontend/form1.h"

#include <QTimer>

#include <functional>

namespace {

class StoryStage : public StageTest {
protected:
    // Runs `step` from inside the event loop of the next (or current) modal show.
    static void whenShown(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

    // Opens the stage as the story does and waits for it to close. A stage that never closes
    // fails the test instead of hanging it.
    void openModally(StageScreen& s)
    {
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&s] {
            ADD_FAILURE() << "the stage did not close";
            s.Unload();
        });
        watchdog.start(30000);
        s.Show(1);
        ++m_showsReturned;
    }

    int m_showsReturned = 0;
};

class FailThenPass : public StoryStage, public ::testing::WithParamInterface<int> {};

TEST_P(FailThenPass, aFailedRaceStartsAgainAndOnlyThePassClosesTheStage)
{
    StageScreen& s = stageScreen(GetParam());
    const int passRank = s.values().passRank;
    MediaPlayer& Midi = Form1::get().ui().Midi;
    const char* tune = s.values().tune;
    bool secondRaceRan = false;

    auto secondRace = [&] {
        secondRaceRan = true;
        StageControls& c = s.ui();
        EXPECT_TRUE(s.isShown());
        EXPECT_EQ(s.countdown, 4);
        EXPECT_EQ(s.speed, 0);
        EXPECT_EQ(c.Label6->Caption(), kStartPrompt);
        EXPECT_EQ(c.Image1->Left(), 2760);
        EXPECT_EQ(s.rank, passRank);
        EXPECT_EQ(s.leftKey, 1);
        // The new showing starts the stage's own tune again, if it has one.
        EXPECT_EQ(Midi.FileName(), tune ? QString::fromLatin1(tune) : QStringLiteral("earlier.mid"));

        startRace(s);
        clearTrack(s);
        s.Timer1_Timer();
        // The first tick shows the rank of the failed race and still steers left.
        EXPECT_EQ(c.Label3->Caption(), QString::number(passRank));
        EXPECT_EQ(c.Image1->Left(), 2760 - s.values().steerStep);
        s.Picture1_KeyUp(KeyCode::Left);

        s.Picture1_KeyDown(KeyCode::Shift);
        EXPECT_EQ(ends, 1);

        finishWithRank(s, passRank - 1);
        EXPECT_EQ(c.Label6->Caption(), QString::fromLatin1(s.values().passText));
        s.Picture1_KeyDown(KeyCode::Space);
        EXPECT_FALSE(s.isLoaded());
    };

    whenShown([&] {
        startRace(s);
        s.Picture1_KeyDown(KeyCode::Left);
        finishWithRank(s, passRank);
        EXPECT_EQ(s.ui().Label6->Caption(), kGameOver);
        Midi.setFileName(QStringLiteral("earlier.mid"));
        whenShown(secondRace);
        s.Picture1_KeyDown(KeyCode::Space);
        EXPECT_FALSE(s.isLoaded());
    });
    openModally(s);

    EXPECT_TRUE(secondRaceRan);
    EXPECT_EQ(m_showsReturned, 1);
    EXPECT_FALSE(s.isLoaded());
}

INSTANTIATE_TEST_SUITE_P(ByStage, FailThenPass, ::testing::Values(1, 2, 3, 4, 5));

TEST_F(StoryStage, repeatedFailuresStillEndInOneReturnOfTheShow)
{
    StageScreen& s = frm3();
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
        s.Picture1_KeyDown(KeyCode::Space);
    };
    whenShown(race);
    openModally(s);
    EXPECT_EQ(failures, 20);
    EXPECT_EQ(m_showsReturned, 1);
    EXPECT_FALSE(s.isLoaded());
}

// Each stage raced by the scripted driver from the start prompt to its result.
class DrivenStage : public StoryStage, public ::testing::WithParamInterface<int> {};

TEST_P(DrivenStage, countsDownRacesAndEndsInItsResult)
{
    difficulty = 10;
    StageScreen& s = stageScreen(GetParam());
    const StageValues& v = s.values();
    bool passed = false;
    bool restarted = false;

    auto passAfterRestart = [&] {
        restarted = s.isShown() && s.countdown == 4 && s.ui().Label6->Caption() == kStartPrompt;
        startRace(s);
        finishWithRank(s, 1);
        s.Picture1_KeyDown(KeyCode::Space);
    };

    whenShown([&] {
        StageControls& c = s.ui();
        s.Picture1_KeyDown(KeyCode::Space);
        EXPECT_TRUE(c.Timer2->Enabled());
        for (int i = 0; i < 5; ++i)
            s.Timer2_Timer();
        EXPECT_EQ(count(kBeep), 3);
        EXPECT_EQ(count(kDing), 1);
        ASSERT_TRUE(c.Timer1->Enabled());

        ScriptedDriver driver(s);
        const int ticks = driver.raceToFinish(20000);
        EXPECT_FALSE(c.Timer1->Enabled()) << "still racing after " << ticks << " ticks";
        passed = s.rank < v.passRank;
        EXPECT_EQ(c.Label6->Caption(), passed ? QString::fromLatin1(v.passText) : kGameOver);
        if (!passed)
            whenShown(passAfterRestart);
        s.Picture1_KeyDown(KeyCode::Space);
    });
    openModally(s);

    EXPECT_EQ(restarted, !passed);
    EXPECT_EQ(m_showsReturned, 1);
    EXPECT_FALSE(s.isLoaded());
}

INSTANTIATE_TEST_SUITE_P(ByStage, DrivenStage, ::testing::Values(1, 2, 3, 4, 5));

TEST(StageScreens, eachStageIsOneScreenForTheWholeProgram)
{
    StageScreen* const screens[5] = {&frm1(), &frm2(), &frm3(), &frm4(), &frm5()};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(&stageScreen(n), screens[n - 1]);
        EXPECT_EQ(stageScreen(n).stage(), n);
    }
}

} // namespace
