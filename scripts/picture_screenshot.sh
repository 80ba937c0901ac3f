#!/usr/bin/env bash
# Takes the README's picture of the network view: the largest sample run step by step in
# the window, stopped halfway, under Xvfb, so that no display is needed.
# Usage: scripts/picture_screenshot.sh [NETWORK [PRESSES [PICTURE]]]
set -euo pipefail
cd "$(dirname "$0")/.."
network=${1:-samples/large.txt}
presses=${2:-155}
picture=${3:-docs/picture.png}
scripts/setup.sh
cmake -S . -B build-screenshot -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_GUI=ON -DKORVEL_TESTS=OFF >/dev/null
cmake --build build-screenshot --target korvel-screenshot
mkdir -p "$(dirname "$picture")"
# A fixed screen, resolution and locale, so that the picture only changes when the window does.
LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$(mktemp -d)" \
  xvfb-run -a -s "-screen 0 1600x900x24 -dpi 96" \
  build-screenshot/src/gui/korvel-screenshot "$network" "$picture" "$presses" 1500 760
echo "$picture"
