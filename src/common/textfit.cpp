#include "textfit.h"

#include "controls.h"
#include "twips.h"

#include <QFontMetrics>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// The given font, made smaller where the text would be wider than room.
QFont fitted(QFont font, float minPoints, const QString& text, int room)
{
    const int width = QFontMetrics(font).horizontalAdvance(text);
    if (width <= room || room <= 0)
        return font;
    // Widths do not scale quite in proportion with the size: start from the proportional guess
    // and step down until the text fits.
    const int smallest = Twips::pointsToPixels(minPoints);
    int pixels = std::max(smallest, static_cast<int>(std::floor(font.pixelSize() * double(room) / width)));
    font.setPixelSize(pixels);
    while (pixels > smallest && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(--pixels);
    return font;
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
        box.QWidget::setFont(fitted(Fonts::make(gameFont, points), minPoints, text, textRoom(box)));
        box.setCursorPosition(0);
    });
}

void fitCaption(Label& label)
{
    label.QWidget::setFont(fitted(label.font(), 1, label.text(), label.width()));
}

void fitWrapped(Label& label)
{
    QFont font = label.font();
    const auto height = [&](const QFont& f) {
        return QFontMetrics(f).boundingRect(QRect(0, 0, label.width(), 100000), Qt::TextWordWrap, label.text()).height();
    };
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    font.setPixelSize(pixels);
    while (pixels > 6 && height(font) > label.height())
        font.setPixelSize(--pixels);
    label.QWidget::setFont(font);
}
