#!/usr/bin/env python3
"""Makes the built site travel (scripts/web.sh runs this on build-web/site):

  sw.js        the service worker, its cache named by a hash of the site's files
               and told which files to keep, so that a new build replaces the old.

  web/pack.py SITE_DIR
"""
import hashlib
import json
import os
import sys

site = sys.argv[1]
web = os.path.dirname(os.path.abspath(__file__))
MADE_HERE = {"sw.js"}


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


names = site_files()
write_service_worker(names)
