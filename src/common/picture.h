#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;

// A picture of the game: a drawing known by its role ("blueCar", "finishLine") with the pixel
// size at which the game shows it unstretched. The drawings are vector art compiled into the
// program; a picture renders itself at its own size, or at any size a stretched control asks for,
// so a small sprite stretched over a large control stays crisp. Rendered pixmaps are cached.
class Picture {
public:
    Picture() = default;
    Picture(QString role, int width, int height);

    bool isNull() const { return m_role.isEmpty(); }
    const QString& role() const { return m_role; }
    QSize size() const { return m_size; }

    // The picture at its own pixel size.
    QPixmap pixmap() const { return pixmap(m_size); }
    // The picture drawn to fill the given pixel size.
    QPixmap pixmap(QSize at) const;

    // True when the drawing of this role exists in the program.
    bool exists() const;

    // The picture drawn from its vector drawing now, at the given size, bypassing the cache, the
    // drawings made ahead and the ones the build made. The build's pre-drawing tool writes this.
    QImage drawnFromDrawing(QSize at) const;
    // True when the build drew this picture at its own size ahead of time; pixmap() and the
    // render-ahead then take that drawing instead of drawing the vector drawing.
    bool isPredrawn() const;

    bool operator==(const Picture& other) const
    {
        return m_role == other.m_role && m_size == other.m_size;
    }

    // Render-ahead: a control that is given a picture has it drawn at its own size on a
    // background thread at once, so a large drawing is ready when the window first paints, while
    // the rest of the window is still being built. A hidden control asks for nothing, and the
    // drawing is dropped when the control is hidden before the background thread has begun it.
    // Off unless the program turns it on.
    static void setRenderAhead(bool on);
    void renderAhead(QWidget* control) const;
    // A drawing of this picture at its own size is waiting, being made or made ahead, and not yet
    // taken by pixmap().
    bool isRenderingAhead() const;
    // Tests hold the background thread to see what waits for it, and wait until it has drawn
    // everything not held back.
    static void holdRenderAhead(bool held);
    static void waitForRenderAhead();

private:
    QString m_role;
    QSize m_size;
};
