#!/bin/sh
# Ding.wav - bright bell "ding" (race start, pause).
# Four inharmonic partials over E6 (1318.5 Hz), each with its own
# exponential decay (higher partials die away faster), plus a tiny
# filtered-noise strike at the onset and a touch of room.
#
# Usage: sh Ding.wav.sh OUTPUT
set -e
. "$(dirname "$0")/recipe.shlib"
len=0.7

# Each partial rings for a fade-l length and is then cut to $len; a "fade l"
# of length L drops about 100 dB over L, i.e. an exponential decay.
sox -R $null $work "$tmp/p1.wav" synth 2.4 sine 1318.5 vol 0.25 fade l 0 2.4 2.4 trim 0 $len
sox -R $null $work "$tmp/p2.wav" synth 1.5 sine 2637   vol 0.11 fade l 0 1.5 1.5 trim 0 $len
sox -R $null $work "$tmp/p3.wav" synth 1.0 sine 3639   vol 0.08 fade l 0 1.0 1.0 trim 0 $len
sox -R $null $work "$tmp/p4.wav" synth 0.7 sine 7120   vol 0.03 fade l 0 0.7 0.7
sox -R $null $work "$tmp/hit.wav" synth 0.012 whitenoise vol 0.05 \
	highpass 3000 fade l 0 0.012 0.012 pad 0 0.688

sox -R -m -v 1 "$tmp/p1.wav" -v 1 "$tmp/p2.wav" -v 1 "$tmp/p3.wav" \
	-v 1 "$tmp/p4.wav" -v 1 "$tmp/hit.wav" $work "$tmp/bell.wav"

sox -R "$tmp/bell.wav" $work "$tmp/room.wav" reverb 25 50 40

sox -R "$tmp/room.wav" \
	$final "$out" \
	fade t 0.002 $len 0.08 gain -n -3
