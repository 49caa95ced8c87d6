// The first drawn frame: the work the start-up defers waits until the first window is painted,
// and the moment the benchmark reads is taken on the monotonic clock.
#include "test_support.h"

#include "common/first_frame.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <time.h>

namespace {

class CountingWindow : public QWidget {
public:
    CountingWindow() { resize(200, 100); }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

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
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.drawn(); }, 5000));
    EXPECT_EQ(ran, (QStringList{QStringLiteral("preload"), QStringLiteral("music")}));
    EXPECT_GE(paintsSeenByWork, 1);

    // Afterwards work runs at once.
    watch.whenDrawn([&] { ran << QStringLiteral("late"); });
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
    ASSERT_TRUE(text.endsWith('\n')) << text.toStdString();
    bool ok = false;
    const double moment = text.trimmed().toDouble(&ok);
    ASSERT_TRUE(ok) << text.toStdString();
    EXPECT_GE(moment, before);
    EXPECT_LE(moment, after);
}

} // namespace
