#!/usr/bin/env bash
# Builds Korvel's Debian package in build/ (cpack -G DEB) and prints its name and the
# dependencies found from the programs' libraries. Install it with
#   apt install ./build/korvel_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/CMakeCache.txt ] || scripts/build.sh
cmake --build build -j "$(nproc)"
rm -f build/korvel_*.deb
log=build/cpack.log
(cd build && cpack -G DEB) >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
package=$(ls build/korvel_*.deb)
depends=$(dpkg-deb -f "$package" Depends)
# An empty list means the dependencies were not found, not that there are none.
[ -n "$depends" ] || { echo "$package: no Depends" >&2; cat "$log" >&2; exit 1; }
echo "$package"
echo "Depends: $depends"
