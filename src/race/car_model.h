#pragma once

#include <array>

// The car model of every race, told with the same concept names in each mode. A mode sets the
// values it uses in a constexpr table of its own folder, with designated initialisers
// (`.steerStep = 80`); a value a mode does not use stays 0. Speeds and steps are twips per tick,
// places twips, intervals milliseconds.
namespace Race {

struct CarModel {
    int tickInterval = 25;
    int countInterval = 1000;

    int accelStep = 0;
    int brakeStep = 0;
    int steerStep = 0;
    int leadSteerStep = 0;
    int steerCost = 0;
    int leadSteerCost = 0;
    int secondSteerCost = 0;
    int topSpeed = 0;
    int speedDecay = 0;
    int overheatSpeed = 0;
    int msgClearSpeed = 0;
    const char* topSpeedText = "";
    const char* overheatText = "";

    float laneMin = 0;
    float laneMax = 0;
    float carTop = 0;

    double distanceDivisor = 100;
    int finishDistance = 0;
    float finishStartTop = 0;
    float finishNearTop = 0;
    float hitBox = 1000;

    std::array<int, 3> rivalSpeed{};
    int rivalStartSpeed = 0;
    int rivalRamp = 0;
    int rivalTopSpeed = 0;
    int rivalRamSpeed = 0;
    std::array<int, 3> rivalSteer{};
    int blockerSpeed = 0;
    float blockerGap = 0;
    int passRank = 0;

    int turboSpeed = 0;
    int turboCharges = 0;
    int missileStep = 0;
    float markerTop = 0;
    float markerBottom = 0;

    float wrapAt = 0;
    float wrapTo = 0;

    int countdownStart = 4;
    int speedAtGo = 0;
};

// A car's Left kept on the road: beyond laneMax it stands at laneMax, short of laneMin at laneMin.
inline float keptInLane(float left, const CarModel& car)
{
    if (left > car.laneMax)
        return car.laneMax;
    if (left < car.laneMin)
        return car.laneMin;
    return left;
}

} // namespace Race
