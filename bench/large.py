#!/usr/bin/env python3
"""Runs novric --no-limits on the large sentence corpora, once each.

    bench/large.py --binary B [--sizes N ...] [--params FILE] [--timeout SECONDS]
                   [--memory-limit MIB] [--out DIR]

The corpora (bench/make_corpora.py --large: 100, 300 and 1000 New
sentences by default) are written to OUT/corpora; each runs with
bench/params/large.params, whose window holds a whole sentence. Per corpus
it prints the wall time, the peak resident memory, the report's size, how
the run ended (exit status 0, or 1 with the message the report ends with,
or the timeout, or the signal that ended it) and, from the last line of the
plot file, the best grammar's G + E against the naive grammar's and the
saving in per cent. The same goes to OUT/results.tsv; each run's outputs
stay in OUT/large-N/ (the report of 1000 sentences takes some 450 MB). OUT
is build/bench-large.

A run that outlives the timeout (default 600 s) is killed with its process
group and reported as such; its peak memory is then the last one read from
/proc while it ran. A run may use at most MEMORY_LIMIT MiB of address space
(default: half the memory of the machine, at most 8 GiB); past it the
program ends with its "Out of memory" message. The exit status is 1 when a
run died of a signal other than the timeout's, else 0: how far the runs get
is what this reports, not a verdict.
"""

import argparse
import os
import resource
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ beside the sources
import bench  # noqa: E402  (the table, the TSV and GNU time, shared with make bench)
import make_corpora  # noqa: E402

DEFAULT_SIZES = (100, 300, 1000)
DEFAULT_TIMEOUT = 600.0
PLOT_COLUMNS = ("new pattern", "G", "E", "G + E", "G (naive)", "E (naive)", "G + E (naive)",
                "G (raw)")


def default_memory_limit_mib():
    try:
        physical = os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES")
    except (ValueError, OSError):
        physical = 16 << 30
    return min(8 << 10, (physical >> 20) // 2)


def resident_peak_kib(pid):
    """The peak resident size of pid and its children, from /proc; 0 when
    they are gone."""
    peak = 0
    pids = [pid]
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as children:
            pids += [int(word) for word in children.read().split()]
    except OSError:
        pass
    for one in pids:
        try:
            with open("/proc/%d/status" % one) as status:
                for line in status:
                    if line.startswith("VmHWM:"):
                        peak = max(peak, int(line.split()[1]))
        except (OSError, ValueError):
            pass
    return peak


def run(binary, corpus, params, folder, timeout, memory_limit_mib):
    """One run with --no-limits; returns a dict of what was measured."""
    names = {name: os.path.join(folder, name) for name in ("report", "latex", "plot", "memory")}
    for path in names.values():
        if os.path.exists(path):
            os.remove(path)
    command = [binary, "--no-limits", corpus, params, names["report"], names["latex"],
               names["plot"]]
    if bench.GNU_TIME:
        command = [bench.GNU_TIME, "-f", "%M", "-o", names["memory"]] + command
    limit = memory_limit_mib << 20

    def limit_memory():
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

    start = time.monotonic()
    with open(os.path.join(folder, "stderr"), "wb") as err:
        child = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                 stderr=err, start_new_session=True, preexec_fn=limit_memory)
    timed_out = False
    seen_peak = 0
    while True:
        done, wait_status, usage = os.wait4(child.pid, os.WNOHANG)
        if done == child.pid:
            break
        seen_peak = max(seen_peak, resident_peak_kib(child.pid))
        if time.monotonic() - start > timeout:
            timed_out = True
            os.killpg(child.pid, signal.SIGKILL)
            _, wait_status, usage = os.wait4(child.pid, 0)
            break
        time.sleep(0.1)
    child.returncode = -1  # reaped here, by wait4
    seconds = time.monotonic() - start
    peak = max(usage.ru_maxrss, seen_peak)
    if bench.GNU_TIME and not timed_out and os.path.exists(names["memory"]):
        # GNU time writes a line of its own before the format when the
        # command fails; the peak is the last word.
        with open(names["memory"], encoding="ascii", errors="replace") as memory:
            words = memory.read().split()
        if words and words[-1].isdigit():
            peak = int(words[-1])
    # Under GNU time the program's own end shows in time's exit status.
    status = None
    signalled = None
    if not timed_out:
        if os.WIFSIGNALED(wait_status):
            signalled = os.WTERMSIG(wait_status)
        else:
            status = os.WEXITSTATUS(wait_status)
            if bench.GNU_TIME and status > 128:
                signalled, status = status - 128, None
    with open(os.path.join(folder, "stderr"), "rb") as err:
        stderr = err.read().decode("latin-1")
    return {"seconds": seconds, "peak_kib": peak, "status": status, "signal": signalled,
            "timed_out": timed_out, "report": names["report"], "plot": names["plot"],
            "stderr": stderr}


def last_message(report_path, stderr):
    """The message a failed run ends with: the report's last paragraph, or
    the first line of standard error."""
    try:
        with open(report_path, "rb") as report:
            report.seek(max(0, os.path.getsize(report_path) - 4096))
            tail = report.read()
        if tail.endswith(b"\n\n"):
            text = tail[:-2]
            return " ".join(text[text.rfind(b"\n\n") + 2:].decode("latin-1").split())
    except OSError:
        pass
    lines = [line for line in stderr.splitlines() if not line.startswith("novric: warning")]
    return lines[0] if lines else "(no message)"


def plot_scores(plot_path):
    """The last line of the plot file as a dict of its columns, "lines": how
    many New patterns the plot has a line for (one without a full alignment
    has none), "from": the first New pattern the best grammar explains, and
    "naive same": the naive grammar's G + E of those same patterns; None when
    there is no such line.

    After a New pattern without a full alignment the beam of grammars starts
    again, so the best grammar explains only the patterns after the last such
    one, while the naive column goes on summing all of them: the naive
    grammar of the same patterns is the last naive G + E less the one before
    that pattern."""
    try:
        with open(plot_path, encoding="ascii", errors="replace") as plot:
            lines = [line for line in plot.read().splitlines() if line.strip()]
    except OSError:
        return None
    if len(lines) < 2:
        return None
    cells = [cell.strip() for cell in lines[-1].split(",")]
    if len(cells) != len(PLOT_COLUMNS):
        return None
    try:
        scores = dict(zip(PLOT_COLUMNS, [float(cell) for cell in cells]))
    except ValueError:
        return None
    scores["lines"] = len(lines) - 1
    rows = []
    for line in lines[1:]:
        try:
            rows.append([float(cell) for cell in line.split(",")])
        except ValueError:
            return None
    start, naive_before = 1, 0.0
    expected = 1
    for row in rows:
        if int(row[0]) != expected:
            start = int(row[0])
            naive_before = previous[6]
        previous = row
        expected = int(row[0]) + 1
    scores["from"] = start
    scores["naive same"] = scores["G + E (naive)"] - naive_before
    return scores


def ending(result, timeout):
    if result["timed_out"]:
        return "timeout after %g s" % timeout
    if result["signal"] is not None:
        return "killed by signal %d" % result["signal"]
    if result["status"] == 0:
        return "complete"
    return last_message(result["report"], result["stderr"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--sizes", type=int, nargs="+", default=list(DEFAULT_SIZES),
                        metavar="N", help="numbers of New sentences (default 100 300 1000)")
    parser.add_argument("--params", default=os.path.join(HERE, "params", "large.params"))
    parser.add_argument("--timeout", type=float, default=DEFAULT_TIMEOUT,
                        help="seconds a run may take (default %.0f)" % DEFAULT_TIMEOUT)
    parser.add_argument("--memory-limit", type=int, default=default_memory_limit_mib(),
                        metavar="MIB", help="address space of a run, in MiB")
    parser.add_argument("--out", default=os.path.join(HERE, "..", "build", "bench-large"))
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    if not (os.path.isfile(binary) and os.access(binary, os.X_OK)):
        parser.error("not an executable file: %s" % binary)
    out = os.path.abspath(args.out)
    corpora = os.path.join(out, "corpora")
    os.makedirs(corpora, exist_ok=True)
    print("novric --no-limits: %s\nparameters: %s\none run per corpus, timeout %g s, "
          "address space %d MiB; peak RSS from %s\n"
          % (binary, os.path.abspath(args.params), args.timeout, args.memory_limit,
             bench.memory_source()), flush=True)
    table, tsv, crashed = [], [], False
    for n in args.sizes:
        name = "large-%d" % n
        corpus = os.path.join(corpora, name + ".corpus")
        with open(corpus, "w", encoding="ascii", newline="\n") as f:
            f.write(make_corpora.large_corpus(n, make_corpora.SEED))
        folder = os.path.join(out, name)
        os.makedirs(folder, exist_ok=True)
        bench.progress("%s: running (at most %g s) ..." % (name, args.timeout))
        result = run(binary, corpus, os.path.abspath(args.params), folder, args.timeout,
                     args.memory_limit)
        crashed |= result["signal"] is not None
        how = ending(result, args.timeout)
        scores = plot_scores(result["plot"])
        report_bytes = os.path.getsize(result["report"]) if os.path.exists(result["report"]) \
            else 0
        status = "timeout" if result["timed_out"] else (
            "signal %d" % result["signal"] if result["signal"] is not None
            else str(result["status"]))
        best = naive = saving = reached = "-"
        if scores:
            reached = "%d to %d (%d lines)" % (scores["from"], scores["new pattern"],
                                                scores["lines"])
            best = "%.2f" % scores["G + E"]
            naive = "%.2f" % scores["naive same"]
            if scores["naive same"] > 0:
                saving = "%.2f%%" % (100.0 * (1 - scores["G + E"] / scores["naive same"]))
        bench.progress("%s: %s after %.1f s" % (name, how, result["seconds"]))
        table.append([name, str(n), status, "%.1f" % result["seconds"],
                      "%.1f MiB" % (result["peak_kib"] / 1024.0), report_bytes, reached, best,
                      naive, saving, how[:70]])
        tsv.append([name, n, status, "%.3f" % result["seconds"], result["peak_kib"],
                    report_bytes, "%d" % scores["new pattern"] if scores else "-",
                    scores["lines"] if scores else 0, best, naive, saving, how])
    print()
    bench.print_table(["corpus", "New", "status", "wall s", "peak RSS", "report bytes",
                       "explained", "G + E", "naive G + E", "saving", "end"], table,
                      left=(0, 10))
    results = os.path.join(out, "results.tsv")
    bench.write_tsv(results, ["corpus", "new_patterns", "status", "wall_s", "peak_rss_kib",
                              "report_bytes", "plot_last_pattern", "plot_lines", "best_g_plus_e",
                              "naive_g_plus_e", "saving", "end"], tsv)
    print("\n'explained': the New patterns the best grammar explains, from the first after "
          "the last one without\na full alignment (which has no line in the plot file and "
          "starts the beam of grammars again)\nto the last; G + E: the best grammar's, against "
          "the naive grammar's of the same patterns.\nOutputs in %s/large-N/; table: %s"
          % (out, results))
    return 1 if crashed else 0


if __name__ == "__main__":
    sys.exit(main())
