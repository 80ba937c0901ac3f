#!/usr/bin/env bash
# Builds Korvel's page into build-web/site/ and serves it at http://127.0.0.1:8080/.
# Installs what is missing first (emscripten, Node.js and npm, chromium for the
# browser tests, GLPK's and Graphviz's sources through apt-get source).
#   scripts/web.sh --no-serve   only builds
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
serve=true
[ "${1:-}" = "--no-serve" ] && serve=false
out=build-web
site=$out/site

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
updated=false
apt_update() { $updated || $sudo apt-get update -q; updated=true; }

# Debian's packages, where their commands are missing (the machine's Node.js may
# come from elsewhere with its own npm).
missing=()
command -v emcc >/dev/null || missing+=(emscripten)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
command -v chromium >/dev/null || missing+=(chromium)
command -v dpkg-source >/dev/null || missing+=(dpkg-dev)
command -v python3 >/dev/null || missing+=(python3)
command -v ninja >/dev/null || missing+=(ninja-build)
command -v cmake >/dev/null || missing+=(cmake)
# Graphviz's build generates its parsers and tables, and reads its version from git.
command -v bison >/dev/null || missing+=(bison)
command -v flex >/dev/null || missing+=(flex)
command -v gawk >/dev/null || missing+=(gawk)
command -v perl >/dev/null || missing+=(perl)
command -v git >/dev/null || missing+=(git)
command -v patch >/dev/null || missing+=(patch)
if ((${#missing[@]})); then
  apt_update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# GLPK's and Graphviz's C sources from Debian's source packages, compiled with emcc
# below. apt-get source needs a deb-src line, which a fresh machine may lack.
source_dir() { ls -d "$out/$1/$1"-*/ 2>/dev/null | head -1 || true; }
fetch_source() {
  [ -n "$(source_dir "$1")" ] && return
  if ! apt-get source --print-uris -q "$1" >/dev/null 2>&1; then
    . /etc/os-release
    $sudo tee /etc/apt/sources.list.d/korvel-deb-src.sources >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    updated=false
    apt_update
  fi
  mkdir -p "$out/$1"
  (cd "$out/$1" && apt-get source -q "$1" 2>&1 | tail -1)
}
fetch_source glpk
fetch_source graphviz
fetch_source zlib
glpk_dir=$(source_dir glpk)
zlib_dir=$(source_dir zlib)
graphviz_dir=$(source_dir graphviz)
# dot's search for components trusts marks an earlier phase left (the patch says how).
if ! grep -q "Cmark comes round" "${graphviz_dir}lib/dotgen/decomp.c"; then
  patch -p1 -s -d "$graphviz_dir" <web/graphviz-marks.patch
fi

# acorn for emscripten's JavaScript optimizer, puppeteer-core and axe-core for the
# browser tests, ESLint for the scripts: installed again whenever the lock file changed.
if ! cmp -s web/package-lock.json web/node_modules/.korvel-installed-lock; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error &&
    cp package-lock.json node_modules/.korvel-installed-lock)
fi
export NODE_PATH=$root/web/node_modules

# dot: Graphviz's own CMake build, only the libraries the picture's layout links.
if [ ! -f "$out/graphviz-build/build.ninja" ]; then
  emcmake cmake -S "$graphviz_dir" -B "$out/graphviz-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -Denable_ltdl=OFF -Dwith_digcola=OFF -Dwith_sfdp=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_Cairo=ON -DCMAKE_DISABLE_FIND_PACKAGE_EXPAT=ON -DCMAKE_DISABLE_FIND_PACKAGE_GD=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_LTDL=ON -DCMAKE_DISABLE_FIND_PACKAGE_PangoCairo=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=ON -DCMAKE_DISABLE_FIND_PACKAGE_ANN=ON >/dev/null
fi
cmake --build "$out/graphviz-build" -j "$(nproc)" --target gvc gvplugin_dot_layout >/dev/null

emcmake cmake -S . -B "$out/core" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKORVEL_GUI=OFF -DKORVEL_TESTS=OFF \
  -DGLPK_SOURCE_DIR="$root/${glpk_dir%/}" -DGLPK_INCLUDE_DIR="$root/${glpk_dir%/}/src" -DGLPK_LIBRARY=glpk \
  -DGRAPHVIZ_SOURCE_DIR="$root/${graphviz_dir%/}" -DGRAPHVIZ_BUILD_DIR="$root/$out/graphviz-build" \
  -DZLIB_SOURCE_DIR="$root/${zlib_dir%/}" \
  >/dev/null
cmake --build "$out/core" -j "$(nproc)"

rm -rf "$site"
mkdir -p "$site/samples"
cp web/index.html web/page.css web/texts.js web/handout.js web/page.js web/picture_view.js web/practice.js web/link.js web/exercise.js web/ends.js "$site/"
cp "$out/core/web/korvel.js" "$out/core/web/korvel.wasm" "$site/"
cp samples/*.txt "$site/samples/"
# The window's help, opened by F1 and «Справка» in the page's language.
cp data/help/help.ru.html data/help/help.en.html "$site/"
# The samples the page offers, in the order of the file names.
(cd samples && ls *.txt) | python3 -c 'import json,sys; print(json.dumps([l.strip() for l in sys.stdin if l.strip()]))' \
  >"$site/samples/index.json"
# The window's English words for what the page's core draws and names: the picture,
# the statuses, the network view, the explanation and the run plot (their
# contexts in the window's catalogue).
python3 - translations/korvel_en.ts >"$site/words-en.json" <<'WORDS'
import json, sys, xml.etree.ElementTree as tree
words = {}
for context in tree.parse(sys.argv[1]).getroot().iter("context"):
    name = context.findtext("name")
    if name not in ("Picture", "ControlColumn", "NetworkView", "ExplanationView",
                "RunPlot"):
        continue
    for message in context.iter("message"):
        shown = message.find("translation")
        if shown is not None and shown.text and shown.get("type") not in ("unfinished", "obsolete", "vanished"):
            words.setdefault(name, {})[message.findtext("source")] = shown.text
print(json.dumps(words, ensure_ascii=False))
WORDS
# The page as an app: its manifest, and the window's icon with PNG sizes rendered
# from it (as cmake/install.cmake renders the window's) for the app's launchers.
command -v rsvg-convert >/dev/null || { apt_update; DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends librsvg2-bin; }
mkdir -p "$site/icons"
cp web/manifest.webmanifest "$site/"
cp data/icons/korvel.svg "$site/icons/"
for size in 48 128 192 256 512; do
  rsvg-convert --width=$size --height=$size --output="$site/icons/korvel-$size.png" data/icons/korvel.svg
done
# Last, over everything above: sw.js, which keeps the site for offline visits, and
# korvel.html, the whole page in one file.
python3 web/pack.py "$site"
echo "The page is in $site"

if $serve; then
  echo "Serving it at http://127.0.0.1:8080/ (Ctrl+C stops)"
  exec python3 -m http.server 8080 --bind 127.0.0.1 --directory "$site"
fi
