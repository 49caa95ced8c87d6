// What reaches the terminal: the game's own lines, not Qt's chatter.
#include "common/controls.h"
#include "common/program.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

// Everything written to standard error while `work` runs.
template <typename Work>
QByteArray standardErrorOf(Work work)
{
    // Redirects descriptor 2 itself, so output written straight to the descriptor is caught as
    // well as C stdio output. If the capture file cannot open, the returned message makes every
    // caller's check fail.
    QTemporaryFile capture;
    if (!capture.open())
        return "cannot capture standard error";
    // Flushes first so output already buffered goes to the terminal, not into the capture.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(capture.handle(), STDERR_FILENO);
    work();
    // Flushes again so whatever the work left buffered lands in the capture before the terminal is
    // restored.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // The redirected writes moved the shared file offset to the end, so reading must start again
    // from the beginning.
    capture.seek(0);
    return capture.readAll();
}

TEST(ProgramMessagesTest, qtsWarningsStayOffTheTerminal)
{
    const QByteArray printed = standardErrorOf([] {
        qWarning("OpenType support missing for \"AR PL UMing TW\", script 11");
        qCritical("QSoundEffect(qaudio): Error decoding source");
        qInfo("qt.qpa.xcb: X server does not support XInput 2");
    });
    EXPECT_TRUE(printed.isEmpty()) << printed.toStdString();
}

TEST(ProgramMessagesTest, textOfEveryScriptDrawsWithoutAWordOnTheTerminal)
{
    // A name or chat line from the other machine can be in any script.
    const QString text = QString::fromUtf8("ሰላም ᠮᠣᠩᠭᠣᠯ བོད་ཡིག ᏣᎳᎩ ꦗꦮ ߒߞߏ ܣܘܪܝܝܐ ᜆᜄᜎᜓᜄ᜔ Ⴀⴁ ᨅᨔ ꤊꤢꤛ ᥖᥭᥰ");
    const QByteArray printed = standardErrorOf([&] {
        QLabel label(text);
        label.setFont(QFont(QStringLiteral("AR PL UMing TW"), 12));
        label.resize(2000, 40);
        QImage image(label.size(), QImage::Format_ARGB32);
        label.render(&image);
    });
    EXPECT_TRUE(printed.isEmpty()) << printed.toStdString();
}

TEST(ProgramMessagesTest, theGamesOwnLinesStillReachTheTerminal)
{
    // Clears any report handler so the line takes the default path to standard error, which the
    // exact-bytes check needs.
    Program::setReportHandler(nullptr);
    const QByteArray printed = standardErrorOf([] { Program::reportSoundOff(QStringLiteral("no audio device")); });
    EXPECT_EQ(printed, QByteArray("zentrova: sound is off (no audio device)\n"));
}

} // namespace
