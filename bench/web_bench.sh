#!/usr/bin/env bash
# The page's benchmark in Debian's chromium (builds the page first), with
# korvel-cli and the core alone measured natively beside it (built in
# build-bench), and its table kept in docs/benchmarks/page.md:
#   bench/web_bench.sh [--screenshot docs/web.png] [--table-screenshot docs/page-table.png]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/web.sh --no-serve >/dev/null
[ -f build-bench/build.ninja ] || cmake --preset bench >/dev/null
cmake --build build-bench -j4 --target korvel-cli korvel_core_run_bench >/dev/null
. bench/table.sh
node bench/web_bench.mjs --site build-web/site --samples samples \
  --cli build-bench/src/korvel-cli --core build-bench/bench/korvel_core_run_bench "$@" | tee "$table_output"
write_table page "The page in chromium, beside korvel-cli" "$@"
