#!/usr/bin/env bash
# Builds the six-node homework network of docs/six-nodes.txt in the window from
# an empty text box with the mouse and the keyboard alone (xdotool under Xvfb),
# never typing the network text, runs it to the end, and saves screenshots:
#   scripts/editor_screenshots.sh [BUILD] [OUTDIR]  ->  OUTDIR/editor-*.png
# The clicks are placed for the window's layout on a 1600x1000 screen.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs}
mkdir -p "$out"
scratch=$(mktemp -d)
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
korvel=
cleanup() {
  [ -n "$korvel" ] && kill "$korvel" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
export DISPLAY=$display HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$scratch
sleep 1
"$build/src/gui/korvel" >/dev/null 2>&1 &
korvel=$!
xdotool search --sync --name Korvel >/dev/null
sleep 1

shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmcrop -black -right -bottom 2>/dev/null | pnmtopng >"$out/$1"; }
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.4; }
key() { xdotool key --delay 80 "$@"; sleep 0.3; }
typed() { xdotool type --delay 50 "$1"; sleep 0.2; }
# One arc row from its first field: Tab opens the next cell, Return commits the last.
row() {
  typed "$1"
  for field in "${@:2}"; do
    key Tab ctrl+a
    typed "$field"
  done
  key Return
}

click 500 400   # the text box, empty
key ctrl+n      # "Новая сеть": 2 1 0 1 10 / 0 1 10 1 1, the table shown
# The header: m = 6, T = 5, R = 20 (a click chooses a cell, typing replaces it).
click 749 96; typed 6; key Return
click 1031 96; typed 5; key Return
click 1123 96; typed 20; key Return
# The template's arc becomes arc 1; Insert adds each next one after it.
click 760 181
row 0 1 12 2 0.9
key Insert; row 0 2 10 3 1
key Insert; row 1 3 8 1 1.1
key Insert; row 2 3 6 2 0.8
key Insert; row 1 4 7 4 1
# A comma typed in the gain: the cell says what the reader would.
key Insert; typed 2; for f in 4 9 1; do key Tab ctrl+a; typed "$f"; done
key Tab ctrl+a; typed "0,95"
sleep 1.5
shot editor-refusal.png
key ctrl+a; typed 0.95; key Return
key Insert; row 3 5 15 2 1
key Insert; row 4 5 10 3 0.9
key Insert; row 3 4 5 1 1
shot editor-table.png
key F5          # Повторить: read the text as it stands
key ctrl+2 F8   # До конца, Продолжить
sleep 2
shot editor-run.png
click 733 46    # the picture's tab
sleep 1
shot editor-picture.png
