#include "first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QWindow>

#include <time.h>
#include <vector>

namespace FirstFrame {
namespace {

bool g_drawn = false;
std::vector<std::function<void()>> g_waiting;

void writeMoment()
{
    const QString path = qEnvironmentVariable("ZENTROVA_FIRST_FRAME_FILE");
    if (path.isEmpty())
        return;
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QByteArray::number(static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9, 'f', 6)
                   + '\n');
}

void markDrawn()
{
    if (g_drawn)
        return;
    g_drawn = true;
    writeMoment();
    // A work may queue more work; each runs once, in order.
    for (std::size_t i = 0; i < g_waiting.size(); ++i) {
        auto work = std::move(g_waiting[i]);
        work();
    }
    g_waiting.clear();
}

// Qt paints a widget window while it delivers the window's expose event and flushes the result
// before the event loop turns again, so the first turn after the first expose of a shown
// top-level window is the moment its first frame is on the display.
class ExposeWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType()) {
            auto* window = static_cast<QWindow*>(watched);
            if (window->isTopLevel() && window->isExposed()) {
                QCoreApplication::instance()->removeEventFilter(this);
                deleteLater();
                QTimer::singleShot(0, QCoreApplication::instance(), markDrawn);
            }
        }
        return false;
    }
};

} // namespace

void watch()
{
    static bool watching = false;
    if (watching || !QCoreApplication::instance())
        return;
    watching = true;
    QCoreApplication::instance()->installEventFilter(new ExposeWatcher);
}

bool drawn()
{
    return g_drawn;
}

void whenDrawn(std::function<void()> work)
{
    if (g_drawn) {
        work();
        return;
    }
    g_waiting.push_back(std::move(work));
}

} // namespace FirstFrame
