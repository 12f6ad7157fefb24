#!/usr/bin/env bash
# Loads the results page of a sweep of the demo in headless Chromium:
#   browser_test.sh NOVRIC_SWEEP EXAMPLES_DIR OUT_DIR
# Sweeps a 2 x 3 grid (one value failing) into OUT_DIR/sweep and checks in
# the DOM Chromium builds from index.html that every link resolves (to a
# file of the sweep, or to an element of the page), that the table holds
# every row of results.tsv and that its first row, marked as the best, has
# the lowest G + E of the TSV. Leaves a screenshot, OUT_DIR/index.png.
# Skipped, with a message, when Chromium (the Debian package chromium, on
# PATH or named by $CHROMIUM) is not installed.
set -u
sweep=$1
examples=$2
out=$3

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

. "$(dirname "$0")/../support/chromium.sh"
chromium=$(chromium_path)
if [ -z "$chromium" ]; then
  echo "SKIP: headless Chromium not found (apt-get install chromium, or set CHROMIUM)"
  exit 0
fi
command -v python3 >/dev/null || fail "python3 is needed to read the page's DOM"

mkdir -p "$out" || fail "cannot create $out"
out=$(cd "$out" && pwd)
rm -rf "$out/sweep"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$sweep" run "$examples/demo.corpus" --params "$examples/demo.params" \
  --set WINDOW_SIZE=0,20 --set KEEP_ROWS=1,3,5 --jobs 2 --out "$out/sweep" >"$work/sweep.out" 2>&1
[ $? = 1 ] || fail "the sweep with one failing value did not end with status 1: $(cat "$work/sweep.out")"

page="file://$out/sweep/index.html"
chromium_dump profile-dom "$page" "$work/dom.html"

python3 - "$work/dom.html" "$out/sweep" <<'PYTHON' || exit 1
import html.parser
import os
import sys
import urllib.parse

dom = open(sys.argv[1], encoding="utf-8").read()
folder = sys.argv[2]


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids, self.links, self.rows, self.svgs = set(), [], [], 0
        self.row = None
        self.cell = None
        self.in_runs = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if "id" in a:
            self.ids.add(a["id"])
        if tag == "a" and "href" in a:
            self.links.append(a["href"])
        if tag == "svg":
            self.svgs += 1
        if tag == "table" and a.get("class") == "runs":
            self.in_runs = True
        if self.in_runs and tag == "tr":
            self.row = {"class": a.get("class", ""), "cells": []}
        if self.row is not None and tag in ("td", "th"):
            self.cell = ""

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            self.row["cells"].append(self.cell)
            self.cell = None
        if tag == "tr" and self.row is not None:
            self.rows.append(self.row)
            self.row = None
        if tag == "table":
            self.in_runs = False


p = Page()
p.feed(dom)
problems = []
for href in p.links:
    if href.startswith("#"):
        if href[1:] not in p.ids:
            problems.append("link %s names no element" % href)
    elif "://" in href or href.startswith("/"):
        problems.append("link %s leaves the sweep's folder" % href)
    elif not os.path.isfile(os.path.join(folder, urllib.parse.unquote(href))):
        problems.append("link %s names no file" % href)
tsv = [line.rstrip("\n").split("\t") for line in open(os.path.join(folder, "results.tsv"))]
header, runs = tsv[0], tsv[1:]
total = header.index("G + E")
body = p.rows[1:]
if len(body) != len(runs):
    problems.append("the page has %d rows, results.tsv %d" % (len(body), len(runs)))
with_total = [r for r in runs if r[total]]
best = min(with_total, key=lambda r: float(r[total]))
first = body[0]
if "best" not in first["class"] or first["cells"][1] != best[0]:
    problems.append("the first row is %s, not the best run %s" % (first["cells"][1], best[0]))
if len(p.links) < len(runs) or p.svgs < 2:
    problems.append("the page lacks its links or its charts")
if "Invalid value for" not in dom:
    problems.append("the failure's message is not on the page")
if problems:
    print("FAIL: " + "\n".join(problems), file=sys.stderr)
    sys.exit(1)
print("ok: %d links resolve; the best run %s is first, marked" % (len(p.links), best[0]))
PYTHON

chromium_shot profile-shot "$page" "$out/index.png" 1280,2400
echo "ok: screenshot in $out/index.png"
