#!/usr/bin/env bash
# Builds the save-decoder fuzzer with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs it for SECONDS (default 60).
# Crash inputs land in $OUT/crashes; copy them into the regression test
# (tests/game/persistence/nrbf_robustness_test.cpp) once fixed.
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${DEPOT_FUZZ_DIR:-$root/build-fuzz}
mkdir -p "$out/corpus" "$out/crashes"
cxx=${CXX_FUZZ:-clang++}
sources=(nrbf_reader nrbf_shape nrbf_writer save_record_codec legacy_reader net_date_time save_error
         save_file save_json)
args=()
for s in "${sources[@]}"; do args+=("$root/game/persistence/$s.cpp"); done
"$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" "$root/tests/fuzz/nrbf_fuzz.cpp" "${args[@]}" -o "$out/nrbf_fuzz"
cp -n "$root"/tests/game/persistence/data/*.dat "$root"/tests/fuzz/seeds/* "$out/corpus/" 2>/dev/null || true
cd "$out"
./nrbf_fuzz -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$out/crashes/" -print_final_stats=1 corpus
