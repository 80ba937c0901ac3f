#!/usr/bin/env bash
# Installs what is missing, builds, makes the Debian package, and runs the whole test
# suite: the suite under AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz
# target for 60 seconds, and then the suite itself, last, so that its summary closes
# the output. The page is built too (scripts/web.sh --no-serve), for its browser test.
#   scripts/test.sh --quick   build and the suite only, for the edit-and-test loop
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
[ "${1:-}" = "--quick" ] && quick=true
scripts/setup.sh
scripts/build.sh
if ! $quick; then
  scripts/package.sh
  scripts/sanitize.sh
  scripts/fuzz.sh 60
fi
# The page (build-web/site) for the browser test in the suite.
scripts/web.sh --no-serve
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
