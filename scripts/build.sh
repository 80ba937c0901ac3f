#!/usr/bin/env bash
# Configures and builds Korvel in build/ (arguments go to cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_GUI=ON -DKORVEL_TESTS=ON "$@" >/dev/null
cmake --build build -j "$(nproc)"
