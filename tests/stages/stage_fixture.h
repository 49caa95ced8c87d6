#pragma once

// What the stage tests share: a fixture that records sounds and the end of the program, makes
// stage screens of its own, and puts the cars where a case needs them.
#include "common/gamestate.h"
#include "common/keys.h"
#include "common/program.h"
#include "common/sound.h"
#include "stages/stage_design.h"
#include "stages/stage_screen.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

// Where a stage stands, as a player sees it.
enum class State { Waiting, Counting, Racing, Paused, Finished };

class StageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_difficulty = difficulty;
        difficulty = 0; // Hard: the rivals move by their own speed alone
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
        difficulty = m_difficulty;
    }

    // A stage screen of this test's own, loaded.
    StageScreen& stage(int number)
    {
        m_screens.push_back(std::make_unique<StageScreen>(number));
        m_screens.back()->Load();
        return *m_screens.back();
    }

    // Space and the whole countdown: the race has just started; the sounds so far are forgotten.
    static void startRace(StageScreen& s)
    {
        s.Picture1_KeyDown(KeyCode::Space);
        for (int i = 0; i < 5; ++i)
            s.Timer2_Timer();
        ASSERT_TRUE(s.ui().Timer1->Enabled());
    }

    StageScreen& racing(int number)
    {
        StageScreen& s = stage(number);
        startRace(s);
        sounds.clear();
        return s;
    }

    // A race under way with the player's car at `playerLeft` and nothing near it.
    StageScreen& racingAlone(int number, float playerLeft = 1400)
    {
        StageScreen& s = racing(number);
        s.ui().Image1->setLeft(playerLeft);
        clearTrack(s);
        return s;
    }

    // Runs the last tick of a race that ends with the given rank.
    static void finishWithRank(StageScreen& s, int wanted)
    {
        lineUpForRank(s, wanted);
        s.distance = 4000;
        s.ui().Image6->setTop(3800);
        s.speed = 100;
        s.Timer1_Timer();
        EXPECT_FALSE(s.ui().Timer1->Enabled());
        EXPECT_EQ(s.rank, wanted);
    }

    // A stage screen of this test's own in the given state; the sounds so far are forgotten.
    StageScreen& inState(int number, State state)
    {
        StageScreen& s = stage(number);
        if (state != State::Waiting) {
            s.Picture1_KeyDown(KeyCode::Space);
            s.Timer2_Timer();
        }
        if (state >= State::Racing) {
            for (int i = 0; i < 4; ++i)
                s.Timer2_Timer();
        }
        if (state == State::Paused)
            s.Picture1_KeyDown(KeyCode::P);
        if (state == State::Finished)
            finishWithRank(s, 1);
        sounds.clear();
        return s;
    }

    // Puts every rival and the blocker far from the player's car: ahead of it, in the other half
    // of the track, out of reach of every hit and every catch-up for the coming tick.
    static void clearTrack(StageScreen& s)
    {
        StageControls& c = s.ui();
        const float otherSide = c.Image1->Left() < 1400 ? 2800 : 0;
        for (Image* car : {c.Image2, c.Image3, c.Image4, c.Image5}) {
            car->setLeft(otherSide);
            car->setTop(-3000);
        }
    }

    // Lines the rivals up so that the rank step finds `wanted` (1 to 4): the rivals the player has
    // passed stand 600 behind its car, the others 3000 ahead, all in the other half of the track.
    static void lineUpForRank(StageScreen& s, int wanted)
    {
        StageControls& c = s.ui();
        clearTrack(s);
        Image* rivals[3] = {c.Image2, c.Image3, c.Image4};
        for (int i = 0; i < 3; ++i) {
            const bool passed = (i == 0 && wanted <= 3) || (i == 1 && wanted <= 2) || (i == 2 && wanted == 1);
            rivals[i]->setTop(StageDesign::carTop + (passed ? 600 : -3000));
        }
    }

    // Places a car `ahead` twips ahead of the player's car (negative: behind it).
    static void placeAhead(Image* car, float ahead, float left)
    {
        car->setTop(StageDesign::carTop - ahead);
        car->setLeft(left);
    }

    int count(const QString& file) const
    {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), file));
    }

    std::vector<QString> sounds;
    int ends = 0;

private:
    std::vector<std::unique_ptr<StageScreen>> m_screens;
    qint16 m_difficulty = 0;
};

inline const QString kDing = QStringLiteral("\\Ding.wav");
inline const QString kBeep = QStringLiteral("\\1.wav");
inline const QString kCrash = QStringLiteral("\\C6.wav");
inline const QString kGameOver = QStringLiteral("Game Over (Press Space)");
inline const QString kStartPrompt = QStringLiteral("  Press Space       to Start");
