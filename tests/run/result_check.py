#!/usr/bin/env python3
"""Checks a result file of novric --result against the report of the same run.

    result_check.py RESULT REPORT STDERR

RESULT must be valid JSON of format novric-result/1. After a complete run,
what it says must agree with the report: the best grammar (ID, G, E, G + E
and its patterns, as in FINAL SET OF GRAMMARS), the naive grammar, the best
grammar's cleaned copy (GRAMMARS WITH NEW NAMES FOR CONTEXT CODE SYMBOLS),
the alignment of each explained New pattern (its ID and scores among the
SORTED FULL ALIGNMENTS FROM PARSING, its rows' patterns those of the
grammar), the New patterns as read (NEW PATTERNS), and the explained New
patterns and both G + E with the summary line on standard error (the run
is given --summary). The warnings must be the warning lines of standard
error. Prints what disagrees and exits 1; exits 0 when all agree.
"""
import json
import re
import sys

failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


def paragraphs(text):
    """The report's paragraphs, each with its wrapped lines joined by blanks."""
    return [" ".join(p.split("\n")).strip() for p in text.split("\n\n") if p.strip()]


def two(x):
    return "%3.2f" % x


GRAMMAR = re.compile(r"^Grammar ID(\d+), G = (\S+), E = (\S+), score = (\S+):$")
PATTERN = re.compile(r"^ID(\d+): \((.*)\)$")


def grammar_after(paras, heading):
    """The first grammar after heading: (id, G, E, score, [(id, symbols)])."""
    try:
        at = paras.index(heading)
    except ValueError:
        return None
    m = GRAMMAR.match(paras[at + 1])
    if m is None:
        return None
    patterns = []
    for p in paras[at + 2:]:
        pm = PATTERN.match(p)
        if pm is None:
            break
        patterns.append((int(pm.group(1)), pm.group(2).split()))
    return int(m.group(1)), m.group(2), m.group(3), m.group(4), patterns


def check_grammar(name, data, printed):
    expect(printed is not None, name + ": not in the report")
    if printed is None or data is None:
        expect(data is not None, name + ": not in the result")
        return
    gid, g, e, score, patterns = printed
    expect(data["id"] == gid, "%s: id %s, report ID%d" % (name, data["id"], gid))
    expect(two(data["G"]) == g, "%s: G %s, report %s" % (name, data["G"], g))
    expect(two(data["E"]) == e, "%s: E %s, report %s" % (name, data["E"], e))
    expect(two(data["G_plus_E"]) == score, "%s: G + E %s, report %s" % (name, data["G_plus_E"], score))
    if "patterns" in data:
        mine = [(p["id"], p["symbols"]) for p in data["patterns"]]
        expect(mine == patterns, "%s: patterns %s, report %s" % (name, mine, patterns))


def main():
    result_path, report_path, stderr_path = sys.argv[1:4]
    with open(result_path, encoding="utf-8") as f:
        doc = json.load(f)
    with open(report_path, encoding="utf-8", errors="replace") as f:
        report = f.read()
    with open(stderr_path, encoding="utf-8", errors="replace") as f:
        stderr = f.read().splitlines()
    expect(doc.get("format") == "novric-result/1", "format: %r" % doc.get("format"))
    warnings = [line for line in stderr if line.startswith("novric: warning: ")]
    expect(doc["warnings"] == warnings, "warnings: %r, standard error %r" % (doc["warnings"], warnings))
    end = doc["end"]
    if end["status"] != "complete":
        expect(end["status"] in ("fatal", "interrupted", "write failed"), "end: %r" % end)
        last = [p for p in paragraphs(report)][-1] if report.strip() else ""
        if end["status"] == "fatal":
            expect(" ".join(end["message"].split()) == " ".join(last.split()), "fatal message %r, report ends %r" % (end["message"], last))
        if end["status"] == "interrupted":
            expect(last == "Run interrupted %s." % end["message"], "interrupted: %r, report ends %r" % (end["message"], last))
        return report_failures()
    expect(end["exit_status"] == 0, "end: %r" % end)
    paras = paragraphs(report)

    # The New patterns as read.
    at = paras.index("NEW PATTERNS:") if "NEW PATTERNS:" in paras else None
    corpus = doc["corpus"]
    if at is not None:
        listed = []
        for p in paras[at + 1:]:
            m = re.match(r"^ID(\d+) \((.*)\)(\*\d+)?$", p)
            if m is None:
                break
            listed.append((int(m.group(1)), m.group(2).split()))
        mine = [(p["id"], p["symbols"]) for p in corpus["new_patterns"]]
        expect(mine == listed, "New patterns %s, report %s" % (mine, listed))

    best = doc["best_grammar"]
    summary = [line for line in stderr if line.startswith("novric: done: ")]
    expect(len(summary) == 1, "one summary line on standard error: %r" % summary)
    if best is None:
        expect("No grammar produced in repeat_cpas()." in paras, "no best grammar, but the report has one")
        return report_failures()
    check_grammar("best grammar", best, grammar_after(paras, "FINAL SET OF GRAMMARS:"))
    check_grammar("naive grammar", best["naive_grammar"], grammar_after(paras, "NAIVE GRAMMAR:"))
    check_grammar("cleaned best grammar", best["cleaned"],
                  grammar_after(paras, "GRAMMARS WITH NEW NAMES FOR CONTEXT CODE SYMBOLS:"))
    explained = best["new_patterns_explained"]
    if summary:
        m = re.search(r"New patterns? (\d+)(?: to (\d+))?", summary[0])
        expect(m is not None, "summary line names the explained patterns")
        if m:
            first, last = int(m.group(1)), int(m.group(2) or m.group(1))
            expect(explained == list(range(first, last + 1)), "explained %s, summary %d to %d" % (explained, first, last))
        scores = re.findall(r"G \+ E (\d+\.\d\d)(?: against (\d+\.\d\d))?", summary[0])
        if "naive grammar is best" in summary[0]:
            expect(scores and scores[0][0] == two(best["naive_G_plus_E"]), "naive G + E %s, summary %s" % (best["naive_G_plus_E"], summary[0]))
        elif scores:
            expect(scores[0][0] == two(best["G_plus_E"]), "G + E %s, summary %s" % (best["G_plus_E"], summary[0]))
            expect(scores[0][1] == two(best["naive_G_plus_E"]), "naive G + E %s, summary %s" % (best["naive_G_plus_E"], summary[0]))

    # Each explained New pattern's alignment, among the re-parse's full
    # alignments with the same scores; its rows are the grammar's patterns.
    sorted_full = {}
    for p in paras:
        m = re.match(r"^ID(\d+), NSC = (\S+), EC = (\S+), CD = (\S+): \(", p)
        if m:
            sorted_full.setdefault(int(m.group(1)), (m.group(2), m.group(3), m.group(4)))
    expect([a["new_pattern"] for a in best["alignments"]] == explained, "one alignment per explained New pattern")
    grammar_ids = {p["id"] for p in best["patterns"]}
    used = set()
    new_by_number = {p["number"]: p for p in corpus["new_patterns"]}
    for entry in best["alignments"]:
        a = entry["alignment"]
        n = entry["new_pattern"]
        printed = sorted_full.get(a["id"])
        expect(printed == (two(a["NSC"]), two(a["EC"]), two(a["CD"])),
               "alignment ID%d of New pattern %d: %s, report %s" % (a["id"], n, (a["NSC"], a["EC"], a["CD"]), printed))
        rows = a["rows"]
        expect(rows[0]["pattern"] == new_by_number[n]["id"], "alignment ID%d: row 0 is New pattern %d" % (a["id"], n))
        for row in rows[1:]:
            expect(row["pattern"] in grammar_ids, "alignment ID%d: row %d's pattern ID%s is not in the grammar" % (a["id"], row["row"], row["pattern"]))
            used.add(row["pattern"])
        symbols = new_by_number[n]["symbols"]
        expect(sum((s["symbols"] for s in a["segments"]), []) == symbols, "alignment ID%d: segments spell %s" % (a["id"], symbols))
        expect(all(len(c) == len(rows) for c in a["columns"]), "alignment ID%d: a column per row" % a["id"])

        def walk(c, lo, hi):
            expect(c["start"] is None or (lo <= c["start"] < c["end"] <= hi), "alignment ID%d: constituent %s inside %d..%d" % (a["id"], c, lo, hi))
            for sub in c["children"]:
                walk(sub, c["start"], c["end"])
        for c in a["constituents"]:
            walk(c, 0, len(symbols))
    expect(used == grammar_ids, "the alignments' rows use the grammar's patterns %s, not %s" % (sorted(grammar_ids), sorted(used)))
    return report_failures()


def report_failures():
    for f in failures:
        print("FAILED:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
