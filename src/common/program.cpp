#include "program.h"

#include "first_frame.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFont>
#include <QUrl>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace Program {
namespace {

std::function<void()> g_endHandler;
std::function<void(const QString&)> g_urlHandler;
std::mutex g_reportMutex;
std::function<void(const QString&)> g_reportHandler;
bool g_soundOffReported = false;
QtMessageHandler g_previousHandler = nullptr;

// Qt's own messages are not the player's business: Qt Multimedia and the platform plugins have
// plenty to say when there is no audio device or no desktop, and the font code warns once for
// every script a received name or chat line brings that a font has no shaping tables for. The
// terminal carries the game's own lines, which are printed directly; of Qt's, only the one that
// ends the program.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg && g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

void readFontSetupAhead()
{
    // Qt reads the same setup at its first font; fontconfig reads it once, whichever thread asks.
    std::thread([] { FcInit(); }).detach();
}

void keepQtQuiet()
{
    static const bool installed = [] {
        g_previousHandler = qInstallMessageHandler(quietMessages);
        return true;
    }();
    Q_UNUSED(installed);
}

void init(QApplication& app)
{
    keepQtQuiet();
    FirstFrame::watch();
    // The classic default face of the game's controls.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    app.setFont(font);
}

void End()
{
    if (g_endHandler) {
        g_endHandler();
        return;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QString AppPath()
{
    return QCoreApplication::applicationDirPath();
}

void openUrl(const QString& address)
{
    if (g_urlHandler) {
        g_urlHandler(address);
        return;
    }
    QDesktopServices::openUrl(QUrl(address));
}

void setEndHandler(std::function<void()> handler)
{
    g_endHandler = std::move(handler);
}

void setUrlHandler(std::function<void(const QString&)> handler)
{
    g_urlHandler = std::move(handler);
}

void reportSoundOff(const QString& reason)
{
    // The music loads on a thread of its own and may report from there.
    std::lock_guard lock(g_reportMutex);
    if (g_soundOffReported)
        return;
    g_soundOffReported = true;
    const QString line = QStringLiteral("zentrova: sound is off (%1)").arg(reason);
    if (g_reportHandler) {
        g_reportHandler(line);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(line));
    std::fflush(stderr);
}

void setReportHandler(std::function<void(const QString&)> handler)
{
    std::lock_guard lock(g_reportMutex);
    g_reportHandler = std::move(handler);
    g_soundOffReported = false;
}

} // namespace Program
