#include "first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWindow>

#include <time.h>

FirstFrameWatch::FirstFrameWatch(QString momentFile)
    : m_momentFile(std::move(momentFile))
{
    QCoreApplication::instance()->installEventFilter(this);
}

// Qt paints a widget window while it delivers the window's expose event, and flushes the result
// before the event loop turns again, so the first turn after the first expose of a shown
// top-level window finds its first frame on the display.
bool FirstFrameWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_exposed && event->type() == QEvent::Expose && watched->isWindowType()) {
        const auto* window = static_cast<QWindow*>(watched);
        if (window->isTopLevel() && window->isExposed()) {
            m_exposed = true;
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { markDrawn(); });
        }
    }
    return false;
}

void FirstFrameWatch::markDrawn()
{
    m_drawn = true;
    writeMoment();
    // Work a waiting work asks for now runs at once, inside it.
    std::vector<std::function<void()>> waiting;
    waiting.swap(m_waiting);
    for (auto& work : waiting)
        work();
}

void FirstFrameWatch::writeMoment() const
{
    if (m_momentFile.isEmpty())
        return;
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    QFile file(m_momentFile);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QByteArray::number(static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9, 'f', 6) + '\n');
}

void FirstFrameWatch::whenDrawn(std::function<void()> work)
{
    if (m_drawn)
        work();
    else
        m_waiting.push_back(std::move(work));
}

namespace FirstFrame {
namespace {

FirstFrameWatch& programWatch()
{
    static FirstFrameWatch* watch = new FirstFrameWatch(qEnvironmentVariable("ZENTROVA_FIRST_FRAME_FILE"));
    return *watch;
}

} // namespace

void watch()
{
    programWatch();
}

bool drawn()
{
    return programWatch().drawn();
}

void whenDrawn(std::function<void()> work)
{
    programWatch().whenDrawn(std::move(work));
}

} // namespace FirstFrame
