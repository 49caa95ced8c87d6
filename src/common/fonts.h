#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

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
// The Ming faces: 新細明體 for nearly every text of the game, 細明體 for the stages' code box.
inline const QString ming = QStringLiteral("新細明體");
inline const QString mingFixed = QStringLiteral("細明體");

// The installed faces that stand for a game font, Latin letters' face first, then the Chinese one:
// for the Ming faces 新細明體 and 細明體 a proportional serif, for MS Sans Serif a plain sans face.
QStringList familiesFor(const QString& gameFontName);
QFont make(const QString& gameFontName, float points, bool bold = false, bool italic = false,
           bool underline = false);
QFont make(const GameFont& font);
} // namespace Fonts
