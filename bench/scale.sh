#!/usr/bin/env bash
# The method past the classic limits beside GLPK, in instructions (callgrind):
# generated networks of 50/150, 200/600 and 1000/3000 nodes/arcs (5000/15000 with
# `all`, minutes long), double precision. For each: the passes of a run to the
# end, the method alone, the share of the history kept for Back, GLPK's simplex on
# the two LPs (the most input, then the least cost at it), and a whole
# `korvel-cli --large --precision double --quiet` run with its verdict.
#
#   bench/scale.sh [BUILD_DIR] [all]      (default build-bench; needs valgrind)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/table.sh"
build=${1:-$root/build-bench}
all=${2:-}
out=$build/scale
rm -rf "$out"
mkdir -p "$out/nets"
valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" \
  "$build/bench/korvel_scale_bench" --instructions $all 2>"$out/valgrind.log" >/dev/null || {
  tail -20 "$out/valgrind.log" >&2
  exit 1
}
"$build/bench/korvel_scale_bench" --write "$out/nets"
cli="$build/src/korvel-cli"
# One line per piece: kind size passes instructions.
for f in "$out"/callgrind.out.*; do
  name=$(sed -n 's/^desc: Trigger: Client Request: //p' "$f")
  count=$(sed -n 's/^summary: //p' "$f")
  [ -n "$name" ] && echo "${name//\// } $count"
done >"$out/counts.txt"
for net in "$out"/nets/scale-*.txt; do
  size=${net##*/scale-}
  size=${size%.txt}
  grep -q "^method $size " "$out/counts.txt" || continue
  valgrind --tool=callgrind --callgrind-out-file="$out/cli-$size.out" \
    "$cli" --large --precision double --quiet "$net" >/dev/null 2>"$out/cli-$size.err" || true
  count=$(sed -n 's/^summary: //p' "$out/cli-$size.out")
  verdict=$(grep -v '^==' "$out/cli-$size.err" | sed -n '3p')
  echo "cli $size 0 $count ${verdict:-right}" >>"$out/counts.txt"
done
{
printf '\nnodes/arcs   passes   method  history   GLPK   method/GLPK   cli   cli/GLPK   (millions; history: its share of a run with it)\n'
awk '
  { kind = $1; size = $2; count[kind, size] = $4; if (kind == "method") { passes[size] = $3; order[++n] = size }
    if (kind == "cli") { $1 = $2 = $3 = $4 = ""; verdict[size] = substr($0, 5) } }
  END {
    for (i = 1; i <= n; ++i) {
      s = order[i]; m = count["method", s]; h = count["history", s]; g = count["glpk", s]; c = count["cli", s]
      printf "%-11s %7d %8.2f  %5.1f %%  %6.2f  %8.2f  %8.2f  %6.2f   verdict: %s\n", s, passes[s], m / 1e6,
             100 * (h - m) / h, g / 1e6, m / g, c / 1e6, c / g, verdict[s]
    }
  }' "$out/counts.txt" | sort -n
} | tee "$table_output"
write_table scale "Past the classic limits, in instructions" "$@"
