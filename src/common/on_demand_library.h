#pragma once

#include <QString>

// A shared library that the program opens only when it first needs one of its functions, so that
// nothing of it stands on the way to the title window: one of the game's own modules, which holds
// what is built on Qt Network or Qt Multimedia, or a library of the system that the program does
// not link, such as FluidSynth. Each library is opened once, from whichever thread asks first,
// and stays open for the rest of the program.
class OnDemandLibrary {
public:
    // A module of the game by its file name, from the program's folder and from nowhere else.
    static OnDemandLibrary& module(const char* fileName);

    // A library of the system by its soname, found where the system finds the libraries that a
    // program links.
    static OnDemandLibrary& system(const char* soname);

    // The function of this name, opening the library first. Null when the library or the function
    // cannot be found; then `failure`, if given, says why in the loader's own words.
    template <class Function>
    Function function(const char* name, QString* failure = nullptr)
    {
        return reinterpret_cast<Function>(symbol(name, failure));
    }
    void* symbol(const char* name, QString* failure = nullptr);

    // Tests look for modules in a folder of their own; empty: the program's folder again.
    static void setModuleFolder(const QString& folder);

    OnDemandLibrary(const OnDemandLibrary&) = delete;
    OnDemandLibrary& operator=(const OnDemandLibrary&) = delete;

private:
    explicit OnDemandLibrary(const QString& path);
    static OnDemandLibrary& opened(const QString& path);

    void* m_handle = nullptr;
    QString m_failure;
};
