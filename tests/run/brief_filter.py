#!/usr/bin/env python3
"""Writes a full NOVRIC report without what --brief leaves out.

    brief_filter.py FULL_REPORT > EXPECTED_BRIEF_REPORT

The rules are those of docs/behaviour.md ("--brief: what a brief report
holds"), applied to the text alone, paragraph by paragraph (a paragraph is
a run of lines that are not empty; the empty lines after it go with it):

- the tracing of a window's search cycles: from a paragraph that begins
  with "START OF PATTERN " up to the window's best alignments, whose
  paragraph begins with "BEST ALIGNMENTS FOUND UP TO ", is
  "BEST ALIGNMENT FOUND SINCE START: None" or
  "BEST ALIGNMENTS (FULL) BEFORE WEEDING";
- the counts after each New pattern of the re-parse: the paragraph that
  begins with "Frequency values for current pattern from New: ", the
  paragraph "Patterns:" and the list after it, the paragraph
  "Symbol types:" and the list after it.

A report that ends inside the tracing (a fatal message, or the closing line
of an interrupted run) keeps its last paragraph. The bytes are kept as they
are (the report is read and written as bytes).
"""
import sys

CYCLE_START = b"START OF PATTERN "
WINDOW_END_PREFIX = b"BEST ALIGNMENTS FOUND UP TO "
WINDOW_END_LINES = (b"BEST ALIGNMENT FOUND SINCE START: None",
                    b"BEST ALIGNMENTS (FULL) BEFORE WEEDING")
COUNTS_START = b"Frequency values for current pattern from New: "


def paragraphs(text):
    """The report as a list of paragraphs, each with its trailing empty
    lines; leading empty lines form a paragraph of their own."""
    lines = text.split(b"\n")
    # split() leaves an empty last item after a final line end
    ends_with_newline = text.endswith(b"\n")
    if ends_with_newline:
        lines.pop()
    out = []
    current = []
    for line in lines:
        # a line of text after an empty line begins the next paragraph
        if line != b"" and current and current[-1] == b"":
            out.append(current)
            current = []
        current.append(line)
    if current:
        out.append(current)
    return out, ends_with_newline


def is_window_end(first):
    return first.startswith(WINDOW_END_PREFIX) or first in WINDOW_END_LINES


def brief(text):
    parts, ends_with_newline = paragraphs(text)
    kept = []
    i = 0
    n = len(parts)
    while i < n:
        first = parts[i][0]
        if first.startswith(CYCLE_START):
            j = i
            while j < n and not is_window_end(parts[j][0]):
                j += 1
            if j == n:  # the run ended inside the tracing: its last word stays
                kept.append(parts[n - 1])
                break
            i = j
            continue
        if first.startswith(COUNTS_START):
            i += 1
            for heading in (b"Patterns:", b"Symbol types:"):
                if i < n and parts[i][0] == heading:
                    i += 1
                    if i < n and is_count_list(parts[i]):
                        i += 1
            continue
        kept.append(parts[i])
        i += 1
    out = b"\n".join(b"\n".join(p) for p in kept)
    if ends_with_newline and kept:
        out += b"\n"
    return out


def is_count_list(paragraph):
    """A listing of counts, "name = best (total)" each: its last line
    ends with ")."."""
    last = [line for line in paragraph if line != b""][-1]
    return last.endswith(b").")


def main():
    with open(sys.argv[1], "rb") as f:
        text = f.read()
    sys.stdout.buffer.write(brief(text))


if __name__ == "__main__":
    main()
