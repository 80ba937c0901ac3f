#!/usr/bin/env bash
# The end verdict beside GLPK and COIN-OR CLP, written as a table to
# docs/benchmarks/verdict.md (or OUT):
# - 50/150, in instructions (callgrind), median over the 20 benchmark networks:
#   the verdict of an ended run against GLPK's and CLP's two LPs in process, and
#   whole processes: korvel-cli --quiet and korvel-cli with its report, against
#   korvel_glpk_peer and korvel_clp_peer solving the two LPs;
# - 50/150 on the 10 networks of unit gains: the method alone against LEMON's
#   network simplex in process, and korvel-cli --quiet against korvel_lemon_peer;
# - 5000/15000 in double precision, natively (CPU seconds, best of 3, in turns
#   in the same minute): the method alone, the verdict, CLP's and GLPK's two
#   LPs, and a whole korvel-cli --large --precision double --quiet run.
#
#   bench/verdict.sh [BUILD_DIR (build-bench)] [OUT]    (needs valgrind)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
doc=${2:-$root/docs/benchmarks/verdict.md}
out=$build/verdict
cli=$build/src/korvel-cli
glpk_peer=$build/bench/korvel_glpk_peer
clp_peer=$build/bench/korvel_clp_peer
lemon_peer=$build/bench/korvel_lemon_peer
bench=$build/bench/korvel_verdict_bench
rm -rf "$out"
mkdir -p "$out/nets" "$(dirname "$doc")"
"$bench" --write "$out/nets"

valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" "$bench" --instructions \
  2>"$out/valgrind.log" || {
  tail -20 "$out/valgrind.log" >&2
  exit 1
}
for f in "$out"/callgrind.out.*; do
  name=$(sed -n 's/^desc: Trigger: Client Request: //p' "$f")
  [ -n "$name" ] && echo "$name $(sed -n 's/^summary: //p' "$f")"
done >"$out/counts.txt"

# Whole processes, as korvel-cli runs by default (single precision).
count() {
  valgrind --tool=callgrind --callgrind-out-file="$out/process.out" "$@" >/dev/null 2>&1 || true
  sed -n 's/^summary: //p' "$out/process.out"
}
for net in "$out"/nets/mixed-*.txt "$out"/nets/unit-*.txt; do
  name=$(basename "$net" .txt)
  echo "cli_quiet/single/$name $(count "$cli" --quiet "$net")"
  echo "cli_report/single/$name $(count "$cli" "$net")"
  echo "glpk_process/single/$name $(count "$glpk_peer" "$net")"
  echo "clp_process/single/$name $(count "$clp_peer" "$net")"
  case $name in unit-*) echo "lemon_process/single/$name $(count "$lemon_peer" "$net")" ;; esac
done >>"$out/counts.txt"

# 5000/15000, natively.
large=$out/nets/scale-5000-15000.txt
read -r _ _ _ passes _ method _ verdict _ clp _ glpk judged < <("$bench" --scale 3)
whole=1e300
for _ in 1 2 3; do
  start=$(date +%s.%N)
  "$cli" --large --precision double --quiet "$large" >/dev/null 2>"$out/large.err" || true
  whole=$(awk -v a="$whole" -v b="$(date +%s.%N)" -v s="$start" 'BEGIN { t = b - s; print (t < a ? t : a) }')
done
large_verdict=$(grep -m1 '^Решение' "$out/large.err" || true)

medians() {  # piece precision [kind]: the median count over the networks (of that kind), in millions
  awk -v piece="$1" -v p="$2" -v kind="${3:-}" '
    { split($1, part, "/"); if (part[1] == piece && part[2] == p && index(part[3], kind) == 1) v[++n] = $2 }
    END { for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
          printf "%.2f", (n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2) / 1e6 }' "$out/counts.txt"
}
ratio() {  # piece against precision: the median of the per-network ratios
  awk -v piece="$1" -v yard="$2" -v p="$3" '
    { split($1, part, "/"); if (part[2] != p) next; c[part[1], part[3]] = $2; nets[part[3]] = 1 }
    END { for (net in nets) if (c[yard, net] > 0) v[++n] = c[piece, net] / c[yard, net]
          for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
          printf "%.2f", n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }' "$out/counts.txt"
}

{
  echo "# The verdict beside GLPK and CLP, the method beside LEMON"
  echo
  echo "Written by \`bench/verdict.sh $(basename "$build")\` ($(date -u +%Y-%m-%d), $(nproc) cores);"
  echo "instructions counted by callgrind, medians over the 20 benchmark networks of 50 nodes"
  echo "and 150 arcs (10 mixed, 10 unit gains; \`korvel_verdict_bench --write\` writes them)."
  echo
  echo "| 50/150 | instructions (millions) | against GLPK | against CLP |"
  echo "|---|---|---|---|"
  for p in single double; do
    echo "| the verdict alone, $p precision (\`korvel_verdict_bench --instructions\`) | $(medians verdict $p) | $(ratio verdict glpk $p)× its two LPs | $(ratio verdict clp $p)× its two LPs |"
  done
  for p in single double; do
    echo "| GLPK's two LPs in process, $p | $(medians glpk $p) | | $(ratio glpk clp $p)× |"
    echo "| CLP's two LPs in process, $p | $(medians clp $p) | $(ratio clp glpk $p)× | |"
  done
  echo "| a whole \`korvel-cli --quiet FILE\` process | $(medians cli_quiet single) | $(ratio cli_quiet glpk_process single)× \`korvel_glpk_peer FILE\` | $(ratio cli_quiet clp_process single)× \`korvel_clp_peer FILE\` |"
  echo "| a whole \`korvel-cli FILE\` process, report on | $(medians cli_report single) | $(ratio cli_report glpk_process single)× | $(ratio cli_report clp_process single)× |"
  echo "| a whole \`korvel_glpk_peer FILE\` process | $(medians glpk_process single) | | $(ratio glpk_process clp_process single)× |"
  echo "| a whole \`korvel_clp_peer FILE\` process | $(medians clp_process single) | $(ratio clp_process glpk_process single)× | |"
  echo
  echo "On the 10 networks of unit gains, a minimum-cost flow: the method beside LEMON's network simplex"
  echo "(\`korvel_verdict_bench --instructions\`: a run to the end, report off, against LEMON in process):"
  echo
  echo "| 50/150, unit gains | instructions (millions) | against LEMON |"
  echo "|---|---|---|"
  for p in single double; do
    echo "| the method alone, $p precision | $(medians method $p) | $(ratio method lemon $p)× |"
  done
  echo "| LEMON's network simplex in process | $(medians lemon single) | |"
  echo "| a whole \`korvel-cli --quiet FILE\` process | $(medians cli_quiet single unit-) | $(ratio cli_quiet lemon_process single)× \`korvel_lemon_peer FILE\` |"
  echo "| a whole \`korvel_lemon_peer FILE\` process | $(medians lemon_process single) | |"
  echo
  echo "5000 nodes and 15000 arcs (mixed gains, seed 2001), double precision, CPU seconds natively,"
  echo "best of 3 taken in turns (\`korvel_verdict_bench --scale 3\`; the whole run's wall time, best of 3):"
  echo
  echo "| 5000/15000 | seconds | against CLP |"
  echo "|---|---|---|"
  echo "| a whole \`korvel-cli --large --precision double --quiet\` run | $(printf %.3f "$whole") | |"
  echo "| the method alone ($passes passes) | $(printf %.3f "$method") | $(awk -v a="$method" -v b="$clp" 'BEGIN { printf "%.2f", a / b }')× |"
  echo "| the verdict alone ($judged) | $(printf %.4f "$verdict") | $(awk -v a="$verdict" -v b="$clp" 'BEGIN { printf "%.2f", a / b }')× |"
  echo "| CLP's two LPs | $(printf %.3f "$clp") | |"
  echo "| GLPK's two LPs | $(printf %.3f "$glpk") | $(awk -v a="$glpk" -v b="$clp" 'BEGIN { printf "%.2f", a / b }')× |"
  echo
  echo "The whole run's verdict: ${large_verdict:-right (korvel-cli writes no verdict line for it)}."
} >"$doc"
cat "$doc"
