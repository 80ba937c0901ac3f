#!/usr/bin/env bash
# Takes the README's pictures of the window under Xvfb, so that no display is
# needed: a sample network run step by step to the end and checked; the
# timeline of passes with the results table of an earlier pass; and a new
# user's window at its opening size on a 1600×1000 screen with a 6-node network;
# an earlier pass explained under its picture, with the run's plot and the help
# page (docs/explain.png, docs/plot.png, docs/help.png); and the largest sample
# in the tree-and-path view.
# Usage: scripts/screenshot.sh [NETWORK [PICTURE [HISTORY_PICTURE [OPENING_PICTURE [TREE_PICTURE]]]]]
set -euo pipefail
cd "$(dirname "$0")/.."
network=${1:-samples/example.txt}
picture=${2:-docs/window.png}
history=${3:-docs/history.png}
opening=${4:-docs/opening.png}
tree=${5:-docs/large-tree.png}
scripts/setup.sh
# A build of its own: the window is needed whatever build/ was configured for.
cmake -S . -B build-screenshot -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_GUI=ON -DKORVEL_TESTS=OFF >/dev/null
cmake --build build-screenshot -j "$(nproc)" --target korvel-screenshot
mkdir -p "$(dirname "$picture")"
# A fixed screen, resolution and locale, so that the picture only changes when the window does.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" \
  xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" \
  build-screenshot/src/gui/korvel-screenshot "$network" "$picture"
LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" \
  xvfb-run -a -s "-screen 0 1600x900x24 -dpi 96" \
  build-screenshot/src/gui/korvel-screenshot docs/picture-network.txt "$history" 32 1500 760 20
LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" \
  xvfb-run -a -s "-screen 0 1600x1000x24 -dpi 96" \
  build-screenshot/src/gui/korvel-screenshot docs/six-nodes.txt "$opening"
LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" \
  xvfb-run -a -s "-screen 0 1600x900x24 -dpi 96" \
  build-screenshot/src/gui/korvel-screenshot --tree samples/large.txt "$tree" 155 1500 760
LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" \
  xvfb-run -a -s "-screen 0 1600x900x24 -dpi 96" \
  build-screenshot/src/gui/korvel-screenshot --explanation-tab --plot docs/plot.png \
  --help-page docs/help.png docs/picture-network.txt docs/explain.png 32 1500 800 20
echo "$picture"
echo "$history"
echo "$opening"
echo "$tree"
echo docs/explain.png docs/plot.png docs/help.png
