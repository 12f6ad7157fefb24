#!/usr/bin/env python3
"""Times novric-view on reports of 10, 100 and 400 MB.

    bench/view.py --viewer V --novric N [--sizes MB ...] [--kinds K ...]
                  [--out DIR] [--timeout SECONDS]

For each kind and size it writes one input into a temporary folder (OUT,
by default a fresh folder in $TMPDIR), runs the viewer on it once with its
page written to a file, and prints the wall time, the peak resident memory
(GNU time's, else the process's resource usage), the sizes of the input and
the page, the exit status and the first line of standard error. Every input
and page is removed after its run; nothing is left in OUT.

The kinds:

  realistic   a real report, made by novric on bench/make_corpora.py
              --sentences 20 with bench/params/learn.params: its New
              patterns' part is repeated until the report has the size, then
              its re-parsing, grammars and statistics follow
  headings    the heading lines "From current_new_pattern ID1", "BEST
              ALIGNMENTS AND PROBABILITIES" and "DRIVING PATTERN FROM NEW
              (PATTERN 1, WINDOW n, CYCLE 0)" with a rising n, over and over:
              the sections of one New pattern under the same names
  next        "NEXT PATTERN FROM NEW:" lines: one tiny section each
  quotes      a short report whose last paragraph is '"' bytes
  plot        the real report with a plot file of "1,1,1,1,1,1,1,1" lines
              of the size
  grammars    the real report with each of its three sets of grammars (the
              final set, and the two sets of the cleaning up) repeated to a
              third of the size
  empty       the real report with each of its three sets of grammars
              followed by grammars without patterns ("Grammar ID9, G = 1,
              E = 1, score = 2:") to a third of the size: the most grammars
              the viewer's tables take from the first 8 MiB of a set
"""

import argparse
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
import make_corpora  # noqa: E402

MB = 1000 * 1000
KINDS = ("realistic", "headings", "next", "quotes", "plot", "grammars", "empty")
# The headings of the three sets of grammars, each with the heading that
# follows its set.
GRAMMAR_SETS = (("FINAL SET OF GRAMMARS:", "NAIVE GRAMMAR:"),
                ("GRAMMARS AFTER REMOVAL OF UNUSED CONTEXT CODE SYMBOLS:",
                 "GRAMMARS WITH NEW NAMES FOR CONTEXT CODE SYMBOLS:"),
                ("GRAMMARS WITH NEW NAMES FOR CONTEXT CODE SYMBOLS:", "STATISTICS"))
BLOCK = 8 * MB

HEAD = ("NOVRIC version 9.2: grammar learning by information compression.\n\n"
        "PARAMETERS:\n\nPROBABILITIES = 1\n\nPATTERNS IN NEW:\n\nID1 No coding cost (a b)\n\n")


def repeat_to(out, unit, size):
    """Writes unit over and over to out until size bytes are written."""
    block = unit * max(1, BLOCK // len(unit))
    written = 0
    while written + len(block) <= size:
        out.write(block)
        written += len(block)
    while written < size:
        out.write(unit)
        written += len(unit)


def real_report(novric, folder):
    """A report of a learning run on 20 sentences, as text."""
    corpora = os.path.join(folder, "corpora")
    subprocess.run([sys.executable, os.path.join(HERE, "make_corpora.py"), corpora,
                    "--sentences", "20"], check=True, stdout=subprocess.DEVNULL)
    corpus = [f for f in os.listdir(corpora) if f.endswith(".corpus")][0]
    report = os.path.join(folder, "real.report")
    subprocess.run([novric, os.path.join(corpora, corpus),
                    os.path.join(HERE, "params", "learn.params"), report,
                    os.path.join(folder, "real.tex"), os.path.join(folder, "real.plot")],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(report, encoding="latin-1") as f:
        text = f.read()
    shutil.rmtree(corpora)
    for name in ("real.report", "real.tex", "real.plot"):
        os.remove(os.path.join(folder, name))
    return text


def write_input(kind, size, folder, real):
    """Writes the input of a kind; returns the viewer's arguments."""
    report = os.path.join(folder, "input.report")
    with open(report, "w", encoding="latin-1", newline="") as out:
        if kind == "realistic":
            first = real.index("NEXT PATTERN FROM NEW:")
            last = real.index("\nRE-PARSING OF PATTERNS IN NEW\n")
            middle = real[first:last]
            tail = real[last:]
            out.write(real[:first])
            repeat_to(out, middle, max(0, size - first - len(tail)))
            out.write(tail)
        elif kind == "headings":
            out.write(HEAD + "NEXT PATTERN FROM NEW:\n\nID1 (a b)\n\n")
            written, window = 0, 2
            while written < size:
                chunk = "".join(
                    "From current_new_pattern ID1\n\nBEST ALIGNMENTS AND PROBABILITIES\n\n"
                    "DRIVING PATTERN FROM NEW (PATTERN 1, WINDOW %d, CYCLE 0)\n\n" % w
                    for w in range(window, window + 50000))
                window += 50000
                out.write(chunk)
                written += len(chunk)
        elif kind == "next":
            out.write(HEAD)
            repeat_to(out, "NEXT PATTERN FROM NEW:\n", size)
        elif kind == "quotes":
            out.write(HEAD + "NEXT PATTERN FROM NEW:\n\nID1 (a b)\n\n")
            repeat_to(out, '"' * 1000, size)
            out.write("\n\n")
        elif kind == "plot":
            out.write(real)
        elif kind in ("grammars", "empty"):
            at = 0
            for heading, following in GRAMMAR_SETS:
                begin = real.index("\n" + heading + "\n", at) + len(heading) + 2
                end = real.index("\n" + following + "\n", begin)
                if kind == "grammars":
                    out.write(real[at:begin])
                    repeat_to(out, real[begin:end], size // 3)
                else:
                    out.write(real[at:end])
                    repeat_to(out, "\nGrammar ID9, G = 1, E = 1, score = 2:\n", size // 3)
                at = end
            out.write(real[at:])
    if kind != "plot":
        return [report]
    plot = os.path.join(folder, "input.plot")
    with open(plot, "w") as out:
        out.write("new pattern, G, E, G + E, G (naive), E (naive), G + E (naive), G (raw)\n")
        repeat_to(out, "1,1,1,1,1,1,1,1\n", size)
    return [report, plot]


def gnu_time():
    path = shutil.which("time") or "/usr/bin/time"
    try:
        probe = subprocess.run([path, "-f", "%M", "true"], capture_output=True, text=True)
        return path if probe.returncode == 0 and probe.stderr.strip().isdigit() else None
    except OSError:
        return None


def run(viewer, args, page, timeout, timer):
    """Runs the viewer once; returns (seconds, peak KiB, status, message)."""
    stats = os.path.join(os.path.dirname(page), "time.out")
    command = [viewer] + args
    if timer:
        command = [timer, "-o", stats, "-f", "%M"] + command
    start = time.monotonic()
    with open(page, "wb") as out:
        try:
            done = subprocess.run(command, stdout=out, stderr=subprocess.PIPE,
                                  timeout=timeout)
            status, err = done.returncode, done.stderr.decode("utf-8", "replace")
        except subprocess.TimeoutExpired:
            status, err = "timeout", ""
    seconds = time.monotonic() - start
    if timer and os.path.exists(stats):
        with open(stats) as f:
            numbers = re.findall(r"^\d+$", f.read(), re.M)
        peak = int(numbers[-1]) if numbers else 0
        os.remove(stats)
    else:
        peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    lines = [l for l in err.splitlines() if not l.startswith("Command exited")]
    return seconds, peak, status, (lines[0] if lines else "")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--viewer", required=True)
    parser.add_argument("--novric", required=True)
    parser.add_argument("--sizes", type=int, nargs="+", default=[10, 100, 400], metavar="MB")
    parser.add_argument("--kinds", nargs="+", default=list(KINDS), choices=KINDS)
    parser.add_argument("--out", help="folder for the inputs (default: a temporary one)")
    parser.add_argument("--timeout", type=float, default=600)
    options = parser.parse_args()

    folder = options.out or tempfile.mkdtemp(prefix="novric-bench-view.")
    os.makedirs(folder, exist_ok=True)
    timer = gnu_time()
    real = real_report(os.path.abspath(options.novric), folder)
    print("%-10s %6s %9s %10s %12s %12s %7s  %s" %
          ("kind", "MB", "wall s", "peak RSS", "input bytes", "page bytes", "status",
           "message"))
    try:
        for kind in options.kinds:
            for size in options.sizes:
                args = write_input(kind, size * MB, folder, real)
                page = os.path.join(folder, "page.html")
                seconds, peak, status, message = run(
                    os.path.abspath(options.viewer), args, page, options.timeout, timer)
                inputs = sum(os.path.getsize(a) for a in args)
                print("%-10s %6d %9.2f %6.1f MiB %12d %12d %7s  %s" %
                      (kind, size, seconds, peak / 1024, inputs, os.path.getsize(page), status,
                       message), flush=True)
                for path in args + [page]:
                    os.remove(path)
    finally:
        if not options.out:
            shutil.rmtree(folder, ignore_errors=True)
    if not timer:
        print("(peak memory from resource usage: GNU time, Debian's package time, is missing)")


if __name__ == "__main__":
    main()
