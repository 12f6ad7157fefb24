#!/usr/bin/env bash
# Loads the page of the demo's report in headless Chromium and checks it:
#   browser_test.sh NOVRIC NOVRIC_VIEW EXAMPLES_DIR OUT_DIR
# Runs NOVRIC on EXAMPLES_DIR/demo.corpus and demo.params, writes the page
# with NOVRIC_VIEW into OUT_DIR/demo.html, and checks in the DOM that
# Chromium builds from it that every link "#x" names an element id="x"
# and that the table of the final grammars holds the report's grammars
# (IDs, G, E and scores of "FINAL SET OF GRAMMARS"), that the section
# "Classes learned" shows the classes novric-view --classes lists, with the
# New patterns of each member from the run's result file, and that the page's
# script runs under its policy, also when the address holds a malformed
# fragment (the Open all / Close all buttons appear). Leaves a screenshot,
# OUT_DIR/demo.png (1280 x 2000), for a person to look at.
# Chromium is the Debian package chromium, found on PATH or named by
# $CHROMIUM.
set -u
novric=$1
viewer=$2
examples=$3
out=$4

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

. "$(dirname "$0")/../support/chromium.sh"
chromium=$(chromium_path)
[ -n "$chromium" ] ||
  fail "headless Chromium not found: install the Debian package chromium (apt-get install chromium) or set CHROMIUM"
command -v python3 >/dev/null || fail "python3 is needed to read the page's DOM"

mkdir -p "$out" || fail "cannot create $out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$novric" --result "$work/demo.json" "$examples/demo.corpus" "$examples/demo.params" \
  "$work/demo.report" "$work/demo.tex" "$work/demo.plot" >"$work/novric.out" 2>&1 ||
  fail "novric did not complete the demo: $(cat "$work/novric.out")"
viewer=$(realpath "$viewer")
(cd "$work" && "$viewer" demo.report demo.plot --result demo.json) >"$out/demo.html" ||
  fail "novric-view failed on the demo report"
"$viewer" --classes "$work/demo.json" >"$work/classes.txt" ||
  fail "novric-view --classes failed on the demo's result file"
cp "$work/demo.report" "$out/demo.report"

page="file://$out/demo.html"
chromium_dump profile-dom "$page" "$work/dom.html"

python3 - "$work/dom.html" "$work/demo.report" "$work/classes.txt" <<'PYTHON' || exit 1
import html.parser
import re
import sys

dom = open(sys.argv[1], encoding="utf-8").read()
report = open(sys.argv[2], encoding="utf-8", errors="replace").read()
class_lines = open(sys.argv[3], encoding="utf-8").read().splitlines()


class Page(html.parser.HTMLParser):
    """Collects the ids, the "#" links and the rows of the final grammars' table."""

    def __init__(self):
        super().__init__()
        self.ids = set()
        self.links = []
        self.contents_links = 0
        self.in_contents = 0
        self.heading = None     # id of the latest h3 with an id
        self.in_grammars = False
        self.rows = []
        self.cell = None
        self.depth = 0
        self.in_classes = False
        self.class_rows = []
        self.class_cell = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if "id" in a:
            if a["id"] in self.ids:
                sys.exit("FAIL: id %r is used twice" % a["id"])
            self.ids.add(a["id"])
        if tag == "nav" and a.get("id") == "contents":
            self.in_contents = 1
        elif tag == "nav" and self.in_contents:
            self.in_contents += 1
        href = a.get("href")
        if tag == "a" and href is not None:
            if not href.startswith("#"):
                sys.exit("FAIL: link %r leaves the page" % href)
            self.links.append(href[1:])
            if self.in_contents:
                self.contents_links += 1
        if tag == "h3":
            self.heading = a.get("id")
        if tag == "table" and "grammars" in a.get("class", "").split():
            self.in_grammars = self.heading == "grammars-final"
        if self.in_grammars and tag == "tr":
            self.rows.append([])
        if self.in_grammars and tag == "td":
            self.cell = ""
        if tag == "table" and "classes" in a.get("class", "").split():
            self.in_classes = True
        if self.in_classes and tag == "tr":
            self.class_rows.append([])
        if self.in_classes and tag == "td":
            self.class_cell = []
        if self.class_cell is not None and tag == "div":
            self.class_cell.append("")

    def handle_endtag(self, tag):
        if tag == "nav" and self.in_contents:
            self.in_contents -= 1
        if self.in_grammars and tag == "td":
            self.rows[-1].append(self.cell)
            self.cell = None
        if self.in_classes and tag == "td":
            self.class_rows[-1].append(self.class_cell)
            self.class_cell = None
        if tag == "table":
            self.in_grammars = False
            self.in_classes = False

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
        if self.class_cell is not None:
            if not self.class_cell:
                self.class_cell.append("")
            self.class_cell[-1] += data


page = Page()
page.feed(dom)
missing = [l for l in page.links if l not in page.ids]
if missing:
    sys.exit("FAIL: links without a target: %s" % ", ".join(missing))
if page.contents_links < 20:
    sys.exit("FAIL: only %d links in the contents" % page.contents_links)

start = report.index("FINAL SET OF GRAMMARS:")
end = report.index("Size of best grammar found:", start)
expected = re.findall(r"^Grammar ID(\d+), G = (\S+), E = (\S+), score = (\S+):$",
                      report[start:end], re.M)
shown = [tuple(r[:4]) for r in page.rows if r]
shown = [(i[2:] if i.startswith("ID") else i, g, e, s) for i, g, e, s in shown]
if not expected:
    sys.exit("FAIL: the demo report lists no final grammar")
if shown != expected:
    sys.exit("FAIL: the grammar table shows %r, the report lists %r" % (shown, expected))
if "<svg" not in dom:
    sys.exit("FAIL: the page has no chart")
if "classes-learned" not in page.ids:
    sys.exit("FAIL: the page has no section Classes learned")
rows = [r for r in page.class_rows if r]
shown_lines = []
for r in rows:
    if len(r) != 5 or len(r[3]) != len(r[4]) or not all(r[4]):
        sys.exit("FAIL: a row of Classes learned is not a class, members and their New "
                 "patterns: %r" % r)
    name, given = "".join(r[0]), "".join(r[1])
    shown_lines.append(name + (" (given as %s)" % given if given else "") + ": " +
                       " | ".join(r[3]))
if not class_lines or shown_lines != class_lines:
    sys.exit("FAIL: Classes learned shows %r, novric-view --classes lists %r"
             % (shown_lines, class_lines))
print("view.browser: %d links resolve (%d in the contents); the table shows the %d final "
      "grammars; Classes learned shows the %d classes, with their New patterns"
      % (len(page.links), page.contents_links, len(expected), len(rows)))
PYTHON

# The script runs under the page's policy (its hash allows it), also with
# a malformed fragment in the address: the buttons it shows are there.
chromium_dump profile-fragment "$page#%E0%A4%A" "$work/fragment.html"
grep -q '<div id="report-tools">' "$work/dom.html" ||
  fail "the page's script did not run: the Open all / Close all buttons stay hidden"
grep -q '<div id="report-tools">' "$work/fragment.html" ||
  fail "with the fragment #%E0%A4%A the Open all / Close all buttons stay hidden"
echo "view.browser: the script runs under the policy, also with a malformed fragment"

chromium_shot profile-shot "$page" "$out/demo.png" 1280,2000
echo "view.browser: screenshot $out/demo.png"
