#!/usr/bin/env python3
"""Makes the built site travel (scripts/web.sh runs this on build-web/site):

  sw.js        the service worker, its cache named by a hash of the site's files
               and told which files to keep, so that a new build replaces the old;
  korvel.html  the whole page in one file that works opened from a file, offline:
               the styles and scripts inline, the other files (the WebAssembly,
               the samples, the window's words, the help) in korvelFiles, which
               web/single.js serves to the page's fetches.

  web/pack.py SITE_DIR
"""
import base64
import hashlib
import json
import os
import re
import sys

site = sys.argv[1]
web = os.path.dirname(os.path.abspath(__file__))
TEXT = {".txt": "text/plain; charset=utf-8", ".json": "application/json", ".html": "text/html; charset=utf-8",
        ".css": "text/css", ".js": "text/javascript", ".svg": "image/svg+xml"}
BINARY = {".wasm": "application/wasm", ".png": "image/png"}
MADE_HERE = {"sw.js", "korvel.html"}


def site_files():
    names = []
    for folder, _, files in os.walk(site):
        for name in files:
            names.append(os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/"))
    return sorted(n for n in names if n not in MADE_HERE)


def read(name, mode="r"):
    with open(os.path.join(site, name), mode, **({} if "b" in mode else {"encoding": "utf-8"})) as f:
        return f.read()


def write_service_worker(names):
    digest = hashlib.sha256()
    for name in names:
        digest.update(name.encode() + b"\0" + read(name, "rb") + b"\0")
    with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    kept = ["./"] + [n for n in names if n != "index.html"]
    worker = worker.replace('const siteVersion = "unbuilt";', "const siteVersion = %s;" % json.dumps(digest.hexdigest()[:16]), 1)
    worker = worker.replace('const siteFiles = ["./"];', "const siteFiles = %s;" % json.dumps(kept), 1)
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)


# Text inside <script> or <style> must not close the element or open a comment.
def inline(text):
    return re.sub(r"</(script|style)", r"<\\/\1", text, flags=re.I).replace("<!--", "<\\!--")


def write_single_file(names):
    page = read("index.html")
    inlined = {"index.html", "page.css", "korvel.js", "texts.js", "handout.js", "page.js", "picture_view.js",
               "practice.js", "manifest.webmanifest"}
    scripts = re.findall(r'<script src="([^"]+)" defer></script>\n?', page)
    inlined.update(scripts)
    files = {}
    for name in names:
        if name in inlined or name.startswith("icons/"):
            continue
        kind = os.path.splitext(name)[1]
        if kind in TEXT:
            files[name] = {"type": TEXT[kind], "text": read(name)}
        else:
            files[name] = {"type": BINARY.get(kind, "application/octet-stream"),
                           "base64": base64.b64encode(read(name, "rb")).decode()}
    icon = "data:image/svg+xml;base64," + base64.b64encode(read("icons/korvel.svg", "rb")).decode()
    page = page.replace('<link rel="stylesheet" href="page.css">', "<style>\n" + inline(read("page.css")) + "</style>")
    page = re.sub(r'<link rel="manifest"[^>]*>\n?', "", page)
    page = re.sub(r'<link rel="apple-touch-icon"[^>]*>\n?', "", page)
    page = page.replace('href="icons/korvel.svg"', 'href="' + icon + '"')
    page = re.sub(r'<script src="[^"]+" defer></script>\n?', "", page)
    # The scripts at the end of the body, where the deferred ones ran: korvel.js's
    # loader, then web/single.js over it, then the page's own in their order.
    data = json.dumps(files, ensure_ascii=False, separators=(",", ":"))
    with open(os.path.join(web, "single.js"), encoding="utf-8") as f:
        shim = f.read()
    bodies = ["const korvelFiles = " + data + ";\n", read(scripts[0]), shim] + [read(s) for s in scripts[1:]]
    tail = "".join("<script>\n" + inline(b) + "\n</script>\n" for b in bodies)
    page = page.replace("</body>", tail + "</body>", 1)
    with open(os.path.join(site, "korvel.html"), "w", encoding="utf-8") as f:
        f.write(page)


names = site_files()
write_service_worker(names)
write_single_file(names)
