#!/usr/bin/env bash
# Runs the page's browser test (browser_test.mjs) on the built site against
# korvel-cli: the samples, the proof findings and generated networks of the
# proof set. Exits 77 (skipped) when the page has not been built.
#   web/tests/browser_test.sh KORVEL_CLI GENERATE_NETWORK [--only REGEX]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cli=${1:?korvel-cli}
gen=${2:?generate_network}
shift 2
passed=("$@")  # for browser_test.mjs (--only REGEX)
site=${KORVEL_WEB_SITE:-$root/build-web/site}
if [ ! -f "$site/korvel.wasm" ] || [ ! -d "$root/web/node_modules/puppeteer-core" ] || ! command -v chromium >/dev/null; then
  echo "The page is not built (scripts/web.sh --no-serve builds it, and installs chromium): skipped"
  exit 77
fi
nets=$(mktemp -d)
# A network past the classic limits, for «Большие сети (до 5000 узлов)».
beyond=$(mktemp --suffix=.txt)
# Networks that open in the view of the label tree and the path, one too large to lay out whole.
tree=$(mktemp --suffix=.txt)
huge=$(mktemp --suffix=.txt)
trap 'rm -rf "$nets" "$beyond" "$tree" "$huge"' EXIT
"$gen" mixed 60 180 1 >"$beyond"
"$gen" mixed 260 700 1 >"$tree"
"$gen" mixed 2100 2300 1 >"$huge"
cp "$root"/samples/*.txt "$nets/"
for f in "$root"/tests/proof/findings/*.txt; do cp "$f" "$nets/finding-$(basename "$f")"; done
for kind in unit losses gains mixed; do
  for size in "3 3" "5 8" "12 30" "20 60" "50 150"; do
    set -- $size
    for seed in 1 2 3; do "$gen" "$kind" "$1" "$2" "$seed" >"$nets/$kind-$1-$2-$seed.txt"; done
  done
done
# A network the verdict fails in single precision, with reasons in the arcs and the LP.
failing="$nets/finding-unit_gain_flow_left_small_single.txt"
exec node "$root/web/tests/browser_test.mjs" --site "$site" --cli "$cli" --nets "$nets" --failing "$failing" --beyond "$beyond" --tree "$tree" --huge "$huge" "${passed[@]}"
