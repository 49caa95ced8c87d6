#include "music.h"

#include "first_frame.h"
#include "on_demand_library.h"
#include "program.h"
#include "sound.h"

#include <QFile>

#include <fluidsynth.h>

#include <cmath>

namespace {

void silentLog(int, const char*, void*) {}

void silentAlsaError(const char*, int, const char*, int, const char*, ...) {}

// FluidSynth and the ALSA library it opens both write their complaints to standard error; a
// machine without sound is reported once, in the game's own words.
void quietFluidSynth()
{
    static const bool quiet = [] {
        for (int level = 0; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, silentLog, nullptr);
        // ALSA comes in with FluidSynth, which holds it to itself: the game does not link it, and
        // asking the program's own libraries for it finds nothing. Opened by its soname, it is the
        // one FluidSynth uses.
        using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetErrorHandler = int (*)(ErrorHandler);
        if (const auto set = OnDemandLibrary::system("libasound.so.2").function<SetErrorHandler>("snd_lib_error_set_handler"))
            set(silentAlsaError);
        return true;
    }();
    (void)quiet;
}

// Opens the first of the drivers that works, and leaves its name in the settings for later.
fluid_audio_driver_t* openDriver(fluid_settings_t* settings, fluid_synth_t* synth, const QStringList& drivers)
{
    for (const QString& name : drivers) {
        if (fluid_settings_setstr(settings, "audio.driver", qPrintable(name)) != FLUID_OK)
            continue;
        if (fluid_audio_driver_t* driver = new_fluid_audio_driver(settings, synth))
            return driver;
    }
    return nullptr;
}

} // namespace

struct MusicEngine::Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_audio_driver_t* driver = nullptr;
    fluid_player_t* player = nullptr;
    QString playing;

    ~Synth()
    {
        // The driver first: after it no audio thread runs the synthesiser or the player.
        if (driver)
            delete_fluid_audio_driver(driver);
        if (player) {
            fluid_player_stop(player);
            delete_fluid_player(player);
        }
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
    }
};

MusicEngine& MusicEngine::instance()
{
    static MusicEngine* engine = new MusicEngine(Options{});
    return *engine;
}

MusicEngine::MusicEngine(Options options)
    : m_options(std::move(options))
{
    quietFluidSynth();
}

MusicEngine::~MusicEngine()
{
    if (m_loader.joinable())
        m_loader.join();
}

void MusicEngine::start()
{
    m_started = true;
    m_loader = std::thread([this] {
        auto synth = std::make_unique<Synth>();
        synth->settings = new_fluid_settings();
        fluid_settings_setint(synth->settings, "synth.lock-memory", 0);
        for (const auto& [name, value] : m_options.settings)
            fluid_settings_setstr(synth->settings, qPrintable(name), qPrintable(value));
        synth->synth = new_fluid_synth(synth->settings);
        // The output first, so a machine without sound gives up before loading the soundfont.
        QString fault;
        if (!synth->synth)
            fault = QStringLiteral("no synthesiser for the music");
        else if (!(synth->driver = openDriver(synth->settings, synth->synth, m_options.drivers)))
            fault = QStringLiteral("no audio output for the music");
        else if (!QFile::exists(m_options.soundfont))
            fault = QStringLiteral("no soundfont at %1").arg(m_options.soundfont);
        else if (fluid_synth_sfload(synth->synth, QFile::encodeName(m_options.soundfont).constData(), 1) == FLUID_FAILED)
            fault = QStringLiteral("the soundfont %1 does not load").arg(m_options.soundfont);
        const bool ok = fault.isEmpty();
        if (!ok)
            Program::reportSoundOff(fault);
        std::lock_guard lock(m_mutex);
        if (ok) {
            m_synth = std::move(synth);
            m_ready = true;
            startPending();
        } else {
            m_failed = true;
        }
        m_readyChanged.notify_all();
    });
}

void MusicEngine::play(const QString& path, int volumeCentibels)
{
    std::lock_guard lock(m_mutex);
    m_pendingPath = path;
    m_pendingVolume = volumeCentibels;
    m_hasPending = true;
    if (!m_started)
        start();
    else if (m_ready)
        startPending();
}

void MusicEngine::startPending()
{
    if (!m_hasPending || !m_synth)
        return;
    m_hasPending = false;
    Synth& s = *m_synth;
    // A player must not be deleted while the audio thread may be running it, so the driver
    // goes first and comes back once the new tune is set up.
    if (s.driver) {
        delete_fluid_audio_driver(s.driver);
        s.driver = nullptr;
    }
    if (s.player) {
        fluid_player_stop(s.player);
        delete_fluid_player(s.player);
        s.player = nullptr;
    }
    fluid_synth_system_reset(s.synth);
    s.playing.clear();
    // A quiet synthesiser at 0 dB leaves headroom for the sound effects; the control's volume
    // is in hundredths of a decibel below that.
    const double gain = 0.5 * std::pow(10.0, m_pendingVolume / 2000.0);
    fluid_synth_set_gain(s.synth, static_cast<float>(gain));
    if (!QFile::exists(m_pendingPath)) {
        Program::reportSoundOff(QStringLiteral("missing %1").arg(m_pendingPath));
    } else {
        s.player = new_fluid_player(s.synth);
        if (fluid_player_add(s.player, QFile::encodeName(m_pendingPath).constData()) == FLUID_OK) {
            fluid_player_set_loop(s.player, 1);
            fluid_player_play(s.player);
            s.playing = m_pendingPath;
        } else {
            delete_fluid_player(s.player);
            s.player = nullptr;
        }
    }
    s.driver = new_fluid_audio_driver(s.settings, s.synth);
}

QString MusicEngine::playing() const
{
    std::lock_guard lock(m_mutex);
    if (!m_synth || !m_synth->player || fluid_player_get_status(m_synth->player) != FLUID_PLAYER_PLAYING)
        return {};
    return m_synth->playing;
}

bool MusicEngine::waitUntilReady(int milliseconds)
{
    std::unique_lock lock(m_mutex);
    m_readyChanged.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_ready || m_failed; });
    return m_ready;
}

namespace {
MusicEngine* g_engineOverride = nullptr;
}

void MediaPlayer::setEngine(MusicEngine* engine)
{
    g_engineOverride = engine;
}

void MediaPlayer::setFileName(const QString& fileName)
{
    m_fileName = fileName;
    if (!AutoStart)
        return;
    const QString path = Program::AppPath() + QLatin1Char('/') + fileName;
    if (g_engineOverride) {
        g_engineOverride->play(path, Volume);
        return;
    }
    // The device query and the synthesiser wait until the first window is on screen.
    FirstFrame::whenDrawn([path, volume = Volume] {
        if (!Sound::musicOutputPossible()) {
            Program::reportSoundOff(QStringLiteral("no audio output device"));
            return;
        }
        MusicEngine::instance().play(path, volume);
    });
}

namespace Music {
namespace {
std::optional<Tune> g_current;
}

QString fileName(Tune tune)
{
    switch (tune) {
    case Tune::Title:
        return QStringLiteral("tvop.Mid");
    case Tune::Ending:
        return QStringLiteral("come_orl.mid");
    case Tune::Race:
        return QStringLiteral("2.mid");
    case Tune::Duel:
        return QStringLiteral("3.mid");
    case Tune::Showdown:
        return QStringLiteral("4.mid");
    }
    return {};
}

MediaPlayer& player()
{
    static MediaPlayer thePlayer;
    return thePlayer;
}

void play(Tune tune)
{
    g_current = tune;
    player().setFileName(fileName(tune));
}

std::optional<Tune> current()
{
    return g_current;
}

} // namespace Music
