#pragma once

#include <QString>

// The player of the sound effects. It is made of Qt Multimedia and the desktop's sound libraries,
// which the program loads with its first sound, once the title window is on screen (see
// Sound::play); nothing of them stands on the way to the first frame. The module that holds it
// sits beside the program and makes it through kMakeEffectPlayer.
class EffectPlayer {
public:
    virtual ~EffectPlayer() = default;

    // The number of wave output devices.
    virtual int outputDevices() = 0;

    // Loads the wave file at this path ahead of its first play.
    virtual void load(const QString& path) = 0;

    // Plays the wave file at this path, loading it first if need be. Returns at once.
    virtual void play(const QString& path) = 0;
};

namespace EffectModule {

// The module's file name, beside the program, and the name of its function that makes the player.
inline constexpr const char* kFileName = "libzentrova_effects.so";
inline constexpr const char* kMakeEffectPlayer = "zentrova_make_effect_player";
using MakeEffectPlayer = EffectPlayer* (*)();

} // namespace EffectModule
