#pragma once

#include <QtGlobal>

#include <cmath>
#include <cstdint>

// Every position and size of the game is a number of twips; the screen shows 15 of them to a
// pixel. Values are kept exactly as the game sets them; only the widget geometry is rounded.
namespace Twips {

constexpr float kPerPixel = 15.0f;

// The farthest a widget may lie or reach, in pixels (Qt's own limit on a widget's size).
constexpr int kMaxPixels = (1 << 24) - 1;

// Rounds to the nearest whole number, halves away from zero, held within the limits; 0 for NaN.
inline int roundWithin(double value, int lowest, int highest)
{
    if (std::isnan(value))
        return 0;
    if (value <= lowest)
        return lowest;
    if (value >= highest)
        return highest;
    return static_cast<int>(std::lround(value));
}

// A position or size in pixels. Any float is safe: a game value that ran away (infinite, huge,
// not a number) puts the widget at the edge of what Qt can place, never somewhere undefined.
inline int toPixels(float twips)
{
    return roundWithin(static_cast<double>(twips) / kPerPixel, -kMaxPixels, kMaxPixels);
}

// A font size in points shown at 96 dots per inch, the resolution the game was laid out for.
inline int pointsToPixels(float points)
{
    return roundWithin(static_cast<double>(points) * 96.0 / 72.0, 1, kMaxPixels);
}

} // namespace Twips

// The game keeps its counters and speeds in 16-bit fields. Pushing one past its range holds it at
// the limit instead of wrapping round or stopping the program.
inline qint16 clamp16(long long value)
{
    if (value > INT16_MAX)
        return INT16_MAX;
    if (value < INT16_MIN)
        return INT16_MIN;
    return static_cast<qint16>(value);
}
