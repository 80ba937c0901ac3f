#!/usr/bin/env bash
# Builds the six-node homework network of docs/six-nodes.txt in the window from
# an empty text box with the mouse and the keyboard alone (xdotool under Xvfb),
# never typing the network text: its nodes placed and its arcs drawn on the
# picture, their numbers typed into the table. Then runs it to the end and saves
# screenshots:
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

# A node's centre dragged to a point (with Shift: an arc drawn to the node there).
drag() {
  xdotool mousemove "$1" "$2" mousedown 1; sleep 0.2
  xdotool mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2)); sleep 0.2
  xdotool mousemove "$3" "$4"; sleep 0.2
  xdotool mouseup 1; sleep 0.6
}
arc() { xdotool keydown shift; drag "$@"; xdotool keyup shift; sleep 0.2; }
# Insert over the picture adds a node under the mouse.
node() { xdotool mousemove "$1" "$2"; sleep 0.2; key Insert; sleep 0.5; }
# An arc's numbers: a click on its capacity cell, then c, p and k.
numbers() {
  click 950 $((181 + 30 * ($1 - 1)))
  row "${@:2}"
}

click 500 400   # the text box, empty
key ctrl+n      # "Новая сеть": 2 1 0 1 10 / 0 1 10 1 1, the table shown
click 733 46    # the picture's tab: the template's source and sink
key ctrl+minus  # a little smaller, to leave room for six nodes
# Where the nodes go; the template's two are dragged there, the four others added there.
P0="760 500" P1="880 310" P2="880 690" P3="1010 400" P4="1010 600" P5="1125 500"
drag 818 504 $P0
drag 1018 270 $P1   # where node 1 stands once node 0 has been placed
node $P2
node $P3
node $P4
node $P5
# The arcs after the template's 0 -> 1, in the order of the homework's lines.
arc $P0 $P2
arc $P1 $P3
arc $P2 $P3
arc $P1 $P4
arc $P2 $P4
arc $P3 $P5
arc $P4 $P5
arc $P3 $P4
sleep 1
shot editor-canvas.png
click 993 46    # the table: m = 6 and n = 9 already; T = 5, R = 20 typed
click 1030 96; typed 5; key Return
click 1120 96; typed 20; key Return
numbers 1 12 2 0.9
numbers 2 10 3 1
numbers 3 8 1 1.1
numbers 4 6 2 0.8
numbers 5 7 4 1
# A comma typed in the gain: the cell says what the reader would, and once it is
# committed the picture marks the arc.
click 950 331; typed 9; key Tab ctrl+a; typed 1; key Tab ctrl+a; typed "0,95"
sleep 1.5
shot editor-refusal.png
key Return
sleep 1
click 733 46
sleep 1
shot editor-preview.png
click 993 46
click 1120 331; typed 0.95; key Return
numbers 7 15 2 1
numbers 8 10 3 0.9
numbers 9 5 1 1
shot editor-table.png
key F5          # Повторить: read the text as it stands
key ctrl+2 F8   # До конца, Продолжить
sleep 2
shot editor-run.png
click 733 46    # the picture's tab
sleep 1
shot editor-picture.png
