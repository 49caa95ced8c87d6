#include "fonts.h"

#include "twips.h"

namespace Fonts {

QString familyFor(const QString& gameFontName)
{
    if (gameFontName == QStringLiteral("新細明體") || gameFontName == QStringLiteral("細明體"))
        return QStringLiteral("AR PL UMing TW");
    return QStringLiteral("DejaVu Sans");
}

QFont make(const QString& gameFontName, float points, bool bold, bool italic, bool underline)
{
    QFont font(familyFor(gameFontName));
    font.setPixelSize(Twips::pointsToPixels(points));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

QFont make(const GameFont& font)
{
    return make(font.name, font.points, font.bold, font.italic, font.underline);
}

} // namespace Fonts
