#!/usr/bin/env bash
# Configures and builds in build/: by default everything (the game, its tests and benchmarks);
# with target names, only those and what they need (`scripts/build.sh zentrova`: the game, its
# modules, sounds and music). With --sanitize, the tests and the game under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/.
#   scripts/build.sh [--sanitize] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
  shift
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTROVA_SANITIZE=ON >/dev/null
  dir=build-asan
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  dir=build
fi
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build "$dir" "${targets[@]}"
