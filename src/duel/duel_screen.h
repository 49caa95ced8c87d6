#pragma once

#include "duel/duel_model.h"

#include "common/controls.h"
#include "common/screen.h"

#include <array>

// The controls of the duel's window, made with their design values by a load. Element 0 of each
// pair lies in the left view (player one's), element 1 in the right view (player two's). Every
// control belongs to the window, which destroys them at an unload.
struct DuelControls {
    explicit DuelControls(ScreenWindow& window);

    // Between the views: speeds and turbo supplies, element 0 for player one, 1 for player two.
    // They reach under the right view, which covers what it overlaps.
    std::array<Label*, 2> speedCaption;
    std::array<Label*, 2> speedValue;
    std::array<Label*, 2> turboCaption;
    std::array<Label*, 2> turboValue;

    // The two views; the left one is first to take the focus.
    PictureBox* leftView;
    PictureBox* rightView;
    Duel::PerView<PictureBox*> views;

    // The small panel between the views with the race time in ticks.
    PictureBox* timePanel;
    Label* timeCaption;
    Label* timeValue;

    // In each view, from the road up.
    Duel::PerView<Image*> roadDash;
    Duel::PerView<Image*> finishLine;
    Duel::PerView<Image*> rivalOne;
    Duel::PerView<Image*> rivalTwo;
    Duel::PerView<Image*> playerOneCar;
    Duel::PerView<Image*> playerTwoCar;
    Duel::PerView<Image*> playerOneMissile;
    Duel::PerView<Image*> playerTwoMissile;
    Image* playerTwoAheadMarker;  // top of the left view
    Image* playerTwoBehindMarker; // bottom of the left view
    Image* playerOneAheadMarker;  // top of the right view
    Image* playerOneBehindMarker; // bottom of the right view
    Duel::PerView<Label*> countdownText;
    Duel::PerView<Label*> winText;

    // Hidden holders of the cars' looks: a car takes the picture of one of them.
    Image* redLook;
    Image* blueLook;
    Image* goldLook;

    Timer* raceTimer;
    Timer* countdownTimer; // runs from the load on
};

// The duel at one keyboard: the title's menu opens it modally, its close box ends it. The screen
// feeds the keys of the view with the focus and its timers into the model and draws the model.
class DuelScreen : public Form<DuelControls> {
public:
    static DuelScreen& get();

    DuelScreen();

    // The screen's fields: they live for the whole program; a load starts a new race in them.
    Duel::DuelModel model;

    // The timers' events and the keys of a view, as the window delivers them.
    void raceTimerTick();
    void countdownTimerTick();
    void viewKeyDown(Duel::View view, int keyCode);
    void viewKeyUp(int keyCode); // the same for both views

protected:
    std::unique_ptr<DuelControls> createUi(ScreenWindow& window) override;
    void Form_Load() override;

private:
    // Plays the effects the model asked for and shows its state.
    void showModel();
    void playSounds();
    void draw();
};
