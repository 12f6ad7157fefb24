#!/usr/bin/env bash
# Tests how a run treats its output paths: output_paths_test.sh NOVRIC SHARED_DIR
#
# Each arrangement of the table is built in a folder of its own, holding the
# inputs c and p and an existing report o/r, from symbolic links (dangling,
# chained, looping, through linked folders), hard links and FIFOs. A refused
# run must end with status 1 and its message on standard error, and leave
# every file as it was: no file changed, none created, none removed. Then the
# outputs that must keep working: a dangling link that leads to a new file,
# /dev/stdout into a pipe, a FIFO that a program reads, and a plot file that
# cannot be written, whose message ends the report.
set -u
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
novric=$(realpath "$1")
shared=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# fresh NAME: a new folder for one arrangement, with the inputs and the
# existing report; changes into it.
fresh() {
  mkdir "$work/$1" && cd "$work/$1" || exit 1
  cp "$shared/demo.corpus" c
  cp "$shared/demo.params" p
  mkdir o
  echo "old report" >o/r
}

# snapshot: every name with its type and link text, and the checksum of
# every regular file, so that any change shows.
snapshot() {
  find . -printf '%p %y %l\n' | sort
  find . -type f -exec sha256sum {} + | sort -k2
}

# run ARGS...: novric on ARGS, never waiting long; sets status, keeps its
# standard error in $stderr (outside the arrangement's folder).
stderr=$work/stderr
run() {
  timeout 20 "$novric" "$@" >"$work/stdout" 2>"$stderr"
  status=$?
}

# The refused arrangements: name | how it is built | the five paths | the
# message on standard error.
refused=(
  "dangling link to the plot file|ln -s n o/t|c p o/r o/t o/n|Refusing to write the plot file o/n: it is the same file as the LaTeX file o/t."
  "absolute dangling link|ln -s \"\$PWD/o/n\" o/t|c p o/r o/t o/n|Refusing to write the plot file o/n: it is the same file as the LaTeX file o/t."
  "chain of dangling links|ln -s u o/t; ln -s n o/u|c p o/r o/t o/n|Refusing to write the plot file o/n: it is the same file as the LaTeX file o/t."
  "dangling link through a linked folder|mkdir d; ln -s ../d o/sub; ln -s sub/x o/t|c p o/r o/t d/x|Refusing to write the plot file d/x: it is the same file as the LaTeX file o/t."
  "dangling link to the report's new name|ln -s ../o/new o/t|c p o/new o/t o/n|Refusing to write the LaTeX file o/t: it is the same file as the report file o/new."
  "link to the corpus|ln -s ../c o/lc|c p o/lc o/t o/n|Refusing to write the report file o/lc: it is the same file as the corpus file c."
  "chain of links to the parameters|ln -s ../p o/p2; ln -s p2 o/a|c p o/r o/t o/a|Refusing to write the plot file o/a: it is the same file as the parameters file p."
  "corpus named by a link, written by its own name|ln -s ../c o/lc|o/lc p c o/t o/n|Refusing to write the report file c: it is the same file as the corpus file o/lc."
  "hard link of the parameters|ln p o/hp|c p o/r o/t o/hp|Refusing to write the plot file o/hp: it is the same file as the parameters file p."
  "hard link of the report|ln o/r o/hr|c p o/r o/t o/hr|Refusing to write the plot file o/hr: it is the same file as the report file o/r."
  "link to the report|ln -s r o/lr|c p o/r o/lr o/n|Refusing to write the LaTeX file o/lr: it is the same file as the report file o/r."
  "loop of two links|ln -s l2 o/l1; ln -s l1 o/l2|c p o/r o/l1 o/n|Refusing to write the LaTeX file o/l1: its symbolic links form a loop."
  "link to itself|ln -s l o/l|c p o/r o/t o/l|Refusing to write the plot file o/l: its symbolic links form a loop."
  "loop in a folder of the path|ln -s lf o/lf|c p o/r o/t o/lf/x|Refusing to write the plot file o/lf/x: its symbolic links form a loop."
  "chain of 41 links|for i in \$(seq 0 40); do ln -s k\$((i + 1)) o/k\$i; done|c p o/r o/t o/k0|Refusing to write the plot file o/k0: its symbolic links form a loop."
  "FIFO without a reader|mkfifo o/f|c p o/r o/t o/f|Refusing to write the plot file o/f: it is a FIFO that no program reads."
  "link to a FIFO without a reader|mkfifo o/f; ln -s f o/lf|c p o/r o/lf o/n|Refusing to write the LaTeX file o/lf: it is a FIFO that no program reads."
  "FIFO report, plot the corpus|mkfifo o/f|c p o/f o/t c|Refusing to write the plot file c: it is the same file as the corpus file c."
)
for entry in "${refused[@]}"; do
  IFS='|' read -r name setup paths message <<<"$entry"
  fresh "${name// /_}"
  eval "$setup"
  before=$(snapshot)
  read -r -a words <<<"$paths"
  run "${words[@]}"
  [ "$status" = 1 ] && [ "$(cat "$stderr")" = "$message" ] && [ "$(snapshot)" = "$before" ]
  check "refused, nothing touched: $name (status $status: $(head -c 200 "$stderr"))"
done

# A dangling link that leads to a new file of its own is written through.
fresh dangling_link_written
mkdir d
ln -s ../d/new o/t
run c p o/r o/t o/n
[ "$status" = 0 ] && [ -f d/new ] && [ ! -s d/new ] && [ -L o/t ] && [ -s o/n ]
check "a dangling link creates the file it leads to"

# The report into a pipe that is read.
fresh report_into_pipe
timeout 20 "$novric" c p /dev/stdout o/t o/n 2>"$stderr" | cat >piped
[ "${PIPESTATUS[0]}" = 0 ] && [ ! -s "$stderr" ] && grep -q '^FINAL SET OF GRAMMARS:' piped
check "a report into a pipe that is read is written whole"

# The plot file into a FIFO that a program reads, and the same run into a
# regular file: the same text.
fresh fifo_with_reader
mkfifo o/f
timeout 20 cat o/f >read_from_fifo &
reader=$!
run c p o/r o/t o/f
wait "$reader"
run c p o/r2 o/t o/n
[ "$status" = 0 ] && cmp -s read_from_fifo o/n && [ -s o/n ]
check "a FIFO that a program reads takes the plot file"

# A plot file that cannot be written ends the run as a fatal error does:
# its message and a blank line end the report.
fresh plot_full_disk
run c p o/r o/t /dev/full
failure="Cannot write plot file /dev/full: No space left on device"
[ "$status" = 1 ] && [ "$(cat "$stderr")" = "$failure" ] &&
  printf '%s\n\n' "$failure" | cmp -s - <(tail -c $((${#failure} + 2)) o/r) &&
  ! grep -q '^FINAL SET OF GRAMMARS:' o/r
check "a plot file that cannot be written ends the report with its message"

finish_checks "output path"
