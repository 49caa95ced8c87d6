// FluidSynth on demand. The program does not link the synthesiser's library: its first function
// call loads it, with the thirty-odd libraries it brings, once the title window is on screen and
// the music starts. Loading them with the program took a good part of the time to the first
// window. Each function here has the library's own name and signature and hands the call on to
// the library; without the library a call fails as the library reports a failure, and the game
// goes on without music.
#include "on_demand_library.h"

#include <fluidsynth.h>

// The library's function of the same name, looked up at the first call.
#define FLUIDSYNTH_FUNCTION(name) \
    static const auto real = OnDemandLibrary::system(FLUIDSYNTH_SONAME).function<decltype(&::name)>(#name)

extern "C" {

fluid_settings_t* new_fluid_settings(void)
{
    FLUIDSYNTH_FUNCTION(new_fluid_settings);
    return real ? real() : nullptr;
}

void delete_fluid_settings(fluid_settings_t* settings)
{
    FLUIDSYNTH_FUNCTION(delete_fluid_settings);
    if (real)
        real(settings);
}

int fluid_settings_setint(fluid_settings_t* settings, const char* name, int value)
{
    FLUIDSYNTH_FUNCTION(fluid_settings_setint);
    return real ? real(settings, name, value) : FLUID_FAILED;
}

int fluid_settings_setnum(fluid_settings_t* settings, const char* name, double value)
{
    FLUIDSYNTH_FUNCTION(fluid_settings_setnum);
    return real ? real(settings, name, value) : FLUID_FAILED;
}

int fluid_settings_setstr(fluid_settings_t* settings, const char* name, const char* value)
{
    FLUIDSYNTH_FUNCTION(fluid_settings_setstr);
    return real ? real(settings, name, value) : FLUID_FAILED;
}

fluid_log_function_t fluid_set_log_function(int level, fluid_log_function_t function, void* data)
{
    FLUIDSYNTH_FUNCTION(fluid_set_log_function);
    return real ? real(level, function, data) : nullptr;
}

fluid_synth_t* new_fluid_synth(fluid_settings_t* settings)
{
    FLUIDSYNTH_FUNCTION(new_fluid_synth);
    return real ? real(settings) : nullptr;
}

void delete_fluid_synth(fluid_synth_t* synth)
{
    FLUIDSYNTH_FUNCTION(delete_fluid_synth);
    if (real)
        real(synth);
}

int fluid_synth_sfload(fluid_synth_t* synth, const char* filename, int resetPresets)
{
    FLUIDSYNTH_FUNCTION(fluid_synth_sfload);
    return real ? real(synth, filename, resetPresets) : FLUID_FAILED;
}

int fluid_synth_system_reset(fluid_synth_t* synth)
{
    FLUIDSYNTH_FUNCTION(fluid_synth_system_reset);
    return real ? real(synth) : FLUID_FAILED;
}

void fluid_synth_set_gain(fluid_synth_t* synth, float gain)
{
    FLUIDSYNTH_FUNCTION(fluid_synth_set_gain);
    if (real)
        real(synth, gain);
}

fluid_audio_driver_t* new_fluid_audio_driver(fluid_settings_t* settings, fluid_synth_t* synth)
{
    FLUIDSYNTH_FUNCTION(new_fluid_audio_driver);
    return real ? real(settings, synth) : nullptr;
}

void delete_fluid_audio_driver(fluid_audio_driver_t* driver)
{
    FLUIDSYNTH_FUNCTION(delete_fluid_audio_driver);
    if (real)
        real(driver);
}

fluid_player_t* new_fluid_player(fluid_synth_t* synth)
{
    FLUIDSYNTH_FUNCTION(new_fluid_player);
    return real ? real(synth) : nullptr;
}

void delete_fluid_player(fluid_player_t* player)
{
    FLUIDSYNTH_FUNCTION(delete_fluid_player);
    if (real)
        real(player);
}

int fluid_player_add(fluid_player_t* player, const char* midifile)
{
    FLUIDSYNTH_FUNCTION(fluid_player_add);
    return real ? real(player, midifile) : FLUID_FAILED;
}

int fluid_player_set_loop(fluid_player_t* player, int loop)
{
    FLUIDSYNTH_FUNCTION(fluid_player_set_loop);
    return real ? real(player, loop) : FLUID_FAILED;
}

int fluid_player_play(fluid_player_t* player)
{
    FLUIDSYNTH_FUNCTION(fluid_player_play);
    return real ? real(player) : FLUID_FAILED;
}

int fluid_player_stop(fluid_player_t* player)
{
    FLUIDSYNTH_FUNCTION(fluid_player_stop);
    return real ? real(player) : FLUID_FAILED;
}

int fluid_player_get_status(fluid_player_t* player)
{
    FLUIDSYNTH_FUNCTION(fluid_player_get_status);
    return real ? real(player) : FLUID_PLAYER_DONE;
}

fluid_file_renderer_t* new_fluid_file_renderer(fluid_synth_t* synth)
{
    FLUIDSYNTH_FUNCTION(new_fluid_file_renderer);
    return real ? real(synth) : nullptr;
}

void delete_fluid_file_renderer(fluid_file_renderer_t* renderer)
{
    FLUIDSYNTH_FUNCTION(delete_fluid_file_renderer);
    if (real)
        real(renderer);
}

int fluid_file_renderer_process_block(fluid_file_renderer_t* renderer)
{
    FLUIDSYNTH_FUNCTION(fluid_file_renderer_process_block);
    return real ? real(renderer) : FLUID_FAILED;
}

} // extern "C"
