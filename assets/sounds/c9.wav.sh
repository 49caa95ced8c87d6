#!/bin/sh
# c9.wav - car crash (metallic crunch).
# White noise through a bank of very short echoes rings like bent sheet
# metal; a cluster of inharmonic sine partials adds the clang, a crackling
# overdriven noise layer adds the crunch. Each layer decays exponentially:
# it is made with a "fade l" over its own length L (about -100 dB across L)
# and then cut to the length of the sound.
#
# Usage: sh c9.wav.sh OUTPUT
set -e
. "$(dirname "$0")/recipe.shlib"
len=0.5

# Metal: noise excites a comb of 1.7-6.1 ms echoes.
sox -R $null $work "$tmp/metal.wav" synth 1.6 whitenoise vol 0.3 \
	highpass 500 echo 0.6 0.5 1.7 0.6 2.9 0.5 4.3 0.45 6.1 0.4 \
	fade l 0.002 1.6 1.6 trim 0 $len

# Clang: inharmonic partials, higher ones shorter, with a 53 Hz rattle.
sox -R $null $work "$tmp/k1.wav" synth 1.8 sine 587  vol 0.40 fade l 0 1.8 1.8 trim 0 $len
sox -R $null $work "$tmp/k2.wav" synth 1.4 sine 1291 vol 0.30 fade l 0 1.4 1.4 trim 0 $len
sox -R $null $work "$tmp/k3.wav" synth 1.0 sine 2113 vol 0.25 fade l 0 1.0 1.0 trim 0 $len
sox -R $null $work "$tmp/k4.wav" synth 0.7 sine 3467 vol 0.15 fade l 0 0.7 0.7 trim 0 $len
sox -R -m -v 0.8 "$tmp/k1.wav" -v 0.8 "$tmp/k2.wav" -v 0.8 "$tmp/k3.wav" \
	-v 0.8 "$tmp/k4.wav" $work "$tmp/clang.wav" tremolo 53 60

# Crunch: pink noise (skipped ahead so it does not follow the metal layer),
# clipped hard, band-limited and chopped.
sox -R $null $work "$tmp/crunch.wav" synth 1.5 pinknoise vol 0.5 trim 0.3 1.0 \
	overdrive 25 20 bandpass 1500 2q tremolo 23 90 fade l 0.002 1.0 1.0 \
	trim 0 $len

sox -R -m -v 0.35 "$tmp/metal.wav" -v 0.3 "$tmp/clang.wav" \
	-v 0.25 "$tmp/crunch.wav" $work "$tmp/mix.wav"

sox -R "$tmp/mix.wav" $final "$out" \
	fade t 0.002 $len 0.06 gain -n -3
