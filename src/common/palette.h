#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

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

} // namespace Palette
