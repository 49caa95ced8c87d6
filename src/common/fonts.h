#pragma once

#include <QFont>
#include <QString>

// A font as the game's screens name it: a face (新細明體, 細明體, MS Sans Serif) and a size in points.
struct GameFont {
    QString name = QStringLiteral("MS Sans Serif");
    float points = 8.25f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Fonts by the names the game's screens use.
namespace Fonts {
// 新細明體 and 細明體 are Ming faces; MS Sans Serif is a plain sans face.
QString familyFor(const QString& gameFontName);
QFont make(const QString& gameFontName, float points, bool bold = false, bool italic = false,
           bool underline = false);
QFont make(const GameFont& font);
} // namespace Fonts
