#!/usr/bin/env bash
# Writes korvel-cli's reports of many networks into OUTDIR, one file per run, so
# that two builds can be compared byte for byte with diff -r:
#
#   scripts/report_corpus.sh BUILD OUTDIR [SEEDS]
#
# The networks (OUTDIR/nets): generated ones of every gain kind and size, SEEDS of
# each (10 unless told); the samples; the proof's findings; the fuzz corpus; and
# damaged copies of the first generated ones (a field replaced by an odd token, a
# line dropped, doubled, emptied or cut) for the reader's decisions. Each runs with
# the check in both precisions: whole, quiet, and seven steps; standard output,
# standard error and the exit code in one file (OUTDIR/reports).
set -euo pipefail
build=${1:?build folder}
out=${2:?output folder}
seeds=${3:-10}
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="$build/src/korvel-cli"
[ -x "$cli" ] || cli="$(find "$build" -name korvel-cli -type f -perm -u+x | head -1)"
gen="$(find "$build" -name generate_network -type f -perm -u+x | head -1)"
mkdir -p "$out/nets" "$out/reports"
for kind in unit losses gains mixed; do
  for size in "3 3" "5 8" "8 16" "12 30" "20 60" "50 150"; do
    set -- $size
    for seed in $(seq 1 "$seeds"); do
      "$gen" "$kind" "$1" "$2" "$seed" > "$out/nets/$kind-$1-$2-$seed.txt"
    done
  done
done
cp "$root"/samples/*.txt "$out/nets/"
for f in "$root"/tests/proof/findings/*.txt; do cp "$f" "$out/nets/finding-$(basename "$f")"; done
for f in "$root"/fuzz/corpus/*; do cp "$f" "$out/nets/fuzz-$(basename "$f" .txt).txt"; done
# Damaged copies: the same awk seed gives the same copies on every run.
n=0
for f in "$out"/nets/{unit,losses,gains,mixed}-*-1.txt; do
  for variant in 1 2 3 4 5 6 7 8; do
    n=$((n + 1))
    awk -v seed="$n" -f - "$f" > "$out/nets/damaged-$n.txt" <<'AWK'
BEGIN {
  srand(seed)
  split("x|1,5|-3|+0|1e|.5|5.|0|-0|1e39|1e-50|2147483648|-2147483649|3.0|12abc|nan|inf|0x10|1.2.3|+-1|1e+5|-0.0|00012|-1|51|151|1e-46|3.4028236e38|-2.5|1.5e-3|99999999999999999999999|+.5e+1|e5|-|.|7777777777777777777777777777777777777777777777", tokens, "|")
  ntokens = 36
  kind = int(rand() * 4)
}
{ lines[NR] = $0 }
END {
  target = 1 + int(rand() * NR)
  if (rand() < 0.25) target = 1
  for (i = 1; i <= NR; ++i) {
    if (i != target) { print lines[i]; continue }
    if (kind == 0) {  # one field replaced
      n = split(lines[i], f, " ")
      k = 1 + int(rand() * 5)
      f[k] = tokens[1 + int(rand() * ntokens)]
      out = f[1]
      for (m = 2; m <= (n > k ? n : k); ++m) out = out " " f[m]
      print out
    } else if (kind == 1) {  # line dropped
    } else if (kind == 2) {  # line doubled
      print lines[i]; print lines[i]
    } else {  # line emptied, or cut after a few fields
      n = split(lines[i], f, " ")
      k = int(rand() * 5)
      out = ""
      for (m = 1; m <= k; ++m) out = out (m > 1 ? "\t" : "") f[m]
      print out
    }
  }
}
AWK
  done
done
run() {
  local net=$1 precision=$2 mode=$3 name
  name="$(basename "$net" .txt).$precision.$mode"
  local args=(--check --precision "$precision" --max-iterations 200000)
  case $mode in
    quiet) args+=(--quiet) ;;
    steps) args+=(--steps 7) ;;
  esac
  { "$cli" "${args[@]}" "$net" 2>&1; echo "exit $?"; } > "$out/reports/$name" || true
}
export -f run
export cli out
ls "$out"/nets/*.txt | while read -r net; do
  for p in single double; do for m in full quiet steps; do echo "$net $p $m"; done; done
done | xargs -P 2 -n 3 bash -c 'run "$0" "$1" "$2"'
echo "$(ls "$out/reports" | wc -l) reports in $out/reports"
