#!/usr/bin/env bash
# Runs the viewer program on inputs it must refuse or bear:
#   cli_test.sh NOVRIC_VIEW
# Files that are not reports, unreadable files and failed writes end with a
# message and status 1, never a crash; a report of many repeated headings
# finishes (the test's timeout); memory does not grow with the report.
set -u
# shellcheck source=../tools/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/checks.sh"
viewer=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

head="NOVRIC version 9.2: grammar learning by information compression.

PARAMETERS:

PATTERNS IN NEW:

ID1 No coding cost (a b)

NEXT PATTERN FROM NEW:

ID1 (a b)
"
printf '%s\n' "$head" >small.report

# Refused: file|how it is given|message.
printf 'hello\n' >text.txt
: >empty.report
{ printf '%s\n' "$head"; head -c 100000 /dev/zero; } >zeros.report
cases=(
  "/dev/zero|path|'/dev/zero' is not a NOVRIC report"
  "text.txt|path|'text.txt' is not a NOVRIC report"
  "empty.report|path|'empty.report' is empty"
  "zeros.report|path|'zeros.report' is not a NOVRIC report: it holds more than 65536 NUL bytes"
  "zeros.report|stdin|'standard input' is not a"
  "missing.report|path|cannot read 'missing.report': No such file"
  ".|path|cannot read '.': Is a directory"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file how message <<<"$entry"
  if [ "$how" = stdin ]; then
    timeout 20 "$viewer" - <"$file" >page.html 2>err
  else
    timeout 20 "$viewer" "$file" >page.html 2>err
  fi
  [ $? -eq 1 ] && grep -qF -- "$message" err && [ ! -s page.html ]
  check "$file ($how): status 1, says '$message', no page"
done
# Header and zeros through a pipe, without end: stopped.
{ printf '%s\n' "$head"; cat /dev/zero; } | timeout 20 "$viewer" - >/dev/null 2>err
[ "${PIPESTATUS[1]}" -eq 1 ] && grep -q 'NUL bytes' err
check "endless zeros on standard input: status 1"

"$viewer" small.report >/dev/full 2>err
[ $? -eq 1 ] && grep -q 'cannot write the page' err
check "full output device: status 1 with a message"

# The same page from a file and from a pipe.
"$viewer" small.report >file.html && cat small.report | "$viewer" - >pipe.html &&
  [ "$(sed 's/standard input/small.report/g' pipe.html)" = "$(cat file.html)" ]
check "a report on standard input gives the page of the file"

# 20000 repeated headings that reopen one New pattern's sections.
{
  printf '%s\n' "$head"
  for ((w = 2; w <= 20001; ++w)); do
    printf 'From current_new_pattern ID1\n\nBEST ALIGNMENTS AND PROBABILITIES\n\n'
    printf 'DRIVING PATTERN FROM NEW (PATTERN 1, WINDOW %d, CYCLE 0)\n\n' "$w"
  done
} >repeats.report
timeout 60 "$viewer" repeats.report >repeats.html
check "20000 repeated headings: page written"
# 60000 sections: the first 50000 stand alone, the others in one run.
[ "$(grep -o ' id="[^"]*"' repeats.html | sort | uniq -d | wc -l)" -eq 0 ] &&
  grep -q ' id="p1-learning-15000"' repeats.html && grep -q ' id="more-1"' repeats.html
check "20000 repeated headings: anchors unique"

# Bounded memory: a report of tiny sections under a small address space.
# (A sanitizer build cannot run there; the check is then left out.)
if (ulimit -v 400000 && "$viewer" --help >/dev/null 2>&1); then
  awk 'BEGIN { print "NOVRIC version 9.2"; print ""; print "PATTERNS IN NEW:"; print "";
               for (i = 0; i < 1500000; ++i) print "NEXT PATTERN FROM NEW:" }' >next.report
  (ulimit -v 400000 && "$viewer" next.report >next.html 2>err)
  check "35 MB of tiny sections in 400 MB of address space: status 0"
  # Where memory runs out, a message and status 1, never an abort.
  crashed=0
  for limit in 4000 5000 6000 7000 8000 9000 10000 12000; do
    (ulimit -v "$limit" && "$viewer" small.report >/dev/null 2>err)
    status=$?
    [ "$status" -lt 128 ] || crashed=1
    if [ "$status" -eq 1 ]; then grep -q '^novric-view: out of memory' err || crashed=1; fi
  done
  [ "$crashed" -eq 0 ]
  check "little memory: status 0 or 1 with 'out of memory', no abort"
else
  echo "skipped: the memory checks (this build cannot run in a small address space)"
fi

finish_checks view.cli
