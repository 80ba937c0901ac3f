#!/usr/bin/env python3
"""korvel-cli --handout as PDF, read back with pdftotext -layout.

For every network: the answer key holds each line of the run's report and of
the check after it on one line of the PDF's text (the blanks between its
numbers as the layout gives them) and every iteration's explanation; the
exercise holds none of the report and no flow of the solution, only the
network's arcs and an empty table. Letter paper gives the same lines.

usage: handout_test.py KORVEL_CLI GENERATE_NETWORK SOURCE_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

cli, generate, source = sys.argv[1], sys.argv[2], Path(sys.argv[3])
if shutil.which("pdftotext") is None or shutil.which("weasyprint") is None:
    print("pdftotext (poppler-utils) or weasyprint is missing")
    sys.exit(77)

work = Path(tempfile.mkdtemp(prefix="korvel-handout-"))
failures = []


def words(text):
    return " ".join(text.split())


def pdf_lines(pdf):
    text = subprocess.run(["pdftotext", "-layout", str(pdf), "-"], check=True,
                          capture_output=True, text=True).stdout
    # Each page's footer, "title — 2 / 5", stands between the text's lines.
    text = re.sub(r"^.* — \d+ / \d+\s*$", "", text, flags=re.M)
    return text, [words(line) for line in text.splitlines()]


def run(network, *extra):
    return subprocess.run([cli, "--check", "--explain", *extra, str(network)],
                          capture_output=True, text=True, env={**os.environ, "LC_ALL": "C.UTF-8"})


def report_lines(network, stdout):
    # Standard output: the network text, then the report and the check.
    header = network.read_text().splitlines()[0].split()
    arcs = int(header[1])
    return [line for line in stdout.splitlines()[1 + arcs:] if line.strip()]


def explanations(stderr):
    return [m.group(1) for m in re.finditer(r"^(?:Итерация|Iteration) \d+\. (.*)$", stderr, re.M)]


def check_key(name, network, extra=()):
    pdf = work / f"{name}.pdf"
    done = run(network, "--handout", str(pdf), *extra)
    if done.returncode not in (0, 3) or not pdf.exists():
        failures.append(f"{name}: korvel-cli {done.returncode}: {done.stderr[-300:]}")
        return
    text, lines = pdf_lines(pdf)
    flowing = words(text)
    joined = "\n".join(lines)
    for line in report_lines(network, done.stdout):
        if not any(words(line) in candidate for candidate in lines):
            failures.append(f"{name}: report line not whole on one line: {line[:100]!r}")
            break
    told = explanations(done.stderr)
    if not told:
        failures.append(f"{name}: no explanation on stderr")
    for sentence in told:
        if words(sentence) not in flowing:
            failures.append(f"{name}: explanation missing: {sentence[:100]!r}")
            break
    if network.name not in joined and "--title" not in extra:
        failures.append(f"{name}: the file name is not the title")
    pages = int(re.search(r"Pages:\s+(\d+)", subprocess.run(
        ["pdfinfo", str(pdf)], capture_output=True, text=True).stdout).group(1))
    footers = re.findall(r" — (\d+) / (\d+)\s*$", subprocess.run(
        ["pdftotext", "-layout", str(pdf), "-"], capture_output=True, text=True).stdout, re.M)
    if footers != [(str(p), str(pages)) for p in range(1, pages + 1)]:
        failures.append(f"{name}: the pages are not numbered 1..{pages}: {footers[:3]}")


def check_exercise(name, network):
    pdf = work / f"{name}-exercise.pdf"
    done = run(network, "--handout", str(pdf), "--handout-kind", "exercise")
    if done.returncode not in (0, 3) or not pdf.exists():
        failures.append(f"{name} exercise: korvel-cli {done.returncode}: {done.stderr[-300:]}")
        return
    text, _ = pdf_lines(pdf)
    for header in ("Метки-дуги", "Поток по дугам", "Потенциалы узлов", "Итог:", "Опт-cть",
                   "Множитель потенциалов"):
        if header in text:
            failures.append(f"{name} exercise: holds {header!r}")
    # The picture's arc labels "[j] flow/capacity": every flow the start's 0.
    flows = re.findall(r"\[(\d+)\]\s*([^/\s]+)/", text)
    if not flows:
        failures.append(f"{name} exercise: no arc of the picture found")
    shown = {f for _, f in flows if f != "0"}
    if shown:
        failures.append(f"{name} exercise: flows shown {sorted(shown)[:5]}")
    if "Итерация" not in text:
        failures.append(f"{name} exercise: no table of iterations")


networks = sorted((source / "samples").glob("*.txt"))
for kind in ("unit", "gains", "mixed"):
    path = work / f"largest-{kind}.txt"
    path.write_text(subprocess.run([generate, kind, "50", "150", "7"], check=True,
                                   capture_output=True, text=True).stdout)
    networks.append(path)

for network in networks:
    check_key(network.stem, network)
    check_exercise(network.stem, network)
check_key("letter", networks[-1], ("--paper", "letter", "--title", "Контрольная 3"))
check_key("marked", source / "samples" / "example.txt", ("--mark-passes", "2,5"))

# A marked pass is drawn: the example's pictures, start and end, and two more.
marked = (work / "marked.pdf").read_bytes() if (work / "marked.pdf").exists() else b""
plain = (work / "example.pdf").read_bytes() if (work / "example.pdf").exists() else b""
if marked and plain and len(marked) <= len(plain):
    failures.append("marked: the marked passes' pictures add nothing")

for failure in failures:
    print(failure)
if not failures:
    shutil.rmtree(work)
sys.exit(1 if failures else 0)
