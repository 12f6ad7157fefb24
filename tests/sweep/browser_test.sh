#!/usr/bin/env bash
# Loads the results pages of two sweeps in headless Chromium:
#   browser_test.sh NOVRIC_SWEEP EXAMPLES_DIR OUT_DIR README NOVRIC_CORPUS
# The first sweeps the demo over a 2 x 3 grid (one value failing) into
# OUT_DIR/sweep; the second is the README's walk-through (its text and
# lexicon made into its corpus by its novric-corpus command, the template's
# parameters and its sweep command, run as written) in
# OUT_DIR/walk. In the DOM Chromium builds from each index.html it checks
# that every link resolves (to a file of the sweep, or to an element of the
# page); that the table holds every row of results.tsv with the same saving;
# that the first row of each corpus, marked as the best, is the completed
# run of the largest saving per cent in the TSV; that no saving of a run
# compared with its naive grammar is blank; and that every chart draws
# lines, each point and marker inside the frame of its own axes. A copy of
# each page with a measuring script added (the page itself allows none) is
# laid out 1280 pixels wide: the page does not scroll sideways, the table
# sits in a box that scrolls, and its saving and G + E headings are in
# view. Of the walk-through it checks that the README names the run the
# page ranks best, with the line the sweep printed, and that the least G + E
# is another run's, so that a ranking by G + E would fail. Leaves the
# screenshots OUT_DIR/index.png and OUT_DIR/walk.png. Skipped, with a
# message, when Chromium (the Debian package chromium, on PATH or named by
# $CHROMIUM) is not installed.
set -u
sweep=$1
examples=$2
out=$3
readme=$4
corpus_tool=$5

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
chromium_flags+=(--window-size=1280,900)

mkdir -p "$out" || fail "cannot create $out"
out=$(cd "$out" && pwd)
rm -rf "$out/sweep" "$out/walk"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$sweep" run "$examples/demo.corpus" --params "$examples/demo.params" \
  --set WINDOW_SIZE=0,20 --set KEEP_ROWS=1,3,5 --jobs 2 --out "$out/sweep" >"$work/sweep.out" 2>&1
[ $? = 1 ] || fail "the sweep with one failing value did not end with status 1: $(cat "$work/sweep.out")"

# The walk-through of the README: step 1's text and lexicon, step 2's
# corpus, step 3's parameters and step 6's command, with the programs under
# test in place of build/program/novric-corpus and novric-sweep.
mkdir -p "$out/walk/mine"
python3 - "$readme" "$out/walk" <<'PYTHON' || fail "the README's walk-through cannot be read"
import json
import re
import shlex
import sys

text = open(sys.argv[1], encoding="utf-8").read()
folder = sys.argv[2]
section = text.split("\n## Your first corpus\n", 1)[1].split("\n## ", 1)[0]
text = re.search(r"cat > mine/first\.txt <<'EOF'\n(.*?)\n *EOF\n", section, re.S).group(1)
lines = text.split("\n")
indent = min(len(l) - len(l.lstrip(" ")) for l in lines if l.strip())
with open(folder + "/mine/first.txt", "w", encoding="utf-8") as f:
    f.write("\n".join(l[indent:] for l in lines) + "\n")
lexicon = re.search(r"\n +printf '%s\\t%s\\n' (.*?) > mine/first\.lexicon\n", section).group(1)
pairs = lexicon.split()
with open(folder + "/mine/first.lexicon", "w", encoding="utf-8") as f:
    f.write("".join(pairs[i] + "\t" + pairs[i + 1] + "\n" for i in range(0, len(pairs), 2)))
step2 = re.search(r"\n2\. (.*?)\n3\. ", section, re.S).group(1)
make = re.search(r"\n +(build/program/novric-corpus .*?[^\\])\n", step2, re.S).group(1)
make_words = shlex.split(make.replace("\\\n", " "))
step6 = re.search(r"\n6\. (.*)", section, re.S).group(1)
command = re.search(r"\n +(build/program/novric-sweep run .*?[^\\])\n", step6, re.S).group(1)
words = shlex.split(command.replace("\\\n", " "))
printed = re.search(r"\n +(novric-sweep: best run of .*)\n", step6).group(1)
best = re.match(r"novric-sweep: best run of [^:]*: ([^,]*), saving ([-0-9.]+)% .*"
                r"\(G \+ E ([-0-9.]+) against ([-0-9.]+)\)$", printed)
json.dump({"corpus_words": make_words[1:], "words": words[1:], "printed": printed, "best": best.group(1),
           "saving": best.group(2), "total": best.group(3), "naive": best.group(4)},
          open(folder + "/readme.json", "w"))
PYTHON
mapfile -t corpus_words < <(python3 -c 'import json, sys
print("\n".join(json.load(open(sys.argv[1]))["corpus_words"]))' "$out/walk/readme.json")
# The words end with "> mine/first.corpus", which the shell would do.
(cd "$out/walk" && "$corpus_tool" "${corpus_words[@]:0:${#corpus_words[@]}-2}" >mine/first.corpus) ||
  fail "the README's novric-corpus command did not complete"
[ "${corpus_words[-2]}" = ">" ] && [ "${corpus_words[-1]}" = mine/first.corpus ] ||
  fail "the README's novric-corpus command does not write mine/first.corpus"
cp "$examples/template.params" "$out/walk/mine/first.params"
mapfile -t walk_words < <(python3 -c 'import json, sys
print("\n".join(json.load(open(sys.argv[1]))["words"]))' "$out/walk/readme.json")
(cd "$out/walk" && "$sweep" "${walk_words[@]}") >"$work/walk.out" 2>&1 ||
  fail "the README's sweep did not complete: $(cat "$work/walk.out")"

chromium_dump profile-dom "file://$out/sweep/index.html" "$work/dom.html"
chromium_dump profile-walk "file://$out/walk/mine/sweep/index.html" "$work/walk.html"

# measure_copy PAGE COPY: the page with its policy against scripts taken
# out and a script added that writes the layout of its table into it.
measure_copy() {
  python3 - "$1" "$2" <<'PYTHON'
import re
import sys

page = open(sys.argv[1], encoding="utf-8").read()
page = re.sub(r'<meta http-equiv="Content-Security-Policy"[^>]*>\n?', "", page)
script = """<script>
(function () {
  var root = document.documentElement, table = document.querySelector("table.runs");
  var box = table.parentElement, shown = box.getBoundingClientRect(), heads = {};
  table.querySelectorAll("thead th").forEach(function (th) {
    var r = th.getBoundingClientRect();
    heads[th.textContent] = [r.left, r.right];
  });
  var pre = document.createElement("pre");
  pre.id = "measured";
  pre.textContent = JSON.stringify({viewport: root.clientWidth, page: root.scrollWidth,
    overflow: getComputedStyle(box).overflowX, box: [shown.left, shown.right], heads: heads});
  document.body.appendChild(pre);
})();
</script>
"""
open(sys.argv[2], "w", encoding="utf-8").write(page.replace("</body>", script + "</body>"))
PYTHON
}
measure_copy "$out/sweep/index.html" "$work/measure-sweep.html" &&
  measure_copy "$out/walk/mine/sweep/index.html" "$work/measure-walk.html" ||
  fail "cannot write the measuring copies"
chromium_dump profile-measure "file://$work/measure-sweep.html" "$work/measured-sweep.html"
chromium_dump profile-measure-walk "file://$work/measure-walk.html" "$work/measured-walk.html"

python3 - "$work" "$out" "$(grep -m 1 '^novric-sweep: best run of ' "$work/walk.out")" <<'PYTHON' || exit 1
import html
import html.parser
import json
import os
import re
import sys
import urllib.parse

work, out, walk_line = sys.argv[1], sys.argv[2], sys.argv[3]


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids, self.links, self.rows, self.charts = set(), [], [], []
        self.row = self.cell = self.chart = None
        self.in_runs = False
        self.in_axes = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if "id" in a:
            self.ids.add(a["id"])
        if tag == "a" and "href" in a:
            self.links.append(a["href"])
        if tag == "svg":
            self.chart = {"axes": [], "points": [], "lines": 0}
        if self.chart is not None:
            if tag == "g":
                self.in_axes = a.get("class") == "axes"
            elif tag == "line" and self.in_axes and len(self.chart["axes"]) < 2:
                self.chart["axes"].append([float(a[k]) for k in ("x1", "y1", "x2", "y2")])
            elif tag == "polyline":
                self.chart["lines"] += 1
                xy = [float(v) for v in re.split(r"[\s,]+", a.get("points", "").strip()) if v]
                if not xy or len(xy) % 2:
                    self.chart["points"].append(("a polyline without its points", 0, 0))
                self.chart["points"] += [("a point", x, y) for x, y in zip(xy[::2], xy[1::2])]
            elif tag == "circle":
                self.chart["points"].append(("a marker", float(a["cx"]), float(a["cy"])))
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
        if tag == "g":
            self.in_axes = False
        if tag == "svg" and self.chart is not None:
            self.charts.append(self.chart)
            self.chart = None


def check_page(name, dom_file, folder, measured_file):
    """The problems of one sweep's page; returns them and the best runs."""
    dom = open(dom_file, encoding="utf-8").read()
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

    # Every chart draws lines, each point inside the frame of its own axes:
    # the x axis is the first line of its axes, the y axis the second.
    if not p.charts:
        problems.append("the page has no chart")
    for number, chart in enumerate(p.charts, 1):
        if len(chart["axes"]) < 2:
            problems.append("chart %d has no axes" % number)
            continue
        (x1, xy1, x2, _), (_, y1, _, y2) = chart["axes"]
        left, right, top, bottom = min(x1, x2), max(x1, x2), min(y1, y2), max(y1, y2, xy1)
        if chart["lines"] == 0:
            problems.append("chart %d is an empty frame: no line" % number)
        outside = [(what, x, y) for what, x, y in chart["points"]
                   if not (left <= x <= right and top <= y <= bottom)]
        if outside:
            problems.append("chart %d draws %d of %d points outside its frame %g..%g x %g..%g, "
                            "such as %s at %g,%g" % ((number, len(outside), len(chart["points"]),
                                                      left, right, top, bottom) + outside[0]))

    tsv = [line.rstrip("\n").split("\t") for line in open(os.path.join(folder, "results.tsv"))]
    header, runs = tsv[0], tsv[1:]
    col = {h: header.index(h) for h in ("run", "corpus", "status", "saving (bits)", "saving (%)",
                                        "G + E", "G + E (naive)")}
    page_header = p.rows[0]["cells"]
    body = p.rows[1:]
    if len(body) != len(runs):
        problems.append("the page has %d rows, results.tsv %d" % (len(body), len(runs)))
    by_name = {r[0]: r for r in runs}
    for row in body:
        run = by_name.get(row["cells"][1])
        shown = row["cells"][page_header.index("saving (%)")]
        if run is None or shown != run[col["saving (%)"]]:
            problems.append("the page's saving of %s is '%s', not the TSV's" % (row["cells"][1], shown))
    for r in runs:
        if r[col["saving (bits)"]] and not r[col["saving (%)"]]:
            problems.append("%s saves %s bits and its per cent is blank" % (r[0], r[col["saving (bits)"]]))

    # Each corpus's first row is its best: the completed run of the largest
    # saving per cent (the first of the TSV among equals).
    bests = {}
    for corpus in dict.fromkeys(r[col["corpus"]] for r in runs):
        ranked = [r for r in runs if r[col["corpus"]] == corpus and r[col["status"]] == "ok"
                  and r[col["saving (%)"]]]
        rows = [row for row in body if by_name.get(row["cells"][1], [None] * 9)[col["corpus"]] == corpus]
        if not ranked:
            continue
        best = max(ranked, key=lambda r: float(r[col["saving (%)"]]))
        bests[corpus] = best
        first = rows[0]
        if "best" not in first["class"] or first["cells"][1] != best[0] or "(best)" not in first["cells"][0]:
            problems.append("the first row of %s is %s, not the best run %s" % (corpus, first["cells"][1], best[0]))
        marked = [row["cells"][1] for row in rows if "best" in row["class"]]
        if marked != [best[0]]:
            problems.append("the rows marked as the best are %s" % marked)
    if "Invalid value for" not in dom and name == "demo":
        problems.append("the failure's message is not on the page")

    # Laid out 1280 pixels wide, the page does not scroll sideways and the
    # table's saving and G + E are in view in the box that scrolls.
    found = re.search(r'<pre id="measured">(.*?)</pre>', open(measured_file, encoding="utf-8").read(), re.S)
    if not found:
        problems.append("the measuring copy wrote no layout")
    else:
        m = json.loads(html.unescape(found.group(1)))
        if m["page"] > m["viewport"]:
            problems.append("the page is %d pixels wide in a window of %d" % (m["page"], m["viewport"]))
        if m["overflow"] != "auto":
            problems.append("the table's box does not scroll (overflow-x: %s)" % m["overflow"])
        for heading in ("saving (%)", "G + E"):
            left, right = m["heads"].get(heading, [0, 1e9])
            if left < m["box"][0] or right > m["box"][1]:
                problems.append("the heading %s at %g..%g is out of view (%g..%g)"
                                % (heading, left, right, m["box"][0], m["box"][1]))
    return ["%s: %s" % (name, problem) for problem in problems], bests, runs, col


problems, _, _, _ = check_page("demo", work + "/dom.html", out + "/sweep", work + "/measured-sweep.html")
walk_problems, bests, runs, col = check_page("walk-through", work + "/walk.html", out + "/walk/mine/sweep",
                                              work + "/measured-walk.html")
problems += walk_problems
readme = json.load(open(out + "/walk/readme.json"))
best = bests.get("mine/first.corpus")
if best is None:
    problems.append("the walk-through has no best run")
else:
    if readme["best"] != best[0]:
        problems.append("the README names %s as the best run, the page %s" % (readme["best"], best[0]))
    for key, column in (("saving", "saving (%)"), ("total", "G + E"), ("naive", "G + E (naive)")):
        if readme[key] != best[col[column]]:
            problems.append("the README gives %s %s, the page %s" % (column, readme[key], best[col[column]]))
    if readme["printed"] != walk_line:
        problems.append("the README says the sweep prints\n  %s\nit prints\n  %s" % (readme["printed"], walk_line))
    least = min((r for r in runs if r[col["G + E"]]), key=lambda r: float(r[col["G + E"]]))
    if least[0] == best[0]:
        problems.append("the walk-through's least G + E is its best run: it tells no ranking apart")
    if not any(r[col["saving (%)"]] == "0.00" for r in runs):
        problems.append("no run of the walk-through saves 0.00")
if problems:
    print("FAIL: " + "\n".join(problems), file=sys.stderr)
    sys.exit(1)
print("ok: links resolve, charts draw inside their frames, the best run of the largest saving is "
      "first and marked, the table scrolls with its saving in view; the README names %s" % readme["best"])
PYTHON

chromium_shot profile-shot "file://$out/sweep/index.html" "$out/index.png" 1280,2400
chromium_shot profile-shot-walk "file://$out/walk/mine/sweep/index.html" "$out/walk.png" 1280,2400
echo "ok: screenshots in $out/index.png and $out/walk.png"
