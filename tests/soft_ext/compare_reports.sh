#!/usr/bin/env bash
# korvel-cli with the extended format on integers against korvel-cli on the x87:
# the same reports, JSON, traces and pictures, byte for byte, on the samples, the
# proof's findings and generated networks of every kind, in both precisions,
# whole, quiet and step by step.
#   compare_reports.sh NATIVE_CLI SOFT_CLI GENERATE_NETWORK SOURCE_DIR
set -euo pipefail
native=$1 soft=$2 gen=$3 root=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/nets"
for kind in unit losses gains mixed; do
  for size in "5 8" "12 30" "50 150"; do
    set -- $size
    for seed in 1 2 3; do "$gen" "$kind" "$1" "$2" "$seed" > "$work/nets/$kind-$1-$2-$seed.txt"; done
  done
done
cp "$root"/samples/*.txt "$work/nets/"
for f in "$root"/tests/proof/findings/*.txt; do cp "$f" "$work/nets/finding-$(basename "$f")"; done

# run CLI OUT NET PRECISION MODE: every output of one run into files named OUT.*
run() {
  local cli=$1 out=$2 net=$3 precision=$4 mode=$5
  local args=(--check --precision "$precision" --max-iterations 200000)
  case $mode in
    quiet) args+=(--quiet) ;;
    steps) args+=(--steps 7) ;;
  esac
  { "$cli" "${args[@]}" --trace "$out.trace" --picture "$out.svg" "$net" 2>&1; echo "exit $?"; } > "$out.report" || true
  { "$cli" "${args[@]}" --json "$net" 2>&1; echo "exit $?"; } > "$out.json" || true
}
runs=0 differ=0
for net in "$work"/nets/*.txt; do
  for precision in single double; do
    for mode in full quiet steps; do
      name="$(basename "$net" .txt).$precision.$mode"
      run "$native" "$work/native" "$net" "$precision" "$mode"
      run "$soft" "$work/soft" "$net" "$precision" "$mode"
      for kind in report json trace svg; do
        [ -e "$work/native.$kind" ] || continue
        if ! cmp -s "$work/native.$kind" "$work/soft.$kind"; then
          differ=$((differ + 1))
          echo "differs: $name $kind"
          diff "$work/native.$kind" "$work/soft.$kind" | head -5
        fi
      done
      rm -f "$work"/native.* "$work"/soft.*
      runs=$((runs + 1))
    done
  done
done
echo "$runs runs compared (report, JSON, trace, picture), $differ outputs differ"
[ "$differ" -eq 0 ]
