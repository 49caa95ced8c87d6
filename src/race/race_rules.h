#pragma once

#include "common/twips.h"

#include <QtGlobal>

#include <cmath>

// Rules that every race of the game shares: the stages, the duel and the network duel. No widget
// here: positions are float twips exactly as the races compute them.
namespace Race {

// Where a picture stands on its track, in twips: its Left and its Top.
struct Place {
    float left = 0;
    float top = 0;
};

// Two pictures hit when their Lefts and their Tops both differ by less than the box; their sizes
// play no part.
inline bool overlaps(Place a, Place b, float box)
{
    return std::abs(a.left - b.left) < box && std::abs(a.top - b.top) < box;
}

// Distances are kept in whole units; a half goes to the even neighbour, so a car at a speed of
// exactly half a unit per tick does not creep ahead.
inline double roundHalfEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5)
        return below;
    if (fraction > 0.5)
        return below + 1;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

// The distance after one more tick at `speed`: speed / divisor added and rounded half to even,
// held at the 16-bit limits.
inline qint16 advanceDistance(qint16 distance, qint16 speed, double divisor)
{
    return clamp16(static_cast<long long>(roundHalfEven(speed / divisor + distance)));
}

// A picture moved down the track by `twips` (a negative move goes up), stored as the single
// precision number the game keeps.
inline void moveDown(Place& place, double twips)
{
    place.top = static_cast<float>(place.top + twips);
}

// A speed changed by `delta`, held at the 16-bit limits.
inline qint16 addSpeed(qint16 speed, long long delta)
{
    return clamp16(speed + delta);
}

} // namespace Race
