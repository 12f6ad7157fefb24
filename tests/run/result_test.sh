#!/usr/bin/env bash
# The result file of --result: result_test.sh NOVRIC CASES_DIR SHARED_DIR EXAMPLES_DIR
#
# Every end-to-end case that runs with the five default names is run again
# with --summary --result: the report, the plot and the LaTeX file are the
# same byte for byte as without the option (the report's time line and
# sifting times masked), the result file is valid JSON, and result_check.py
# finds it in agreement with the report and standard error (the best
# grammar, the naive and the cleaned grammar, the explained New patterns
# and their alignments, the warnings; a fatal run's message). Then: a run
# stopped by SIGINT and one stopped by SIGTERM leave a valid result file
# that says so; the result file takes the path checks of the other outputs
# (an input, another output, a FIFO no program reads, a full disk); a FIFO
# that is read gets the record once, whole; --result without its name or
# given twice is a usage error.
set -u
# shellcheck source=../tools/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/checks.sh"
novric=$(realpath "$1")
cases=$(realpath "$2")
shared=$(realpath "$3")
examples=$(realpath "$4")
checker=$(realpath "$(dirname "${BASH_SOURCE[0]}")/result_check.py")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1


# valid_json FILE: FILE parses as JSON of our format.
valid_json() {
  python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); sys.exit(d.get("format") != "novric-result/1")' "$1"
}

# input_of CASE NAME: the case's corpus or parameters file (its own or the
# shared one it names), or nothing.
input_of() {
  if [ -f "$1/$2" ]; then
    echo "$1/$2"
  elif [ -f "$1/$2.shared" ]; then
    echo "$shared/$(cat "$1/$2.shared").$2"
  fi
}

checked=0
for case_dir in "$cases"/*/; do
  name=$(basename "$case_dir")
  [ -f "$case_dir/args" ] && continue  # the cases of other command lines
  corpus=$(input_of "$case_dir" corpus)
  params=$(input_of "$case_dir" params)
  [ -n "$corpus" ] && [ -n "$params" ] || continue
  status=$(cat "$case_dir/expected.status")
  [ "$status" = 0 ] || [ "$status" = 1 ] || continue
  mkdir "$name" && cd "$name" || exit 1
  cp "$corpus" corpus && cp "$params" params
  mkdir plain && cp corpus params plain/ && cd plain || exit 1
  "$novric" --summary corpus params report latex plot 2>err
  plain_status=$?
  cd .. || exit 1
  "$novric" --summary --result result.json corpus params report latex plot 2>err
  result_status=$?
  [ "$plain_status" = "$result_status" ] && cmp -s <(mask plain/report) <(mask report) &&
    { [ ! -e plain/plot ] || cmp -s plain/plot plot; } &&
    { [ ! -e plain/latex ] || cmp -s plain/latex latex; } && cmp -s plain/err err
  check "$name: the same status, report, plot, LaTeX file and standard error with --result"
  if [ -e report ]; then
    valid_json result.json && python3 "$checker" result.json report err
    check "$name: the result file agrees with the report"
  fi
  checked=$((checked + 1))
  cd "$work" || exit 1
done
[ "$checked" -ge 50 ]
check "checked $checked cases"

# A fatal run: the message and its explanation.
printf 'One child.\nKEY\nEND_KEY\n[ [ (a b) ] ]\n' >onechild.corpus
"$novric" --result fatal.json onechild.corpus "$examples/template.params" f.report f.tex f.plot 2>f.err
[ $? = 1 ] && valid_json fatal.json && python3 - fatal.json f.err <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
err = open(sys.argv[2]).read().splitlines()
e = d["end"]
assert e["status"] == "fatal" and e["exit_status"] == 1, e
assert e["message"] == "main(): invalid Old object", e
assert "novric: " + e["explanation"] == err[-1], (e, err[-1])
assert d["parameters"]["WINDOW_SIZE"] > 0 and d["best_grammar"] is None
PY
check "a fatal run leaves a result file with its message and explanation"

# make_corpus N: N sentences of three to five words (as the interruption test's).
make_corpus() {
  awk -v n="$1" 'BEGIN {
    split("t h e|a|o n e|m y", det, "|"); split("b i g|r e d|o l d|s m a l l|", adj, "|")
    split("c a t|d o g|b i r d|f o x|m a n", noun, "|")
    split("r a n|s a t|s l e p t|a t e|s a w", verb, "|"); split("f a s t|h e r e|n o w|", adv, "|")
    print "Sentences made by the result test."; print "KEY"; print "END_KEY"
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
sed 's/^KEEP_ROWS 5 /KEEP_ROWS 20 /; s/^DRIVING_KEEP_ROWS 5 /DRIVING_KEEP_ROWS 20 /' \
  "$examples/template.params" >p.params

# stop NAME SIGNAL HEADING: starts a run, sends SIGNAL once the report holds
# HEADING, and checks the result file it leaves.
stop() {
  local name=$1 signal=$2 heading=$3 pid waited=0
  "$novric" --no-limits --result "$name.json" c.corpus p.params "$name.report" "$name.tex" \
    "$name.plot" 2>"$name.err" &
  pid=$!
  while kill -0 "$pid" 2>/dev/null && ! grep -q -x -F "$heading" "$name.report" 2>/dev/null; do
    sleep 0.01
    waited=$((waited + 1))
    [ "$waited" -lt 60000 ] || break
  done
  [ -s "$name.json" ] && valid_json "$name.json" &&
    [ "$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["end"]["status"])' "$name.json")" = running ]
  check "$name: while the run goes on, the result file is valid JSON that says it is running"
  kill "-$signal" "$pid" 2>/dev/null
  wait "$pid"
  status=$?
  valid_json "$name.json" && python3 - "$name.json" "$name.report" "$status" "SIG$signal" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
last = open(sys.argv[2]).read().splitlines()[-1]
e = d["end"]
assert e["status"] == "interrupted", e
assert e["exit_status"] == int(sys.argv[3]) and e["signal"] == sys.argv[4], e
assert last == "Run interrupted " + e["message"] + ".", (last, e)
assert len(d["corpus"]["new_patterns"]) == 150
PY
  check "$name: stopped by SIG$signal (status $status), the result file says so and where"
}
stop learn INT "NEXT PATTERN FROM NEW:"
stop reparse TERM "RE-PARSING OF PATTERNS IN NEW"

# The path checks: the result file is an output like the others.
d=$examples/demo.corpus
p=$examples/demo.params
refused() {  # refused WHAT MESSAGE ARGS...: status 1, the message, no output made
  local what=$1 message=$2
  shift 2
  rm -f r.report r.tex r.plot
  "$novric" "$@" 2>refused.err
  [ $? = 1 ] && grep -q -F -x "$message" refused.err && [ ! -e r.report ] && [ ! -e r.tex ]
  check "$what is refused: $message"
}
cp "$d" in.corpus
refused "the corpus as result file" \
  "Refusing to write the result file in.corpus: it is the same file as the corpus file in.corpus." \
  --result in.corpus in.corpus "$p" r.report r.tex r.plot
refused "the report as result file" \
  "Refusing to write the result file ./r.report: it is the same file as the report file r.report." \
  --result ./r.report in.corpus "$p" r.report r.tex r.plot
mkfifo unread.fifo
refused "a FIFO that no program reads" \
  "Refusing to write the result file unread.fifo: it is a FIFO that no program reads." \
  --result unread.fifo in.corpus "$p" r.report r.tex r.plot
mkfifo read.fifo
timeout 60 cat read.fifo >from.fifo &
reader=$!
# The reader may not have opened the FIFO yet when the run looks for one:
# the run then refuses it, and is tried again.
for attempt in $(seq 100); do
  "$novric" --result read.fifo in.corpus "$p" r.report r.tex r.plot 2>fifo.err
  status=$?
  [ "$status" = 0 ] || ! grep -q "it is a FIFO that no program reads" fifo.err && break
  sleep 0.1
done
wait "$reader"
[ "$status" = 0 ] && valid_json from.fifo &&
  [ "$(grep -c '"format": "novric-result/1"' from.fifo)" = 1 ]
check "a FIFO that is read gets the record once, whole"
"$novric" --result /dev/null in.corpus "$p" r.report r.tex r.plot 2>/dev/null
check "/dev/null takes the result file"
if [ -e /dev/full ]; then
  "$novric" --result /dev/full in.corpus "$p" r.report r.tex r.plot 2>full.err
  [ $? = 1 ] && grep -q -x -F "Cannot write result file /dev/full: No space left on device" full.err
  check "a result file on a full disk fails the run with the failed write"
fi
"$novric" in.corpus "$p" r.report r.tex r.plot --result 2>/dev/null
[ $? = 0 ] && [ ! -e ./--result ]
check "--result after the five names is a sixth name, ignored"
"$novric" --result 2>usage.err
[ $? = 1 ] && [ "$(tail -n 1 usage.err)" = "novric: --result needs the name of its file after it" ]
check "--result without its name is a usage error"
"$novric" --result a.json --result b.json in.corpus "$p" r.report r.tex r.plot 2>usage.err
[ $? = 1 ] && [ "$(tail -n 1 usage.err)" = "novric: --result is given twice" ] && [ ! -e a.json ]
check "--result given twice is a usage error"

finish_checks result
