#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz and runs it on the seed corpus and then for 60 seconds (or $1).
# A crash, leak, hang or sanitizer report fails the script; the input is left in
# build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j 2 --target network_fuzzer formats_fuzzer
# New inputs go to a working corpus; the seeds stay as they are: fuzz/corpus for
# the reader's corners, the samples and the proof's findings for the method.
mkdir -p build-fuzz/corpus build-fuzz/artifacts
build-fuzz/network_fuzzer -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=16384 \
  -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/ build-fuzz/corpus fuzz/corpus samples tests/proof/findings
# The readers of CSV, JSON and DIMACS networks and their conversions, as long again.
mkdir -p build-fuzz/formats-corpus
build-fuzz/formats_fuzzer -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=16384 \
  -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/ build-fuzz/formats-corpus fuzz/formats-corpus samples
