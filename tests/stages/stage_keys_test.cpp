// The start countdown and the keys of a stage, on the model alone.
#include "stage_fixture.h"

#include <optional>

namespace {

struct CountStep {
    qint16 countdown;
    QString banner;
    float bannerLeft;
    std::optional<Sound::Effect> sound;
    bool racing;
};

TEST_F(StageRulesTest, spaceCountsDownThreeTwoOneGoThenStartsTheRace)
{
    // Each row is the state expected after one more countdown tick: three beeps with "3", "2" and
    // "1" at left 1600, then the bell with "   GO!" moved to 840. Only the fifth tick starts the
    // race, with countdown -1 and an empty banner; that tick swaps the two timers and leaves the
    // banner at GO's left.
    const CountStep steps[] = {{3, "3", 1600, Sound::Effect::Beep, false},
                               {2, "2", 1600, Sound::Effect::Beep, false},
                               {1, "1", 1600, Sound::Effect::Beep, false},
                               {0, "   GO!", 840, Sound::Effect::Bell, false},
                               {-1, "", 840, std::nullopt, true}};
    // Stages 1 and 4 must follow the same table. The banner's top is read from each loaded stage,
    // so it may differ between stages, but it must not move during the countdown.
    for (int number : {1, 4}) {
        StageModel m = loaded(number);
        const float bannerTop = m.bannerPlace.top;
        StageRules::keyDown(m, KeyCode::Space);
        EXPECT_TRUE(m.countdownTimerOn);
        for (const CountStep& step : steps) {
            StageRules::countdownTick(m);
            EXPECT_EQ(m.countdown, step.countdown);
            EXPECT_EQ(m.banner, step.banner) << step.countdown;
            EXPECT_EQ(m.bannerPlace.left, step.bannerLeft) << step.countdown;
            EXPECT_EQ(m.bannerPlace.top, bannerTop);
            // The whole sound list is compared at each step, so each tick must leave only the
            // sound it played itself, not those of earlier ticks.
            const std::vector<Sound::Effect> heard = step.sound ? std::vector{*step.sound}
                                                                : std::vector<Sound::Effect>{};
            EXPECT_EQ(m.sounds, heard) << step.countdown;
            EXPECT_EQ(m.raceTimerOn, step.racing);
            EXPECT_EQ(m.countdownTimerOn, !step.racing);
        }
    }
}

// For a case, an unset banner means the banner must be as it was before P; an empty QString means
// P must clear it.
struct PauseCase {
    int stage;
    State state;
    bool ding;
    bool racingAfter;
    std::optional<QString> banner; // none: as before the key
};

class PauseKey : public StageRulesTest, public ::testing::WithParamInterface<PauseCase> {};

// P does nothing while waiting or counting. In a race it rings the bell, stops the race timer and
// shows "  Pause"; a second P rings again, resumes and clears the banner. After the finish it
// rings on stages 1 and 4 but stays silent on stage 5, and never starts the race again.
TEST_P(PauseKey, pTogglesThePauseOnlyWhileTheFinishIsAhead)
{
    const PauseCase& c = GetParam();
    StageModel m = inState(c.stage, c.state);
    const QString before = m.banner;
    StageRules::keyDown(m, KeyCode::P);
    EXPECT_EQ(count(m, Sound::Effect::Bell), c.ding ? 1 : 0);
    EXPECT_EQ(m.raceTimerOn, c.racingAfter);
    EXPECT_EQ(m.banner, c.banner.value_or(before));
}

INSTANTIATE_TEST_SUITE_P(
    ByState, PauseKey,
    ::testing::Values(PauseCase{1, State::Waiting, false, false, {}},
                      PauseCase{1, State::Counting, false, false, {}},
                      PauseCase{1, State::Racing, true, false, QStringLiteral("  Pause")},
                      PauseCase{1, State::Paused, true, true, QString()},
                      PauseCase{1, State::Finished, true, false, {}},
                      PauseCase{4, State::Finished, true, false, {}},
                      PauseCase{5, State::Waiting, false, false, {}},
                      PauseCase{5, State::Racing, true, false, QStringLiteral("  Pause")},
                      PauseCase{5, State::Paused, true, true, QString()},
                      PauseCase{5, State::Finished, false, false, {}}));

// The timer states expected after Space is pressed once more in the given state.
struct SpaceCase {
    State state;
    bool countingAfter;
    bool racingAfter;
};

class SpaceKey : public StageRulesTest, public ::testing::WithParamInterface<SpaceCase> {};

// In these four states Space never asks the screen for anything. Waiting starts the countdown, and
// Counting keeps it going without starting it over. Racing and Paused change nothing, so a paused
// race stays paused.
TEST_P(SpaceKey, spaceStartsTheCountdownOnceAndOtherwiseWaitsForTheFinish)
{
    StageModel m = inState(1, GetParam().state);
    const qint16 countdown = m.countdown;
    EXPECT_EQ(StageRules::keyDown(m, KeyCode::Space), StageRequest::None);
    EXPECT_EQ(m.countdownTimerOn, GetParam().countingAfter);
    EXPECT_EQ(m.raceTimerOn, GetParam().racingAfter);
    // Space only turns the timer on: the number and the beep come from the first tick, so neither
    // may change here.
    EXPECT_EQ(m.countdown, countdown);
    EXPECT_TRUE(m.sounds.empty());
}

INSTANTIATE_TEST_SUITE_P(ByState, SpaceKey,
                         ::testing::Values(SpaceCase{State::Waiting, true, false},
                                           SpaceCase{State::Counting, true, false},
                                           SpaceCase{State::Racing, false, true},
                                           SpaceCase{State::Paused, false, false}));

struct ResultCase {
    int stage;
    int rank;
    StageRequest request;
};

class SpaceAfterTheFinish : public StageRulesTest, public ::testing::WithParamInterface<ResultCase> {};

// After the finish, the request follows the rank. Stage 1 closes on rank 1 or 2 and restarts on 3
// or 4, while stage 5 closes only on rank 1.
TEST_P(SpaceAfterTheFinish, closesAPassedStageAndRestartsAFailedOne)
{
    StageModel m = racing(GetParam().stage);
    finishWithRank(m, GetParam().rank);
    EXPECT_EQ(StageRules::keyDown(m, KeyCode::Space), GetParam().request);
}

INSTANTIATE_TEST_SUITE_P(ByRank, SpaceAfterTheFinish,
                         ::testing::Values(ResultCase{1, 1, StageRequest::Close},
                                           ResultCase{1, 2, StageRequest::Close},
                                           ResultCase{1, 3, StageRequest::Restart},
                                           ResultCase{4, 4, StageRequest::Restart},
                                           ResultCase{5, 1, StageRequest::Close},
                                           ResultCase{5, 2, StageRequest::Restart}));

class ArrowKeys : public StageRulesTest, public ::testing::WithParamInterface<State> {};

// The arrows work in all five states and never make a sound. From 100, Up gives 150, so each Up
// adds 50; two Downs then give -50, so each Down takes 100. Right clears leftKey as it sets
// rightKey.
TEST_P(ArrowKeys, arrowsDriveInEveryState)
{
    StageModel m = inState(1, GetParam());
    // The speed is set to a known 100, whatever the state left it at, so that the steps below can
    // be checked exactly.
    m.speed = 100;
    StageRules::keyDown(m, KeyCode::Up);
    EXPECT_EQ(m.speed, 150);
    StageRules::keyDown(m, KeyCode::Down);
    StageRules::keyDown(m, KeyCode::Down);
    EXPECT_EQ(m.speed, -50);
    StageRules::keyDown(m, KeyCode::Left);
    EXPECT_EQ(m.leftKey, 1);
    StageRules::keyDown(m, KeyCode::Right);
    EXPECT_EQ(m.leftKey, 0);
    EXPECT_EQ(m.rightKey, 1);
    StageRules::keyUp(m, KeyCode::Left); // the other key's release leaves the held one alone
    EXPECT_EQ(m.rightKey, 1);
    StageRules::keyUp(m, KeyCode::Right);
    EXPECT_EQ(m.rightKey, 0);
    EXPECT_TRUE(m.sounds.empty());
}

INSTANTIATE_TEST_SUITE_P(ByState, ArrowKeys,
                         ::testing::Values(State::Waiting, State::Counting, State::Racing, State::Paused,
                                           State::Finished));

// Keys pressed before Space already change the speed: five Ups from 0 give 250, and the first tick
// moves the tree by that much, from 120 to 370. One Down gives -100, which moves the tree back to
// 20, and after that tick the speed reads 0.
TEST_F(StageRulesTest, speedSetBeforeTheStartIsWhatTheFirstTickUses)
{
    StageModel fast = loaded(1);
    for (int i = 0; i < 5; ++i)
        StageRules::keyDown(fast, KeyCode::Up);
    startRace(fast);
    clearTrack(fast);
    StageRules::raceTick(fast);
    EXPECT_EQ(fast.shownSpeed, 250);
    EXPECT_EQ(fast.tree.top, 120 + 250);

    StageModel backwards = loaded(1);
    StageRules::keyDown(backwards, KeyCode::Down);
    startRace(backwards);
    clearTrack(backwards);
    StageRules::raceTick(backwards);
    EXPECT_EQ(backwards.tree.top, 120 - 100);
    EXPECT_EQ(backwards.speed, 0);
}

class ShiftKey : public StageRulesTest, public ::testing::WithParamInterface<State> {};

// Shift only returns the EndProgram request, in every state; ending the program is left to whoever
// calls keyDown.
TEST_P(ShiftKey, shiftEndsTheProgramInEveryState)
{
    StageModel m = inState(5, GetParam());
    EXPECT_EQ(StageRules::keyDown(m, KeyCode::Shift), StageRequest::EndProgram);
}

INSTANTIATE_TEST_SUITE_P(ByState, ShiftKey,
                         ::testing::Values(State::Waiting, State::Counting, State::Racing, State::Paused,
                                           State::Finished));

// Letters, a number-pad key and the code 0 all return None. They leave the speed at the 0 it has
// after the countdown, the race running and both steering flags clear.
TEST_F(StageRulesTest, otherKeysDoNothing)
{
    StageModel m = inState(1, State::Racing);
    for (int key : {KeyCode::A, KeyCode::W, KeyCode::Numpad1, 0}) {
        EXPECT_EQ(StageRules::keyDown(m, key), StageRequest::None);
        EXPECT_TRUE(m.sounds.empty()) << key;
    }
    EXPECT_EQ(m.speed, 0);
    EXPECT_TRUE(m.raceTimerOn);
    EXPECT_EQ(m.leftKey + m.rightKey, 0);
}

} // namespace
