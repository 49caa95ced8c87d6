#!/bin/sh
# Shoot2.wav - missile launch (falling "fwoosh").
# A sawtooth zap diving from 1.5 kHz to 220 Hz on top of a noise band that
# falls from 4 kHz to 500 Hz (low-passed noise ring-modulated by a falling
# sine), put through a flanger for a jet-like swirl.
#
# Usage: sh Shoot2.wav.sh OUTPUT
set -e
. "$(dirname "$0")/recipe.shlib"
len=0.45

# Zap: exponential pitch dive, softened; padded so the decay can be laid
# out over 1 s; the mix cuts it back.
sox -R $null $work "$tmp/zap.wav" synth $len sawtooth 1500-220 vol 0.6 pad 0 0.55 \
	highpass 100 lowpass 3500 fade l 0.003 1.0 1.0

# Rush: noise band following a falling sine.
sox -R $null $work "$tmp/band.wav" synth 1 pinknoise trim 0.25 $len \
	lowpass 700 lowpass 700 gain -n -1
sox -R "$tmp/band.wav" $work "$tmp/rush.wav" \
	synth $len sine amod 4000-500 highpass 300 \
	fade h 0.015 $len 0.3

sox -R -m -v 0.6 "$tmp/zap.wav" -v 0.5 "$tmp/rush.wav" $work "$tmp/mix.wav" trim 0 $len
sox -R "$tmp/mix.wav" $work "$tmp/swirl.wav" flanger 0 3 0 70 8 sine 25 lin

sox -R "$tmp/swirl.wav" $final "$out" \
	fade t 0.002 $len 0.05 gain -n -3
