#include "controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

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

} // namespace Fonts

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
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setText(shown);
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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
        onClick();
}

TextBox::TextBox(QWidget* parent)
    : Twipped<QLineEdit>(parent)
{
}

CommandButton::CommandButton(QWidget* parent)
    : Twipped<QPushButton>(parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (onClick)
            onClick();
    });
}

OptionButton::OptionButton(QWidget* parent)
    : Twipped<QRadioButton>(parent)
{
    connect(this, &QRadioButton::clicked, this, [this] {
        if (onClick)
            onClick();
    });
}

Frame::Frame(QWidget* parent)
    : Twipped<QGroupBox>(parent)
{
}

PictureBox::PictureBox(QWidget* parent, bool takesFocus)
    : Twipped<QWidget>(parent)
    , m_keys(this)
{
    setFocusPolicy(takesFocus ? Qt::StrongFocus : Qt::NoFocus);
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

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backColor);
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture.pixmap());
}

void PictureBox::keyPressEvent(QKeyEvent* event)
{
    if (!m_keys.press(*event))
        QWidget::keyPressEvent(event);
}

void PictureBox::keyReleaseEvent(QKeyEvent* event)
{
    if (!m_keys.release(*event))
        QWidget::keyReleaseEvent(event);
}

Image::Image(QWidget* parent, bool stretch)
    : Twipped<QWidget>(parent)
    , m_stretch(stretch)
{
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
        if (m_enabled && onTimer)
            onTimer();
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
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    apply();
}

void Timer::apply()
{
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}
