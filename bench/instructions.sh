#!/usr/bin/env bash
# Korvel against GLPK counted in instructions (callgrind), which the machine's
# load does not change: a run to the end with the report off and on, its end
# verdict, and GLPK's two float LPs (the most input, then the least cost at it),
# on the benchmark networks.
#
#   bench/instructions.sh [BUILD_DIR]     (default build-bench; needs valgrind)
#
# Keeps the counts in BUILD_DIR/instructions/: callgrind_annotate on one of the
# files there shows where a piece spends its instructions, function by function.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/table.sh"
build=${1:-$root/build-bench}
out=$build/instructions
rm -rf "$out"
mkdir -p "$out"
valgrind --tool=callgrind --compress-strings=no --callgrind-out-file="$out/callgrind.out" \
  "$build/bench/korvel_bench" --instructions 2>"$out/valgrind.log" || {
  tail -20 "$out/valgrind.log" >&2
  exit 1
}
# Every dump names its piece: korvel_off|korvel_on|glpk / precision / network.
for f in "$out"/callgrind.out.*; do
  name=$(sed -n 's/^desc: Trigger: Client Request: //p' "$f")
  count=$(sed -n 's/^summary: //p' "$f")
  if [ -n "$name" ]; then printf '%s %s %s\n' "$name" "$count" "$(basename "$f")"; fi
done | sort >"$out/counts.txt"

# The table, per precision: each network, then the medians of its kind and of all.
# "verdict" is the end verdict alone (the check, the bounds and the LP solved
# exactly), "cli" the run with the report on and its verdict, as korvel-cli makes it.
{
for precision in single double; do
  printf '\nKorvel/GLPK in instructions, %s precision      off      on verdict     cli   (Korvel off, on, verdict, GLPK; millions)\n' "$precision"
  awk -v p="$precision" '
    { split($1, part, "/"); if (part[2] != p) next; count[part[1], part[3]] = $2; nets[part[3]] = 1 }
    function median(list, n,   i, j, t) {
      for (i = 2; i <= n; ++i) for (j = i; j > 1 && list[j - 1] > list[j]; --j) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
      return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
    }
    END {
      m = 0
      for (net in nets) order[++m] = net
      for (i = 2; i <= m; ++i) for (j = i; j > 1 && order[j - 1] > order[j]; --j) { t = order[j]; order[j] = order[j - 1]; order[j - 1] = t }
      for (i = 1; i <= m; ++i) {
        net = order[i]; split(net, kind, "-"); g = count["glpk", net]
        off = count["korvel_off", net] / g; on = count["korvel_on", net] / g
        v = count["verdict", net] / g; cli = on + v
        printf "  %-24s %6.2f  %6.2f  %6.2f  %6.2f   (%7.2f %7.2f %7.2f %7.2f)\n", net, off, on, v, cli,
               count["korvel_off", net] / 1e6, count["korvel_on", net] / 1e6, count["verdict", net] / 1e6, g / 1e6
        offs[kind[1], ++n[kind[1]]] = off; ons[kind[1], n[kind[1]]] = on
        vs[kind[1], n[kind[1]]] = v; clis[kind[1], n[kind[1]]] = cli
        offs["all", ++n["all"]] = off; ons["all", n["all"]] = on; vs["all", n["all"]] = v; clis["all", n["all"]] = cli
      }
      for (g in n) {
        delete a; delete b; delete c; delete d
        for (i = 1; i <= n[g]; ++i) { a[i] = offs[g, i]; b[i] = ons[g, i]; c[i] = vs[g, i]; d[i] = clis[g, i] }
        printf "  median %-17s %6.2f  %6.2f  %6.2f  %6.2f\n", g, median(a, n[g]), median(b, n[g]), median(c, n[g]), median(d, n[g])
      }
    }' "$out/counts.txt"
done
printf '\nTargets on the median network: report off <= 0.6, report on <= 2.0, verdict <= 1.5\n'
} | tee "$table_output"
write_table instructions "Korvel against GLPK in instructions" "$@"
