#!/bin/sh
# playstart.WAV - race start fanfare.
# A quick rising C-major arpeggio (G4 C5 E5 G5) on a mellow square-wave lead,
# landing on a held C6 with a light tremolo over a soft C5-E5-G5 chord,
# then a small room around it.
#
# Usage: sh playstart.WAV.sh OUTPUT
set -e
. "$(dirname "$0")/recipe.shlib"
len=1.6

# lead NAME FREQ START LENGTH: one square-wave note, placed at START seconds.
lead() {
	sox -R $null $work "$tmp/$1.wav" synth "$4" square "$2" vol 0.3 \
		lowpass 2400 lowpass 4000 fade q 0.006 "$4" 0.04 pad "$3"
}

# chord NAME FREQ: a soft triangle voice for the final chord.
chord() {
	sox -R $null $work "$tmp/$1.wav" synth 0.95 triangle "$2" vol 0.12 lowpass 3000 \
		fade q 0.03 0.95 0.4 pad 0.55
}

lead n1 392.00  0.00 0.12
lead n2 523.25  0.13 0.12
lead n3 659.26  0.26 0.12
lead n4 783.99  0.39 0.14
sox -R $null $work "$tmp/n5.wav" synth 0.95 square 1046.50 vol 0.3 \
	lowpass 2400 lowpass 4000 tremolo 6.5 25 fade q 0.006 0.95 0.4 pad 0.55
chord c1 523.25
chord c2 659.26
chord c3 783.99

sox -R -m -v 1 "$tmp/n1.wav" -v 1 "$tmp/n2.wav" -v 1 "$tmp/n3.wav" \
	-v 1 "$tmp/n4.wav" -v 1 "$tmp/n5.wav" -v 1 "$tmp/c1.wav" \
	-v 1 "$tmp/c2.wav" -v 1 "$tmp/c3.wav" $work "$tmp/tune.wav" pad 0 0.2

sox -R "$tmp/tune.wav" $work "$tmp/room.wav" reverb 30 50 50 0 0 -4

sox -R "$tmp/room.wav" $final "$out" \
	trim 0 $len fade t 0.002 $len 0.12 gain -n -3
