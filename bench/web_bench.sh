#!/usr/bin/env bash
# The page's benchmark in Debian's chromium (builds the page first):
#   bench/web_bench.sh [--screenshot docs/web.png] [--table-screenshot docs/page-table.png]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh --no-serve >/dev/null
node bench/web_bench.mjs --site build-web/site --samples samples "$@"
