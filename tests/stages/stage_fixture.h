#pragma once

// What the stage tests share: stage models raced headless, stage screens of a test's own that
// record sounds and the end of the program, and helpers that put the cars where a case needs them.
#include "common/keys.h"
#include "common/program.h"
#include "common/sound.h"
#include "stages/stage_design.h"
#include "stages/stage_model.h"
#include "stages/stage_screen.h"
#include "stages/stages.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

// Where a stage stands, as a player sees it.
enum class State { Waiting, Counting, Racing, Paused, Finished };

inline const QString kGameOver = QStringLiteral("Game Over (Press Space)");
inline const QString kStartPrompt = QStringLiteral("  Press Space       to Start");
constexpr float kCarTop = 3840; // the player's car's height on the track

// --- Helpers on the model -----------------------------------------------------------------------

// Space and the whole countdown: the race has just started.
inline void startRace(StageModel& m)
{
    StageRules::keyDown(m, KeyCode::Space);
    for (int i = 0; i < 5; ++i)
        StageRules::countdownTick(m);
    ASSERT_TRUE(m.raceTimerOn);
}

// Puts every rival and the blocker far from the player's car: ahead of it, in the other half of
// the track, out of reach of every hit and every catch-up for the coming tick.
inline void clearTrack(StageModel& m)
{
    const float otherSide = m.playerCar.left < 1400 ? 2800 : 0;
    for (Race::Place* car : {&m.rivals[0], &m.rivals[1], &m.rivals[2], &m.blocker})
        *car = {otherSide, -3000};
}

// Places a car `ahead` twips ahead of the player's car (negative: behind it).
inline void placeAhead(Race::Place& car, float ahead, float left)
{
    car = {left, kCarTop - ahead};
}

// Lines the rivals up so that the rank step finds `wanted` (1 to 4): the rivals the player has
// passed stand 600 behind its car, the others 3000 ahead, all in the other half of the track.
inline void lineUpForRank(StageModel& m, int wanted)
{
    clearTrack(m);
    for (int i = 0; i < 3; ++i) {
        const bool passed = (i == 0 && wanted <= 3) || (i == 1 && wanted <= 2) || (i == 2 && wanted == 1);
        m.rivals[static_cast<std::size_t>(i)].top = kCarTop + (passed ? 600 : -3000);
    }
}

// Readies the last tick of a race that will end with the given rank.
inline void readyFinish(StageModel& m, int wanted)
{
    lineUpForRank(m, wanted);
    m.distance = 4000;
    m.finishLine.top = 3800;
    m.speed = 100;
}

inline int count(const StageModel& m, Sound::Effect effect)
{
    return static_cast<int>(std::count(m.sounds.begin(), m.sounds.end(), effect));
}

// The rules of a stage, raced on its model alone: no screen, no widget.
class StageRulesTest : public ::testing::Test {
protected:
    // A stage just loaded, at the given difficulty (Hard: the rivals move by their own speed).
    static StageModel loaded(int stage, qint16 difficulty = Difficulty::Hard)
    {
        StageModel m(stageValues(stage), difficulty);
        StageRules::load(m);
        return m;
    }

    static StageModel racing(int stage)
    {
        StageModel m = loaded(stage);
        startRace(m);
        return m;
    }

    // A race under way with the player's car at `playerLeft` and nothing near it.
    static StageModel racingAlone(int stage, float playerLeft = 1400)
    {
        StageModel m = racing(stage);
        m.playerCar.left = playerLeft;
        clearTrack(m);
        return m;
    }

    // Runs the last tick of a race that ends with the given rank.
    static void finishWithRank(StageModel& m, int wanted)
    {
        readyFinish(m, wanted);
        StageRules::raceTick(m);
        EXPECT_FALSE(m.raceTimerOn);
        EXPECT_EQ(m.rank, wanted);
    }

    static StageModel inState(int stage, State state)
    {
        StageModel m = loaded(stage);
        if (state != State::Waiting) {
            StageRules::keyDown(m, KeyCode::Space);
            StageRules::countdownTick(m);
        }
        if (state >= State::Racing) {
            for (int i = 0; i < 4; ++i)
                StageRules::countdownTick(m);
        }
        if (state == State::Paused)
            StageRules::keyDown(m, KeyCode::P);
        if (state == State::Finished)
            finishWithRank(m, 1);
        m.sounds.clear();
        return m;
    }
};

// --- Stage screens ------------------------------------------------------------------------------

// Stage screens of a test's own; the sounds they play and the end of the program are recorded.
class StageScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sound::setRecorder([this](const QString& file) { sounds.push_back(file); });
        Program::setEndHandler([this] { ++ends; });
    }

    void TearDown() override
    {
        for (auto& screen : m_screens)
            screen->Unload();
        m_screens.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Sound::setRecorder(nullptr);
        Program::setEndHandler(nullptr);
    }

    // A stage screen of this test's own, loaded.
    StageScreen& stage(int number)
    {
        m_screens.push_back(std::make_unique<StageScreen>(number));
        m_screens.back()->Load();
        return *m_screens.back();
    }

    // Space and the whole countdown through the screen: the race has just started.
    static void startRace(StageScreen& s)
    {
        s.onKeyDown(KeyCode::Space);
        for (int i = 0; i < 5; ++i)
            s.countdownTick();
        ASSERT_TRUE(s.ui().raceTimer->Enabled());
    }

    // Runs the last tick of a race that ends with the given rank, through the screen.
    static void finishWithRank(StageScreen& s, int wanted)
    {
        readyFinish(s.model, wanted);
        s.raceTick();
        EXPECT_FALSE(s.ui().raceTimer->Enabled());
        EXPECT_EQ(s.model.rank, wanted);
    }

    int count(Sound::Effect effect) const
    {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), Sound::fileConstant(effect)));
    }

    std::vector<QString> sounds;
    int ends = 0;

private:
    std::vector<std::unique_ptr<StageScreen>> m_screens;
};
