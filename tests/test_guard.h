#pragma once

// Keeps the tests of one program apart and keeps a hang from eating a developer's afternoon.
// Screens live for the whole program and modal shows nest event loops, so a test that fails
// half-way can leave a modal loop running, a step queued for the next loop, or a window open, and
// the next test then hangs or fails for a fault that is not its own. The guard sees every test
// start and end:
// - a test still inside a modal show (or any other event loop) after a third of the hang limit
//   fails, and every loop it is in ends; no new one starts until the test has ended, so the rest
//   of the test runs through instead of waiting at each show;
// - when a test ends, the zero-time steps it queued and never reached are dropped, and the windows
//   it left open are closed; either fails the test;
// - a test that runs for the whole hang limit (stuck outside any event loop, or waiting on
//   something that never comes) ends the program at once, with the test's name on standard error.
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class TestGuard : public ::testing::EmptyTestEventListener {
public:
    // A zero limit turns the guard's clocks off (for a debugger's breakpoints); the checks at the
    // end of each test still run.
    explicit TestGuard(std::chrono::seconds hangLimit);
    ~TestGuard() override;

    TestGuard(const TestGuard&) = delete;
    TestGuard& operator=(const TestGuard&) = delete;

    // ZENTROVA_TEST_HANG_SECONDS, or the default: two minutes, where the slowest test (rendering
    // the music) takes 10 s, and 45 s under the sanitizers on two busy cores. A third of it, 40 s,
    // is left for modal shows, where the slowest test that opens them takes 8 s on those cores.
    static std::chrono::seconds hangLimitFromEnvironment();
    static constexpr std::chrono::seconds kDefaultHangLimit{120};

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    void loopWatchFired();
    void dropQueuedSteps();
    void closeWindowsLeftOpen();
    void allowEventLoopsAgain();
    void watchTheClock();

    const std::chrono::seconds m_hangLimit;
    QTimer m_loopWatch;
    bool m_loopsEnded = false;

    // Shared with the clock's thread.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_testName;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_testRunning = false;
    bool m_stopping = false;
    std::thread m_clock;
};
