#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The sound effects: wave files beside the program, played asynchronously.
namespace Sound {

// The game's eight effects, by what they sound for.
enum class Effect {
    Beep,         // each number of a start countdown
    Bell,         // the go signal; a stage's pause key
    Crash,        // a collision in a stage or in the duel
    NetCrash,     // a collision in the network race
    Shot,         // a missile in the duel; a shot in the bonus stage
    NetShot,      // a missile in the network race
    ShooterStart, // the bonus stage starts
    WallBlast,    // a shot meets a wall head on in the bonus stage
};

// The file constant of an effect: a backslash and the file name beside the program.
QString fileConstant(Effect effect);

// Plays an effect; see play(const QString&).
void play(Effect effect);

// Plays a sound named by its file constant, a backslash and the file name ("\\1.wav"), from the
// program's folder. Returns at once; nothing waits for the sound. Without an output device, or
// when the file is missing, nothing is heard and the game goes on.
void play(const QString& fileConstant);

// The file a file constant names: the program's folder, a separator and the file name.
QString resolve(const QString& fileConstant);

// The number of wave output devices: the platform's (asked once, at first use), or the number a
// test stands for.
int outputDevices();

// Whether the program has a device to play sound effects on.
bool available();

// Whether music may find an audio output: a device the effects can use, or an ALSA playback device
// where the desktop's sound server does not run.
bool musicOutputPossible();

// Tests stand for a machine with this many wave output devices and no other audio output;
// nullopt asks the platform again.
void setOutputDevices(std::optional<int> count);

// Loads the given effects ahead of their first use, so the first countdown beep is on time.
void preload(const QStringList& fileConstants);

// The game's eight effects.
QStringList allEffects();

// Tests observe the sounds the game plays; with a recorder set nothing is played.
void setRecorder(std::function<void(const QString&)> recorder);

} // namespace Sound
