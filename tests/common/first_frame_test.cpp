// The first drawn frame: the work the start-up defers waits until the first window is painted,
// the moment the benchmark reads is taken on the monotonic clock, and a window icon waits for it.
#include "test_support.h"

#include "common/first_frame.h"
#include "common/picture.h"
#include "common/screen.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <time.h>

namespace {

// Counts its paint events without drawing anything, so a test can tell whether the window had been
// painted when deferred work ran.
class CountingWindow : public QWidget {
public:
    CountingWindow() { resize(200, 100); }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

struct NoControls {
    // Takes the window only to match what createUi passes; the screen has no controls.
    explicit NoControls(ScreenWindow&) {}
};

class IconScreen : public Form<NoControls> {
public:
    IconScreen()
        : Form<NoControls>(design())
    {
    }

    static Picture icon() { return Picture(QStringLiteral("appIcon"), 64, 64); }

private:
    // The design's icon is the same picture icon() returns, so the test can compare the window's
    // icon with a fresh copy.
    static WindowDesign design()
    {
        WindowDesign d;
        d.caption = QStringLiteral("Icon");
        d.clientWidth = 3000;
        d.clientHeight = 2000;
        d.icon = icon();
        return d;
    }
    std::unique_ptr<NoControls> createUi(ScreenWindow& window) override
    {
        return std::make_unique<NoControls>(window);
    }
};

// Reads CLOCK_MONOTONIC as seconds plus a nanosecond fraction, so readings taken before and after
// can bracket the written moment.
double monotonicSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

TEST(FirstFrame, deferredWorkRunsInOrderOnlyOnceTheFirstWindowIsPainted)
{
    FirstFrameWatch watch;
    CountingWindow window;
    QStringList ran;
    // Stays -1 if the first job never runs; otherwise it holds the paint count that job saw.
    int paintsSeenByWork = -1;
    watch.whenDrawn([&] {
        paintsSeenByWork = window.paints;
        ran << QStringLiteral("preload");
    });
    watch.whenDrawn([&] { ran << QStringLiteral("music"); });

    // A window that is not shown draws nothing.
    QCoreApplication::processEvents();
    EXPECT_FALSE(watch.drawn());
    EXPECT_TRUE(ran.isEmpty());

    window.show();
    // qWaitFor keeps processing events, so the window's first paint can happen, for up to 5000 ms.
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.drawn(); }, 5000));
    EXPECT_EQ(ran, (QStringList{QStringLiteral("preload"), QStringLiteral("music")}));
    EXPECT_GE(paintsSeenByWork, 1);

    // Afterwards work runs at once.
    watch.whenDrawn([&] { ran << QStringLiteral("late"); });
    // The third job runs inside whenDrawn itself, so the list already holds three entries when it
    // returns.
    EXPECT_EQ(ran.size(), 3);
}

TEST(FirstFrame, theMomentIsWrittenOnTheMonotonicClock)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString momentFile = scratch.filePath(QStringLiteral("first-frame"));
    const double before = monotonicSeconds();
    FirstFrameWatch watch(momentFile);
    CountingWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.drawn(); }, 5000));
    const double after = monotonicSeconds();

    QFile file(momentFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The file holds one number followed by a newline. trimmed() drops the newline before the
    // number is parsed.
    ASSERT_TRUE(text.endsWith('\n')) << text.toStdString();
    bool ok = false;
    const double moment = text.trimmed().toDouble(&ok);
    ASSERT_TRUE(ok) << text.toStdString();
    EXPECT_GE(moment, before);
    EXPECT_LE(moment, after);
}

TEST(FirstFrame, aWindowGetsItsIconOnceTheProgramsFirstFrameIsDrawn)
{
    IconScreen screen;
    screen.Show();
    // FirstFrame::drawn() is the program-wide state, not a FirstFrameWatch of this test. The icon
    // is read only once it is true.
    ASSERT_TRUE(QTest::qWaitFor([] { return FirstFrame::drawn(); }, 5000));
    const QIcon icon = screen.window().windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(QSize(64, 64)).toImage(), IconScreen::icon().pixmap().toImage());
    screen.Unload();
}

} // namespace
