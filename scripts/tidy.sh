#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) on every source file, the window's included, with
# build/'s compile commands, and fails on any finding.
#   scripts/tidy.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
git ls-files 'src/*.cpp' |
  xargs -P "$(nproc)" -n 4 clang-tidy-14 --quiet -p "$build" --extra-arg=-Wno-unknown-warning-option \
    >"$out" 2>&1 || status=$?
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings' "$out" || true
exit "$status"
