#!/usr/bin/env bash
# Builds tests/soft_ext/same_bits.cpp natively (x87) and with Debian's em++
# (WebAssembly, where `Ext` is the soft type), runs both and compares their
# output: the hash of every result's bits and the number form's digits.
#   tests/soft_ext/wasm_check.sh [WORK_DIR]     (needs emscripten, nodejs, npm)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work=${1:-$root/build/wasm-check}
mkdir -p "$work"
sources=("$root/tests/soft_ext/same_bits.cpp" "$root/src/report/number_format.cpp")
flags=(-std=c++20 -O2 -ffp-contract=off -I"$root/src")
# emscripten's JavaScript optimizer needs acorn on NODE_PATH.
if ! NODE_PATH=$work/node_modules node -e 'require("acorn")' 2>/dev/null; then
  npm install --prefix "$work" --no-audit --no-fund acorn@8 >/dev/null
fi
g++ "${flags[@]}" "${sources[@]}" -o "$work/same_bits"
NODE_PATH=$work/node_modules em++ "${flags[@]}" "${sources[@]}" -o "$work/same_bits.js"
"$work/same_bits" > "$work/native.txt"
node --no-experimental-fetch "$work/same_bits.js" > "$work/wasm.txt"
head -1 "$work/native.txt" "$work/wasm.txt"
# The first line names the type: x87 natively, soft under WebAssembly.
if diff <(sed '1s/^[a-z0-9]* //' "$work/native.txt") <(sed '1s/^[a-z0-9]* //' "$work/wasm.txt"); then
  echo "same bits and digits natively and under WebAssembly"
else
  echo "native and WebAssembly differ" >&2
  exit 1
fi
