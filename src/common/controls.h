#pragma once

#include "events.h"
#include "fonts.h"
#include "keys.h"
#include "picture.h"
#include "twips.h"

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <functional>
#include <optional>

// The controls of the game's screens: thin classes over Qt widgets that speak in twips and in the
// game's property names. A control keeps the exact Left, Top, Width and Height it was given and
// returns them when read; only the widget's pixel geometry is rounded.

namespace ControlDetail {
// The window property that holds the size in points of its screen's default font.
constexpr const char* kScreenFontPoints = "screenFontPoints";
// Pixels between a container's outer corner and the corner its controls are placed from: the
// border of a picture box; 0 for the window, a frame or a borderless picture box.
int containerInset(const QWidget* container);
// The size in points of the default font of the screen a control lies on.
float screenFontPoints(const QWidget* control);
// The window property set when its screen unloads: its controls raise no more events.
constexpr const char* kRetired = "retired";
// Whether a control's screen is still loaded, so that its handlers may run.
bool raisesEvents(const QWidget* control);
} // namespace ControlDetail

template <class Widget>
class Twipped : public Widget {
public:
    using Widget::Widget;

    float Left() const { return m_left; }
    float Top() const { return m_top; }
    float Width() const { return m_width; }
    float Height() const { return m_height; }

    void setLeft(float twips) { m_left = twips; place(); }
    void setTop(float twips) { m_top = twips; place(); }
    void setWidth(float twips) { m_width = twips; place(); }
    void setHeight(float twips) { m_height = twips; place(); }
    // Moves the control; one that is there already is left alone, so a tick that moves a few
    // pictures touches nothing else.
    void moveTo(float left, float top)
    {
        if (left == m_left && top == m_top)
            return;
        m_left = left;
        m_top = top;
        place();
    }
    void setBounds(float left, float top, float width, float height)
    {
        m_left = left;
        m_top = top;
        m_width = width;
        m_height = height;
        place();
    }

    // Shown on its screen (the screen itself may be hidden).
    bool Visible() const { return !this->isHidden(); }
    bool Enabled() const { return this->isEnabled(); }

    // The screen's default font until a size or font is set.
    float FontSize() const { return m_fontSize ? *m_fontSize : ControlDetail::screenFontPoints(this); }
    void setFontSize(float points)
    {
        // A race tick sets sizes and colours every 25 ms; only a change needs a new layout.
        if (m_fontSize == points)
            return;
        m_fontSize = points;
        QFont font = this->font();
        font.setPixelSize(Twips::pointsToPixels(points));
        this->setFont(font);
    }
    void setGameFont(const QString& name, float points, bool bold = false, bool italic = false,
                     bool underline = false)
    {
        m_fontSize = points;
        this->setFont(Fonts::make(name, points, bold, italic, underline));
    }

    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor& color)
    {
        if (color == m_foreColor && m_foreColorSet)
            return;
        m_foreColorSet = true;
        m_foreColor = color;
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, color);
        palette.setColor(QPalette::Text, color);
        palette.setColor(QPalette::ButtonText, color);
        this->setPalette(palette);
    }

private:
    void place()
    {
        const int inset = ControlDetail::containerInset(this->parentWidget());
        this->setGeometry(Twips::toPixels(m_left) + inset, Twips::toPixels(m_top) + inset,
                          Twips::toPixels(m_width), Twips::toPixels(m_height));
    }

    float m_left = 0;
    float m_top = 0;
    float m_width = 0;
    float m_height = 0;
    std::optional<float> m_fontSize;
    QColor m_foreColor = Qt::black;
    bool m_foreColorSet = false;
};

// A label: plain text, never rich text, so text from a player shows as typed. The text wraps
// within the label's box, from its top left (QLabel::setAlignment centres it).
class Label : public Twipped<QLabel> {
public:
    explicit Label(QWidget* parent);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // Transparent labels show what lies under them; opaque ones fill their box.
    void setBackColor(const QColor& color);
    void setTransparent();

    // A label that sizes itself to its text: its Width and Height follow every change of caption
    // or font, one line per line of the caption, nothing wrapped; Left and Top stay.
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

    // A single sunken border around the label, inside its box.
    bool hasBorder() const { return m_border; }
    void setBorder(bool on);

    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitToText();

    QString m_caption;
    bool m_autoSize = false;
    bool m_border = false;
};

// A text box. Disabled, it still shows its text readably: the system's grey for disabled text
// stands too pale on the box (about 1.6 to 1 on the usual light grey), so it is darkened just
// enough to read, whatever the palette and ForeColor give it.
class TextBox : public Twipped<QLineEdit> {
public:
    explicit TextBox(QWidget* parent);

    QString Text() const { return text(); }
    void setText(const QString& text) { QLineEdit::setText(text); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void keepDisabledTextReadable();
};

// A command button. With the focus, Space and Enter click it.
class CommandButton : public Twipped<QPushButton> {
public:
    explicit CommandButton(QWidget* parent);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    std::function<void()> onClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class OptionButton : public Twipped<QRadioButton> {
public:
    explicit OptionButton(QWidget* parent);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    bool Value() const { return isChecked(); }
    void setValue(bool on) { setChecked(on); }

    std::function<void()> onClick;
};

// A frame: a box around a group of controls (option buttons in one frame form one group),
// placed relative to its outer corner.
class Frame : public Twipped<QGroupBox> {
public:
    explicit Frame(QWidget* parent);

    QString Caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }

    // Fills the frame's box; without it the frame shows what lies under it.
    void setBackColor(const QColor& color);
};

// A picture box: draws its picture unscaled from the top left over its back colour, contains other
// controls (placed relative to it) and can take the focus and the keys. Its window routes the keys
// to keys() while it has the focus; Tab moves the focus on, and a click gives it the focus.
class PictureBox : public Twipped<QWidget> {
public:
    explicit PictureBox(QWidget* parent, bool takesFocus = true);

    const class Picture& Picture() const { return m_picture; }
    void setPicture(const class Picture& picture);
    void setBackColor(const QColor& color);

    // A sunken border two pixels wide inside the box. The picture and the controls inside are
    // placed from the inner corner, and the inner size leaves the border out.
    bool hasBorder() const { return m_border; }
    void setBorder(bool on);
    static constexpr int kBorderPixels = 2;

    // The inner size in twips: Width and Height less the border on both sides.
    float ScaleWidth() const;
    float ScaleHeight() const;

    KeyInput& keys() { return m_keys; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Picture m_picture;
    QColor m_backColor = QColor(240, 240, 240);
    bool m_border = false;
    KeyInput m_keys;
};

// An image: a picture stretched to the control, or shown at its own size from the top left.
class Image : public Twipped<QWidget> {
public:
    Image(QWidget* parent, bool stretch);

    const class Picture& Picture() const { return m_picture; }
    void setPicture(const class Picture& picture);
    bool Stretch() const { return m_stretch; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Picture m_picture;
    bool m_stretch;
};

// A timer: while Enabled with an Interval above 0 it ticks about once per interval, only while the
// thread waits for events. Late ticks merge; enabling starts a fresh interval. Once its screen
// unloads it never ticks again, even if a handler still running enables it.
class Timer : public QObject, public EventSource {
public:
    explicit Timer(QObject* parent, int interval = 0, bool enabled = false);

    int Interval() const { return m_interval; }
    void setInterval(int milliseconds);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    std::function<void()> onTimer;

protected:
    void silenced() override { m_timer.stop(); }

private:
    void apply();

    QTimer m_timer;
    int m_interval;
    bool m_enabled;
};

// Controls made with their design values, as the screens' designs list them.
Image* newImage(QWidget* parent, const Picture& picture, bool stretch, float left, float top, float width,
                float height);
Label* newLabel(QWidget* parent, const QString& caption, float left, float top, float width, float height,
                const QString& font, float points, const QColor& color, bool bold = false, bool italic = false);
