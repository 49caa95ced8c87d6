#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

// The moment a program's first window has drawn its first frame: a shown top-level window has
// been exposed, and its first paint, with every control on it, has been flushed to the display.
// Work the first frame does not need waits for this moment, so the window appears as early as it
// can.
class FirstFrameWatch : public QObject {
public:
    // Watches every window of the running application from now on. When momentFile is given,
    // the moment is written to it as seconds on the monotonic clock (CLOCK_MONOTONIC).
    explicit FirstFrameWatch(QString momentFile = {});

    // True once the first frame has been drawn.
    bool drawn() const { return m_drawn; }

    // Runs the work once, on the event loop just after the first frame has been drawn; at once
    // when it already has been. Works queued before that moment run in the order they came.
    void whenDrawn(std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markDrawn();
    void writeMoment() const;

    QString m_momentFile;
    bool m_exposed = false;
    bool m_drawn = false;
    std::vector<std::function<void()>> m_waiting;
};

// The program's own watch.
namespace FirstFrame {

// Starts the program's watch. The environment variable ZENTROVA_FIRST_FRAME_FILE names the file
// the moment is written to, for the start-up benchmark. Needs a running QGuiApplication.
void watch();

// See FirstFrameWatch; both start the watch if it is not running yet.
bool drawn();
void whenDrawn(std::function<void()> work);

} // namespace FirstFrame
