#!/usr/bin/env bash
# Configures and builds Korvel in build/ (the "dev" preset; arguments go to cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev "$@" >/dev/null
cmake --build build -j "$(nproc)"
