/*
 * Plays the game's sound effects. Each Effect maps to a file constant, which is resolved against
 * the program's folder, and an existing file goes to an effect player loaded from a module at the
 * first sound. A missing module, no output device or a missing file goes through
 * Program::reportSoundOff. A recorder set by setRecorder takes every play instead of the player,
 * and setOutputDevices overrides the platform's device count.
 */
#include "sound.h"

#include "effect_player.h"
#include "on_demand_library.h"
#include "program.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace Sound {
namespace {

std::function<void(const QString&)> g_recorder;

// The effects' player, loaded with the first sound; null when its module cannot be loaded, which
// is said once, as a missing device is.
EffectPlayer* player()
{
    // The module is tried once, under C++'s once-only static initialisation; a failed load stays
    // null for the whole program and is never retried.
    static EffectPlayer* const loaded = []() -> EffectPlayer* {
        QString failure;
        const auto make = OnDemandLibrary::module(EffectModule::kFileName)
                              .function<EffectModule::MakeEffectPlayer>(EffectModule::kMakeEffectPlayer, &failure);
        if (!make) {
            Program::reportSoundOff(failure);
            return nullptr;
        }
        return make();
    }();
    return loaded;
}

// The file of an effect when it exists; a missing file is said once and then left alone.
std::optional<QString> fileFor(const QString& fileConstant)
{
    // A path found absent is kept here, so its file is checked on disk and reported only once; a
    // file that appears later is still never played.
    static QSet<QString> missing;
    const QString path = resolve(fileConstant);
    if (missing.contains(path))
        return std::nullopt;
    if (!QFile::exists(path)) {
        missing.insert(path);
        Program::reportSoundOff(QStringLiteral("missing %1").arg(path));
        return std::nullopt;
    }
    return path;
}

} // namespace

QString resolve(const QString& fileConstant)
{
    QString name = fileConstant;
    // Every leading separator goes, e.g. "\\Ding.wav" becomes "Ding.wav" and then
    // "<AppPath>/Ding.wav"; separators inside the name stay as they are.
    while (name.startsWith(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    return Program::AppPath() + QLatin1Char('/') + name;
}

namespace {

std::optional<int> g_devicesStoodFor;

int platformOutputDevices()
{
    // Counted once; without a player it counts zero devices.
    static const int count = player() ? player()->outputDevices() : 0;
    return count;
}

} // namespace

int outputDevices()
{
    // A count set by setOutputDevices wins over the platform's.
    return g_devicesStoodFor ? *g_devicesStoodFor : platformOutputDevices();
}

bool available()
{
    return outputDevices() > 0;
}

bool musicOutputPossible()
{
    // With a set count or a device Qt lists, the answer is available(); only when Qt lists none
    // are the ALSA playback nodes searched.
    if (g_devicesStoodFor || available())
        return available();
    // Qt lists the desktop sound server's devices only; FluidSynth can play through ALSA directly.
    static const bool alsaPlayback
        = !QDir(QStringLiteral("/dev/snd")).entryList({QStringLiteral("pcmC*D*p")}, QDir::System).isEmpty();
    return alsaPlayback;
}

void setOutputDevices(std::optional<int> count)
{
    g_devicesStoodFor = count;
}

QString fileConstant(Effect effect)
{
    switch (effect) {
    case Effect::Beep:
        return QStringLiteral("\\1.wav");
    case Effect::Bell:
        return QStringLiteral("\\Ding.wav");
    case Effect::Crash:
        return QStringLiteral("\\C6.wav");
    case Effect::NetCrash:
        return QStringLiteral("\\c9.wav");
    case Effect::Shot:
        return QStringLiteral("\\Shoot.wav");
    case Effect::NetShot:
        return QStringLiteral("\\Shoot2.wav");
    case Effect::ShooterStart:
        return QStringLiteral("\\playstart.WAV");
    case Effect::WallBlast:
        return QStringLiteral("\\dead.WAV");
    }
    // Reached only for a value outside the enumeration, giving an empty constant.
    return {};
}

QStringList allEffects()
{
    QStringList files;
    for (Effect effect : {Effect::Beep, Effect::Bell, Effect::Crash, Effect::NetCrash, Effect::Shot,
                          Effect::NetShot, Effect::ShooterStart, Effect::WallBlast})
        files << fileConstant(effect);
    return files;
}

void play(Effect effect)
{
    play(fileConstant(effect));
}

void preload(const QStringList& fileConstants)
{
    // Preloading says nothing about a missing device; only play reports it.
    if (g_recorder || !available())
        return;
    EffectPlayer* effects = player();
    if (!effects)
        return;
    for (const QString& name : fileConstants) {
        if (const auto path = fileFor(name))
            effects->load(*path);
    }
}

void play(const QString& fileConstant)
{
    if (g_recorder) {
        g_recorder(fileConstant);
        return;
    }
    if (!available()) {
        Program::reportSoundOff(QStringLiteral("no audio output device"));
        return;
    }
    EffectPlayer* effects = player();
    if (!effects)
        return;
    if (const auto path = fileFor(fileConstant))
        effects->play(*path);
}

void setRecorder(std::function<void(const QString&)> recorder)
{
    g_recorder = std::move(recorder);
}

} // namespace Sound
