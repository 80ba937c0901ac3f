#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then the fuzz target for 60 seconds.
scripts/sanitize.sh
scripts/fuzz.sh 60
