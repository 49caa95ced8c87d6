// Libraries opened on first use: the game's modules come from the program's folder and from
// nowhere else; a library of the system comes by its soname.
#include "test_support.h"

#include "common/effect_player.h"
#include "common/on_demand_library.h"
#include "common/program.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString besideTheProgram(const char* fileName)
{
    return Program::AppPath() + QLatin1Char('/') + QLatin1String(fileName);
}

TEST(OnDemandLibrary, aModuleBesideTheProgramHandsOutItsFunctionsByName)
{
    OnDemandLibrary& effects = OnDemandLibrary::module(EffectModule::kFileName);
    EXPECT_EQ(&effects, &OnDemandLibrary::module(EffectModule::kFileName));
    QString failure;
    EXPECT_NE(effects.symbol(EffectModule::kMakeEffectPlayer, &failure), nullptr);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();

    EXPECT_EQ(effects.symbol("zentrova_no_such_function", &failure), nullptr);
    EXPECT_TRUE(failure.startsWith(QStringLiteral("cannot load %1: ").arg(besideTheProgram(EffectModule::kFileName))))
        << failure.toStdString();
    EXPECT_TRUE(failure.contains(QLatin1String("zentrova_no_such_function"))) << failure.toStdString();
}

// A module is looked for in one folder only: a name the system would find on its search path is
// not found, nor is a module that is missing from the folder.
TEST(OnDemandLibrary, aModuleComesFromItsFolderAndFromNowhereElse)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    struct Case {
        QString folder; // empty: the program's
        const char* fileName;
        const char* function;
        QString path;
    };
    const Case cases[] = {
        {{}, "libm.so.6", "cos", besideTheProgram("libm.so.6")},
        {elsewhere.path(), EffectModule::kFileName, EffectModule::kMakeEffectPlayer,
         elsewhere.filePath(QLatin1String(EffectModule::kFileName))},
    };
    for (const Case& c : cases) {
        OnDemandLibrary::setModuleFolder(c.folder);
        QString failure;
        void* function = OnDemandLibrary::module(c.fileName).symbol(c.function, &failure);
        OnDemandLibrary::setModuleFolder({});
        EXPECT_EQ(function, nullptr) << c.fileName;
        EXPECT_EQ(failure,
                  QStringLiteral("cannot load %1: cannot open shared object file: No such file or directory").arg(c.path));
    }
}

TEST(OnDemandLibrary, aLibraryOfTheSystemComesByItsSoname)
{
    using Cosine = double (*)(double);
    QString failure;
    const auto cosine = OnDemandLibrary::system("libm.so.6").function<Cosine>("cos", &failure);
    ASSERT_NE(cosine, nullptr) << failure.toStdString();
    EXPECT_EQ(cosine(0.0), 1.0);

    EXPECT_EQ(OnDemandLibrary::system("libzentrova_no_such_library.so.1").symbol("cos", &failure), nullptr);
    EXPECT_TRUE(failure.startsWith(QStringLiteral("cannot load libzentrova_no_such_library.so.1: ")))
        << failure.toStdString();
}

} // namespace
