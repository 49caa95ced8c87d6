#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Plays the game's MIDI tunes through FluidSynth with the General MIDI soundfont. The audio output
// opens and the soundfont loads on a thread of its own, so the first window does not wait for
// them; a tune asked for meanwhile starts as soon as the synthesiser is ready. One tune plays at a
// time: a new one replaces the one playing at once. Without an audio output or a soundfont the
// music stays silent, and that is said once (Program::reportSoundOff).
class MusicEngine {
public:
    struct Options {
        QString soundfont = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
        // FluidSynth's audio drivers, tried in this order until one opens: the desktop's sound
        // server, then ALSA directly where no sound server runs.
        QStringList drivers = {QStringLiteral("pulseaudio"), QStringLiteral("alsa")};
        // Extra FluidSynth string settings, for instance the file driver's output in tests.
        QList<std::pair<QString, QString>> settings;
    };

    // The engine of the program; it plays only when there is an audio output device.
    static MusicEngine& instance();

    explicit MusicEngine(Options options);
    ~MusicEngine();

    MusicEngine(const MusicEngine&) = delete;
    MusicEngine& operator=(const MusicEngine&) = delete;

    // Starts the tune in the given file at the given volume in hundredths of a decibel, played
    // once.
    void play(const QString& path, int volumeCentibels);

    // The file of the tune playing now, or empty when nothing plays.
    QString playing() const;

    // Waits until the synthesiser is ready (or failed); for tests and benchmarks.
    bool waitUntilReady(int milliseconds);

private:
    struct Synth;

    void start();
    void startPending();

    Options m_options;
    mutable std::mutex m_mutex;
    std::condition_variable m_readyChanged;
    std::thread m_loader;
    std::unique_ptr<Synth> m_synth;
    bool m_started = false;
    bool m_ready = false;
    bool m_failed = false;
    QString m_pendingPath;
    int m_pendingVolume = 0;
    bool m_hasPending = false;
};

// The title screen's media player control `Midi`: setting its FileName starts that tune from the
// program's folder.
class MediaPlayer {
public:
    // Tests give every player an engine of their own choosing; null restores the program's.
    static void setEngine(MusicEngine* engine);

    QString FileName() const { return m_fileName; }
    void setFileName(const QString& fileName);

    bool AutoStart = true;
    int PlayCount = 1;
    int Volume = -680; // hundredths of a decibel

    // Where the control sits on its screen, in twips; it is never seen.
    float Left = 0, Top = 0, Width = 0, Height = 0;

private:
    QString m_fileName;
};

// The game's tunes, by where they play.
enum class Tune {
    Title,    // the title screen
    Ending,   // the story's ending lines
    Race,     // stage 2 and the network race
    Duel,     // the duel at one keyboard
    Showdown, // stage 4
};

// The program's one music player. Every screen that wants its own tune asks for it here; nothing
// restores an earlier tune.
namespace Music {

// The bare file name of a tune, looked up in the program's folder.
QString fileName(Tune tune);

// Starts the tune at once in place of the one playing, once, at -6.8 dB.
void play(Tune tune);

// The tune last asked for, if any.
std::optional<Tune> current();

// The program's player.
MediaPlayer& player();

} // namespace Music
