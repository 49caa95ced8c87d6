#!/bin/sh
# Shoot.wav - missile launch (rising whoosh).
# Low-passed noise ring-modulated by a sine sweeping 700 Hz -> 3.5 kHz gives
# a band of noise that climbs as the missile gets away; a short thump and
# pop mark the ignition and a thin hiss rides on top.
#
# Usage: sh Shoot.wav.sh OUTPUT
set -e
. "$(dirname "$0")/recipe.shlib"
len=0.5

# Whoosh: the sine sweep amplitude-modulates narrow-band noise, moving the
# noise band up with it; swells in, then tails off.
sox -R $null $work "$tmp/band.wav" synth $len whitenoise lowpass 450 lowpass 450 gain -n -1
sox -R "$tmp/band.wav" $work "$tmp/whoosh.wav" \
	synth $len sine amod 700-3500 highpass 350 \
	fade h 0.06 $len 0.25

# Ignition: a falling sine thump plus a burst of dark noise.
sox -R $null $work "$tmp/thump.wav" synth 0.12 sine 160-55 vol 0.8 \
	fade l 0.002 0.12 0.12 pad 0 0.38
sox -R $null $work "$tmp/pop.wav" synth 0.3 brownnoise vol 0.8 trim 0.2 0.1 \
	highpass 40 lowpass 1200 fade l 0.001 0.1 0.1 pad 0 0.4

# Hiss: bright noise, faded in behind the whoosh.
sox -R $null $work "$tmp/hiss.wav" synth 1 whitenoise vol 0.3 trim 0.37 $len \
	highpass 4000 fade q 0.15 $len 0.3

sox -R -m -v 0.9 "$tmp/whoosh.wav" -v 0.3 "$tmp/thump.wav" \
	-v 0.25 "$tmp/pop.wav" -v 0.08 "$tmp/hiss.wav" $work "$tmp/mix.wav"

sox -R "$tmp/mix.wav" $final "$out" \
	fade t 0.002 $len 0.05 gain -n -3
