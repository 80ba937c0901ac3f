#!/usr/bin/env bash
# Every text of the window has its English. Each .ts file is brought up to date
# with the code by lupdate, in a scratch copy, and then must hold no
# translation that is unfinished, empty or left over from a text that is gone:
#
#   translations_test.sh LUPDATE TS_FOLDER LUPDATE_OPTIONS... -- SOURCES...
set -euo pipefail
lupdate=$1 folder=$2
shift 2
options=()
while [ "$1" != "--" ]; do options+=("$1"); shift; done
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
shopt -s nullglob
files=("$folder"/*.ts)
[ ${#files[@]} -gt 0 ] || { echo "no .ts file in $folder"; exit 1; }
for ts in "${files[@]}"; do
  copy="$scratch/$(basename "$ts")"
  cp "$ts" "$copy"
  "$lupdate" -silent "${options[@]}" "$@" -ts "$copy" > "$scratch/lupdate.log" 2>&1 ||
    { cat "$scratch/lupdate.log"; exit 1; }
  # One message per record: its source and its translation.
  bad=$(awk 'BEGIN { RS = "</message>" }
    /<message/ && (/type="(unfinished|vanished|obsolete)"/ || /<translation><\/translation>/ ||
                   /<translation\/>/ || !/<translation/) {
      match($0, /<source>[^<]*<\/source>/); print "  " substr($0, RSTART, RLENGTH)
    }' "$copy")
  if [ -n "$bad" ]; then
    echo "$(basename "$ts"): texts without a finished translation" \
         "(cmake --build build --target update_translations, then translate them):"
    echo "$bad"
    status=1
  fi
done
exit $status
