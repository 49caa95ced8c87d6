#pragma once

#include <QtGlobal>

#include <cmath>
#include <cstdint>

// Every position and size of the game is a number of twips; the screen shows 15 of them to a
// pixel. Values are kept exactly as the game sets them; only the widget geometry is rounded.
namespace Twips {

constexpr float kPerPixel = 15.0f;

inline int toPixels(float twips)
{
    return static_cast<int>(std::lround(twips / kPerPixel));
}

// A font size in points shown at 96 dots per inch, the resolution the game was laid out for.
inline int pointsToPixels(float points)
{
    return static_cast<int>(std::lround(points * 96.0f / 72.0f));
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
