#!/usr/bin/env bash
# Builds Korvel with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan
# and runs the whole test suite there (the window's tests stay out: Qt is not
# instrumented). Any sanitizer report fails the test that raised it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset asan >/dev/null
cmake --build build-asan -j 2
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The page's browser test runs no instrumented code: the plain suite runs it.
ctest --test-dir build-asan --output-on-failure -j 2 -E '^web\.browser$'
