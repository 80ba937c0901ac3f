#!/usr/bin/env bash
# The network picture's cost in instructions (callgrind), which the machine's
# load does not change: korvel-cli with --picture against korvel-cli without it,
# a run to the end of generated 50-node, 150-arc networks and of samples/large.txt.
# The difference is the layout, the picture, its drawing and the SVG.
#
#   bench/picture_instructions.sh [BUILD_DIR [SEEDS]]   (default build, 1..7; needs valgrind
#                                                        and a build with the tests, for generate_network)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/table.sh"
build=${1:-$root/build}
seeds=${2:-1 2 3 4 5 6 7}
cli=$build/src/korvel-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$cli" --quiet "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

networks=("$root/samples/large.txt")
for seed in $seeds; do
  "$build/tests/proof/generate_network" mixed 50 150 "$seed" >"$work/mixed-$seed.txt"
  networks+=("$work/mixed-$seed.txt")
done
{
printf '%-12s %12s %12s %12s   (instructions, millions)\n' network run "with picture" picture
for network in "${networks[@]}"; do
  plain=$(count "$network")
  drawn=$(count --picture "$work/picture.svg" "$network")
  printf '%-12s %12.1f %12.1f %12.1f\n' "$(basename "$network" .txt)" \
    "$(echo "$plain / 1000000" | bc -l)" "$(echo "$drawn / 1000000" | bc -l)" \
    "$(echo "($drawn - $plain) / 1000000" | bc -l)"
done | tee "$work/table.txt"
sort -n -k4 "$work/table.txt" | awk '{ v[NR] = $4 } END { printf "median picture: %.1f million\n", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
} | tee "$table_output"
write_table picture "The picture's cost in instructions" "$@"
