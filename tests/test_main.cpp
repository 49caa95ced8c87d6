// The main of every test program: a headless application whose home and runtime folders are
// fresh scratch folders, so no test reads or writes the user's settings, and a guard that keeps
// each test from hanging the program or leaving anything behind for the next one.
#include "common/program.h"
#include "test_guard.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string scratchFolder(const char* pattern)
{
    std::string path = std::string(P_tmpdir) + "/" + pattern;
    if (!mkdtemp(path.data()))
        return P_tmpdir;
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_RUNTIME_DIR", scratchFolder("zentrova-runtime-XXXXXX").c_str(), 1);
    setenv("HOME", scratchFolder("zentrova-home-XXXXXX").c_str(), 1);

    QApplication app(argc, argv);
    Program::init(app);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    auto* guard = new TestGuard(TestGuard::hangLimitFromEnvironment());
    listeners.Append(guard);
    const int result = RUN_ALL_TESTS();
    // The guard's clock stops while the application still exists.
    delete listeners.Release(guard);
    return result;
}
