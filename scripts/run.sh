#!/usr/bin/env bash
# Installs what is missing, builds, and starts Korvel on a sample network.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
sample=samples/example.txt
if [ -x build/src/gui/korvel ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec build/src/gui/korvel "$sample"
fi
echo "No display here: running $sample in the terminal with korvel-cli." >&2
exec build/src/korvel-cli "$sample"
