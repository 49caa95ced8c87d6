#include "textfit.h"

#include "controls.h"
#include "twips.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QStyle>
#include <QTextLayout>

#include <cmath>
#include <functional>

namespace {

// The given font, made a pixel smaller at a time until the text fits, or down to `smallest`
// pixels.
QFont fitted(QFont font, int smallest, const std::function<bool(const QFont&)>& fits)
{
    if (font.pixelSize() <= 0)
        font.setPixelSize(QFontMetrics(font).height());
    for (int pixels = font.pixelSize(); pixels > smallest && !fits(font);)
        font.setPixelSize(--pixels);
    return font;
}

// Where the outlines of a text's glyphs reach when a label draws it from its top left corner in a
// box `width` pixels wide: on one line, or broken where the label breaks it (at blanks, and
// between Chinese characters), the lines set one under the other as QPainter sets them, the font's
// leading between them and each on a whole pixel. Outlines, not the font's advances and boxes:
// a letter in italics leans past its advance, a tall capital or a tail reaches above or below the
// letters' middle, and the boxes of the slanted Chinese faces are wider than their ink.
QRectF inkOf(const QFont& font, const QString& text, qreal width, bool wrap)
{
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(font).leading();
    qreal top = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        top = std::ceil(top + leading);
        line.setPosition(QPointF(0, top));
        // QPainter steps on by the line's own ascent and descent, not by its height rounded up.
        top += line.ascent() + line.descent();
    }
    layout.endLayout();

    QPainterPath glyphs;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        glyphs.addText(QPointF(line.x(), line.y() + line.ascent()), font,
                       shown.mid(line.textStart(), line.textLength()));
    }
    return glyphs.boundingRect();
}

// Whether a text drawn from the top left of a box stays inside it. Only the right and bottom edges
// count: those are the ones a smaller size draws back from.
bool fitsBox(const QFont& font, const QString& text, QSizeF room, bool wrap)
{
    const QRectF ink = inkOf(font, text, room.width(), wrap);
    return ink.right() <= room.width() && ink.bottom() <= room.height();
}

// A line edit's room for text: its width less the frame and the edit's own margin each side.
int textRoom(const TextBox& box)
{
    constexpr int kEditMargin = 2;
    const int frame = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
    const QMargins margins = box.textMargins();
    return box.width() - 2 * (frame + kEditMargin) - margins.left() - margins.right() - 1;
}

} // namespace

void keepLineInView(TextBox& box, const QString& gameFont, float points, float minPoints)
{
    QObject::connect(&box, &QLineEdit::textChanged, &box, [&box, gameFont, points, minPoints](const QString& text) {
        if (box.isModified())
            return; // typed by the player
        const int room = textRoom(box);
        const auto fits = [&](const QFont& font) { return room <= 0 || QFontMetrics(font).horizontalAdvance(text) <= room; };
        box.QWidget::setFont(fitted(Fonts::make(gameFont, points), Twips::pointsToPixels(minPoints), fits));
        box.setCursorPosition(0);
    });
}

void fitCaption(Label& label)
{
    const QSizeF room = label.contentsRect().size();
    const QString text = label.text();
    label.QWidget::setFont(fitted(label.font(), 1, [&](const QFont& font) { return fitsBox(font, text, room, false); }));
}

void fitWrapped(Label& label)
{
    const QSizeF room = label.contentsRect().size();
    const QString text = label.text();
    label.QWidget::setFont(fitted(label.font(), 6, [&](const QFont& font) { return fitsBox(font, text, room, true); }));
}
