// The sound effects: where the game looks for them, and that each file the build made loads.
#include "test_support.h"

#include "common/program.h"
#include "common/sound.h"

#include <QElapsedTimer>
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
        while (effect.status() == QSoundEffect::Loading && waited.elapsed() < 5000)
            QTest::qWait(10);
        EXPECT_EQ(effect.status(), QSoundEffect::Ready) << path.toStdString();
    }
}

TEST(Sound, playingWithoutADeviceOrFileReturnsAtOnce)
{
    QElapsedTimer took;
    took.start();
    Sound::play(QStringLiteral("\\1.wav"));
    Sound::play(QStringLiteral("\\missing.wav"));
    EXPECT_LT(took.elapsed(), 1000);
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
