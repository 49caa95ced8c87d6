#pragma once

#include "race/race_rules.h"

#include "common/controls.h"
#include "common/fonts.h"

// The controls the race screens (the stages, the duel and the network duel) make alike: pictures
// placed at a race's Place, cars at the one size every race draws them, labels in the Ming face.
// The rules above stay free of widgets; only the screens include this.
namespace RaceControls {

inline Image* image(QWidget* parent, const Picture& picture, bool stretch, Race::Place at, float width,
                    float height)
{
    return newImage(parent, picture, stretch, at.left, at.top, width, height);
}

// Every race draws its cars stretched to 915 x 1245 twips, whatever the size of their picture.
inline Image* car(QWidget* parent, const Picture& picture, Race::Place at)
{
    return image(parent, picture, true, at, 915, 1245);
}

inline Label* label(QWidget* parent, const QString& caption, float left, float top, float width, float height,
                    const QColor& color, float points, bool bold = false, bool italic = false)
{
    return newLabel(parent, caption, left, top, width, height, Fonts::ming, points, color, bold, italic);
}

// A control moved to where the model keeps its picture.
template <class Control>
void place(Control* control, Race::Place at)
{
    control->moveTo(at.left, at.top);
}

} // namespace RaceControls
