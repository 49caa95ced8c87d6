#!/usr/bin/env bash
# ./play.sh builds what the game needs to run (the program, its two modules, its sounds and music)
# and nothing else: no test program and no benchmark stands between a new player and the window.
#   scripts/check_play_build.sh BUILD_DIR
set -euo pipefail
build="$1"
top="$(cd "$(dirname "$0")/.." && pwd)"

line="$(grep -E '^[[:space:]]*scripts/build\.sh' "$top/play.sh")"
targets="${line#*scripts/build.sh}"
if [ -z "${targets// /}" ]; then
  echo "play.sh builds every target: $line"
  exit 1
fi
# shellcheck disable=SC2086 # the targets are words of play.sh's own line
commands="$(ninja -C "$build" -t commands $targets)"

status=0
for needed in bin/zentrova bin/libzentrova_effects.so bin/libzentrova_tcp.so bin/1.wav bin/tvop.Mid; do
  if ! grep -q -- "$needed\b" <<<"$commands"; then
    echo "play.sh does not build $needed"
    status=1
  fi
done
extra="$(grep -oE 'bin/zentrova_[a-z_]*(tests|bench|latency|bare_window)\b' <<<"$commands" | sort -u || true)"
if [ -n "$extra" ]; then
  echo "play.sh builds more than the game:"
  echo "$extra"
  status=1
fi
exit $status
