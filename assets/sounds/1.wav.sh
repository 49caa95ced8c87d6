#!/bin/sh
# 1.wav - countdown beep.
# A 0.2 s A5 (880 Hz) tone with a quiet octave on top for a bit of edge,
# short attack and release so it starts and stops without clicks.
#
# Usage: sh 1.wav.sh OUTPUT
set -e
. "$(dirname "$0")/recipe.shlib"

sox -R $null $work "$tmp/tone.wav" synth 0.2 sine 880 vol 0.8
sox -R $null $work "$tmp/octave.wav" synth 0.2 sine 1760 vol 0.15

sox -R -m "$tmp/tone.wav" "$tmp/octave.wav" \
	$final "$out" \
	fade q 0.004 0.2 0.04 gain -n -3
