#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>

// The colours of the game's screens, by name. The system's own colours follow the desktop's
// palette, as they would on the machine the game runs on.
namespace Palette {

inline const QColor black(0, 0, 0);
inline const QColor white(255, 255, 255);
inline const QColor red(255, 0, 0);
inline const QColor yellow(255, 255, 0);
inline const QColor lime(0, 255, 0);
inline const QColor darkGreen(0, 128, 0);
inline const QColor blue(0, 0, 255);
inline const QColor purple(192, 0, 192);

// The face of the system's buttons.
inline QColor buttonFace()
{
    return QGuiApplication::palette().color(QPalette::Button);
}

// The system's colour for text in windows.
inline QColor windowText()
{
    return QGuiApplication::palette().color(QPalette::WindowText);
}

// The system's background of a window's contents (text boxes, documents): white on most desktops.
inline QColor windowBackground()
{
    return QGuiApplication::palette().color(QPalette::Base);
}

// How bright a colour looks, from 0 (black) to 1 (white): the relative luminance of its sRGB
// channels, as the usual contrast rule for text reads it.
inline double luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// How far apart two colours stand for the eye: 1 for the same colour, 21 for black on white.
inline double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The least contrast at which text reads for nearly everyone, poor sight included.
constexpr double kReadableContrast = 4.5;

// `text` where it reads on `background`; else the colour nearest to it, on its way to black on a
// light background or to white on a dark one, that does. Black or white reads on any background,
// so there always is one. Colours are the screen's, eight bits a channel: a shade that reads only
// before rounding would not read on the screen.
inline QColor readableOn(const QColor& text, const QColor& background)
{
    const QColor shown = text.toRgb();
    if (contrast(shown, background) >= kReadableContrast)
        return shown;
    const int far = contrast(Qt::black, background) >= contrast(Qt::white, background) ? 0 : 255;
    const auto towards = [&](int step) { // step 0 is `text` itself, step 255 is black or white
        const auto channel = [&](int from) { return from + ((far - from) * step + (far > from ? 254 : -254)) / 255; };
        return QColor(channel(shown.red()), channel(shown.green()), channel(shown.blue()));
    };
    // The fewest steps that read.
    int low = 0;
    int high = 255;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (contrast(towards(middle), background) >= kReadableContrast ? high : low) = middle;
    }
    return towards(high);
}

} // namespace Palette
