#pragma once

#include "common/controls.h"
#include "common/screen.h"
#include "stages/stage_values.h"

#include <QtGlobal>

#include <array>

// The controls of a story stage, made with their design values by a load. Every control belongs
// to the window (directly or through the track Picture1), which destroys them at an unload.
struct StageControls {
    StageControls(ScreenWindow& window, const StageValues& values);

    PictureBox* Picture1; // the track; the only control that takes the focus

    Image* Image1; // the player's car
    Image* Image2; // rivals
    Image* Image3;
    Image* Image4;
    Image* Image5; // the blocker
    Image* Image6; // the finish line
    Image* Image7; // the tree beside the track

    Label* Label1; // speed value
    Label* Label2; // "Speed:"
    Label* Label3; // rank value
    Label* Label4; // "Rank :"
    std::array<Label*, 2> Label5; // [0] the race time in ticks, [1] "Time"
    Label* Label6; // the banner over the track
    Label* Label7; // status text
    Label* Label8; // the Shift hint

    TextBox* Text1; // the stage's code

    Timer* Timer1; // the race tick
    Timer* Timer2; // the countdown

    // The racer's three looks, hidden holders whose pictures the car takes; null in stages 1-3.
    Image* trun = nullptr;
    Image* speed2 = nullptr;
    Image* normal = nullptr;
};

// One story stage: the countdown, the race tick, the keys, and pass or retry.
class StageScreen : public Form<StageControls> {
public:
    explicit StageScreen(int stage); // 1..5

    int stage() const { return m_stage; }
    const StageValues& values() const { return m_values; }

    // The screen's state. A load resets speed, distance, raceTime and countdown; rank and the
    // steering flags carry over from the last race of this stage.
    qint16 speed = 0;
    qint16 rank = 0;
    qint16 distance = 0;
    qint16 raceTime = 0;
    qint16 leftKey = 0;
    qint16 rightKey = 0;
    qint16 countdown = 0;

    void Timer1_Timer();
    void Timer2_Timer();
    void Picture1_KeyDown(int keyCode);
    void Picture1_KeyUp(int keyCode);

protected:
    std::unique_ptr<StageControls> createUi(ScreenWindow& window) override;
    void Form_Load() override;

private:
    // The race tick, one helper per step (stage_tick.cpp).
    void steer();
    void showStatus();
    void addDistance();
    void countTime();
    void moveAlongTrack();
    void sendBlockerAway();
    void moveScenery();
    void limitSpeed();
    void recycleBlocker();
    void wrapTree();
    void checkHits();
    void keepInLane();
    void steerRivals();
    void decideRank();
    void catchUpRivals();
    void checkFinish();
    void showFastLook();

    void steerBy(float sideways);
    void togglePause();
    void takeLook(const Image* holder);
    void lookAfterSpeedKey(bool always);
    bool finishAhead();
    bool raceOver();

    int m_stage;
    const StageValues& m_values;
};

// The five stages of the story, each a single screen for the whole program.
StageScreen& frm1();
StageScreen& frm2();
StageScreen& frm3();
StageScreen& frm4();
StageScreen& frm5();
StageScreen& stageScreen(int stage); // 1..5, the same screens as frm1() .. frm5()
