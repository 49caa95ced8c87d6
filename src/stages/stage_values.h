#pragma once

#include <array>

// What makes one story stage differ from the next: its car handling, its rivals, its line-up, a
// few design places, its tune and its code. Every stage screen is built from its row of kStages;
// everything not in this table is the same in all five stages (stage_design.h).

// A picture role with the pixel size at which the game draws it.
struct Sprite {
    const char* role;
    int width;
    int height;
};

struct TwipsPoint {
    float left;
    float top;
};

struct StageValues {
    // Car handling, in twips per tick.
    int steerStep;     // sideways move of the player's car per tick of steering
    int steerCost;     // speed lost per tick of steering
    int leadSteerCost; // further speed lost per tick of steering while first
    int topSpeed;      // above it the speed shows red and decays
    int overheatSpeed; // above it the engine overheats and stops after the decay

    // Rivals Image2, Image3, Image4 and the blocker Image5.
    std::array<int, 3> rivalSpeed;
    int blockerSpeed;
    std::array<int, 3> rivalSteer; // sideways move per tick towards the player's car

    // The race is passed when the final rank is below passRank.
    int passRank;
    const char* passText;

    const char* tune; // set as the music at every load; null keeps whatever is playing
    const char* code; // shown in Text1; typed into the setup dialog it starts the story here

    // Line-up.
    Sprite playerCar;
    std::array<Sprite, 3> rivalCars;
    Sprite blockerCar;
    std::array<TwipsPoint, 3> rivalStart;

    // Design places of the labels that move from stage to stage.
    TwipsPoint bannerPlace; // Label6
    float statusLeft;       // Label7
    float hintTop;          // Label8

    // The racers of stages 4 and 5 have a normal, a turning and a fast look; above
    // fastSpriteSpeed (strictly) the car takes the fast look. 0: the car keeps one look.
    bool changingLooks;
    int fastSpriteSpeed;

    // Stage 5 is stricter: P after the finish stays silent, and Down puts the car back in its
    // normal look even while the race is not running.
    bool silentPauseAfterFinish;
    bool downLooksNormalAlways;
};

namespace StageSprites {
constexpr Sprite blueCar{"blueCar", 23, 34};
constexpr Sprite whiteCar{"whiteCar", 28, 34};
constexpr Sprite blueRacer{"blueRacer", 27, 34};
constexpr Sprite blueRacerTurn{"blueRacerTurn", 24, 34};
constexpr Sprite blueRacerFast{"blueRacerFast", 28, 34};
constexpr Sprite redCar{"redCar", 23, 34};
constexpr Sprite redWhiteCar{"redWhiteCar", 24, 37};
constexpr Sprite crimsonCar{"crimsonCar", 22, 36};
constexpr Sprite pinkCar{"pinkCar", 22, 33};
constexpr Sprite silverCar{"silverCar", 21, 34};
} // namespace StageSprites

namespace StageLineUps {
// Stages 1 to 3 line the rivals up slowest first; stages 4 and 5 put the fastest, Image4, in front.
constexpr std::array<TwipsPoint, 3> slowestAhead{{{0, 0}, {2760, 1440}, {0, 2640}}};
constexpr std::array<TwipsPoint, 3> fastestAhead{{{0, 2640}, {2760, 1320}, {0, 0}}};
} // namespace StageLineUps

inline constexpr const char* kPassText = "You Pass (Press Space)";
inline constexpr const char* kWinText = "You Win ! (Press Space)";

// clang-format off
inline constexpr std::array<StageValues, 5> kStages{{
    // Stage 1.
    {80, 1, 9, 250, 350, {190, 205, 230}, 50, {10, 10, 10}, 3, kPassText, nullptr, "6082",
     StageSprites::blueCar,
     {StageSprites::redCar, StageSprites::blueCar, StageSprites::redCar}, StageSprites::redCar,
     StageLineUps::slowestAhead, {840, 360}, 6000, 4800, false, 0, false, false},
    // Stage 2.
    {100, 1, 10, 300, 400, {240, 255, 280}, 55, {10, 10, 20}, 3, kPassText, "2.mid", "8140",
     StageSprites::whiteCar,
     {StageSprites::redCar, StageSprites::blueCar, StageSprites::silverCar}, StageSprites::redWhiteCar,
     StageLineUps::slowestAhead, {840, 360}, 6120, 4800, false, 0, false, false},
    // Stage 3.
    {100, 1, 10, 300, 400, {245, 265, 285}, 55, {10, 10, 30}, 3, kPassText, nullptr, "5017",
     StageSprites::whiteCar,
     {StageSprites::redWhiteCar, StageSprites::blueCar, StageSprites::crimsonCar}, StageSprites::redWhiteCar,
     StageLineUps::slowestAhead, {840, 360}, 6000, 4800, false, 0, false, false},
    // Stage 4: the racer with its three looks.
    {150, 2, 10, 350, 450, {270, 297, 305}, 65, {10, 60, 70}, 3, kPassText, "4.mid", "6148",
     StageSprites::blueRacer,
     {StageSprites::blueCar, StageSprites::pinkCar, StageSprites::whiteCar}, StageSprites::redCar,
     StageLineUps::fastestAhead, {600, 240}, 6000, 4800, true, 350, false, false},
    // Stage 5: only first place passes.
    {150, 2, 10, 350, 450, {300, 310, 320}, 65, {31, 35, 40}, 2, kWinText, nullptr, "7391",
     StageSprites::blueRacer,
     {StageSprites::crimsonCar, StageSprites::pinkCar, StageSprites::silverCar}, StageSprites::redWhiteCar,
     StageLineUps::fastestAhead, {600, 240}, 6000, 4680, true, 350, true, true},
}};
// clang-format on

// The row of a stage, 1 to 5.
constexpr const StageValues& stageValues(int stage)
{
    return kStages.at(static_cast<std::size_t>(stage - 1));
}
