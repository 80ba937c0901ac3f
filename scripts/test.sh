#!/usr/bin/env bash
# Installs what is missing, builds, makes the Debian package, and runs the whole test
# suite: the suite under AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz
# target for 60 seconds, and the suite itself, last, so that its summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
scripts/package.sh
scripts/sanitize.sh
scripts/fuzz.sh 60
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
