#!/usr/bin/env bash
# korvel-cli's start-up counted in instructions (callgrind, from the first
# instruction of the process, the loader's included): a whole run of a two-node
# network, --help, and the same run with its picture (which loads Graphviz).
#
#   bench/startup.sh [BUILD_DIR]      (default build; needs valgrind)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/table.sh"
build=${1:-$root/build}
cli=$build/src/korvel-cli
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
printf '2 1 0 1 10\n0 1 10 1 1\n' >"$out/two.txt"
count() {
  valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" "$cli" "$@" \
    >/dev/null 2>"$out/valgrind.log" || true
  sed -n 's/^summary: //p' "$out/callgrind.out"
}
{
printf 'korvel-cli run of two nodes   %12s instructions\n' "$(count --quiet "$out/two.txt")"
printf 'korvel-cli --help             %12s instructions\n' "$(count --help)"
printf 'the run with --picture        %12s instructions\n' \
  "$(count --quiet --picture "$out/two.svg" "$out/two.txt")"
} | tee "$table_output"
write_table startup "korvel-cli's start-up in instructions" "$@"
