#!/bin/sh
# dead.WAV - explosion.
# A sharp noise crack, a low boom falling from 70 Hz to 28 Hz, a long
# brown-noise rumble that rolls (slow tremolo) and a crackle of chopped
# pink noise for debris; driven for weight, put in a room and compressed so
# the rumble carries. Each layer decays exponentially: it is made with a
# "fade l" over its own length L (about -100 dB across L) and cut to the
# length of the sound by the mix.
#
# Usage: sh dead.WAV.sh OUTPUT
set -e
. "$(dirname "$0")/recipe.shlib"
len=1.0

# Crack: short bright burst at the very start.
sox -R $null $work "$tmp/crack.wav" synth 0.5 whitenoise vol 0.6 \
	highpass 900 fade l 0.001 0.5 0.5

# Boom: exponential pitch drop, long decay.
sox -R $null $work "$tmp/boom.wav" synth 2.4 sine 70-28 vol 0.8 \
	fade l 0.004 2.4 2.4

# Rumble: brown noise (skipped ahead of the crack), dark, rolling.
sox -R $null $work "$tmp/rumble.wav" synth 4.7 brownnoise vol 0.8 trim 0.7 4.0 \
	highpass 25 lowpass 500 tremolo 9 45 fade l 0.01 4.0 4.0

# Debris: pink noise chopped at 17 Hz, mid band.
sox -R $null $work "$tmp/debris.wav" synth 3.5 pinknoise vol 0.6 trim 1.3 2.0 \
	bandpass 1800 1.5q tremolo 17 85 fade l 0.02 2.0 2.0

sox -R -m -v 0.25 "$tmp/crack.wav" -v 0.4 "$tmp/boom.wav" \
	-v 0.45 "$tmp/rumble.wav" -v 0.2 "$tmp/debris.wav" $work "$tmp/mix.wav" \
	trim 0 $len overdrive 6 0 pad 0 0.2

sox -R "$tmp/mix.wav" $work "$tmp/room.wav" reverb 40 50 60 0 0 -6

sox -R "$tmp/room.wav" $final "$out" \
	trim 0 $len compand 0.002,0.25 -70,-70,-40,-24,-10,-9,0,-6 \
	fade t 0.002 $len 0.15 gain -n -3
