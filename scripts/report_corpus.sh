#!/usr/bin/env bash
# Writes the full reports (with the check) of korvel-cli on generated networks,
# the samples and the proof findings into OUTDIR, one file per run, so that two
# builds can be compared byte for byte: scripts/report_corpus.sh BUILD OUTDIR
set -euo pipefail
build=${1:?build folder}
out=${2:?output folder}
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="$build/src/korvel-cli"
[ -x "$cli" ] || cli="$(find "$build" -name korvel-cli -type f -perm -u+x | head -1)"
gen="$(find "$build" -name generate_network -type f -perm -u+x | head -1)"
mkdir -p "$out/nets" "$out/reports"
for kind in unit losses gains mixed; do
  for size in "3 3" "5 8" "8 16" "12 30" "20 60" "50 150"; do
    set -- $size
    for seed in $(seq 1 10); do
      "$gen" "$kind" "$1" "$2" "$seed" > "$out/nets/$kind-$1-$2-$seed.txt"
    done
  done
done
cp "$root"/samples/*.txt "$out/nets/"
for f in "$root"/tests/proof/findings/*.txt; do cp "$f" "$out/nets/finding-$(basename "$f")"; done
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
