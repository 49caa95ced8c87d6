// The main of every test program: a headless application whose home and runtime folders are
// fresh scratch folders, so no test reads or writes the user's settings.
#include "common/program.h"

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
    return RUN_ALL_TESTS();
}
