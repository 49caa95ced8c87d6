#!/usr/bin/env bash
# Installs what is missing, builds the game and runs every test; fuzzes the network duel's
# receiving side, which takes bytes from another machine, for a minute; then builds everything
# again under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/) and runs every test
# there, where any sanitizer report fails the test that made it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

scripts/build.sh
(cd build && ctest --output-on-failure -j "$(nproc)")

scripts/fuzz.sh 60

scripts/build.sh --sanitize
(cd build-asan && ../scripts/sanitized.sh ctest --output-on-failure -j "$(nproc)")
