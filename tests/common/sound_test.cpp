// The sound effects: where the game looks for them, and that each file the build made loads.
#include "test_support.h"

#include "common/effect_player.h"
#include "common/music.h"
#include "common/on_demand_library.h"
#include "common/program.h"
#include "common/sound.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QFile>
#include <QSoundEffect>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

TEST(Sound, aFileConstantNamesAFileInTheProgramsFolder)
{
    EXPECT_EQ(Sound::resolve(QStringLiteral("\\x.wav")), Program::AppPath() + QStringLiteral("/x.wav"));
    EXPECT_EQ(Sound::resolve(QStringLiteral("\\playstart.WAV")),
              Program::AppPath() + QStringLiteral("/playstart.WAV"));
    EXPECT_FALSE(Program::AppPath().endsWith(QLatin1Char('/')));
}

TEST(Sound, eachEffectOfTheGameLoads)
{
    const QStringList effects = Sound::allEffects();
    ASSERT_EQ(effects.size(), 8);
    for (const QString& name : effects) {
        const QString path = Sound::resolve(name);
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        QSoundEffect effect;
        effect.setSource(QUrl::fromLocalFile(path));
        QElapsedTimer waited;
        waited.start();
        while (effect.status() == QSoundEffect::Loading && waited.elapsed() < 30000)
            QTest::qWait(10);
        EXPECT_EQ(effect.status(), QSoundEffect::Ready) << path.toStdString();
    }
}

// The effects' player is a module beside the program, loaded with the first sound; the program
// itself does not link Qt Multimedia.
TEST(Sound, theEffectsPlayerLoadsFromBesideTheProgram)
{
    QString failure;
    const auto make = OnDemandLibrary::module(EffectModule::kFileName)
                          .function<EffectModule::MakeEffectPlayer>(EffectModule::kMakeEffectPlayer, &failure);
    ASSERT_NE(make, nullptr) << failure.toStdString();
    std::unique_ptr<EffectPlayer> player(make());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->outputDevices(), QMediaDevices::audioOutputs().size());
    // Without a device a play is accepted and nothing waits for it.
    QElapsedTimer took;
    took.start();
    player->load(Sound::resolve(Sound::fileConstant(Sound::Effect::Bell)));
    player->play(Sound::resolve(Sound::fileConstant(Sound::Effect::Beep)));
    EXPECT_LT(took.elapsed(), 1000);
}

// A machine without an audio output device: every sound and music call returns at once, plays
// nothing, says so once, and the game goes on.
TEST(Sound, withoutAnOutputDeviceEverySoundCallIsSilentAndHarmless)
{
    Sound::setOutputDevices(0);
    QStringList lines;
    Program::setReportHandler([&](const QString& line) { lines << line; });
    MediaPlayer::setEngine(nullptr); // the program's own music engine

    QElapsedTimer took;
    took.start();
    Sound::preload(Sound::allEffects());
    for (int round = 0; round < 3; ++round) {
        for (const QString& effect : Sound::allEffects())
            Sound::play(effect);
        Sound::play(Sound::Effect::Crash);
        Sound::play(QStringLiteral("\\missing.wav"));
        Music::play(Tune::Title);
    }
    EXPECT_LT(took.elapsed(), 1000);

    EXPECT_EQ(Sound::outputDevices(), 0);
    EXPECT_FALSE(Sound::available());
    EXPECT_EQ(Music::player().FileName(), QStringLiteral("tvop.Mid"));
    EXPECT_EQ(MusicEngine::instance().playing(), QString());
    EXPECT_FALSE(MusicEngine::instance().waitUntilReady(0)) << "the music engine started without a device";
    Program::setReportHandler(nullptr);
    Sound::setOutputDevices(std::nullopt);
    EXPECT_EQ(lines, QStringList{QStringLiteral("zentrova: sound is off (no audio output device)")});
}

TEST(Sound, aRecorderHearsEveryCallInsteadOfTheSpeakers)
{
    QStringList heard;
    Sound::setRecorder([&](const QString& name) { heard << name; });
    Sound::play(QStringLiteral("\\Ding.wav"));
    Sound::play(QStringLiteral("\\C6.wav"));
    Sound::setRecorder(nullptr);
    EXPECT_EQ(heard, (QStringList{QStringLiteral("\\Ding.wav"), QStringLiteral("\\C6.wav")}));
}

} // namespace
