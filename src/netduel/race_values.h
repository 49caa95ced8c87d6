#pragma once

#include "race/car_model.h"
#include "race/race_rules.h"

#include <QStringView>

// The values of the network race: the car model, the design places of the race screen's
// pictures and the texts the race shows. Speeds are twips per tick, places twips.
namespace NetDuel {

inline constexpr Race::CarModel kCar{
    .tickInterval = 25,
    .countInterval = 1000,
    .accelStep = 50,
    .brakeStep = 100,
    .steerStep = 100,
    .leadSteerStep = 50,
    .topSpeed = 400,
    .speedDecay = 10,
    .overheatSpeed = 560,
    .msgClearSpeed = 90,
    .topSpeedText = "極速 !!",
    .overheatText = "OverHeat !!",
    .laneMin = 0,
    .laneMax = 2800,
    .carTop = 2040,
    .finishStartTop = -99999,
    .finishNearTop = -1400,
    .hitBox = 1000,
    .rivalRamSpeed = 50,
    .rivalSteer = {10, 10, 0},
    .turboSpeed = 560,
    .turboCharges = 200,
    .missileStep = 1000,
    .markerTop = -1000,
    .markerBottom = 5200,
    .wrapAt = 5500,
    .wrapTo = -1400,
    .countdownStart = 6,
    .speedAtGo = 300,
};

// The two computer cars differ in how fast they gain speed and where they stop gaining it.
struct Rival {
    int ramp;     // speed gained per tick while below the top speed
    int topSpeed; // no more speed is gained from here on
};
inline constexpr Rival kHostRival{.ramp = 10, .topSpeed = 390};  // follows the host's car
inline constexpr Rival kGuestRival{.ramp = 25, .topSpeed = 375}; // follows the guest's car

// A player whose name line reads exactly this has endless turbo and drives the gold car.
inline constexpr QStringView kSpecialHostLine = u"1P : Tarkel";
inline constexpr QStringView kSpecialGuestLine = u"2P : Tarkel";
inline constexpr int kSpecialTurboCharges = 999;

// Speed snapping: near 400 a speed snaps within 10, near the lower steps within 25.
inline constexpr int kTopSnap = 10;
inline constexpr int kStepSnap = 25;
inline constexpr int kSnapSteps[] = {350, 300, 250, 200, 150, 100, 50, 0};

// Where the pictures of the race screen stand at each load.
namespace Design {
inline constexpr Race::Place hostCar{120, kCar.carTop};   // the own car's place on the host
inline constexpr Race::Place guestCar{2640, kCar.carTop}; // the other car's place on the host
inline constexpr Race::Place hostRival{480, 0};
inline constexpr Race::Place guestRival{2280, 0};
inline constexpr Race::Place ownMissile{840, -1000};
inline constexpr Race::Place otherMissile{1560, -1000};
inline constexpr Race::Place upMarker{120, 0};
inline constexpr Race::Place downMarker{240, 4600};
inline constexpr Race::Place finishLine{-120, kCar.finishStartTop};
inline constexpr Race::Place leftDash{0, -1400};
inline constexpr Race::Place rightDash{3555, 2400};
} // namespace Design

// Where the other car goes when a message or a result places it.
inline constexpr float kFarBehindTop = -520;     // mirrors the sender's window about the own car
inline constexpr float kWellAheadTop = 3580;
inline constexpr float kLostOutOfSightTop = -2000; // a loss puts a trailing rival out of sight ahead
inline constexpr float kWonOutOfSightTop = 6000;   // a win puts a leading rival out of sight behind

// The windows in which the race tick tells the other machine where its car stands here.
inline constexpr float kNearBottomTop = 4600;
inline constexpr float kNearTopTop = 500;
inline constexpr float kNearWindow = 500;

// Below this the other car counts as stopped and is told so.
inline constexpr int kStoppedBelow = 11;

// Copies sent at one occasion.
inline constexpr int kWinCopies = 12;     // the race tick's own win
inline constexpr int kLossCopies = 14;    // the race tick's own loss
inline constexpr int kDecidedWinCopies = 2;
inline constexpr int kLeadCopies = 3;     // and one more while the other car is behind
inline constexpr int kLossReplyCopies = 8;
inline constexpr int kWinReplyCopies = 9;
inline constexpr int kResultReportCopies = 3;

// The texts the race screen shows.
namespace Text {
inline constexpr QStringView win = u"You Win !"; // the result text's design caption
inline constexpr QStringView loss = u"You loss!";
inline constexpr QStringView go = u"Go";
inline constexpr QStringView connected = u"已連線";
inline constexpr QStringView waitingForGuest = u"等待加入中";
inline constexpr QStringView connectingToHost = u"正在連線到主機";
inline constexpr QStringView notConnected = u"尚未連線";
inline constexpr QStringView cannotListen = u"無法等待連線";      // the port is taken
inline constexpr QStringView cannotConnect = u"無法連線到主機";   // no host at that address
inline constexpr QStringView otherLeft = u"對方已離開";           // gone without a word
inline constexpr QStringView hostLine = u"1P : ";
inline constexpr QStringView guestLine = u"2P : ";
} // namespace Text

} // namespace NetDuel
