#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The sound effects: wave files beside the program, played asynchronously.
namespace Sound {

// Plays a sound named by its file constant, a backslash and the file name ("\\1.wav"), from the
// program's folder. Returns at once; nothing waits for the sound. Without an output device, or
// when the file is missing, nothing is heard and the game goes on.
void play(const QString& fileConstant);

// The file a file constant names: the program's folder, a separator and the file name.
QString resolve(const QString& fileConstant);

// The number of wave output devices.
int outputDevices();

// Whether the program has a device to play sound and music on; asked once, at first use.
bool available();

// Loads the given effects ahead of their first use, so the first countdown beep is on time.
void preload(const QStringList& fileConstants);

// The game's eight effects.
QStringList allEffects();

// Tests observe the sounds the game plays; with a recorder set nothing is played.
void setRecorder(std::function<void(const QString&)> recorder);

} // namespace Sound
