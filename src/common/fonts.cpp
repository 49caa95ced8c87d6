#include "fonts.h"

#include "twips.h"

namespace Fonts {

QStringList familiesFor(const QString& gameFontName)
{
    // The Ming faces the screens were laid out for draw Latin letters narrow and proportional; the
    // Ming face the game ships with draws them wide and monospaced, so English captions wrap where
    // the layout never meant them to. Latin letters come from a proportional serif face instead,
    // Chinese from the Ming face. Every face is named, so nothing is left to fontconfig's choice.
    const QString chinese = QStringLiteral("AR PL UMing TW");
    if (gameFontName == ming || gameFontName == mingFixed)
        return {QStringLiteral("Liberation Serif"), chinese};
    return {QStringLiteral("DejaVu Sans"), chinese};
}

QFont make(const QString& gameFontName, float points, bool bold, bool italic, bool underline)
{
    QFont font;
    font.setFamilies(familiesFor(gameFontName));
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
