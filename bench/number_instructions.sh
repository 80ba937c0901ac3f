#!/usr/bin/env bash
# The report's number writer in instructions (callgrind): per number of each of
# the report's forms in both precisions, the writer against the reference it
# replaced, on random values of the fixed form; then per number of a whole
# report, korvel-cli's run to the end of samples/large.txt (every fixed(P, D) it
# writes, the totals and the check included). And the comparison of the two
# writers on VALUES random values per precision (10^8 unless told), with every
# edge case of the forms.
#
#   bench/number_instructions.sh [BUILD_DIR [VALUES]]   (default build-bench; needs valgrind)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
values=${2:-100000000}
bench=$build/bench/korvel_number_format_bench
cli=$build/src/korvel-cli
work=$(mktemp -d)
. "$root/bench/table.sh"
trap 'rm -rf "$work" "$table_output"' EXIT

# Instructions inside writeFixedRow (the reference's or the writer's) over N numbers.
per_number() {
  local n=200000
  valgrind --tool=callgrind --callgrind-out-file="$work/cg" --toggle-collect="korvel::*writeFixedRow*" \
    "$bench" --write "$1" "$2" "$3" "$4" --values $n 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' | awk -v n=$n '{ printf "%.1f", $1 / n }'
}

main() {
  printf 'Instructions per number, random values of the fixed form (rows of 100): any bits of\n'
  printf 'the size the form holds, small integers, and decimals cut one place past the form,\n'
  printf 'a tenth of them ties, which as doubles lie within 2^-16 of a half and go the exact route:\n\n'
  printf '%-10s %-10s %10s %10s\n' precision form writer reference
  for precision in float double; do
    for form in "8 3" "8 5" "7 3" "10 3"; do
      set -- $form
      printf '%-10s %-10s %10s %10s\n' "$precision" "fixed($1, $2)" \
        "$(per_number "$precision" "$1" "$2" quick)" "$(per_number "$precision" "$1" "$2" reference)"
    done
  done
  printf '\nA whole report, korvel-cli samples/large.txt (every number it writes):\n\n'
  for precision in single double; do
    valgrind --tool=callgrind --callgrind-out-file="$work/cg" --toggle-collect='korvel::writeFixed*' \
      "$cli" --precision "$precision" "$root/samples/large.txt" >"$work/report.txt" 2>"$work/valgrind.log" || true
    local count numbers
    count=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/valgrind.log")
    numbers=$(grep -oE -- '-?[0-9]+[.,][0-9]+(E[0-9]+)?' "$work/report.txt" | wc -l)
    printf '%-10s %8d numbers %10d instructions  %5.1f a number\n' "$precision" "$numbers" "$count" \
      "$(awk -v c="$count" -v n="$numbers" 'BEGIN { print c / n }')"
  done
  printf '\nThe writer against the reference, byte for byte:\n\n'
  "$bench" --values "$values"
}

main | tee "$table_output"
write_table number-format "The report's number writer" "$@"
