#include "sound.h"

#include "program.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace Sound {
namespace {

std::function<void(const QString&)> g_recorder;

QSoundEffect* effectFor(const QString& fileConstant)
{
    static QHash<QString, QSoundEffect*> effects;
    auto it = effects.constFind(fileConstant);
    if (it != effects.constEnd())
        return *it;
    QSoundEffect* effect = nullptr;
    const QString path = resolve(fileConstant);
    if (QFile::exists(path)) {
        effect = new QSoundEffect();
        effect->setSource(QUrl::fromLocalFile(path));
    } else {
        Program::reportSoundOff(QStringLiteral("missing %1").arg(path));
    }
    effects.insert(fileConstant, effect);
    return effect;
}

} // namespace

QString resolve(const QString& fileConstant)
{
    QString name = fileConstant;
    while (name.startsWith(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    return Program::AppPath() + QLatin1Char('/') + name;
}

namespace {

std::optional<int> g_devicesStoodFor;

int platformOutputDevices()
{
    static const int count = static_cast<int>(QMediaDevices::audioOutputs().size());
    return count;
}

} // namespace

int outputDevices()
{
    return g_devicesStoodFor ? *g_devicesStoodFor : platformOutputDevices();
}

bool available()
{
    return outputDevices() > 0;
}

bool musicOutputPossible()
{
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
    if (g_recorder || !available())
        return;
    for (const QString& name : fileConstants)
        effectFor(name);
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
    if (QSoundEffect* effect = effectFor(fileConstant))
        effect->play();
}

void setRecorder(std::function<void(const QString&)> recorder)
{
    g_recorder = std::move(recorder);
}

} // namespace Sound
