#!/usr/bin/env bash
# Builds tools/number_text_sweep.cpp natively and with em++, runs both (the
# second in Node) and fails unless they print the same lines.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
sources=("$root/tools/number_text_sweep.cpp" "$root/engine/src/core/number_text.cpp")
g++ -std=c++20 -O2 -I"$root/engine/include" "${sources[@]}" -o "$work/native"
em++ -std=c++20 -O2 -sSINGLE_FILE=1 -I"$root/engine/include" "${sources[@]}" -o "$work/web.js"
"$work/native" >"$work/native.txt"
node "$work/web.js" >"$work/web.txt"
if ! cmp -s "$work/native.txt" "$work/web.txt"; then
  echo "number texts differ between the native and the browser build:" >&2
  diff "$work/native.txt" "$work/web.txt" | head -20 >&2
  exit 1
fi
echo "number texts: $(wc -l <"$work/native.txt") lines the same in the native and the browser build"
