#pragma once

#include "common/controls.h"
#include "common/screen.h"
#include "stages/stage_model.h"
#include "stages/stage_values.h"

#include <array>

// The controls of a story stage, made with their design values by a load. Every control belongs
// to the window (directly or through the track), which destroys them at an unload.
struct StageControls {
    StageControls(ScreenWindow& window, const StageValues& values);

    PictureBox* track; // the only control that takes the focus, so every key reaches it

    // On the track.
    Image* finishLine;
    Image* playerCar;
    std::array<Image*, 3> rivals;
    Image* blocker;
    Label* banner; // start prompt, countdown, pause and result, over the cars

    // Beside the track.
    Image* tree;
    Label* speedCaption;
    Label* speedValue;
    Label* statusText; // top speed, overheat
    Label* rankCaption;
    Label* rankValue;
    Label* timeCaption;
    Label* timeValue; // the race time in ticks
    Label* quitHint;
    TextBox* codeBox;

    Timer* raceTimer;
    Timer* countdownTimer;

    // The racer's looks: hidden holders whose pictures the car takes; null in stages 1 to 3.
    Image* normalLook = nullptr;
    Image* turningLook = nullptr;
    Image* fastLook = nullptr;
};

// One story stage on screen: it feeds the keys and the timers into its model, plays the sounds
// the model reports and shows the model after every event.
class StageScreen : public Form<StageControls> {
public:
    explicit StageScreen(int stage); // 1..5

    int stage() const { return m_stage; }
    const StageValues& values() const { return *model.values; }

    // The race, kept for the whole program like the fields of every screen.
    StageModel model;

    void raceTick();
    void countdownTick();
    void onKeyDown(int keyCode);
    void onKeyUp(int keyCode);

protected:
    std::unique_ptr<StageControls> createUi(ScreenWindow& window) override;
    void Form_Load() override;

private:
    // Plays the model's sounds and shows the model on the controls.
    void drawModel();

    int m_stage;
};

// The screen of each story stage, 1 to 5, made at its first use.
StageScreen& stageScreen(int stage);
