#!/bin/sh
# 1.wav - countdown beep.
# A 0.2 s A5 (880 Hz) tone with a quiet octave on top for a bit of edge,
# short attack and release so it starts and stops without clicks.
#
# Usage: sh 1.wav.sh OUTPUT
set -e

if [ $# -ne 1 ] || [ -z "$1" ]; then
	echo "usage: sh $0 OUTPUT" >&2
	exit 2
fi
out=$1
case $out in -*) out=./$out ;; esac

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trap 'exit 1' HUP INT TERM

# Synthesis input at the working rate (sox would otherwise make 48 kHz and
# resample).
null="-r 44100 -c 1 -n"
# Working format: float, so intermediate mixes never clip.
work="-r 44100 -c 1 -b 32 -e floating-point"

sox -R $null $work "$tmp/tone.wav" synth 0.2 sine 880 vol 0.8
sox -R $null $work "$tmp/octave.wav" synth 0.2 sine 1760 vol 0.15

sox -R -m "$tmp/tone.wav" "$tmp/octave.wav" \
	-r 44100 -c 1 -b 16 -e signed-integer -t wav "$out" \
	fade q 0.004 0.2 0.04 gain -n -3
