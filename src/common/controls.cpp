/*
 * Implements the game's controls over Qt widgets, each keeping its bounds in twips through Twipped
 * and turning them into pixels when placed. Click handlers go through runHandler, which skips them
 * once the window carries the retired property. Timer ticks stop once the timer is silenced, and
 * both kinds of handler run inside a HandlerScope. A picture box shifts its children by its
 * border, and containerInset adds the same offset when a child is placed. A label's auto-size and
 * a text box's disabled text colour are recomputed when change events arrive.
 */
#include "controls.h"

#include "palette.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

namespace ControlDetail {

int containerInset(const QWidget* container)
{
    // The dynamic_cast gives null for a window, a frame or any other parent, so all of those
    // report an inset of 0.
    const auto* box = dynamic_cast<const PictureBox*>(container);
    return box && box->hasBorder() ? PictureBox::kBorderPixels : 0;
}

float screenFontPoints(const QWidget* control)
{
    // A window that never had the property set falls back to the points of a default GameFont.
    const QVariant points = control->window()->property(kScreenFontPoints);
    return points.isValid() ? points.toFloat() : GameFont().points;
}

bool raisesEvents(const QWidget* control)
{
    // A window that never had the property set reads as false, so its controls still raise events.
    return !control->window()->property(kRetired).toBool();
}

} // namespace ControlDetail

namespace {

// Runs a control's handler as one handler of the game, unless its screen has unloaded.
void runHandler(const QWidget* control, const std::function<void()>& handler)
{
    // Calling an empty std::function throws bad_function_call, so an unset handler is skipped.
    if (!handler || !ControlDetail::raisesEvents(control))
        return;
    HandlerScope scope;
    // Calling the member directly would let a handler that assigns a new onClick destroy its own
    // captures while it is still running.
    const auto run = handler; // the handler may replace itself
    run();
}

} // namespace

Label::Label(QWidget* parent)
    : Twipped<QLabel>(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransparent();
}

void Label::setCaption(const QString& caption)
{
    m_caption = caption;
    QString shown = caption;
    // The caption itself is kept as given; only the shown text has CRLF turned into one newline,
    // so fitToText counts each line once.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setText(shown);
    if (m_autoSize)
        fitToText();
}

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
    // Wrapping is off while the label sizes itself, because fitToText measures each line
    // unwrapped; turning auto-size off wraps text again.
    setWordWrap(!on);
    if (on)
        fitToText();
}

void Label::setBorder(bool on)
{
    m_border = on;
    setFrameStyle(on ? QFrame::WinPanel | QFrame::Sunken : QFrame::NoFrame);
    if (m_autoSize)
        fitToText();
}

void Label::fitToText()
{
    const QFontMetrics metrics(font());
    // For example, "ab\ncdef" gives two lines: the width of "cdef" by two line heights, each plus
    // the frame on both sides, converted to twips.
    const QStringList lines = text().split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const int frame = 2 * frameWidth();
    const int height = static_cast<int>(lines.size()) * metrics.height();
    setWidth(static_cast<float>(width + frame) * Twips::kPerPixel);
    setHeight(static_cast<float>(height + frame) * Twips::kPerPixel);
}

void Label::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A new font changes the measurements, so the label refits to its text.
    if (event->type() == QEvent::FontChange && m_autoSize)
        fitToText();
}

void Label::setBackColor(const QColor& color)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
}

void Label::setTransparent()
{
    setAutoFillBackground(false);
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Only a release inside the label counts, so a press dragged off the label and released
    // outside runs nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        runHandler(this, onClick);
}

TextBox::TextBox(QWidget* parent)
    : Twipped<QLineEdit>(parent)
{
    keepDisabledTextReadable();
}

void TextBox::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // A new ForeColor, or a palette the box inherits, may bring a pale disabled text again.
    if (event->type() == QEvent::PaletteChange)
        keepDisabledTextReadable();
}

void TextBox::keepDisabledTextReadable()
{
    QPalette colours = palette();
    const QColor text = colours.color(QPalette::Disabled, QPalette::Text);
    const QColor readable = Palette::readableOn(text, colours.color(QPalette::Disabled, QPalette::Base));
    if (readable == text)
        return; // also ends the palette change that the line below sets off
    colours.setColor(QPalette::Disabled, QPalette::Text, readable);
    setPalette(colours);
}

CommandButton::CommandButton(QWidget* parent)
    : Twipped<QPushButton>(parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { runHandler(this, onClick); });
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    // Space clicks through QPushButton itself; Enter clicks the focused button as well.
    const int key = event->key();
    // Auto-repeats are ignored, so holding Enter clicks once; click() emits clicked, which runs
    // onClick through the constructor's connection.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

OptionButton::OptionButton(QWidget* parent)
    : Twipped<QRadioButton>(parent)
{
    connect(this, &QRadioButton::clicked, this, [this] { runHandler(this, onClick); });
}

Frame::Frame(QWidget* parent)
    : Twipped<QGroupBox>(parent)
{
}

void Frame::setBackColor(const QColor& color)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
}

PictureBox::PictureBox(QWidget* parent, bool takesFocus)
    : Twipped<QWidget>(parent)
    , m_keys(this)
{
    setFocusPolicy(takesFocus ? Qt::StrongFocus : Qt::NoFocus);
    // Every pixel is painted here, with the fill first and then the picture, so Qt need not clear
    // the box beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setPicture(const class Picture& picture)
{
    m_picture = picture;
    m_picture.renderAhead(this);
    update();
}

void PictureBox::setBackColor(const QColor& color)
{
    m_backColor = color;
    update();
}

void PictureBox::setBorder(bool on)
{
    // Without this check, a repeated call would shift the children a second time.
    if (on == m_border)
        return;
    m_border = on;
    // Controls already inside move with the inner corner.
    const int shift = on ? kBorderPixels : -kBorderPixels;
    for (QObject* child : children()) {
        if (child->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(child);
            widget->move(widget->pos() + QPoint(shift, shift));
        }
    }
    update();
}

float PictureBox::ScaleWidth() const
{
    // The 4 border pixels, 2 on each side, are converted to twips; max keeps a box narrower than
    // its border at 0.
    return std::max(0.f, Width() - (m_border ? 2 * kBorderPixels * Twips::kPerPixel : 0.f));
}

float PictureBox::ScaleHeight() const
{
    return std::max(0.f, Height() - (m_border ? 2 * kBorderPixels * Twips::kPerPixel : 0.f));
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int inset = m_border ? kBorderPixels : 0;
    const QRect inner = rect().adjusted(inset, inset, -inset, -inset);
    painter.fillRect(inner, m_backColor);
    if (!m_picture.isNull()) {
        // Clipping keeps a large picture off the border, which is drawn last over the whole rect.
        painter.setClipRect(inner);
        painter.drawPixmap(inner.topLeft(), m_picture.pixmap());
        painter.setClipping(false);
    }
    if (m_border)
        qDrawWinPanel(&painter, rect(), palette(), true);
}

Image::Image(QWidget* parent, bool stretch)
    : Twipped<QWidget>(parent)
    , m_stretch(stretch)
{
    // Clicks pass through an image to the control beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Image::setPicture(const class Picture& picture)
{
    if (picture == m_picture)
        return;
    m_picture = picture;
    update();
}

void Image::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_stretch ? m_picture.pixmap(size()) : m_picture.pixmap());
}

Timer::Timer(QObject* parent, int interval, bool enabled)
    : QObject(parent)
    , m_interval(interval)
    , m_enabled(enabled)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // These are checked again at each timeout, so a timeout that fires after the timer was
        // disabled or silenced runs nothing.
        if (!m_enabled || isSilenced() || !onTimer)
            return;
        HandlerScope scope;
        const auto tick = onTimer; // the handler may replace itself
        tick();
    });
    apply();
}

void Timer::setInterval(int milliseconds)
{
    m_interval = milliseconds;
    apply();
}

void Timer::setEnabled(bool enabled)
{
    // Enabling a timer that is already enabled returns here, so its current interval is not
    // restarted.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    apply();
}

void Timer::apply()
{
    // An interval of 0 or less stops the timer instead of letting it fire on every idle pass of
    // the event loop.
    if (m_enabled && m_interval > 0 && !isSilenced())
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

Image* newImage(QWidget* parent, const Picture& picture, bool stretch, float left, float top, float width,
                float height)
{
    auto* image = new Image(parent, stretch);
    image->setBounds(left, top, width, height);
    image->setPicture(picture);
    return image;
}

Label* newLabel(QWidget* parent, const QString& caption, float left, float top, float width, float height,
                const QString& font, float points, const QColor& color, bool bold, bool italic)
{
    auto* label = new Label(parent);
    label->setBounds(left, top, width, height);
    label->setGameFont(font, points, bold, italic);
    label->setForeColor(color);
    label->setCaption(caption);
    return label;
}
