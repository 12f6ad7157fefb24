#!/usr/bin/env bash
# A run stopped by a signal: interrupt_test.sh NOVRIC NOVRIC_VIEW NOVRIC_SWEEP EXAMPLES_DIR
#
# A corpus of 150 sentences, made here, takes novric a second or more (far
# longer under the sanitizers). SIGINT is sent once the report shows some New
# patterns of the learning pass, SIGTERM once it shows the re-parse. Each run
# must stop at a safe point: the report ends with a blank line and one
# closing line that names the signal, the pass and the New patterns done;
# the plot file keeps what was written (nothing before the forming of
# grammars, which writes it); the LaTeX file stays empty; standard error,
# not a terminal, holds the one line that says where the run stopped and no
# progress line; the status is 130 or 143. The report viewer's page and the
# sweep's collect show the run as interrupted. Last, on a terminal (script),
# the progress line names both passes, and the report is the same byte for
# byte as the report of the same run without a terminal.
set -u
# shellcheck source=../tools/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/checks.sh"
novric=$(realpath "$1")
viewer=$(realpath "$2")
sweep=$(realpath "$3")
examples=$(realpath "$4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# make_corpus N: N sentences of three to five words, from fixed word lists.
make_corpus() {
  awk -v n="$1" 'BEGIN {
    split("t h e|a|o n e|m y", det, "|"); split("b i g|r e d|o l d|s m a l l|", adj, "|")
    split("c a t|d o g|b i r d|f o x|m a n", noun, "|")
    split("r a n|s a t|s l e p t|a t e|s a w", verb, "|"); split("f a s t|h e r e|n o w|", adv, "|")
    print "Sentences made by the interruption test."; print "KEY"; print "END_KEY"
    print "["; print " ["
    for (i = 0; i < n; i++) {
      s = det[i % 4 + 1]
      a = adj[int(i / 4) % 5 + 1]; if (a != "") s = s " " a
      s = s " " noun[(i * 3) % 5 + 1] " " verb[int(i * 7 / 3) % 5 + 1]
      v = adv[int(i * 11 / 5) % 4 + 1]; if (v != "") s = s " " v
      printf "  (%s)\n", s
    }
    print " ]"; print " [ (< %S 0 t h e d o g r a n >) (< %S 1 a c a t s a t >) ]"; print "]"
  }'
}
make_corpus 150 >c.corpus
# More alignments kept per cycle than the template's: each New pattern takes longer.
sed 's/^KEEP_ROWS 5 /KEEP_ROWS 20 /; s/^DRIVING_KEEP_ROWS 5 /DRIVING_KEEP_ROWS 20 /' \
  "$examples/template.params" >p.params
grep -q '^KEEP_ROWS 20 ' p.params && grep -q '^DRIVING_KEEP_ROWS 20 ' p.params
check "the parameters keep 20 alignments per New symbol"

# count TEXT FILE: lines of FILE that are TEXT (0 while FILE is missing).
count() {
  if [ -f "$2" ]; then grep -c -x -F "$1" "$2"; else echo 0; fi
}

# interrupt NAME SIGNAL HEADING MOST: starts the run NAME, waits until its
# report holds HEADING at least MOST times (or the run ends), sends SIGNAL,
# and sets status to the run's exit status.
interrupt() {
  local name=$1 signal=$2 heading=$3 most=$4 pid waited=0
  "$novric" --no-limits --summary c.corpus p.params "$name.report" "$name.tex" "$name.plot" \
    2>"$name.err" &
  pid=$!
  while kill -0 "$pid" 2>/dev/null && [ "$(count "$heading" "$name.report")" -lt "$most" ]; do
    sleep 0.01
    waited=$((waited + 1))
    [ "$waited" -lt 60000 ] || break  # ten minutes
  done
  kill "-$signal" "$pid" 2>/dev/null
  wait "$pid"
  status=$?
}

# check_stopped NAME STATUS SIGNAL PASS: the common checks of a stopped run.
# Sets closing to the report's last line.
check_stopped() {
  local name=$1 expected=$2 signal=$3 pass=$4
  [ "$status" = "$expected" ]
  check "$name: exit status $expected after $signal (got $status)"
  closing=$(tail -n 1 "$name.report")
  [[ "$closing" =~ ^Run\ interrupted\ by\ $signal\ in\ $pass\ after\ [0-9]+\ of\ 150\ New\ patterns(,\ in\ window\ [0-9]+\ of\ New\ pattern\ [0-9]+\ after\ [0-9]+\ cycles?)?\.$ ]]
  check "$name: the report's last line says where the run stopped: $closing"
  [ "$(tail -c 1 "$name.report" | od -An -c | tr -d ' ')" = '\n' ] &&
    [ -z "$(tail -n 2 "$name.report" | head -n 1)" ]
  check "$name: the closing line ends the report, after a blank line"
  [ "$(grep -c '^Run interrupted' "$name.report")" = 1 ]
  check "$name: one closing line"
  [ -f "$name.tex" ] && [ ! -s "$name.tex" ]
  check "$name: the LaTeX file is empty"
  [ "$(wc -l <"$name.err")" = 1 ] &&
    [ "$(cat "$name.err")" = "novric: interrupted $(echo "${closing#Run interrupted }" |
      sed 's/\.$//'); the report ends there (report: $name.report)" ] &&
    ! grep -q $'\r' "$name.err"
  check "$name: standard error holds the one line of the interruption, no progress line"
}

# SIGINT in the learning pass, after a few New patterns.
interrupt learn INT "NEXT PATTERN FROM NEW:" 4
check_stopped learn 130 SIGINT "the learning pass"
done_patterns=$(sed -n 's/.* after \([0-9]*\) of 150 New patterns.*/\1/p' <<<"$closing")
[ "${done_patterns:-0}" -ge 3 ] && [ "$done_patterns" -lt 150 ]
check "learn: some New patterns were done ($done_patterns), not all"
[ -f learn.plot ] && [ ! -s learn.plot ]
check "learn: the plot file is empty (the forming of grammars writes it)"

# SIGTERM once the re-parse has begun; it may land in the forming of
# grammars when the machine is slow to poll.
interrupt reparse TERM "RE-PARSING OF PATTERNS IN NEW" 1
if [ "$(count "FINAL SET OF GRAMMARS:" reparse.report)" = 0 ] &&
  [[ "$(tail -n 1 reparse.report)" == *"in the forming of grammars"* ]]; then
  check_stopped reparse 143 SIGTERM "the forming of grammars"
  [ "$(head -n 1 reparse.plot)" = "new pattern, G, E, G + E, G (naive), E (naive), G + E (naive), G (raw)" ] &&
    [ "$(($(wc -l <reparse.plot) - 1))" -le "$(sed -n 's/.* after \([0-9]*\) of 150.*/\1/p' <<<"$closing")" ]
  check "reparse: the plot file keeps its header and the lines written before the stop"
else
  check_stopped reparse 143 SIGTERM "the re-parse"
  [ -f reparse.plot ] && [ ! -s reparse.plot ]
  check "reparse: the plot file is empty (the forming of grammars writes it)"
fi
grep -q -x "RE-PARSING OF PATTERNS IN NEW" reparse.report
check "reparse: the report holds the learning pass whole"

# The viewer and the sweep show the run as interrupted.
"$viewer" learn.report learn.plot >learn.html
check "novric-view makes the page of an interrupted run"
grep -q '<strong>The run was interrupted</strong>' learn.html &&
  grep -q -F "$(tail -n 1 learn.report)" learn.html &&
  ! grep -q 'class="status fatal"' learn.html &&
  ! grep -q 'The run completed' learn.html
check "the page says the run was interrupted, with the closing line, neither fatal nor complete"
"$sweep" collect --out collected learn.report reparse.report >collect.out 2>&1
[ "$(awk -F'\t' 'NR > 1 { print $1 ": " $3 }' collected/results.tsv | sort)" = \
  "$(printf 'learn: interrupted\nreparse: interrupted')" ] &&
  [ "$(awk -F'\t' '$1 == "learn" { print $4 }' collected/results.tsv)" = "$(tail -n 1 learn.report)" ]
check "the sweep's collect shows both runs as interrupted, with the closing line"
grep -q '^novric-sweep: 2 runs, 0 failed, 2 interrupted; results in ' collect.out
check "the sweep's last line counts the interrupted runs apart from the failed ones"

# On a terminal: the progress line names the pass, and nothing of it goes
# into the report, the plot or the LaTeX file.
if command -v script >/dev/null; then
  demo=$examples/demo.corpus
  "$novric" "$demo" "$examples/demo.params" plain.report plain.tex plain.plot 2>plain.err
  script -qec "$(printf '%q ' "$novric" "$demo" "$examples/demo.params" tty.report tty.tex \
    tty.plot)" /dev/null >tty.out 2>&1
  grep -q 'learning, pass 1 of 2: New pattern 1 of 5, window 1, cycle 1; 0:0[0-9] elapsed, time left not known yet' tty.out &&
    grep -q 're-parse, pass 2 of 2: New pattern 1 of 5, window 1, cycle 1; 0:0[0-9] elapsed' tty.out &&
    grep -q 'left in this pass' tty.out
  check "on a terminal the progress line names the learning pass and the re-parse"
  cmp -s plain.report tty.report && cmp -s plain.plot tty.plot && cmp -s plain.tex tty.tex &&
    ! grep -q 'pass 1 of 2' plain.err
  check "the outputs on a terminal are those without one, byte for byte"
fi

finish_checks interruption
