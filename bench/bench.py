#!/usr/bin/env python3
"""Times whole runs of novric over every pair of corpus and parameters file.

    bench.py run --binary B --corpora DIR --params DIR --runs N --out DIR
    bench.py compare --old A --new B --corpora DIR --params DIR --runs N --out DIR

`run` prints, per pair, the median and least wall time, the median processor
time (user + system), the peak resident memory, the report size and the exit
status, and writes the same to OUT/results.tsv.

`compare` runs both binaries on every pair, alternating them, checks that
they write the same report (up to the lines that change from run to run),
the same plot file and the same LaTeX file and end with the same status, and
that each binary writes the same outputs in each of its runs; it prints both
median times and the speed-ups and writes OUT/compare.tsv. For a pair that
differs it keeps both outputs and a diff in OUT/differences. Its exit status
is 1 when any pair differs.

Wall time is measured around each run. Processor time is the child's, from
os.wait4. The peak resident memory is GNU time's %M when /usr/bin/time is
GNU time (Debian package time); otherwise the child's ru_maxrss from
os.wait4, which cannot fall below the size of this Python process.
"""

import argparse
import collections
import difflib
import hashlib
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# Report lines that differ between two runs of the same input: the time of
# day in the header, and the processor time of each pruning of the hit
# structure. Each is replaced by its label alone.
RUN_DEPENDENT_PREFIXES = (b"Time: ", b"Sifting time")
RUN_DEPENDENT_LINES = [
    re.compile(rb"^(Time: ).*$"),
    re.compile(rb"^(Sifting time = ).*$"),
    re.compile(rb"^(Sifting time per item = ).*$"),
]

# One run: wall and processor seconds, peak resident KiB, exit status.
Measure = collections.namedtuple("Measure", "seconds cpu peak status")


def mask_line(line):
    """The line, or its label alone when it is run-dependent."""
    if not line.startswith(RUN_DEPENDENT_PREFIXES):
        return line
    for pattern in RUN_DEPENDENT_LINES:
        match = pattern.match(line.rstrip(b"\n"))
        if match:
            return match.group(1) + b"<masked>\n"
    return line


def masked_lines(path):
    with open(path, "rb") as report:
        return [mask_line(line) for line in report]


def file_digest(path, masked):
    """A digest of the file, or "missing"; masked: of its masked lines."""
    if not os.path.exists(path):
        return "missing"
    digest = hashlib.sha256()
    if masked:
        for line in masked_lines(path):
            digest.update(line)
    else:
        with open(path, "rb") as data:
            digest.update(data.read())
    return digest.hexdigest()


class Outputs:
    """The files of one run, in a folder of their own."""

    NAMES = ("report", "plot", "latex")

    def __init__(self, folder):
        self.folder = folder
        self.report = os.path.join(folder, "report")
        self.latex = os.path.join(folder, "latex")
        self.plot = os.path.join(folder, "plot")
        self.memory = os.path.join(folder, "memory")

    def remove(self):
        for path in (self.report, self.latex, self.plot, self.memory):
            if os.path.exists(path):
                os.remove(path)

    def fingerprint(self):
        """What must be equal between two runs of the same input."""
        return (file_digest(self.report, masked=True), file_digest(self.plot, masked=False),
                file_digest(self.latex, masked=False))

    def size(self, name):
        path = getattr(self, name)
        return os.path.getsize(path) if os.path.exists(path) else 0


def find_gnu_time():
    """The path of GNU time, or None when it is not installed."""
    path = "/usr/bin/time"
    if not os.access(path, os.X_OK):
        return None
    try:
        version = subprocess.run([path, "--version"], capture_output=True, timeout=10)
    except (OSError, subprocess.SubprocessError):
        return None
    return path if b"GNU" in version.stdout + version.stderr else None


GNU_TIME = find_gnu_time()


def run_once(binary, corpus, params, outputs):
    """Runs the binary once with its outputs in the given folder.

    The peak comes from GNU time when it is installed. Otherwise it is the
    child's ru_maxrss, which cannot fall below the resident size of this
    Python process (the child is forked from it before the exec), so small
    runs then show that floor. The processor time of the child includes
    that of its own child, the binary, when GNU time runs it."""
    outputs.remove()
    command = [binary, corpus, params, outputs.report, outputs.latex, outputs.plot]
    if GNU_TIME:
        command = [GNU_TIME, "-f", "%M", "-o", outputs.memory] + command
    start = time.perf_counter()
    child = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    _, wait_status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(wait_status)
    peak = usage.ru_maxrss
    if GNU_TIME:
        # GNU time writes a line of its own before the format when the
        # command fails; the peak is the last word.
        with open(outputs.memory, encoding="ascii", errors="replace") as memory:
            words = memory.read().split()
        peak = int(words[-1]) if words and words[-1].isdigit() else -1
    return Measure(seconds, usage.ru_utime + usage.ru_stime, peak, child.returncode)


def corpus_order(path):
    """Sentence corpora first, each kind from small to large."""
    name = os.path.basename(path)
    return (name.startswith("random"), os.path.getsize(path), name)


# Parameters of bench/large.py alone, not paired with these corpora.
LARGE_ONLY_PARAMS = ("large.params",)


def pairs(corpora, params):
    """Every (corpus file, parameters file) pair, in the order of the table."""
    corpus_files = sorted((os.path.join(corpora, f) for f in os.listdir(corpora)
                           if f.endswith(".corpus")), key=corpus_order)
    params_files = sorted(os.path.join(params, f) for f in os.listdir(params)
                          if f.endswith(".params") and f not in LARGE_ONLY_PARAMS)
    if not corpus_files or not params_files:
        sys.exit("bench.py: no corpora in %s or no parameters in %s" % (corpora, params))
    return [(c, p) for c in corpus_files for p in params_files]


def stem(path):
    return os.path.splitext(os.path.basename(path))[0]


def progress(text):
    """One line on standard error while the pairs run."""
    print(text, file=sys.stderr, flush=True)


def status_text(measures):
    distinct = sorted(set(m.status for m in measures))
    return str(distinct[0]) if len(distinct) == 1 else "mixed:" + ",".join(map(str, distinct))


def median(measures, field):
    return statistics.median(getattr(m, field) for m in measures)


def ratio(old, new):
    return old / new if new > 0 else float("inf")


def print_table(header, rows, left=(0, 1)):
    """Left-aligns the columns numbered in left (the first two) and
    right-aligns the others."""
    widths = [max(len(str(row[i])) for row in [header] + rows) for i in range(len(header))]

    def line(row):
        cells = [str(cell).ljust(widths[i]) if i in left else str(cell).rjust(widths[i])
                 for i, cell in enumerate(row)]
        return "  ".join(cells).rstrip()

    print(line(header))
    for row in rows:
        print(line(row))
    sys.stdout.flush()


def write_tsv(path, header, rows):
    with open(path, "w", encoding="ascii") as out:
        out.write("\t".join(header) + "\n")
        for row in rows:
            out.write("\t".join(str(cell) for cell in row) + "\n")


def memory_source():
    if GNU_TIME:
        return "GNU time"
    return "os.wait4 (at least the size of Python; install the package time for exact values)"


def command_run(args):
    os.makedirs(args.out, exist_ok=True)
    binary = os.path.abspath(args.binary)
    print("novric: %s\n%d runs per pair; peak RSS from %s\n" % (binary, args.runs,
                                                               memory_source()))
    table, tsv = [], []
    with tempfile.TemporaryDirectory(prefix="novric-bench-") as work:
        outputs = Outputs(work)
        for corpus, params in pairs(args.corpora, args.params):
            measures = [run_once(binary, corpus, params, outputs) for _ in range(args.runs)]
            wall = median(measures, "seconds")
            fastest = min(m.seconds for m in measures)
            slowest = max(m.seconds for m in measures)
            cpu = median(measures, "cpu")
            peak = max(m.peak for m in measures)
            progress("%s %s: median %.3f s" % (stem(corpus), stem(params), wall))
            table.append([stem(corpus), stem(params), "%.3f" % wall, "%.3f" % fastest,
                          "%.3f" % cpu, "%.1f MiB" % (peak / 1024.0), outputs.size("report"),
                          status_text(measures)])
            tsv.append([stem(corpus), stem(params), binary, args.runs, "%.6f" % wall,
                        "%.6f" % fastest, "%.6f" % slowest, "%.6f" % cpu, peak,
                        outputs.size("report"), outputs.size("plot"), status_text(measures),
                        "gnu-time" if GNU_TIME else "wait4"])
    print_table(["corpus", "params", "median s", "min s", "cpu s", "peak RSS", "report bytes",
                 "status"], table)
    results = os.path.join(args.out, "results.tsv")
    write_tsv(results, ["corpus", "params", "binary", "runs", "median_s", "min_s", "max_s",
                        "cpu_median_s", "peak_rss_kib", "report_bytes", "plot_bytes", "status",
                        "rss_source"], tsv)
    print("\nSum of the medians: %.3f s wall, %.3f s cpu. Table: %s"
          % (sum(float(r[4]) for r in tsv), sum(float(r[7]) for r in tsv), results))
    return 0


def describe_difference(old, new):
    """What differs between the first runs of two binaries; empty when nothing."""
    (old_status, old_outputs), (new_status, new_outputs) = old, new
    names = []
    if old_status != new_status:
        names.append("status %d/%d" % (old_status, new_status))
    for name, a, b in zip(Outputs.NAMES, old_outputs, new_outputs):
        if a != b:
            names.append(name)
    return ", ".join(names)


def write_difference(folder, pair_name, old, new):
    """Keeps both outputs of a differing pair and a diff of the masked reports."""
    for label, outputs in (("old", old), ("new", new)):
        kept = os.path.join(folder, pair_name, label)
        os.makedirs(kept, exist_ok=True)
        for name in Outputs.NAMES:
            if os.path.exists(getattr(outputs, name)):
                shutil.copy(getattr(outputs, name), kept)

    def lines(path):
        if not os.path.exists(path):
            return []
        return [line.decode("latin-1") for line in masked_lines(path)]

    with open(os.path.join(folder, pair_name + ".diff"), "w", encoding="latin-1") as out:
        for name in ("report", "plot"):
            out.writelines(difflib.unified_diff(lines(getattr(old, name)),
                                                lines(getattr(new, name)), "old/" + name,
                                                "new/" + name, n=2))


def command_compare(args):
    os.makedirs(args.out, exist_ok=True)
    binaries = {"old": os.path.abspath(args.old), "new": os.path.abspath(args.new)}
    print("old: %s\nnew: %s\n%d runs per pair and binary, alternating\n"
          % (binaries["old"], binaries["new"], args.runs))
    differences = os.path.join(args.out, "differences")
    shutil.rmtree(differences, ignore_errors=True)
    table, tsv, differing = [], [], 0
    with tempfile.TemporaryDirectory(prefix="novric-compare-") as work:
        outputs, first_outputs = {}, {}
        for label in binaries:
            outputs[label] = Outputs(os.path.join(work, label))
            first_outputs[label] = Outputs(os.path.join(work, label + "-first"))
            os.makedirs(outputs[label].folder)
        for corpus, params in pairs(args.corpora, args.params):
            measures = {label: [] for label in binaries}
            first, unstable = {}, []
            for _ in range(args.runs):
                for label, binary in binaries.items():
                    measure = run_once(binary, corpus, params, outputs[label])
                    measures[label].append(measure)
                    fingerprint = (measure.status, outputs[label].fingerprint())
                    if label not in first:
                        first[label] = fingerprint
                        shutil.rmtree(first_outputs[label].folder, ignore_errors=True)
                        shutil.copytree(outputs[label].folder, first_outputs[label].folder)
                    elif fingerprint != first[label] and label not in unstable:
                        unstable.append(label)
            verdict = describe_difference(first["old"], first["new"])
            if unstable:
                verdict = ", ".join(filter(None, [verdict, "unstable " + "/".join(unstable)]))
            if verdict:
                differing += 1
                write_difference(differences, "%s.%s" % (stem(corpus), stem(params)),
                                 first_outputs["old"], first_outputs["new"])
            old_wall, new_wall = median(measures["old"], "seconds"), median(measures["new"],
                                                                            "seconds")
            old_cpu, new_cpu = median(measures["old"], "cpu"), median(measures["new"], "cpu")
            progress("%s %s: old %.3f s, new %.3f s" % (stem(corpus), stem(params), old_wall,
                                                         new_wall))
            table.append([stem(corpus), stem(params), "%.3f" % old_wall, "%.3f" % new_wall,
                          "%.2fx" % ratio(old_wall, new_wall),
                          "%.2fx" % ratio(old_cpu, new_cpu), status_text(measures["new"]),
                          "DIFFER: " + verdict if verdict else "identical"])
            tsv.append([stem(corpus), stem(params), args.runs, "%.6f" % old_wall,
                        "%.6f" % new_wall, "%.4f" % ratio(old_wall, new_wall), "%.6f" % old_cpu,
                        "%.6f" % new_cpu, "%.4f" % ratio(old_cpu, new_cpu),
                        status_text(measures["old"]), status_text(measures["new"]),
                        verdict or "identical"])
    print_table(["corpus", "params", "old s", "new s", "speed-up", "cpu speed-up", "status",
                 "outputs"], table)
    old_total = sum(float(r[3]) for r in tsv)
    new_total = sum(float(r[4]) for r in tsv)
    print("\nSum of the medians: old %.3f s, new %.3f s, speed-up %.2fx"
          % (old_total, new_total, ratio(old_total, new_total)))
    results = os.path.join(args.out, "compare.tsv")
    write_tsv(results, ["corpus", "params", "runs", "old_median_s", "new_median_s", "speedup",
                        "old_cpu_median_s", "new_cpu_median_s", "cpu_speedup", "old_status",
                        "new_status", "outputs"], tsv)
    print("Table: %s" % results)
    if differing:
        print("%d pair(s) differ; their outputs and diffs are in %s" % (differing, differences))
        return 1
    print("Every pair: reports identical up to the masked lines, plot and LaTeX files"
          " identical, same exit status.")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    for name in ("run", "compare"):
        command = commands.add_parser(name)
        if name == "run":
            command.add_argument("--binary", required=True)
        else:
            command.add_argument("--old", required=True)
            command.add_argument("--new", required=True)
        command.add_argument("--corpora", required=True)
        command.add_argument("--params", required=True)
        command.add_argument("--runs", type=int, default=5)
        command.add_argument("--out", required=True)
    args = parser.parse_args()
    if args.runs < 1:
        parser.error("--runs must be at least 1")
    for binary in ([args.binary] if args.command == "run" else [args.old, args.new]):
        if not (os.path.isfile(binary) and os.access(binary, os.X_OK)):
            parser.error("not an executable file: %s" % binary)
    return command_run(args) if args.command == "run" else command_compare(args)


if __name__ == "__main__":
    sys.exit(main())
