#!/usr/bin/env bash
# Builds the save-decoder fuzzer with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) through CMake, so it links whatever the game's
# persistence code is made of, and runs it for SECONDS (default 60).
# Crash inputs land in $OUT/crashes; copy them into the regression test
# (tests/game/persistence/nrbf_robustness_test.cpp) once fixed.
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${DEPOT_FUZZ_DIR:-$root/build-fuzz}
mkdir -p "$out/corpus" "$out/crashes"
cxx=${CXX_FUZZ:-clang++}
generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S "$root" -B "$out/build" "${generator[@]}" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDEPOT_BUILD_FUZZ=ON -DDEPOT_BUILD_TESTS=OFF -DDEPOT_BUILD_BENCH=OFF >/dev/null
cmake --build "$out/build" --target nrbf_fuzz -j"$(nproc)"
cp -n "$root"/tests/game/persistence/data/*.dat "$root"/tests/fuzz/seeds/* "$out/corpus/" 2>/dev/null || true
cd "$out"
"$out/build/nrbf_fuzz" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$out/crashes/" -print_final_stats=1 corpus
