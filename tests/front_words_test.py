#!/usr/bin/env python3
"""The words of the timeline, the results table and the comparison are made in
src/app (timeline.cpp, results_rows.cpp, comparison_view.cpp) and nowhere else:
none of them, Russian or English, may appear in the window's code (src/gui) or
the page's (web/), where a copy would drift from them again.

    front_words_test.py ROOT
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
models = ["src/app/timeline.cpp", "src/app/results_rows.cpp", "src/app/comparison_view.cpp"]
# Single words the fronts rightly use for views of their own ("Дуга" heads the
# network table too) are left out; these are the models' alone.
own_words = {"неопт.", "Пров.", "Поток/c", "Дисбаланс", "Метка-дуга", "Flow/c", "Imbalance"}
# Words another view of a front says as its own: the network table's arc column.
shared = {"номер дуги"}

literal = r'"((?:[^"\\]|\\.)*)"'
pair = re.compile(r"\b(?:say\(language,|t\()\s*" + literal + r"\s*,\s*" + literal, re.S)


def pieces(text):
    # A pattern's fixed parts: "шаг потенциалов %1 дуга %2" gives "шаг потенциалов", "дуга".
    for piece in re.split(r"%\d", text):
        piece = piece.strip(" ,")
        if " " in piece.strip() or piece in own_words:
            yield piece


words = set()
for model in models:
    source = (root / model).read_text(encoding="utf-8")
    # Literals split over lines join as the compiler joins them.
    source = re.sub(r'"\s*\n\s*"', "", source)
    for russian, english in pair.findall(source):
        words.update(pieces(russian))
        words.update(pieces(english))
words -= shared | {""}
if len(words) < 20:
    sys.exit(f"only {len(words)} words found in {models}: has their form changed?")

# The fronts' code, not their tests (which check what the fronts show).
fronts = [p for d in ("src/gui", "web") for p in (root / d).rglob("*")
          if p.is_file() and not {"node_modules", "tests"} & set(p.parts)
          and p.suffix in {".cpp", ".h", ".js", ".html", ".css"}]


def code(text):
    # Comments may speak of a potentials step; only what the code writes counts.
    return re.sub(r"/\*.*?\*/|<!--.*?-->|(?<![:\w])//[^\n]*", "", text, flags=re.S)


found = []
for path in fronts:
    text = code(path.read_text(encoding="utf-8", errors="replace"))
    for word in sorted(words):
        if word in text:
            found.append(f"{path.relative_to(root)}: «{word}»")
if found:
    print("The models' words written again in a front (take them from src/app instead):")
    print("\n".join("  " + f for f in found))
    sys.exit(1)
print(f"{len(words)} words of the models, none of them in {len(fronts)} files of the fronts")
