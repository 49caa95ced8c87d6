#include "test_guard.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// How soon the loop watch looks again when it came round while the test was letting events run
// outside any event loop (waiting for a socket, say): such a wait has its own deadline, and the
// hang limit covers one that has none.
constexpr int kLookAgainMs = 1000;

std::string nameOf(const ::testing::TestInfo& test)
{
    return std::string(test.test_suite_name()) + "." + test.name();
}

// The titles of the windows on screen, for a failure message.
std::string windowsOnScreen()
{
    std::string titles;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            titles += (titles.empty() ? "\"" : ", \"") + window->windowTitle().toStdString() + '"';
    }
    return titles.empty() ? "no window" : titles;
}

// A breakpoint stops the test's clock but not the guard's: under a debugger the program is not
// ended for running long.
bool underDebugger()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("TracerPid:", 0) == 0)
            return std::atoi(line.c_str() + 10) != 0;
    }
    return false;
}

// Swallows the zero-time steps that reach it, counting them.
class StepSink : public QObject {
public:
    int dropped = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MetaCall)
            return false;
        ++dropped;
        return true;
    }
};

// QThread::exec is protected; a pointer to it taken through a subclass reaches the main thread's.
struct ThreadExec : QThread {
    using QThread::exec;
};

} // namespace

TestGuard::TestGuard(std::chrono::seconds hangLimit)
    : m_hangLimit(hangLimit)
{
    m_loopWatch.setSingleShot(true);
    QObject::connect(&m_loopWatch, &QTimer::timeout, [this] { loopWatchFired(); });
    if (m_hangLimit.count() > 0)
        m_clock = std::thread([this] { watchTheClock(); });
}

TestGuard::~TestGuard()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_clock.joinable())
        m_clock.join();
}

std::chrono::seconds TestGuard::hangLimitFromEnvironment()
{
    const char* value = std::getenv("ZENTROVA_TEST_HANG_SECONDS");
    if (!value || !*value)
        return kDefaultHangLimit;
    return std::chrono::seconds(std::atoi(value));
}

void TestGuard::OnTestStart(const ::testing::TestInfo& test)
{
    m_loopsEnded = false;
    if (m_hangLimit.count() <= 0)
        return;
    m_loopWatch.start(static_cast<int>(std::chrono::milliseconds(m_hangLimit).count() / 3));
    {
        std::lock_guard lock(m_mutex);
        m_testName = nameOf(test);
        m_deadline = Clock::now() + m_hangLimit;
        m_testRunning = true;
    }
    m_changed.notify_all();
}

void TestGuard::OnTestEnd(const ::testing::TestInfo&)
{
    // The test's fixture is gone; what is left now is the test's doing. The clock still runs, in
    // case a window's unload hangs too.
    m_loopWatch.stop();
    dropQueuedSteps();
    closeWindowsLeftOpen();
    if (m_loopsEnded)
        allowEventLoopsAgain();
    {
        std::lock_guard lock(m_mutex);
        m_testRunning = false;
    }
    m_changed.notify_all();
}

void TestGuard::loopWatchFired()
{
    QThread* thread = QThread::currentThread();
    const int loops = thread->loopLevel();
    if (loops == 0) {
        m_loopWatch.start(kLookAgainMs);
        return;
    }
    ADD_FAILURE() << "still inside " << loops << " event loop(s) after "
                  << m_hangLimit.count() / 3 << " s, with " << windowsOnScreen()
                  << " on screen: a modal show that nothing closes? Every loop ends now, and none "
                     "starts again until the test has ended.";
    m_loopsEnded = true;
    // Ends every event loop of the thread, however deeply nested, and makes each one that starts
    // later return at once, until QThread::exec runs.
    thread->exit(1);
}

void TestGuard::dropQueuedSteps()
{
    // A zero-time single shot without a context object of its own is posted to the main thread's
    // object; one that is still waiting would run inside the next test, whose locals its captures
    // do not point to.
    QThread* thread = QThread::currentThread();
    StepSink sink;
    thread->installEventFilter(&sink);
    QCoreApplication::sendPostedEvents(thread, QEvent::MetaCall);
    thread->removeEventFilter(&sink);
    if (sink.dropped > 0) {
        ADD_FAILURE() << sink.dropped << " step(s) queued for the event loop never ran (a modal "
                      << "show that did not come, or closed before them?); they are dropped.";
    }
}

void TestGuard::closeWindowsLeftOpen()
{
    QList<QPointer<QWidget>> open;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            open.append(window);
    }
    if (open.isEmpty())
        return;
    ADD_FAILURE() << "left " << windowsOnScreen() << " open; closed now";
    for (const QPointer<QWidget>& window : open) {
        // A screen with a close box unloads on close; one without only goes out of sight.
        if (window)
            window->close();
        if (window && window->isVisible())
            window->hide();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestGuard::allowEventLoopsAgain()
{
    // After QThread::exit the next QThread::exec returns at once, and lets event loops run again.
    int (QThread::*exec)() = &ThreadExec::exec;
    (QThread::currentThread()->*exec)();
    m_loopsEnded = false;
}

void TestGuard::watchTheClock()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (!m_testRunning) {
            m_changed.wait(lock);
            continue;
        }
        const auto deadline = m_deadline;
        m_changed.wait_until(lock, deadline);
        if (m_stopping || !m_testRunning || m_deadline != deadline || Clock::now() < deadline)
            continue;
        if (underDebugger()) {
            m_testRunning = false;
            continue;
        }
        // The main thread may be anywhere, even inside standard output: write without its lock.
        const std::string line = "\n[  HANGS   ] " + m_testName + " has run for "
            + std::to_string(m_hangLimit.count())
            + " s; the test program ends here (ZENTROVA_TEST_HANG_SECONDS sets the limit)\n";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
        std::abort();
    }
}
