#!/usr/bin/env bash
# The reports of many networks, to show that a change to the reader, the number
# form or the method leaves every byte of them as it was.
#
#   scripts/report_identity.sh inputs GENERATE_NETWORK INPUT_DIR [SEEDS]
#       writes the network texts: generated networks of every gain kind and size
#       (SEEDS of each, 25 unless told), the samples, the proof's findings, the fuzz
#       corpus, and damaged copies of generated networks (a field replaced by an odd
#       token, a line dropped, doubled or emptied) for the reader's decisions.
#   scripts/report_identity.sh reports KORVEL_CLI INPUT_DIR OUTPUT_DIR
#       runs every text in both precisions, with the intermediate results on and
#       off, with --check: standard output, standard error and the exit code of
#       each run in one file.
#   diff -r OUTPUT_DIR_BEFORE OUTPUT_DIR_AFTER
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

inputs() {
  local generate=$1 dir=$2 seeds=${3:-25}
  mkdir -p "$dir"
  local sizes="3/3 3/5 4/6 5/8 6/12 8/16 10/25 15/40 20/60 30/90 40/120 50/150"
  for kind in unit losses gains mixed; do
    for size in $sizes; do
      for ((seed = 1; seed <= seeds; ++seed)); do
        "$generate" "$kind" "${size%/*}" "${size#*/}" "$seed" >"$dir/gen_${kind}_${size/\//_}_$seed.txt"
      done
    done
  done
  for f in "$root"/samples/*.txt "$root"/tests/proof/findings/*.txt "$root"/fuzz/corpus/*; do
    cp "$f" "$dir/file_$(basename "$(dirname "$f")")_$(basename "$f")"
  done
  # Damaged copies: the same awk seed gives the same copies on every run.
  local n=0
  for f in "$dir"/gen_*_1.txt "$dir"/gen_*_2.txt "$dir"/gen_*_3.txt; do
    for variant in 1 2 3 4 5 6 7 8; do
      n=$((n + 1))
      awk -v seed="$n" -f - "$f" >"$dir/damaged_${n}.txt" <<'AWK'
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
}

reports() {
  local cli=$1 in=$2 out=$3
  mkdir -p "$out"
  for f in "$in"/*; do
    local name
    name=$(basename "$f")
    for precision in single double; do
      for quiet in "" --quiet; do
        local file="$out/$name.$precision${quiet:+.quiet}"
        local rc=0
        "$cli" --check --max-iterations 20000 --precision "$precision" $quiet "$f" >"$file" 2>"$file.err" || rc=$?
        { echo "--- standard error"; cat "$file.err"; echo "--- exit $rc"; } >>"$file"
        rm "$file.err"
      done
    done
  done
}

case "${1:-}" in
  inputs) shift; inputs "$@" ;;
  reports) shift; reports "$@" ;;
  *) sed -n '2,16p' "$0"; exit 2 ;;
esac
