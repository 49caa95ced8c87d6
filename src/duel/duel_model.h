#pragma once

#include "common/sound.h"
#include "race/race_rules.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <vector>

// The duel at one keyboard without a widget: two players on a split screen, each view drawn from
// its own player's car, with two computer cars, turbo, missiles and a winner. Everything that
// moves exists twice, once per view; the screen draws this model and feeds it the keys.
namespace Duel {

// Player one races in the left view, player two in the right one.
enum View : std::size_t { LeftView = 0, RightView = 1 };

template <class T>
using PerView = std::array<T, 2>;

enum class CarLook { Normal, Gold };
enum class SpeedColour { Yellow, Red };

struct Marker {
    Race::Place place;
    bool shown = false;
};

// One player: the car and the missile in both views, the speed, the distance raced, the turbo
// supply in ticks and the keys held, with the labels that show them between the views.
struct Player {
    qint16 speed = 0;
    qint16 distance = 0;
    qint16 turbo = 0;

    // Key state, not race state: a new race keeps whatever keys were last pressed or released.
    bool leftKey = false;
    bool rightKey = false;
    bool turboKey = false;

    PerView<Race::Place> car;
    PerView<Race::Place> missile;
    CarLook look = CarLook::Normal; // the same in both views

    QString speedText;
    SpeedColour speedColour = SpeedColour::Yellow;
    QString turboText;
};

// A computer car: one speed, a place in each view.
struct Rival {
    qint16 speed = 0;
    PerView<Race::Place> car;
};

// What a view shows besides the cars and missiles.
struct ViewState {
    Race::Place roadDash;
    bool dashShown = true;
    Race::Place finishLine;
    Marker aheadMarker;  // the other player's car is far ahead
    Marker behindMarker; // the other player's car is far behind
    QString countdownText;
    bool winShown = false;
};

struct DuelModel {
    Player one; // red, keys W S A D G H
    Player two; // blue, arrows and the keypad's 1 and 2
    Rival rivalOne; // chases player one
    Rival rivalTwo; // chases player two
    PerView<ViewState> views;

    qint16 raceTime = 0;
    QString timeText;
    qint16 countdown = 0; // 4 at the opening, 3 to 0 while counting, -1 once racing

    // Which of the screen's two timers runs: the countdown's or the race's.
    bool countdownRunning = false;
    bool raceRunning = false;

    // The effects to play, in order; whoever plays them clears the list.
    std::vector<Sound::Effect> sounds;

    // A new race, as the window opens: every picture and label as designed, speeds, distances,
    // time and turbo supplies afresh, the countdown running. The keys held stay as they are.
    void load();

    // One event of the countdown, once a second.
    void countdownEvent();

    // A key pressed or released while the given view has the focus.
    void keyDown(View focused, int keyCode);
    void keyUp(int keyCode);

    // One tick of the race, every 25 ms (duel_tick.cpp).
    void raceTick();

    // Who leads: the car ahead, as the left view shows them. Level cars: nobody.
    bool playerOneLeads() const;
    bool playerTwoLeads() const;

    ViewState& left() { return views[LeftView]; }
    ViewState& right() { return views[RightView]; }
    const ViewState& left() const { return views[LeftView]; }
    const ViewState& right() const { return views[RightView]; }

private:
    void showCountdownText(const QString& text);
    void fire(Player& player);

    // The race tick, step by step.
    void applyTurbo();
    void showTurboSupplies();
    void moveRivalsAlongTrack();
    void speedUpRivals();
    void steerRivals();
    void placeMarkers();
    void steerPlayers();
    void colourSpeeds();
    void countRaceTime();
    void keepCarsInLanes();
    void overheat();
    void showRaceTime();
    void decayAndFloorSpeeds();
    void addDistances();
    void showSpeeds();
    void moveFinishLine();
    void moveOtherCars();
    void moveRoadDashes();
    void flyMissiles();
    void rivalsHitPlayers();
    void missilesHitRivals();
    void hideDashesBeyondFinish();
    void wrapRoadDashes();
    void playersCollide();
    void missilesHitPlayers();
    void checkWin();
    void copyFinishLineToTrailingView();
    void lineUpRivalsWithRightView();
    void copyDashToTrailingView();
};

// A Top computed by the rules, held within the track's limits.
float heldTop(double top);

} // namespace Duel
