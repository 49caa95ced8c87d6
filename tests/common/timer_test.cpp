// Timers tick only while the thread waits for events, and enabling starts a fresh interval.
#include "test_support.h"

#include "common/controls.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Lets events run until the condition holds or the time is up.
bool waitFor(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < milliseconds)
        QTest::qWait(10);
    return condition();
}

TEST(Timer, anEnabledTimerTicksOnlyInsideARunningEventLoop)
{
    Timer timer(nullptr, 5, false);
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    timer.setEnabled(true);

    // Busy for several intervals without returning to the event loop: nothing ticks.
    QElapsedTimer busy;
    busy.start();
    while (busy.elapsed() < 30) {
    }
    EXPECT_EQ(ticks, 0);

    // Late ticks merge: the first pass through the loop brings one tick, not six.
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 1);

    // Inside the loop it goes on ticking (however slowly a busy machine lets it).
    EXPECT_TRUE(waitFor([&] { return ticks >= 3; }, 10000)) << ticks << " ticks";
}

TEST(Timer, disabledOrZeroIntervalTimersNeverTick)
{
    Timer off(nullptr, 5, false);
    Timer zero(nullptr, 0, true);
    int ticks = 0;
    off.onTimer = [&] { ++ticks; };
    zero.onTimer = [&] { ++ticks; };
    QTest::qWait(30);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(zero.Enabled());
}

TEST(Timer, enablingStartsAFreshInterval)
{
    Timer timer(nullptr, 300, true);
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    QElapsedTimer sinceStart;
    sinceStart.start();
    QTest::qWait(200);
    const int ticksBefore = ticks;
    timer.setEnabled(false);
    timer.setEnabled(true);
    QElapsedTimer sinceRestart;
    sinceRestart.start();
    QTest::qWait(150);
    // Past the first start's interval, not yet past the second's: the restart held the tick
    // back. (On a machine too busy to keep these times the check says nothing, so it is left
    // out.)
    if (sinceStart.elapsed() > 300 && sinceRestart.elapsed() < 280) {
        EXPECT_EQ(ticks, ticksBefore);
    }
    EXPECT_TRUE(waitFor([&] { return ticks == ticksBefore + 1; }, 10000));
}

TEST(Timer, disablingInsideItsOwnTickStopsFurtherTicks)
{
    Timer timer(nullptr, 5, true);
    int ticks = 0;
    timer.onTimer = [&] {
        ++ticks;
        timer.setEnabled(false);
    };
    QTest::qWait(50);
    EXPECT_EQ(ticks, 1);
}

} // namespace
