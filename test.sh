#!/usr/bin/env bash
# Installs what is missing, builds the game and runs every test; fuzzes the network duel's
# receiving side, which takes bytes from another machine, for a minute; builds everything again
# under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/) and runs every test there,
# where any sanitizer report fails the test that made it.
#
# The first pass's tests spend much of their time waiting on the real program's clock, so the
# fuzzing and the sanitizer build run beside them, at a lower priority; their output is shown
# when they end.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

scripts/build.sh

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
nice -n 10 scripts/fuzz.sh 60 >"$logs/fuzz" 2>&1 &
fuzz=$!
nice -n 10 scripts/build.sh --sanitize >"$logs/build-asan" 2>&1 &
build_asan=$!

# Waits for a background step; shows its output, in full when it failed.
finish() {
  local pid="$1" log="$2" name="$3"
  if wait "$pid"; then
    tail -n 3 "$log"
  else
    cat "$log"
    echo "test.sh: $name failed"
    return 1
  fi
}

status=0
(cd build && ctest --output-on-failure -j "$(nproc)") || status=1
echo "== fuzzing the network duel's receiving side"
finish "$fuzz" "$logs/fuzz" "fuzzing" || status=1
echo "== the sanitizer build"
finish "$build_asan" "$logs/build-asan" "the sanitizer build" || exit 1
(cd build-asan && ../scripts/sanitized.sh ctest --output-on-failure -j "$(nproc)") || status=1
exit $status
