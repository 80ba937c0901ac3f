#!/usr/bin/env bash
# Installs what Korvel needs to build, test and run on Debian (as root, or with sudo).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config   # toolchain
  clang libclang-rt-14-dev                         # fuzzing and sanitizers
  clang-format-14 clang-tidy-14 git                # the code's format and lint (scripts/test.sh)
  libgtest-dev libgmock-dev libbenchmark-dev       # tests and benchmarks
  valgrind                                         # benchmarks counted in instructions (callgrind)
  liblemon-dev                                     # the benchmarks' peer on unit gains (LEMON's network simplex)
  coinor-libclp-dev                                # the benchmarks' peer LP solver beside GLPK (COIN-OR CLP)
  time                                             # peak memory of korvel-cli (bench/cli_memory.sh)
  qt6-base-dev                                     # the window
  qt6-pdf-dev                                      # the window's print preview of a handout
  qt6-translations-l10n                            # Qt's own texts in Russian (dialogs, buttons)
  qt6-l10n-tools qt6-tools-dev                     # the window's English: lupdate, lrelease
  libcli11-dev nlohmann-json3-dev                  # korvel-cli: arguments and JSON
  libglpk-dev                                      # the network's LP and its cross-check
  zlib1g-dev                                       # a link's network, deflated
  libgmp-dev                                       # the verdict's certificate: exact sums (GMP)
  libgraphviz-dev                                  # network picture layout
  xvfb xauth fonts-dejavu-core                     # running the window without a display
  xdotool x11-apps netpbm                          # scripts/editor_screenshots.sh: keys, clicks, screen grabs
  librsvg2-bin                                     # the icon's PNG sizes (rsvg-convert)
  desktop-file-utils groff-base                    # checks of the menu entry and manual pages
  dpkg-dev file                                    # the Debian package's dependencies (cpack)
  python3                                          # the check that the fronts format no model's words
  weasyprint poppler-utils                         # the handout's PDF; its test reads it back (pdftotext)
  pybind11-dev python3-dev python3-pytest          # the Python module korvel and its tests
  python3-pandas python3-networkx                  # its DataFrame and graph inputs, tested
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
