#!/bin/sh
# C6.wav - car crash (heavy impact).
# A bright noise burst for the smash, a low-passed brown-noise crunch that
# rattles (fast tremolo), and a low thump sweeping 120 Hz down to 40 Hz,
# mixed, driven a little for grit. Each layer decays exponentially: it is
# made with a "fade l" over its own length L (about -100 dB across L) and
# then cut to the length of the sound.
#
# Usage: sh C6.wav.sh OUTPUT
set -e
. "$(dirname "$0")/recipe.shlib"
len=0.55

# Smash: white noise, darkened a little, the fastest layer to die away.
sox -R $null $work "$tmp/smash.wav" synth 1.4 whitenoise vol 0.5 \
	highpass 400 lowpass 7000 fade l 0.002 1.4 1.4 trim 0 $len

# Crunch: brown noise (skipped ahead of the smash) chopped by a 37 Hz tremolo.
sox -R $null $work "$tmp/crunch.wav" synth 2.8 brownnoise vol 0.6 trim 0.4 2.4 \
	highpass 30 lowpass 1800 tremolo 37 70 fade l 0.004 2.4 2.4 trim 0 $len

# Thump: exponential pitch drop.
sox -R $null $work "$tmp/thump.wav" synth 0.9 sine 120-40 vol 0.7 \
	fade l 0.003 0.9 0.9 trim 0 $len

sox -R -m -v 0.35 "$tmp/smash.wav" -v 0.35 "$tmp/crunch.wav" \
	-v 0.45 "$tmp/thump.wav" $work "$tmp/mix.wav"

sox -R "$tmp/mix.wav" $final "$out" \
	overdrive 8 0 fade t 0.002 $len 0.08 gain -n -3
