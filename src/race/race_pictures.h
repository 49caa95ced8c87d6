#pragma once

#include "common/picture.h"

// The pictures the duel and the network duel share, at the pixel sizes both show them.
namespace RacePictures {

// The road is one drawing: 239 pixels wide in the duel's views, 249 in the network race.
inline Picture road(int width) { return Picture(QStringLiteral("road"), width, 351); }
inline Picture redCar() { return Picture(QStringLiteral("redCar"), 23, 34); }
inline Picture blueCar() { return Picture(QStringLiteral("blueCar"), 23, 34); }
inline Picture goldCar() { return Picture(QStringLiteral("goldCar"), 23, 34); }
inline Picture whiteCar() { return Picture(QStringLiteral("whiteCar"), 28, 34); }
inline Picture pinkCar() { return Picture(QStringLiteral("pinkCar"), 22, 34); }
inline Picture missile() { return Picture(QStringLiteral("missile"), 41, 71); }
inline Picture roadDash() { return Picture(QStringLiteral("roadDash"), 12, 71); }
inline Picture finishLine() { return Picture(QStringLiteral("finishLine"), 265, 51); }

} // namespace RacePictures
