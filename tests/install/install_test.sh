#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks what a user gets: the files in
# their places, a valid menu entry, manual pages that format without a warning and
# list every option, and installed programs that start and compute by themselves.
# Usage: install_test.sh BUILD_FOLDER WINDOW_BUILT(0|1)
set -euo pipefail
build=$(cd "$1" && pwd)
window=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
need() {
  command -v "$1" >/dev/null || { echo "$1 is missing: run scripts/setup.sh" >&2; exit 1; }
}
need groff
need readelf
need file
[ "$window" = 1 ] && need desktop-file-validate

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
  bin/korvel-cli lib/korvel/korvel-dot.so
  share/korvel/samples/example.txt share/korvel/samples/series.txt
  share/korvel/samples/cycle.txt share/korvel/samples/large.txt
  share/man/man1/korvel-cli.1.gz
  share/man/ru/man1/korvel-cli.1.gz
  share/korvel/help/help.ru.html share/korvel/help/help.en.html
)
if [ "$window" = 1 ]; then
  expected+=(
    bin/korvel
    share/applications/korvel.desktop
    share/icons/hicolor/scalable/apps/korvel.svg
    share/man/man1/korvel.1.gz
    share/man/ru/man1/korvel.1.gz
  )
  for size in 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/korvel.png"); done
fi
for f in "${expected[@]}"; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done

# Each PNG is a rendering of its own size.
if [ "$window" = 1 ]; then
  for size in 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/korvel.png"
    file -b "$png" | grep -q "PNG image data, $size x $size," || fail "$png: $(file -b "$png")"
  done
fi

# The menu entry: valid (a hint is no fault), starting a program and showing an icon
# that are installed.
if [ "$window" = 1 ]; then
  desktop="$prefix/share/applications/korvel.desktop"
  if ! out=$(desktop-file-validate "$desktop" 2>&1) || grep -v ": hint: " <<<"$out" | grep -q .; then
    fail "desktop-file-validate: $out"
  fi
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [ -x "$prefix/bin/$exec_name" ] || fail "the menu entry starts $exec_name, which is not installed"
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "the menu entry's icon $icon is not installed"
  # English by default and Russian for a Russian desktop, as the window speaks.
  for key in Name GenericName Comment; do
    english=$(sed -n "s/^$key=//p" "$desktop")
    russian=$(sed -n "s/^$key\[ru\]=//p" "$desktop")
    # Plain ASCII for English; Cyrillic letters (UTF-8 lead bytes 0xD0, 0xD1) for Russian.
    grep -q '[A-Za-z]' <<<"$english" && ! LC_ALL=C grep -q '[^ -~]' <<<"$english" ||
      fail "the menu entry's $key is not English: $english"
    LC_ALL=C grep -q $'[\xd0\xd1]' <<<"$russian" || fail "the menu entry has no Russian $key[ru]"
  done
fi

# Manual pages, English in man1 and Russian in ru/man1: no formatter warning, and
# every option of the program's own help in that language.
page_file() { echo "$prefix/share/man/$1/$2.1.gz"; }
page_text() { zcat "$(page_file "$1" "$2")" | groff -k -man -Tutf8 -P-cbou 2>/dev/null; }
pages=(korvel-cli)
[ "$window" = 1 ] && pages+=(korvel)
for folder in man1 ru/man1; do
  for page in "${pages[@]}"; do
    warnings=$(zcat "$(page_file "$folder" "$page")" | groff -k -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "$folder/$page.1: $warnings"
  done
done
# An option is described where a paragraph starts with it ("-h, --help", "--steps N").
describes_options() {
  local folder=$1 page=$2 locale=$3 text options option
  shift 3
  text=$(page_text "$folder" "$page")
  options=$(env -u LC_MESSAGES -u LANG LC_ALL="$locale" "$@" --help 2>/dev/null | grep -o -- '--[a-z-]*' | sort -u) || true
  [ -n "$options" ] || fail "$* --help lists no option"
  for option in $options; do
    grep -qE -- "^ +(-[a-zA-Z], )?$option( |\$)" <<<"$text" || fail "$folder/$page.1 does not describe $option"
  done
}
describes_options man1 korvel-cli en_US.UTF-8 "$prefix/bin/korvel-cli"
describes_options ru/man1 korvel-cli C "$prefix/bin/korvel-cli"
for folder in man1 ru/man1; do
  text=$(page_text "$folder" korvel-cli)
  for code in 0 2 3 4; do
    grep -qE "^ +$code( |\$)" <<<"$text" || fail "$folder/korvel-cli.1 does not describe exit status $code"
  done
done
if [ "$window" = 1 ]; then
  QT_QPA_PLATFORM=offscreen describes_options man1 korvel en_US.UTF-8 "$prefix/bin/korvel"
  QT_QPA_PLATFORM=offscreen describes_options ru/man1 korvel C "$prefix/bin/korvel"
fi

# The installed programs find every library without the build tree, and compute
# exactly what the built ones do.
for program in bin/korvel-cli bin/korvel lib/korvel/korvel-dot.so; do
  [ -f "$prefix/$program" ] || continue
  if readelf -d "$prefix/$program" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
    fail "$program keeps a run path into the build folder"
  fi
done
unset LD_LIBRARY_PATH
sample="$prefix/share/korvel/samples/example.txt"
status=0
(cd "$prefix" && bin/korvel-cli --check --picture "$prefix/example.svg" "$sample" >"$prefix/out" 2>"$prefix/err") || status=$?
[ "$status" = 0 ] || fail "installed korvel-cli exited with $status: $(cat "$prefix/err")"
[ "$(cat "$prefix/err")" = $'Итерация 10\nРасчет закончен' ] || fail "installed korvel-cli's status: $(cat "$prefix/err")"
"$build/src/korvel-cli" --check "$sample" 2>/dev/null | cmp -s - "$prefix/out" || fail "installed korvel-cli's report differs from the built one's"
grep -q '<svg' "$prefix/example.svg" 2>/dev/null || fail "installed korvel-cli drew no picture"
if [ "$window" = 1 ]; then
  QT_QPA_PLATFORM=offscreen "$prefix/bin/korvel" --help >/dev/null 2>&1 || fail "installed korvel does not start"
fi

# The Python module, where it was built: imported by Debian's python3 from the
# installed folder alone, it computes what the installed korvel-cli does.
packages="$prefix/lib/python3/dist-packages"
if [ -d "$build/python/korvel" ]; then
  [ -f "$packages/korvel/__init__.py" ] || fail "the Python package korvel is not installed"
  ls "$packages"/korvel/_korvel*.so >/dev/null 2>&1 || fail "the Python module's core _korvel is not installed"
  if readelf -d "$packages"/korvel/_korvel*.so 2>/dev/null | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
    fail "the Python module keeps a run path into the build folder"
  fi
  expected_cost=$("$prefix/bin/korvel-cli" --json --precision double "$sample" 2>/dev/null |
    /usr/bin/python3 -c 'import json, sys; print(repr(json.load(sys.stdin)["totalCost"]))')
  python_cost=$(cd / && PYTHONPATH="$packages" /usr/bin/python3 -c \
    'import sys, korvel; print(repr(korvel.solve(sys.argv[1]).cost))' "$sample" 2>&1) ||
    fail "python3 -c 'import korvel' failed: $python_cost"
  [ "$python_cost" = "$expected_cost" ] || fail "the installed module's cost $python_cost is not korvel-cli's $expected_cost"
fi

if ((failures)); then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "installed and checked: ${#expected[@]} files"
