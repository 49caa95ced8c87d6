#pragma once

#include <QString>

// A run of blanks: the game's banners and credits are pushed along the dialogue box with them.
inline QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}
