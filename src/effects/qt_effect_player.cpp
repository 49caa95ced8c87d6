// The sound effects' player over Qt Multimedia: one preloaded QSoundEffect per file. Built as a
// module of its own and loaded with the program's first sound (common/effect_player.h).
#include "common/effect_player.h"

#include <QHash>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {

class QtEffectPlayer : public EffectPlayer {
public:
    ~QtEffectPlayer() override { qDeleteAll(m_effects); }

    int outputDevices() override { return static_cast<int>(QMediaDevices::audioOutputs().size()); }

    void load(const QString& path) override { effectFor(path); }

    void play(const QString& path) override { effectFor(path)->play(); }

private:
    QSoundEffect* effectFor(const QString& path)
    {
        QSoundEffect*& effect = m_effects[path];
        if (!effect) {
            effect = new QSoundEffect();
            effect->setSource(QUrl::fromLocalFile(path));
        }
        return effect;
    }

    QHash<QString, QSoundEffect*> m_effects;
};

} // namespace

extern "C" Q_DECL_EXPORT EffectPlayer* zentrova_make_effect_player()
{
    return new QtEffectPlayer();
}
