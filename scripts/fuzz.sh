#!/usr/bin/env bash
# Builds the fuzz target of the network duel's receiving side with clang (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) and runs it for a bounded time, starting from the
# seed corpus in fuzz/corpus/decoder. Fails on any crash, leak, undefined behaviour or broken
# check; the input that caused it is left in build-fuzz/.
#   scripts/fuzz.sh [seconds]     (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"

cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz

# New inputs go to a scratch corpus, so the committed seeds stay as they are.
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
build-fuzz/decoder_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix=build-fuzz/ -print_final_stats=1 "$corpus" fuzz/corpus/decoder
