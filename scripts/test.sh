#!/usr/bin/env bash
# Installs what is missing, checks the code's format, builds, runs clang-tidy on the
# sources, the window's included, makes the Debian package, builds the page (scripts/web.sh, into
# build-web/, which keeps what it built for the next run), and runs the whole test
# suite: the suite under AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz
# target for 60 seconds, and then the suite itself, with the page's browser test, last,
# so that its summary closes the output.
#   scripts/test.sh --quick   format, build and the suite only, for the edit-and-test loop
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
[ "${1:-}" = "--quick" ] && quick=true
scripts/setup.sh
# Every C++ file in the project's format (.clang-format); `clang-format-14 -i` mends it.
git ls-files '*.cpp' '*.h' | xargs clang-format-14 --dry-run -Werror
scripts/build.sh
if ! $quick; then
  scripts/tidy.sh
  scripts/package.sh
  scripts/sanitize.sh
  scripts/fuzz.sh 60
  # The page for the browser test (ctest's web.browser, which skips without it).
  scripts/web.sh --no-serve
  # The page's scripts and their test under ESLint's recommended rules (web/eslint.config.js).
  (cd web && npx --no-install eslint page.js picture_view.js practice.js link.js exercise.js ends.js handout.js texts.js single.js sw.js tests eslint.config.js)
fi
export QT_QPA_PLATFORM=offscreen
# --quick leaves out the tests labelled slow (the proof sets, the soft-format reports,
# the page in the browser).
skip=()
$quick && skip=(-LE slow)
ctest --test-dir build --output-on-failure -j "$(nproc)" "${skip[@]}"
