#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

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

    bool operator==(const Picture& other) const
    {
        return m_role == other.m_role && m_size == other.m_size;
    }

private:
    QString m_role;
    QSize m_size;
};
