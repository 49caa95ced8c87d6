// The tunes: each renders through FluidSynth to audible music of a proper length, setting the
// player's file name starts that tune in place of the one playing, and a tune plays once.
#include "test_support.h"

#include "common/music.h"
#include "common/program.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

const char* kSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

struct Rendering {
    double seconds = 0;
    double rms = 0; // of the whole tune, full scale 1.0
};

// Renders a MIDI file offline, as fast as the machine goes: the player keeps time by the samples
// written, not by the clock.
Rendering renderOffline(const QString& midi, const QString& rawOut)
{
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setstr(settings, "audio.file.name", QFile::encodeName(rawOut).constData());
    fluid_settings_setstr(settings, "audio.file.type", "raw");
    fluid_settings_setstr(settings, "audio.file.format", "s16");
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    fluid_settings_setnum(settings, "synth.sample-rate", 44100.0);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_synth_sfload(synth, kSoundfont, 1);
    fluid_player_t* player = new_fluid_player(synth);
    fluid_player_add(player, QFile::encodeName(midi).constData());
    fluid_file_renderer_t* renderer = new_fluid_file_renderer(synth);
    fluid_player_play(player);
    while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) {
        if (fluid_file_renderer_process_block(renderer) != FLUID_OK)
            break;
    }
    delete_fluid_file_renderer(renderer);
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);

    Rendering result;
    QFile file(rawOut);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray bytes = file.readAll();
    const auto* samples = reinterpret_cast<const int16_t*>(bytes.constData());
    const qsizetype count = bytes.size() / 2;
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i)
        sum += (samples[i] / 32768.0) * (samples[i] / 32768.0);
    result.seconds = count / 2.0 / 44100.0; // stereo
    result.rms = count ? std::sqrt(sum / count) : 0;
    return result;
}

TEST(Music, eachTuneRendersToAudibleMusicOfAProperLength)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const char* tunes[] = {"tvop.Mid", "come_orl.mid", "2.mid", "3.mid", "4.mid"};
    for (const char* tune : tunes) {
        const QString midi = Program::AppPath() + QLatin1Char('/') + QLatin1String(tune);
        ASSERT_TRUE(QFile::exists(midi)) << tune;
        const Rendering r = renderOffline(midi, scratch.filePath(QLatin1String(tune) + QStringLiteral(".raw")));
        EXPECT_GE(r.seconds, 45.0) << tune;
        EXPECT_LE(r.seconds, 120.0) << tune;
        EXPECT_GT(r.rms, 0.01) << tune << " is too quiet to hear";
    }
}

bool waitUntilPlaying(const MusicEngine& engine, const QString& path)
{
    QElapsedTimer waited;
    waited.start();
    while (engine.playing() != path && waited.elapsed() < 30000)
        QTest::qWait(10);
    return engine.playing() == path;
}

TEST(Music, settingTheFileNameStartsThatTuneInPlaceOfTheOnePlaying)
{
    QTemporaryDir scratch;
    MusicEngine::Options options;
    options.drivers = {QStringLiteral("file")};
    options.settings = {{QStringLiteral("audio.file.name"), scratch.filePath(QStringLiteral("out.raw"))},
                        {QStringLiteral("audio.file.type"), QStringLiteral("raw")}};
    MusicEngine engine(options);
    MediaPlayer::setEngine(&engine);
    MediaPlayer Midi;

    Midi.setFileName(QStringLiteral("tvop.Mid"));
    EXPECT_EQ(Midi.FileName(), QStringLiteral("tvop.Mid"));
    ASSERT_TRUE(engine.waitUntilReady(10000));
    EXPECT_TRUE(waitUntilPlaying(engine, Program::AppPath() + QStringLiteral("/tvop.Mid")));

    Midi.setFileName(QStringLiteral("2.mid"));
    EXPECT_EQ(engine.playing(), Program::AppPath() + QStringLiteral("/2.mid"));

    // A missing tune stops the music and the game goes on.
    Midi.setFileName(QStringLiteral("no such tune.mid"));
    EXPECT_EQ(engine.playing(), QString());
    MediaPlayer::setEngine(nullptr);
}

// Writes the engine's sound to a scratch file, as a sound card would play it.
MusicEngine::Options toFile(const QTemporaryDir& scratch, QStringList drivers)
{
    MusicEngine::Options options;
    options.drivers = std::move(drivers);
    options.settings = {{QStringLiteral("audio.file.name"), scratch.filePath(QStringLiteral("out.raw"))},
                        {QStringLiteral("audio.file.type"), QStringLiteral("raw")}};
    return options;
}

// Where the desktop's sound server does not run, the music plays through the next driver (ALSA in
// the game; here a file, which every machine has).
TEST(Music, whereTheSoundServerDoesNotRunTheMusicTakesTheNextDriver)
{
    const QByteArray server = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");
    QTemporaryDir scratch;
    MusicEngine engine(toFile(scratch, {QStringLiteral("pulseaudio"), QStringLiteral("file")}));
    engine.play(Program::AppPath() + QStringLiteral("/3.mid"), -680);
    EXPECT_TRUE(engine.waitUntilReady(10000));
    EXPECT_TRUE(waitUntilPlaying(engine, Program::AppPath() + QStringLiteral("/3.mid")));
    if (server.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", server);
}

// ALSA, which FluidSynth brings in, writes its own complaints to standard error, and FluidSynth
// falls back on it where no sound server runs: a device it cannot open is said in the game's one
// line and in nothing else.
TEST(Music, anAudioDeviceThatAlsaCannotOpenPrintsNothingButTheGamesLine)
{
    std::mutex linesMutex;
    QStringList lines;
    Program::setReportHandler([&](const QString& line) {
        std::lock_guard lock(linesMutex);
        lines << line;
    });
    MusicEngine::Options options;
    options.drivers = {QStringLiteral("alsa")};
    options.settings = {{QStringLiteral("audio.alsa.device"), QStringLiteral("zentrova_no_such_device")}};
    testing::internal::CaptureStderr();
    {
        MusicEngine engine(options);
        engine.play(Program::AppPath() + QStringLiteral("/tvop.Mid"), -680);
        EXPECT_FALSE(engine.waitUntilReady(10000));
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    Program::setReportHandler(nullptr);
    EXPECT_EQ(printed, "");
    EXPECT_EQ(lines, QStringList{QStringLiteral("zentrova: sound is off (no audio output for the music)")});
}

TEST(Music, aMissingSoundfontIsSaidOnceInOnePlainLine)
{
    std::mutex linesMutex;
    QStringList lines;
    Program::setReportHandler([&](const QString& line) {
        std::lock_guard lock(linesMutex);
        lines << line;
    });
    QTemporaryDir scratch;
    MusicEngine::Options options = toFile(scratch, {QStringLiteral("file")});
    options.soundfont = scratch.filePath(QStringLiteral("gone.sf2"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        MusicEngine engine(options);
        engine.play(Program::AppPath() + QStringLiteral("/tvop.Mid"), -680);
        engine.play(Program::AppPath() + QStringLiteral("/2.mid"), -680);
        EXPECT_FALSE(engine.waitUntilReady(10000));
        EXPECT_EQ(engine.playing(), QString());
    }
    Program::setReportHandler(nullptr);
    EXPECT_EQ(lines, QStringList{QStringLiteral("zentrova: sound is off (no soundfont at %1)").arg(options.soundfont)});
}

// A Standard MIDI File of one track at 480 ticks a beat and the default 120 beats a minute: three
// piano notes of a fifth of a second each, 0.6 s in all, then the end of the track.
QByteArray threeNoteTune()
{
    QByteArray track;
    for (const char key : {60, 64, 67}) {
        track += QByteArray("\x00\x90", 2) + key + char(100); // at once: the key down
        track += QByteArray("\x81\x40\x80", 3) + key + char(64); // 192 ticks on: the key up
    }
    track += QByteArray("\x00\xff\x2f\x00", 4);
    QByteArray file = QByteArray("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0", 14);
    file += QByteArray("MTrk\x00\x00", 6) + char(track.size() >> 8) + char(track.size() & 0xff) + track;
    return file;
}

// The peak of 16-bit stereo samples between two times, full scale 1.0.
double peakBetween(const QByteArray& raw, double fromSeconds, double toSeconds, int sampleRate)
{
    const auto* samples = reinterpret_cast<const int16_t*>(raw.constData());
    const qsizetype count = raw.size() / 2;
    const qsizetype from = std::min(count, static_cast<qsizetype>(fromSeconds * sampleRate) * 2);
    const qsizetype to = std::min(count, static_cast<qsizetype>(toSeconds * sampleRate) * 2);
    int peak = 0;
    for (qsizetype i = from; i < to; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak / 32768.0;
}

// The music player plays a tune once: past its end the music falls silent and stays silent, and
// the player says that nothing plays. The output is a file written at the synthesiser's own pace,
// and the player keeps time by the samples written, so what the file holds at each second is
// what a listener hears then, however busy the machine.
TEST(Music, aTunePlaysOnceThenTheMusicStaysSilent)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString tune = scratch.filePath(QStringLiteral("three notes.mid"));
    {
        QFile file(tune);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(threeNoteTune());
    }
    const QString out = scratch.filePath(QStringLiteral("out.raw"));
    const int sampleRate = 44100;
    const double tuneSeconds = 0.6;
    const double heardSeconds = 4.0; // long enough for the tune to come round several times
    MusicEngine::Options options;
    options.drivers = {QStringLiteral("file")};
    options.settings = {{QStringLiteral("audio.file.name"), out},
                        {QStringLiteral("audio.file.type"), QStringLiteral("raw")},
                        {QStringLiteral("audio.file.format"), QStringLiteral("s16")},
                        {QStringLiteral("player.timing-source"), QStringLiteral("sample")}};
    {
        MusicEngine engine(options);
        engine.play(tune, 0);
        ASSERT_TRUE(engine.waitUntilReady(30000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(out).size() >= heardSeconds * sampleRate * 4; }, 30000))
            << "the music rendered only " << QFileInfo(out).size() << " bytes";
        EXPECT_EQ(engine.playing(), QString()) << "the player still plays after the tune's end";
    }
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray raw = file.readAll();
    const double notes = peakBetween(raw, 0, tuneSeconds, sampleRate);
    EXPECT_GT(notes, 0.01) << "the tune was not heard";
    // The last note's release dies away within three quarters of a second; a tune that came round
    // again would sound from the tune's end on.
    const double after = peakBetween(raw, tuneSeconds + 0.75, heardSeconds, sampleRate);
    EXPECT_LT(after, notes / 100) << "the music goes on after the tune's end";
}

} // namespace
