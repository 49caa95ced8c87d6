// How often a chat line reaches the other machine with a code glued to its end. Two programs,
// this one and a copy of it that it starts, each show the network race screen (offscreen) over
// TCP on 127.0.0.1 and run it on the screen's own timers in real time. The guest's player speeds
// up once after the start and wins; then, while both result repeaters send their code every
// 49 ms, the guest's player says a line now and then, at random moments, as the talk button lets
// a player do after a race. The host counts the lines that arrived with anything behind them.
//
//   zentrova_netduel_merge [lines] [seed]      (default 1000 lines, seed 1)
//
// The guest also notes, for every line, how long after it its next message went out; the host
// prints how many lines were merged for each span of that gap, which tells whether the merging
// happens where the line and the code leave together or where they wait together at the other end.
#include "common/music.h"
#include "common/program.h"
#include "common/sound.h"
#include "netduel/net_race_screen.h"
#include "netduel/tcp_link.h"

#include "common/keys.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>

using namespace NetDuel;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSetupMs = 120000; // pairing and the race to its result, on a busy machine too

QString lineText(int index)
{
    return QStringLiteral("see you %1 .").arg(index);
}

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Sound, music and the platform's remarks stay out of the measurement.
struct QuietProgram {
    QuietProgram()
        : engine(silentMusic())
    {
        Sound::setRecorder([](const QString&) {});
        Program::setReportHandler([](const QString&) {});
        MediaPlayer::setEngine(&engine);
    }
    ~QuietProgram() { MediaPlayer::setEngine(nullptr); }

    static MusicEngine::Options silentMusic()
    {
        MusicEngine::Options options;
        options.drivers.clear();
        return options;
    }

    MusicEngine engine;
};

std::unique_ptr<NetRaceScreen> openScreen(quint16 port)
{
    auto screen = std::make_unique<NetRaceScreen>(TcpLink::make());
    screen->session.setPort(port);
    screen->Show();
    screen->model.dialogLoaded();
    return screen;
}

// The guest: joins, speeds up once after the start, and says its lines after the result.
int runGuest(quint16 port, int lines, unsigned seed)
{
    QuietProgram quiet;
    std::unique_ptr<NetRaceScreen> screen = openScreen(port);
    screen->model.guestChosen();
    screen->session.guestConfirmed(QStringLiteral("Bob"), QStringLiteral("127.0.0.1"));
    screen->refresh();

    int waitingLine = -1; // the line whose next message is awaited
    Clock::time_point lineSent;
    const auto send = screen->model.outlets.send;
    screen->model.outlets.send = [&](const Message& message) {
        send(message);
        if (waitingLine >= 0 && message.code != Code::Chat) {
            const auto gap = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - lineSent);
            std::printf("gap %d %lld\n", waitingLine, static_cast<long long>(gap.count()));
            std::fflush(stdout);
            waitingLine = -1;
        }
    };

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pause(30, 130);
    int said = 0;
    bool pressed = false;
    QTimer talk;
    talk.setSingleShot(true);
    QObject::connect(&talk, &QTimer::timeout, [&] {
        if (said == lines) {
            QCoreApplication::quit();
            return;
        }
        screen->ui().chatBox->setText(lineText(said));
        waitingLine = said;
        lineSent = Clock::now();
        screen->talkClicked();
        ++said;
        talk.start(said == lines ? 500 : pause(random));
    });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!pressed && screen->model.timerEnabled(RaceTimer::RaceTick)) {
            pressed = true;
            screen->raceKey(KeyCode::W);
        }
        if (screen->model.resultShown() && !talk.isActive() && said == 0)
            talk.start(pause(random));
    });
    watch.start(10);
    QTimer::singleShot(kSetupMs + lines * 200, [] {
        std::fprintf(stderr, "guest: no result in time\n");
        QCoreApplication::exit(1);
    });
    return QCoreApplication::exec();
}

struct Bucket {
    const char* name;
    long long below; // microseconds
    int lines = 0;
    int merged = 0;
};

// The host: listens, starts the guest, races and counts the guest's lines as they arrive.
int runHost(int lines, unsigned seed)
{
    QuietProgram quiet;
    const quint16 port = freePort();
    std::unique_ptr<NetRaceScreen> screen = openScreen(port);
    screen->model.hostChosen();
    screen->session.hostConfirmed(QStringLiteral("Amy"));
    screen->refresh();

    std::map<int, QString> arrived; // each line as it stands after its last arrival
    screen->session.onMessage = [&](const Message& message) {
        if (message.code != Code::Chat || !message.text.startsWith(QStringLiteral("see you ")))
            return;
        const int index = message.text.mid(8).section(QLatin1Char(' '), 0, 0).toInt();
        arrived[index] = message.text;
    };

    QProcess guest;
    guest.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    guest.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--guest"), QString::number(port), QString::number(lines), QString::number(seed)});
    QObject::connect(&guest, &QProcess::finished, [] { QCoreApplication::quit(); });
    QTimer::singleShot(kSetupMs + lines * 400, [&] {
        std::fprintf(stderr, "host: the guest did not finish in time\n");
        guest.kill();
    });
    QElapsedTimer wall;
    wall.start();
    QCoreApplication::exec();
    if (guest.exitStatus() != QProcess::NormalExit || guest.exitCode() != 0) {
        std::fprintf(stderr, "the guest failed (%s, exit code %d)\n",
                     guest.exitStatus() == QProcess::NormalExit ? "ended" : "crashed", guest.exitCode());
        return 1;
    }

    std::map<int, long long> gaps;
    for (const QByteArray& row : guest.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = row.split(' ');
        if (fields.size() == 3 && fields[0] == "gap")
            gaps[fields[1].toInt()] = fields[2].toLongLong();
    }

    Bucket buckets[] = {{"under 0.1 ms", 100}, {"0.1 to 1 ms", 1000}, {"1 to 5 ms", 5000},
                        {"5 to 20 ms", 20000}, {"20 ms or more", -1}, {"no message after it", -2}};
    int merged = 0;       // lines with a code glued to them
    int linesGlued = 0;   // lines with the next line glued to them
    int missing = 0;
    int other = 0;
    for (int index = 0; index < lines; ++index) {
        const auto found = arrived.find(index);
        if (found == arrived.end()) {
            const auto before = arrived.find(index - 1);
            if (before == arrived.end() || !before->second.contains(QLatin1Char('5') + lineText(index)))
                ++missing;
            continue;
        }
        const QString expected = lineText(index);
        const QString tail = found->second.mid(expected.size());
        const bool glued = !tail.isEmpty() && found->second.startsWith(expected);
        if (found->second != expected && !glued)
            ++other;
        if (glued && tail.startsWith(QStringLiteral("5see you"))) {
            ++linesGlued;
            continue;
        }
        merged += glued;
        const auto gap = gaps.find(index);
        Bucket* bucket = &buckets[5];
        if (gap != gaps.end()) {
            for (Bucket& b : buckets) {
                if (b.below == -1 || (b.below > 0 && gap->second < b.below)) {
                    bucket = &b;
                    break;
                }
            }
        }
        ++bucket->lines;
        bucket->merged += glued;
    }

    std::printf("Chat lines after a result, two programs over TCP on 127.0.0.1 (%.1f s)\n",
                static_cast<double>(wall.elapsed()) / 1000.0);
    std::printf("  lines said %d, arrived %d, with a code glued to the end %d (1 in %.1f, %.2f%%)\n", lines,
                lines - missing, merged, merged ? static_cast<double>(lines - missing) / merged : 0.0,
                lines - missing ? 100.0 * merged / (lines - missing) : 0.0);
    std::printf("  lines with the next line glued to them (not counted below): %d\n", linesGlued);
    if (other)
        std::printf("  lines that arrived otherwise changed: %d\n", other);
    std::printf("  %-32s %8s %8s\n", "the guest's next code went", "lines", "merged");
    for (const Bucket& b : buckets)
        std::printf("  %-32s %8d %8d\n", b.name, b.lines, b.merged);
    return missing == 0 && other == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Program::keepQtQuiet();
    QApplication app(argc, argv);
    Program::init(app);
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args[1] == QStringLiteral("--guest"))
        return runGuest(static_cast<quint16>(args[2].toUInt()), args[3].toInt(), args[4].toUInt());
    const int lines = args.size() > 1 ? std::max(1, args[1].toInt()) : 1000;
    const unsigned seed = args.size() > 2 ? args[2].toUInt() : 1;
    return runHost(lines, seed);
}
