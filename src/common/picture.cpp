#include "picture.h"

#include <QEvent>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {

QString resourcePath(const QString& role)
{
    return QStringLiteral(":/pictures/%1.svg").arg(role);
}

// The build draws the pictures of the title window's first frame ahead, at their own size, so the
// first frame need not wait for their vector drawings (tools/predraw.cpp).
QString predrawnPath(const QString& role, QSize at)
{
    return QStringLiteral(":/predrawn/%1-%2x%3.png").arg(role).arg(at.width()).arg(at.height());
}

// The drawing the build made of this role at this size, or a null image where it made none.
QImage predrawn(const QString& role, QSize at)
{
    const QString path = predrawnPath(role, at);
    if (!QFile::exists(path))
        return {};
    return QImage(path, "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QString cacheKey(const QString& role, QSize at)
{
    return QStringLiteral("%1@%2x%3").arg(role).arg(at.width()).arg(at.height());
}

QSvgRenderer* rendererFor(const QString& role)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    auto it = renderers.find(role);
    if (it == renderers.end()) {
        auto renderer = std::make_shared<QSvgRenderer>(resourcePath(role));
        it = renderers.insert(role, renderer);
    }
    return it->get();
}

QHash<QString, QPixmap>& pixmapCache()
{
    static QHash<QString, QPixmap> cache;
    return cache;
}

// The same drawing on any thread: an image is drawn alike wherever it is painted.
QImage draw(QSvgRenderer& renderer, QSize at)
{
    QImage image(at, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(at)));
    }
    return image;
}

// The drawing made with a renderer of its own, as any thread may.
QImage drawFresh(const QString& role, QSize at)
{
    QSvgRenderer renderer(resourcePath(role));
    return draw(renderer, at);
}

// A drawing asked for ahead of its first paint. The background thread moves it from Waiting to
// Drawing to Done; the GUI thread may drop it while it waits.
struct AheadDrawing {
    enum class State { Waiting, Drawing, Done, Dropped };
    std::mutex mutex;
    std::condition_variable changed;
    State state = State::Waiting;
    QImage image;
};

// The drawings asked for ahead and not yet taken, by cache key; GUI thread only.
QHash<QString, std::shared_ptr<AheadDrawing>>& aheadDrawings()
{
    static QHash<QString, std::shared_ptr<AheadDrawing>> drawings;
    return drawings;
}

// One background thread that draws in the order asked. It lives as long as the program and
// never holds anything the program's end would wait for.
class AheadThread {
public:
    static AheadThread& get()
    {
        static AheadThread* thread = new AheadThread;
        return *thread;
    }

    void push(std::function<void()> job)
    {
        {
            std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        m_changed.notify_all();
    }

    void setHeld(bool held)
    {
        {
            std::lock_guard lock(m_mutex);
            m_held = held;
        }
        m_changed.notify_all();
    }

    void waitUntilIdle()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_busy && (m_held || m_jobs.empty()); });
    }

private:
    AheadThread()
    {
        std::thread([this] { run(); }).detach();
    }

    void run()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return !m_held && !m_jobs.empty(); });
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
                m_busy = true;
            }
            job();
            {
                std::lock_guard lock(m_mutex);
                m_busy = false;
            }
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_jobs;
    bool m_held = false;
    bool m_busy = false;
};

bool g_renderAhead = false;

// Drops the drawing ahead when its control is hidden before the drawing has begun: a hidden
// control paints nothing, and the picture is drawn on the spot should it be shown later.
class DropWhenHidden : public QObject {
public:
    DropWhenHidden(QWidget* control, QString key)
        : QObject(control)
        , m_key(std::move(key))
    {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::HideToParent) {
            auto it = aheadDrawings().find(m_key);
            if (it != aheadDrawings().end()) {
                std::unique_lock lock((*it)->mutex);
                if ((*it)->state == AheadDrawing::State::Waiting) {
                    (*it)->state = AheadDrawing::State::Dropped;
                    lock.unlock();
                    aheadDrawings().erase(it);
                }
            }
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QString m_key;
};

// The drawing made ahead, or a null image when there is none or it had not begun.
QImage takeAhead(const QString& key)
{
    const std::shared_ptr<AheadDrawing> drawing = aheadDrawings().take(key);
    if (!drawing)
        return {};
    std::unique_lock lock(drawing->mutex);
    if (drawing->state == AheadDrawing::State::Waiting) {
        // Drawing it here is as quick as waiting for the thread to begin.
        drawing->state = AheadDrawing::State::Dropped;
        return {};
    }
    drawing->changed.wait(lock, [&] { return drawing->state == AheadDrawing::State::Done; });
    return std::move(drawing->image);
}

} // namespace

Picture::Picture(QString role, int width, int height)
    : m_role(std::move(role))
    , m_size(width, height)
{
}

bool Picture::exists() const
{
    return !isNull() && QFile::exists(resourcePath(m_role));
}

QPixmap Picture::pixmap(QSize at) const
{
    if (isNull() || at.isEmpty())
        return {};
    const QString key = cacheKey(m_role, at);
    auto it = pixmapCache().constFind(key);
    if (it != pixmapCache().constEnd())
        return *it;

    QImage image = takeAhead(key);
    if (image.isNull())
        image = predrawn(m_role, at);
    if (image.isNull())
        image = draw(*rendererFor(m_role), at);
    const QPixmap result = QPixmap::fromImage(std::move(image));
    pixmapCache().insert(key, result);
    return result;
}

QImage Picture::drawnFromDrawing(QSize at) const
{
    if (isNull() || at.isEmpty())
        return {};
    return drawFresh(m_role, at);
}

bool Picture::isPredrawn() const
{
    return !isNull() && QFile::exists(predrawnPath(m_role, m_size));
}

void Picture::setRenderAhead(bool on)
{
    g_renderAhead = on;
}

void Picture::renderAhead(QWidget* control) const
{
    // A hidden control paints nothing; its picture is drawn when it is shown.
    if (!g_renderAhead || isNull() || m_size.isEmpty() || (control && control->isHidden()))
        return;
    const QString key = cacheKey(m_role, m_size);
    if (pixmapCache().contains(key) || aheadDrawings().contains(key) || !exists())
        return;
    auto drawing = std::make_shared<AheadDrawing>();
    aheadDrawings().insert(key, drawing);
    AheadThread::get().push([drawing, role = m_role, at = m_size] {
        {
            std::lock_guard lock(drawing->mutex);
            if (drawing->state != AheadDrawing::State::Waiting)
                return;
            drawing->state = AheadDrawing::State::Drawing;
        }
        QImage image = predrawn(role, at);
        if (image.isNull())
            image = drawFresh(role, at);
        {
            std::lock_guard lock(drawing->mutex);
            drawing->image = std::move(image);
            drawing->state = AheadDrawing::State::Done;
        }
        drawing->changed.notify_all();
    });
    if (control)
        new DropWhenHidden(control, key);
}

bool Picture::isRenderingAhead() const
{
    return aheadDrawings().contains(cacheKey(m_role, m_size));
}

void Picture::holdRenderAhead(bool held)
{
    AheadThread::get().setHeld(held);
}

void Picture::waitForRenderAhead()
{
    AheadThread::get().waitUntilIdle();
}
