#include "on_demand_library.h"

#include "program.h"

#include <QFile>

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

namespace {

// The music opens FluidSynth on a thread of its own while the window thread may ask too.
std::mutex g_mutex;
QString g_moduleFolder;

QString lastError(const QString& fallback)
{
    // dlerror() names the file and says what went wrong.
    const char* reason = dlerror();
    return QStringLiteral("cannot load %1").arg(reason ? QString::fromLocal8Bit(reason) : fallback);
}

} // namespace

OnDemandLibrary::OnDemandLibrary(const QString& path)
    : m_handle(dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
{
    if (!m_handle)
        m_failure = lastError(path);
}

OnDemandLibrary& OnDemandLibrary::opened(const QString& path)
{
    // Never closed: the program keeps objects and threads made by the code it loaded.
    static std::map<QString, std::unique_ptr<OnDemandLibrary>> libraries;
    std::lock_guard lock(g_mutex);
    std::unique_ptr<OnDemandLibrary>& library = libraries[path];
    if (!library)
        library.reset(new OnDemandLibrary(path));
    return *library;
}

OnDemandLibrary& OnDemandLibrary::module(const char* fileName)
{
    QString folder;
    {
        std::lock_guard lock(g_mutex);
        folder = g_moduleFolder;
    }
    if (folder.isEmpty())
        folder = Program::AppPath();
    // A path with a separator: the loader takes the file there and searches nowhere else.
    return opened(folder + QLatin1Char('/') + QLatin1String(fileName));
}

OnDemandLibrary& OnDemandLibrary::system(const char* soname)
{
    return opened(QLatin1String(soname));
}

void* OnDemandLibrary::symbol(const char* name, QString* failure)
{
    if (!m_handle) {
        if (failure)
            *failure = m_failure;
        return nullptr;
    }
    void* function = dlsym(m_handle, name);
    if (!function && failure)
        *failure = lastError(QLatin1String(name));
    return function;
}

void OnDemandLibrary::setModuleFolder(const QString& folder)
{
    std::lock_guard lock(g_mutex);
    g_moduleFolder = folder;
}
