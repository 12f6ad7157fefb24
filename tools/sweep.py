#!/usr/bin/env python3
"""Runs novric on many random, partly hostile inputs and checks every run.

    tools/sweep.py --binary BUILD/novric [--runs N] [--seed S] [--timeout SECONDS]
                   [--jobs J] [--keep-failures DIR] [--first I] [--endings]
                   [--no-limits-share F]

Each run gets a folder of its own under a temporary folder, with a corpus
file and a parameters file (or a folder, /dev/null, a link ... in their
place) and five names on the command line. A run fails the sweep when

  - its exit status is not 0 or 1, it dies of a signal, or it outlives the
    timeout (default 20 s);
  - standard error holds a sanitizer report;
  - it ends with status 1 and neither the report ends with a message (its
    last text is followed by a blank line) nor, when no report was
    written, standard error holds one;
  - an input file differs afterwards, byte for byte, or a link to one is no
    longer the same link;
  - a file other than the three named outputs appears in the run folder (or
    anything at all appears, for a run whose outputs must be refused);
  - a naming that must be refused (an output that is an input, two outputs
    that are one file, a folder that does not exist, a report on /dev/full)
    ends with status 0;
  - it uses more than 1 GB of memory (the peak resident size of the child).

A share of the runs (--no-limits-share, default 0.3; 0 for none, 1 for
all) is run a second time with --no-limits, in a folder of its own, and
checked as above. Then, when the first run ends with status 0 or with a
message that is not one of the fixed tables' (the messages are read from
src/base/table_limits.cc), the second must end the same: same status, same
standard error, same report (but for its time line and sifting times), same
plot and LaTeX files. When the first run ends on a fixed table, the second
must not end on one, and its report must begin with the first one's up to
its message. The share does not change the runs: a seed gives the same
runs with any share, and which of them are paired hangs on the seed and the
share alone.

Sanitizer builds are found by their runtime symbols; for them the address
space is not limited (the shadow memory needs it) and ASAN_OPTIONS gets
detect_leaks=1 and a resident-size limit. Other builds run under an
address-space limit of 2 GB.

With --keep-failures DIR, each failing run's inputs go to DIR/NNNNN/ with a
script rerun.sh that lays out the same folder and runs the binary again
(RERUN_BINARY=path overrides the binary; words given to rerun.sh, such as
--no-limits, go before the five names). The same seed gives the same runs.
"""

import argparse
import hashlib
import os
import random
import re
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

MEMORY_LIMIT_BYTES = 1 << 30  # flagged above this peak resident size
ADDRESS_SPACE_LIMIT = 2 << 30  # for builds without sanitizers
TEXT_LIMIT = 5000  # characters of corpus text after END_KEY
NO_LIMITS_SHARE = 0.3  # runs also made with --no-limits, by default
TABLE_LIMITS_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src",
                                   "base", "table_limits.cc")
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "runtime error:", "LeakSanitizer",
                   "ERROR: UndefinedBehaviorSanitizer")

# ---------------------------------------------------------------- corpora

DETERMINERS = ["the", "a", "my", "one"]
ADJECTIVES = ["big", "old", "red", "small"]
NOUNS = ["cat", "dog", "man", "girl", "bird"]
VERBS = ["sat", "ran", "saw", "ate"]
CLASSES = {"%D": DETERMINERS, "%A": ADJECTIVES, "%N": NOUNS, "%V": VERBS}


def spell(text):
    return " ".join(" ".join(word) for word in text.split())


def sentence(rng):
    words = [rng.choice(DETERMINERS)]
    if rng.random() < 0.3:
        words.append(rng.choice(ADJECTIVES))
    words += [rng.choice(NOUNS), rng.choice(VERBS)]
    if rng.random() < 0.3:
        words += [rng.choice(DETERMINERS), rng.choice(NOUNS)]
    return " ".join(words)


def random_name(rng, alphabet="abcdefgh", longest=3):
    return "".join(rng.choice(alphabet) for _ in range(rng.randint(1, longest)))


def frequency(rng):
    return " *%d" % rng.choice([2, 3, 5, 10]) if rng.random() < 0.15 else ""


def grammar_corpus(rng):
    """Sentences spelled letter by letter (or word by word), with a lexicon
    and stored sentences in Old, bracketed and coded, so that learning has
    something to find."""
    by_words = rng.random() < 0.25
    shape = (lambda t: t) if by_words else spell
    count = rng.randint(1, 6) if rng.random() < 0.85 else rng.randint(10, 25)
    new = ["(%s)%s" % (shape(sentence(rng)), frequency(rng)) for _ in range(count)]
    old = []
    for cls, words in CLASSES.items():
        for code, word in enumerate(rng.sample(words, rng.randint(0, 2))):
            old.append("(< %s %d %s >)" % (cls, code, shape(word)))
    for code in range(rng.randint(1, 3)):
        old.append("(< %%S %d %s >)" % (code, shape(sentence(rng))))
    if rng.random() < 0.05:
        old.append("(%s)" % shape(sentence(rng)))
    rng.shuffle(old)
    return new, old


def random_pattern(rng, names):
    symbols = []
    for _ in range(rng.randint(1, 8)):
        name = rng.choice(names)
        if rng.random() < 0.1:
            name = "!" + name
        elif rng.random() < 0.05:
            name = '"%s %s"' % (name, rng.choice(names))
        symbols.append(name + (" *%d" % rng.randint(1, 9) if rng.random() < 0.05 else ""))
    if rng.random() < 0.3:
        symbols = ["<", "%%%s" % rng.choice("XYZ"), str(rng.randint(0, 3))] + symbols + [">"]
    return "(%s)%s" % (" ".join(symbols), frequency(rng))


def plain_random_corpus(rng):
    names = [random_name(rng) for _ in range(rng.randint(2, 12))]
    new = [random_pattern(rng, names) for _ in range(rng.randint(1, 5))]
    old = [random_pattern(rng, names) for _ in range(rng.randint(0, 6))]
    return new, old


def corpus_text(new, old, sep=" "):
    return "[%s[ %s ]%s[ %s ]%s]" % (sep, sep.join(new), sep, sep.join(old), sep)


def key_section(rng, new, old):
    if rng.random() < 0.8:
        return "KEY\nEND_KEY"
    names = sorted({w.strip('!"*') for p in new + old for w in p.strip("()").split()})
    entries = ["%s %s%s" % (n[:2].upper() + str(i), n, rng.choice([",", "."]))
               for i, n in enumerate(names[:10])]
    return "KEY\n" + "\n".join(entries) + "\nEND_KEY"


def corpus_file(head, key, text, note=""):
    return (head + key + text + note).encode("latin-1")


def sized_text(target, rng):
    """A corpus text of exactly target characters, the line end after
    END_KEY counted."""
    text = "\n" + corpus_text(["(a b c)", "(b c d)"], ["(< %X 0 a b c >)", "(c d)"])
    fill = target - len(text)
    if fill < 0:
        return text[:target]
    if rng.random() < 0.5:
        return text + " " * fill
    return text[:-1] + " " * fill + "]"


def hostile_corpus(rng):
    """Returns (bytes, label)."""
    new, old = grammar_corpus(rng) if rng.random() < 0.6 else plain_random_corpus(rng)
    base = corpus_text(new, old, rng.choice([" ", "\n", "\t", " , "]))
    kind = rng.choice([
        "nul", "high_bytes", "crlf", "huge_frequency", "deep_nesting", "text_limit",
        "long_name", "many_names", "brackets", "empty", "no_key", "no_end_key",
        "bad_key", "key_overflow", "tilde", "mutate", "not_patterns", "zero_frequency",
        "big_pattern", "many_patterns", "only_spaces", "repetitive"])
    head = "A title\n" if rng.random() < 0.3 else ""
    key = "KEY\nEND_KEY"
    if kind == "nul":
        at = rng.randrange(len(base) + 1)
        return corpus_file(head, key, "\n" + base[:at] + "\0" + base[at:]), kind
    if kind == "high_bytes":
        data = bytearray((head + key + "\n" + base).encode("latin-1"))
        for _ in range(rng.randint(1, 10)):
            data.insert(rng.randrange(len(data) + 1), rng.randint(128, 255))
        return bytes(data), kind
    if kind == "crlf":
        text = (head + key + "\n" + base.replace(" ", "\n") + "\n").replace("\n", "\r\n")
        if rng.random() < 0.3:
            text = text.replace("\r\n", "\r")
        return text.encode("latin-1"), kind
    if kind == "huge_frequency":
        digits = rng.choice([10, 11, 19, 20, 30])
        number = rng.choice(["9" * digits, "2147483647", "2147483648", "4294967296",
                             "1" + "0" * (digits - 1)])
        pattern = "(a b *%s c)*%s" % (number, number) if rng.random() < 0.5 else \
            "(a b c)*%s (a b c)*%s" % (number, number)
        return corpus_file(head, key, "\n" + corpus_text([pattern], ["(a b c) *%s" % number])), kind
    if kind == "zero_frequency":
        return corpus_file(head, key, "\n" + corpus_text(
            ["(a b *0 c)*0", "(b c)"], ["(a b c)*0", "(< %X 0 b c >)"])), kind
    if kind == "deep_nesting":
        depth = rng.choice([100, 1000, 2400, 2499, 4000])
        opener = rng.choice(["(", "[", "(["])
        inner = opener * (depth // len(opener))
        closer = "".join({"(": ")", "[": "]"}[c] for c in reversed(inner))
        if rng.random() < 0.5:
            closer = closer[:-1]
        return corpus_file(head, key, "\n" + inner + "a" + closer), kind
    if kind == "text_limit":
        target = TEXT_LIMIT + rng.choice([-1, 0, 1, 2, 100])
        text = sized_text(target, rng)
        note = "~ a note after the corpus\n" if rng.random() < 0.5 else ""
        return corpus_file(head, key, text, note), kind
    if kind == "long_name":
        length = rng.choice([97, 98, 99, 100, 101, 200])
        name = "x" * length
        name = '"%s"' % name if rng.random() < 0.4 else name
        return corpus_file(head, key, "\n" + corpus_text(["(a %s b)" % name], ["(a b)"])), kind
    if kind == "many_names":
        count = rng.choice([998, 999, 1000, 1001])
        names = ["n%d" % i for i in range(count)]
        per = max(1, len(names) // 4)
        text = "\n" + corpus_text(["(%s)" % " ".join(names[:3])],
                                  ["(%s)" % " ".join(names[i:i + per])
                                   for i in range(0, len(names), per)])
        if len(text) > TEXT_LIMIT:  # the key section takes the names instead
            entries = "\n".join("N%d n%d," % (i, i) for i in range(count))
            return corpus_file(head, "KEY\n%s\nEND_KEY" % entries,
                               "\n" + corpus_text(["(n1 n2)"], ["(n1 n2 n3)"])), kind
        return corpus_file(head, key, text), kind
    if kind == "key_overflow":
        count = rng.choice([998, 999, 1000])
        entries = "\n".join("A%d name%d%s" % (i, i, rng.choice([",", "."])) for i in range(count))
        return corpus_file(head, "KEY\n%s\nEND_KEY" % entries, "\n" + base), kind
    if kind == "bad_key":
        entry = rng.choice(["AB noname", "AB " + "y" * 120 + ",", "AB", "AB ,", "A,B, C.",
                            "x" * 99 + " a,", "x" * 100 + " a,"])
        return corpus_file(head, "KEY\n%s\nEND_KEY" % entry, "\n" + base), kind
    if kind == "brackets":
        data = list(base)
        for _ in range(rng.randint(1, 4)):
            op = rng.random()
            brackets = [i for i, c in enumerate(data) if c in "()[]"]
            if op < 0.5 and brackets:
                del data[rng.choice(brackets)]
            else:
                data.insert(rng.randrange(len(data) + 1), rng.choice("()[]"))
        return corpus_file(head, key, "\n" + "".join(data)), kind
    if kind == "empty":
        return rng.choice([b"", b"KEY\nEND_KEY\n", b"KEY END_KEY", b"\n\n\n", b"~",
                           b"KEY\nEND_KEY\n[]", b"KEY\nEND_KEY\n[[][]]", b"KEY\nEND_KEY\n[[()][()]]",
                           b"KEY\nEND_KEY\n[[(a)][]]", b"KEY\nEND_KEY\n[[][(a)]]"]), kind
    if kind == "only_spaces":
        return corpus_file(head, key, " " * rng.choice([10, 4999, 5000])), kind
    if kind == "no_key":
        return ("\n" + base).encode("latin-1"), kind
    if kind == "no_end_key":
        return ("KEY\n" + base).encode("latin-1"), kind
    if kind == "tilde":
        at = rng.randrange(len(base) + 1)
        return corpus_file(head, key, "\n" + base[:at] + "~" + base[at:]), kind
    if kind == "not_patterns":
        text = rng.choice(["[ a [ (a b) ] ]", "[ [ a b ] [ (a b) ] ]", "[ [ (a b) ] [ c ] ]",
                           "[ [ ((a b)) ] [ (a b) ] ]", "[ [ (a b) ] [ [(a b)] ] ]",
                           "( (a b) (a b) )", "a", "[ [ (a b) ] ]", "[ [ (a) ] [ (a) ] [ (b) ] ]"])
        return corpus_file(head, key, "\n" + text), kind
    if kind == "big_pattern":
        length = rng.choice([150, 198, 199, 200, 201, 400])
        symbols = " ".join(rng.choice("abcd") for _ in range(length))
        return corpus_file(head, key, "\n" + corpus_text(["(%s)" % symbols],
                                                         ["(a b c d)", "(%s)" % symbols])), kind
    if kind == "repetitive":  # one symbol again and again: many equal hits
        length = rng.choice([20, 40, 60, 80, 100])
        run = " ".join(rng.choice(["a", "a", "a b"]) for _ in range(length))
        old = ["(< %%X 0 %s >)" % run] + (["(%s c)" % run] if rng.random() < 0.3 else [])
        return corpus_file(head, key, "\n" + corpus_text(["(%s)" % run], old)), kind
    if kind == "many_patterns":
        count = rng.choice([50, 150, 300])
        new = ["(%s)" % " ".join(rng.choice("abc") for _ in range(rng.randint(1, 4)))
               for _ in range(count)]
        text = "\n" + corpus_text(new[: count // 2], new[count // 2:])
        return corpus_file(head, key, text[:TEXT_LIMIT - 1] + "]"), kind
    # mutate: random byte edits of a good corpus
    data = bytearray((head + key + "\n" + base).encode("latin-1"))
    for _ in range(rng.randint(1, 8)):
        at = rng.randrange(len(data) + 1)
        op = rng.random()
        if op < 0.4 and at < len(data):
            del data[at]
        elif op < 0.7:
            data.insert(at, rng.choice(b"()[]*!\" ,~0123456789abc<>%\n\t"))
        elif at < len(data):
            data[at] = rng.randint(1, 255)
    return bytes(data), kind


def make_corpus(rng):
    r = rng.random()
    if r < 0.45:
        new, old = grammar_corpus(rng)
        label = "grammar"
    elif r < 0.6:
        new, old = plain_random_corpus(rng)
        label = "random"
    else:
        data, kind = hostile_corpus(rng)
        return data, "hostile:" + kind
    head = "Sweep corpus.\n" if rng.random() < 0.5 else ""
    note = "\n~ notes after the corpus\n" if rng.random() < 0.3 else "\n"
    sep = rng.choice(["\n ", " ", "\n"])
    return corpus_file(head, key_section(rng, new, old), "\n" + corpus_text(new, old, sep), note), label

# ------------------------------------------------------------- parameters


GOOD = {
    "PROBABILITIES": ["OFF", "OFF", "ON"],
    "SHOW_AL_STRUCTURE": ["OFF"] * 9 + ["ON"],
    "SHOW_H_STRUCTURE": ["OFF"] * 9 + ["ON"],
    "SHOW_UNSELECTED_ALIGNMENTS": ["OFF"] * 9 + ["ON"],
    "VERBOSE": ["OFF"] * 6 + ["ON"],
    "USE_ABBREVIATIONS": ["OFF", "OFF", "LETTERS", "DIGITS"],
    "DUMMY": ["OFF", "ON"],
    "SHOW_ALL_PARSING_ALIGNMENTS": ["OFF"] * 6 + ["ON"],
    "ALIGNMENT_FORMAT": ["H", "H", "V"],
    "HIT_STRUCTURE_ROWS": ["1000"] * 8 + ["2", "4", "20", "200", "5000", "20000", "1000000"],
    "WINDOW_SIZE": ["20"] * 4 + ["1", "2", "5", "12", "100"],
    "FAIL_SCORE": ["0"] * 5 + ["-5", "1", "10", "-1000"],
    "COST_FACTOR": ["10"] * 4 + ["1", "2.5", "100", "0.5", "1e3"],
    "KEEP_ROWS": ["5"] * 4 + ["1", "2", "10", "50", "200"],
    "DRIVING_KEEP_ROWS": ["5"] * 4 + ["0", "1", "3", "10", "200"],
    "FULL_ALIGNMENT_LIMIT": ["10"] * 3 + ["0", "1", "3", "50"],
    "GRAMMAR_LIMIT": ["20"] * 3 + ["1", "2", "5", "100"],
    "EXTRACTION_LIMIT": ["3"] * 3 + ["0", "1", "10"],
    "FIGURE_ID": ["demo", "sweep", "f1", "x" * 19],
    "MAX_NEW_GAP": ["20"] * 4 + ["0", "1", "5", "200"],
    "MAX_OLD_GAP": ["20", "0", "5"],
    "MAX_DRIVING_GAP": ["20"] * 4 + ["0", "1", "5", "200"],
    "MAX_TARGET_GAP": ["20"] * 4 + ["0", "1", "5", "200"],
    "MAX_UNSUPPORTED_CYCLES": ["3"] * 4 + ["0", "1", "2", "6"],
    "MAX_ALIGNMENTS_IN_ONE_CYCLE": ["100"] * 4 + ["0", "1", "10", "500"],
    "ORIENTATION": ["LANDSCAPE", "PORTRAIT"],
    "WRITE_AL_CHARS_LENGTH": ["1000"] * 5 + ["10", "100", "0"],
    "WRITE_SECTION_CHARS_LENGTH": ["75"] * 5 + ["14", "30", "200"],
    "MINIMUM_FONT_HEIGHT": ["7", "7", "8", "9.5"],
    "MAXIMUM_FONT_HEIGHT": ["12", "12", "14", "24.88", "100"],
    "MAXIMUM_LEARNING_COUNT": ["10", "0", "1"],
}
FLAG_WORDS = {"PROBABILITIES", "SHOW_AL_STRUCTURE", "SHOW_H_STRUCTURE",
              "SHOW_UNSELECTED_ALIGNMENTS", "VERBOSE", "DUMMY", "SHOW_ALL_PARSING_ALIGNMENTS"}
NUMERIC_BAD = ["0", "-1", "-2147483648", "2147483647", "2147483648", "99999999999999999999",
               "1e400", "-1e400", "nan", "inf", "-inf", "abc", "20x", "0x10", "1e3", "-0",
               "+7", "1e300", "4.9e-324", "--1", ""]
WORD_BAD = ["on", "Off", "1", "", "LETTER", "h", "PORTRAITS", "x" * 20, "x" * 99, "x" * 100]


def bad_value(rng, keyword):
    if keyword in GOOD and not GOOD[keyword][0][0].isdigit() and keyword not in (
            "COST_FACTOR", "MINIMUM_FONT_HEIGHT", "MAXIMUM_FONT_HEIGHT"):
        return rng.choice(WORD_BAD)
    return rng.choice(NUMERIC_BAD)


def make_parameters(rng):
    hostile = rng.random() < 0.25
    spoilt = set(rng.sample(list(GOOD), rng.choice([1, 1, 1, 2, 3]))) if hostile else set()
    entries = []
    for keyword, values in GOOD.items():
        if keyword == "DUMMY" and rng.random() < 0.7:
            continue
        if rng.random() < (0.15 if hostile else 0.02):
            continue  # left out: 0
        value = rng.choice(values)
        if keyword in spoilt:
            value = bad_value(rng, keyword)
        entries.append((keyword, value))
    if hostile:
        for _ in range(rng.randint(0, 3)):
            op = rng.random()
            at = rng.randrange(len(entries) + 1)
            if op < 0.3 and entries:
                entries.insert(at, rng.choice(entries))  # repeated
            elif op < 0.45:
                entries.insert(at, (rng.choice(["UNKNOWN", "window_size", "LAST_ITEM", "/*x*/",
                                                "END", "PARAMETERS"]), "1"))
            elif op < 0.6:
                entries.insert(at, ("/*", "an open comment"))
            elif op < 0.8:
                entries.insert(at, ("/*", "a comment */"))
            elif entries:
                keyword = rng.choice(list(GOOD))
                entries.insert(at, (keyword, rng.choice(NUMERIC_BAD)))
    style = rng.random()
    if style < 0.55:  # one entry a line, as the template
        lines = ["PARAMETERS"]
        if rng.random() < 0.5:
            lines.append("/* Parameters of a sweep run. */")
        lines += ["%s %s" % e for e in entries]
        lines.append("END_PARAMETERS")
        text = "\n".join(lines) + "\n"
    else:  # a free stream of words
        words = ["PARAMETERS"]
        for k, v in entries:
            words += [k, v] if v != "" else [k]
            if rng.random() < 0.1:
                words += ["/*", "note", "*/"]
        words.append("END_PARAMETERS")
        seps = ["  ", "\t", "\r\n", " \n ", " "]
        text = words[0]
        for w in words[1:]:
            text += rng.choice(seps) + w
    if hostile:
        r = rng.random()
        if r < 0.08:
            text = text.replace("END_PARAMETERS", "")
        elif r < 0.12:
            text = text.replace("PARAMETERS", "PARAMETER", 1)
        elif r < 0.16:
            text = rng.choice(["", "PARAMETERS", "PARAMETERS END_PARAMETERS", "\0", "PARAMETERS\0"])
        elif r < 0.2:
            text = text.replace("\n", "\r\n")
        elif r < 0.24:
            text += "trailing words after the end " * 3
    return text.encode("latin-1"), ("hostile" if hostile else "good")

# --------------------------------------------------------------- namings


def plan_run(rng, index):
    """Returns a plan: files to write, links to make, the command line and
    what the naming demands."""
    corpus, corpus_kind = make_corpus(rng)
    params, params_kind = make_parameters(rng)
    plan = {"index": index, "files": {}, "links": [], "dirs": [], "expect": "any",
            "label": "%s/%s" % (corpus_kind, params_kind), "sealed": False}
    corpus_name, params_name = "in.corpus", "in.params"
    r = rng.random()
    if r < 0.01:
        corpus_name = "corpus_dir"
        plan["dirs"].append(corpus_name)
        plan["label"] = "corpus=folder/" + params_kind
    elif r < 0.02:
        corpus_name = "/dev/null"
        plan["label"] = "corpus=/dev/null/" + params_kind
    else:
        plan["files"][corpus_name] = corpus
    r = rng.random()
    if r < 0.01:
        params_name = "params_dir"
        plan["dirs"].append(params_name)
    elif r < 0.02:
        params_name = "/dev/null"
    else:
        plan["files"][params_name] = params
    outputs = ["out.report", "out.tex", "out.plot"]
    naming = rng.random()
    if naming < 0.12:
        inputs = [n for n in (corpus_name, params_name) if n in plan["files"]]
        choice = rng.choice(["report_is_input", "symlink", "hardlink", "same_outputs",
                             "missing_folder", "dev_full", "dev_null", "relative_same",
                             "output_is_folder"])
        slot = rng.randrange(3)
        if choice == "report_is_input" and inputs:
            outputs[slot] = rng.choice(inputs)
            plan["expect"] = "refused"
        elif choice == "symlink" and inputs:
            plan["links"].append(("symlink", rng.choice(inputs), "link.out"))
            outputs[slot] = "link.out"
            plan["expect"] = "refused"
        elif choice == "hardlink" and inputs:
            plan["links"].append(("hardlink", rng.choice(inputs), "hard.out"))
            outputs[slot] = "hard.out"
            plan["expect"] = "refused"
        elif choice == "same_outputs":
            other = (slot + rng.randint(1, 2)) % 3
            outputs[other] = outputs[slot]
            plan["expect"] = "refused"
        elif choice == "relative_same":
            other = (slot + rng.randint(1, 2)) % 3
            outputs[other] = "./" + outputs[slot]
            plan["expect"] = "refused"
        elif choice == "missing_folder":
            outputs[slot] = "no/such/folder/" + outputs[slot]
            plan["expect"] = "failed"
        elif choice == "output_is_folder":
            plan["dirs"].append("a_folder")
            outputs[slot] = "a_folder"
            plan["expect"] = "failed"
        elif choice == "dev_full":
            outputs[slot] = "/dev/full"
            # The LaTeX file is never written to; a run may then succeed.
            plan["expect"] = "any" if slot == 1 else "failed"
        else:  # /dev/null for one or more outputs is allowed
            for s in rng.sample(range(3), rng.randint(1, 3)):
                outputs[s] = "/dev/null"
        plan["label"] += " naming=" + choice
    plan["argv"] = [corpus_name, params_name] + outputs
    return plan

# ------------------------------------------------------------------ runs


def is_sanitized(binary):
    with open(binary, "rb") as f:
        return b"__asan_init" in f.read()


def digest(path):
    try:
        st = os.lstat(path)
    except OSError:
        return None
    if stat.S_ISLNK(st.st_mode):
        return ("link", os.readlink(path), digest_file(path))
    return ("file", st.st_ino, st.st_nlink, digest_file(path)) if stat.S_ISREG(st.st_mode) \
        else ("other", stat.S_IFMT(st.st_mode))


def digest_file(path):
    try:
        with open(path, "rb") as f:
            return hashlib.sha256(f.read()).hexdigest()
    except OSError:
        return None


def tree_listing(folder):
    found = set()
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            found.add(os.path.relpath(os.path.join(root, name), folder))
    return found


def lay_out(plan, folder):
    for name, data in plan["files"].items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    for name in plan["dirs"]:
        os.makedirs(os.path.join(folder, name), exist_ok=True)
    for kind, target, name in plan["links"]:
        if kind == "symlink":
            os.symlink(target, os.path.join(folder, name))
        else:
            os.link(os.path.join(folder, target), os.path.join(folder, name))


def run_child(argv, folder, env, timeout, limit_address_space):
    """Runs argv in folder; returns the wait status, the peak resident size
    in bytes, the seconds taken, whether it timed out, and standard error."""
    err_path = folder + ".stderr"
    with open(err_path, "wb") as err:
        start = time.monotonic()
        child = subprocess.Popen(argv, cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=err, start_new_session=True)
        if limit_address_space:
            resource.prlimit(child.pid, resource.RLIMIT_AS,
                             (ADDRESS_SPACE_LIMIT, ADDRESS_SPACE_LIMIT))
        timed_out = False
        while True:
            done, status, usage = os.wait4(child.pid, os.WNOHANG)
            if done == child.pid:
                break
            if time.monotonic() - start > timeout:
                timed_out = True
                try:
                    os.killpg(child.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                done, status, usage = os.wait4(child.pid, 0)
                break
            time.sleep(0.01)
        child.returncode = -1  # reaped here, by wait4
        seconds = time.monotonic() - start
    with open(err_path, "rb") as f:
        stderr = f.read().decode("latin-1")
    os.unlink(err_path)
    return status, usage.ru_maxrss * 1024, seconds, timed_out, stderr


def check_run(plan, folder, binary, env, timeout, limit_address_space, option=()):
    """Runs the plan in folder, the option words before the five names, and
    checks it. The result keeps the named outputs, report first, as (name,
    bytes) pairs (None for one that is not a file the run made in the
    folder), for the comparison of the two modes."""
    lay_out(plan, folder)
    before = tree_listing(folder)
    inputs = [n for n in list(plan["files"]) + [l[2] for l in plan["links"]]]
    digests = {n: digest(os.path.join(folder, n)) for n in inputs}
    argv = [binary] + list(option) + plan["argv"]
    status, rss, seconds, timed_out, stderr = run_child(argv, folder, env, timeout,
                                                       limit_address_space)
    problems = []
    code = None
    if timed_out:
        problems.append("timeout after %.0f s" % timeout)
    elif os.WIFSIGNALED(status):
        problems.append("killed by signal %d" % os.WTERMSIG(status))
    else:
        code = os.WEXITSTATUS(status)
        if code not in (0, 1):
            problems.append("exit status %d" % code)
    for mark in SANITIZER_MARKS:
        if mark in stderr:
            line = next(l for l in stderr.splitlines() if mark in l)
            problems.append("sanitizer: " + line.strip()[:160])
            break
    if rss > MEMORY_LIMIT_BYTES:
        problems.append("peak resident size %d MB" % (rss >> 20))
    report = plan["argv"][2]
    report_path = os.path.join(folder, report) if not report.startswith("/") else report
    report_text = None
    if code == 1 and not timed_out:
        written = report not in before and os.path.isfile(report_path) and \
            not report.startswith("/dev/") and os.path.getsize(report_path) > 0
        if written:
            with open(report_path, "rb") as f:
                report_text = f.read()
            if not report_text.endswith(b"\n\n"):
                problems.append("status 1 but the report does not end with a message: %r"
                                % report_text[-60:])
        elif not stderr.strip():
            problems.append("status 1 with no report and nothing on standard error")
    if code == 0 and plan["expect"] in ("refused", "failed"):
        problems.append("status 0 for a naming that must fail (%s)" % plan["label"])
    if code == 1 and plan["expect"] in ("refused", "failed") and not stderr.strip():
        problems.append("a refused naming left standard error empty")
    for name, was in digests.items():
        now = digest(os.path.join(folder, name))
        if now != was:
            problems.append("input %s changed" % name)
    after = tree_listing(folder)
    allowed = set(before)
    if plan["expect"] != "refused":
        allowed |= {os.path.normpath(o) for o in plan["argv"][2:] if not o.startswith("/")}
    extra = after - allowed
    if extra:
        problems.append("unexpected files: %s" % ", ".join(sorted(extra))[:200])
    outputs = []
    for name in plan["argv"][2:5]:
        path = os.path.join(folder, name)
        if name.startswith("/") or name in before or not os.path.isfile(path) or \
                os.path.islink(path):
            outputs.append((name, None))
        else:
            with open(path, "rb") as f:
                outputs.append((name, f.read()))
    return {"index": plan["index"], "label": plan["label"], "code": code, "rss": rss,
            "seconds": seconds, "problems": problems, "stderr": stderr[-2000:],
            "full_stderr": stderr, "timed_out": timed_out, "outputs": outputs}


def table_messages(path=TABLE_LIMITS_SOURCE):
    """The messages with which the fixed tables end a run, from the one table
    of them in the source (adjacent string literals joined)."""
    with open(path, encoding="utf-8") as f:
        source = f.read()
    messages = set()
    for row in re.finditer(r"\{fixed_table::\w+,\s*\d+,\s*((?:\"(?:[^\"\\]|\\.)*\"\s*)+)\}",
                           source):
        literals = re.findall(r"\"((?:[^\"\\]|\\.)*)\"", row.group(1))
        messages.add("".join(l.encode("latin-1").decode("unicode_escape") for l in literals))
    if not messages:
        sys.exit("sweep.py: no table messages found in %s" % path)
    return messages


RUN_DEPENDENT = [(re.compile(rb"^Time: .*$", re.M), b"Time: <masked>"),
                 (re.compile(rb"^Sifting time = .*$", re.M), b"Sifting time = <masked>"),
                 (re.compile(rb"^Sifting time per item = .*$", re.M),
                  b"Sifting time per item = <masked>")]


def masked(report):
    """The report without the lines that change from run to run."""
    for pattern, label in RUN_DEPENDENT:
        report = pattern.sub(label, report)
    return report


def last_message(result):
    """The text a status-1 run ended with: the report's last paragraph, or
    the first line of standard error when no report was written."""
    report = result["outputs"][0][1]
    if report and report.endswith(b"\n\n"):
        cut = report[:-2].rfind(b"\n\n")
        return report[cut + 2:-2].decode("latin-1"), report[:cut + 2]
    return ending_message(result["full_stderr"]), None


def compare_modes(default, lifted, messages):
    """What breaks the rule that --no-limits changes only the runs that end
    on a fixed table; empty when nothing."""
    if default["code"] is None or lifted["code"] is None:
        return []  # a timeout or a signal is reported already
    problems = []
    message, before = last_message(default) if default["code"] == 1 else (None, None)
    if message in messages:
        lifted_message = last_message(lifted)[0] if lifted["code"] == 1 else None
        if lifted_message in messages:
            problems.append("with --no-limits the run still ends on a fixed table: %r"
                            % lifted_message[:80])
        report = lifted["outputs"][0][1]
        if before is not None and not (report and masked(report).startswith(masked(before))):
            problems.append("with --no-limits the report does not begin as the report "
                            "that ended on %r" % message[:80])
        return problems
    if lifted["code"] != default["code"]:
        problems.append("--no-limits changed the exit status from %d to %d"
                        % (default["code"], lifted["code"]))
    if lifted["full_stderr"] != default["full_stderr"]:
        problems.append("--no-limits changed standard error: %r"
                        % lifted["full_stderr"][-120:])
    for (name, a), (_, b) in zip(default["outputs"], lifted["outputs"]):
        if (a is None) != (b is None) or (a is not None and masked(a) != masked(b)):
            problems.append("--no-limits changed the output %s" % name)
    return problems


def ending_message(stderr):
    """The fatal message of a failed run, as standard error gives it."""
    lines = [l for l in stderr.splitlines() if not l.startswith("novric: warning")]
    if not lines:
        return "(nothing on standard error)"
    line = lines[0]
    if line.startswith("novric: error: "):
        line = line[len("novric: error: "):].rsplit(" (report: ", 1)[0]
    return line[:100]


RERUN = """#!/usr/bin/env bash
# Lays out run {index} of the sweep ({label}) in a new folder and runs it.
#   RERUN_BINARY=path/to/novric bash rerun.sh [--no-limits]
set -u
here=$(cd "$(dirname "$0")" && pwd)
binary=${{RERUN_BINARY:-{binary}}}
work=$(mktemp -d)
cd "$work"
{setup}
echo "running in $work"
"$binary" "$@" {argv}
status=$?
echo "exit status $status"
exit $status
"""


def shell_quote(word):
    return "'" + word.replace("'", "'\\''") + "'"


def keep_failure(plan, result, binary, keep_dir):
    target = os.path.join(keep_dir, "%05d" % plan["index"])
    os.makedirs(target, exist_ok=True)
    setup = []
    for name, data in plan["files"].items():
        with open(os.path.join(target, name), "wb") as f:
            f.write(data)
        setup.append("cp \"$here\"/%s %s" % (shell_quote(name), shell_quote(name)))
    for name in plan["dirs"]:
        setup.append("mkdir -p %s" % shell_quote(name))
    for kind, source, name in plan["links"]:
        setup.append("ln %s%s %s" % ("-s " if kind == "symlink" else "", shell_quote(source),
                                      shell_quote(name)))
    with open(os.path.join(target, "rerun.sh"), "w") as f:
        f.write(RERUN.format(index=plan["index"], label=plan["label"],
                             binary=os.path.abspath(binary), setup="\n".join(setup),
                             argv=" ".join(shell_quote(a) for a in plan["argv"])))
    with open(os.path.join(target, "problems.txt"), "w") as f:
        f.write("\n".join(result["problems"]) + "\n\nstandard error (end):\n" + result["stderr"])
        if result["lifted"]:
            f.write("\n\nThe run was also made with --no-limits: bash rerun.sh --no-limits\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", required=True, help="the novric program to run")
    parser.add_argument("--runs", type=int, default=200, help="how many runs (default 200)")
    parser.add_argument("--seed", type=int, default=1, help="the same seed gives the same runs")
    parser.add_argument("--timeout", type=float, default=20.0,
                        help="seconds a run may take (default 20)")
    parser.add_argument("--jobs", type=int, default=1, help="runs at once (at most 2 here)")
    parser.add_argument("--keep-failures", metavar="DIR",
                        help="copy each failing run's inputs and a rerun.sh here")
    parser.add_argument("--first", type=int, default=0, help="index of the first run")
    parser.add_argument("--quiet", action="store_true", help="no progress lines")
    parser.add_argument("--endings", action="store_true",
                        help="count the messages that status-1 runs end with")
    parser.add_argument("--no-limits-share", type=float, default=NO_LIMITS_SHARE, metavar="F",
                        help="share of the runs also made with --no-limits and compared "
                        "(default %.1f)" % NO_LIMITS_SHARE)
    args = parser.parse_args()
    messages = table_messages() if args.no_limits_share > 0 else set()
    binary = os.path.abspath(args.binary)
    sanitized = is_sanitized(binary)
    env = dict(os.environ)
    env["TZ"] = env.get("TZ", "UTC")
    if sanitized:
        options = env.get("ASAN_OPTIONS", "detect_leaks=1")
        if "hard_rss_limit_mb" not in options:
            options += ":hard_rss_limit_mb=%d" % (MEMORY_LIMIT_BYTES >> 20)
        env["ASAN_OPTIONS"] = options
        env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    rng_plans = []
    for index in range(args.first, args.first + args.runs):
        plan = plan_run(random.Random("%d:%d" % (args.seed, index)), index)
        # A draw of its own, so that the share leaves the runs as they are.
        pair_draw = random.Random("%d:%d:no-limits" % (args.seed, index)).random()
        plan["paired"] = pair_draw < args.no_limits_share
        rng_plans.append(plan)
    work = tempfile.mkdtemp(prefix="novric-sweep-")
    counts = {"0": 0, "1": 0, "failed": 0}
    # Paired runs: the same outcome both ways, or gone past a fixed table
    # (with the status the lifted run ended with).
    paired = {"same": 0, "lifted 0": 0, "lifted 1": 0}
    failures = []
    slowest = []
    endings = {}
    lifted_endings = {}  # how the runs past a fixed table end with --no-limits

    def one(plan):
        folder = os.path.join(work, "%05d" % plan["index"])
        os.makedirs(folder)
        try:
            result = check_run(plan, folder, binary, env, args.timeout, not sanitized)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        result["lifted"] = None
        if plan["paired"]:
            os.makedirs(folder)
            try:
                lifted = check_run(plan, folder, binary, env, args.timeout, not sanitized,
                                   option=["--no-limits"])
            finally:
                shutil.rmtree(folder, ignore_errors=True)
            result["problems"] += ["with --no-limits: " + p for p in lifted["problems"]]
            result["problems"] += compare_modes(result, lifted, messages)
            result["seconds"] = max(result["seconds"], lifted["seconds"])
            result["lifted"] = lifted
            if result["problems"]:
                result["stderr"] += "\n--- with --no-limits:\n" + lifted["stderr"]
            if result["code"] == 1 and lifted["code"] is not None:
                message = last_message(result)[0]
                if message in messages:
                    lifted["ending"] = last_message(lifted)[0] if lifted["code"] == 1 \
                        else "(status 0)"
        # The outputs are not needed any more; the results of all runs stay.
        for r in (result, result["lifted"]):
            if r:
                r.pop("outputs")
                r.pop("full_stderr")
        return plan, result

    started = time.monotonic()
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for plan, result in pool.map(one, rng_plans):
            slowest.append((result["seconds"], result["index"], result["label"]))
            if result["problems"]:
                counts["failed"] += 1
                failures.append(result)
                print("run %d (%s): %s" % (result["index"], result["label"],
                                           "; ".join(result["problems"])), flush=True)
                if args.keep_failures:
                    keep_failure(plan, result, binary, args.keep_failures)
            else:
                counts[str(result["code"])] += 1
                lifted = result["lifted"]
                if lifted and "ending" in lifted:
                    paired["lifted %d" % lifted["code"]] += 1
                    message = " ".join(lifted["ending"].split())[:100]
                    lifted_endings[message] = lifted_endings.get(message, 0) + 1
                elif lifted:
                    paired["same"] += 1
                if result["code"] == 1:
                    message = ending_message(result["stderr"])
                    endings[message] = endings.get(message, 0) + 1
                if not args.quiet and (result["index"] + 1) % 100 == 0:
                    print("... %d runs" % (result["index"] + 1 - args.first), flush=True)
    shutil.rmtree(work, ignore_errors=True)
    slowest.sort(reverse=True)
    print("%d runs in %.0f s (%s build): %d ended with status 0, %d with status 1, %d failed"
          % (args.runs, time.monotonic() - started, "sanitizer" if sanitized else "plain",
             counts["0"], counts["1"], counts["failed"]))
    if args.no_limits_share > 0:
        print("  %d also run with --no-limits: %d came out the same, %d went past a fixed "
              "table (%d of them to status 0)"
              % (sum(paired.values()), paired["same"], paired["lifted 0"] + paired["lifted 1"],
                 paired["lifted 0"]))
    if args.endings:
        for message, count in sorted(endings.items(), key=lambda e: -e[1]):
            print("  %5d x %s" % (count, message))
        if lifted_endings:
            print("  past a fixed table, with --no-limits:")
        for message, count in sorted(lifted_endings.items(), key=lambda e: -e[1]):
            print("  %5d x %s" % (count, message))
    for seconds, index, label in slowest[:3]:
        print("  slowest: run %d, %.1f s (%s)" % (index, seconds, label))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
