#!/usr/bin/env bash
# Tests novric-sweep against crafted folders and files:
#   hostile_files_test.sh NOVRIC_SWEEP NOVRIC EXAMPLES_DIR
# plan refuses a job line that a resolved path would break (a working
# folder, a link's target or the program's folder whose name holds a line
# end), before writing anything; a sweep run again writes through no link
# inside --out (run.log, the temporaries, a run folder, runs/) and not
# onto its inputs (a hard link); collect reads a 200 MB report in bounded
# memory and refuses a FIFO or a device without hanging; a plot file whose
# last line is not the report's best grammar is not taken; formulas in
# results.csv are text; a corpus path longer than PATH_MAX is refused
# before any run; a tampered run.status counts as none.
set -u
# shellcheck source=../tools/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/checks.sh"
sweep=$(realpath "$1")
novric=$(realpath "$2")
examples=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
cp "$examples/demo.corpus" c3.corpus
cp "$examples/demo.params" base.params

# sums: the checksums of the files that must not change.
sums() { sha256sum "$work/c3.corpus" "$work/base.params" "$work"/victim* 2>/dev/null; }
# sweep_of OUT [ARGS...]: the demo's sweep of two runs into OUT.
sweep_of() {
  local out=$1
  shift
  "$sweep" run "$work/c3.corpus" --params "$work/base.params" --set COST_FACTOR=1,2 \
    --novric "$novric" --out "$out" "$@"
}
# cell FILE RUN NAME: the cell of RUN's row in the TSV column called NAME.
cell() {
  awk -F'\t' -v run="$2" -v name="$3" 'NR == 1 { for (i = 1; i <= NF; ++i) if ($i == name) c = i }
    NR > 1 && $1 == run { print $c }' "$1"
}
# no_pwned: no file called PWNED or P anywhere under the test's folder.
no_pwned() { [ -z "$(find "$work" -name PWNED -o -name P)" ]; }

# plan: every word written into jobs.txt as it resolves.
plan_refused() { # plan_refused OUT [PROGRAM]: plan refused, OUT not made
  local out=$1 program=${2:-$sweep}
  "$program" plan "${corpus_arg}" --params "$work/base.params" --set KEEP_ROWS=1 \
    --novric "$novric" --out "$out" >plan.out 2>plan.err
  [ $? = 1 ] && grep -q 'plan cannot write a one-line command for' plan.err &&
    grep -qF "$bad_name" plan.err && [ ! -e "$out" ] && [ ! -s plan.out ] && no_pwned
}
bad_name=$'nl\ntouch PWNED #'
mkdir "$work/$bad_name" && cp c3.corpus "$work/$bad_name/demo.corpus"
corpus_arg=demo.corpus
(cd "$work/$bad_name" && plan_refused out)
check "plan refuses a working folder whose name holds a line end, writing nothing"
bad_name=$'t\ntouch P #'
mkdir "$work/$bad_name" && cp c3.corpus "$work/$bad_name/c.corpus" &&
  ln -s "$work/$bad_name/c.corpus" c.corpus
corpus_arg=c.corpus
plan_refused linked-out
check "plan refuses a linked corpus whose target's folder holds a line end, writing nothing"
bad_name=$'bin\ntouch PWNED #'
mkdir "$work/$bad_name" && cp "$sweep" "$work/$bad_name/novric-sweep" &&
  ln -s "$work/$bad_name/novric-sweep" sweep-link
corpus_arg=$work/c3.corpus
plan_refused program-out "$work/sweep-link"
check "plan refuses a program whose folder holds a line end, writing nothing"

# A finished sweep to tamper with.
echo "a user's own report" >victim.report
echo "a user's own file" >victim
sweep_of out >first.out 2>&1
check "the demo's sweep of two runs completes"
run=out/runs/c3.COST_FACTOR=2
before=$(sums)

# again EXPECTED_STATUS TEXT: the sweep run again ends so, saying TEXT, and
# changes none of the inputs and victims.
again() {
  sweep_of out >again.out 2>&1
  local status=$?
  [ "$status" = "$1" ] && grep -qF -- "$2" again.out && [ "$(sums)" = "$before" ]
}
rm -f "$run/run.status" && ln -sf "$work/c3.corpus" "$run/run.log"
again 1 "'$work/$run/run.log' is a symbolic link: the run is not done"
check "run.log a link to the corpus: the run is refused by name, the corpus unchanged"
rm "$run/run.log" && ln "$work/c3.corpus" "$run/run.log"
again 1 "'$work/$run/run.log' is the same file as '$work/c3.corpus'"
check "run.log a hard link to the corpus: the run is refused by name, the corpus unchanged"
rm "$run/run.log"
for part in run.status.part run.args.part run.html.part run.params.part; do
  ln -sf "$work/victim" "$run/$part"
done
ln -sf "$work/victim" out/results.tsv.part
rm -f "$run/run.status"
again 0 "1 of 2 runs had finished before" && [ -s "$run/run.status" ] && [ ! -L "$run/run.status" ]
check "stale temporaries that are links to a victim: the run is done, the victim unchanged"
mv "$run" "$work/elsewhere" && cp victim.report "$work/elsewhere/run.report" &&
  rm "$work/elsewhere/run.status" && ln -s "$work/elsewhere" "$run" &&
  before=$(sums; sha256sum "$work/elsewhere/run.report")
sweep_of out >again.out 2>&1
[ $? = 1 ] && grep -qF "'$work/$run' is a symbolic link" again.out &&
  [ "$(sums; sha256sum "$work/elsewhere/run.report")" = "$before" ]
check "a run folder that is a link is refused by name, the report it leads to unchanged"
rm "$run" && mv "$work/elsewhere" "$run"
mv out/runs out/runs-real && ln -s runs-real out/runs
sweep_of out >again.out 2>&1
[ $? = 1 ] && grep -qF "'$work/out/runs' is a symbolic link" again.out
check "a runs folder that is a link is refused by name"
rm out/runs && mv out/runs-real out/runs
before=$(sums)
rm -f "$run/run.status" && ln -sf "$work/victim" "$run/run.report"
again 1 "'$work/$run/run.report' is a symbolic link: the run is not done"
check "run.report a link to a victim: the run is refused by name, the victim unchanged"
rm "$run/run.report"

# A FIFO or a device as a run's file: no hang, a refusal by name.
sweep_of out >/dev/null 2>&1
rm "$run/run.status" && mkfifo "$run/run.status"
timeout 20 "$sweep" collect out >collect.out 2>&1
[ $? = 0 ] && [ "$(cell out/results.tsv c3.COST_FACTOR=2 status)" = ok ]
check "collect with a FIFO as run.status: no hang, the run judged by its report"
timeout 20 "$sweep" run "$work/c3.corpus" --params "$work/base.params" --set COST_FACTOR=1,2 \
  --novric "$novric" --out out >again.out 2>&1
[ $? = 1 ] && grep -qF "'$work/$run/run.status' is not a regular file" again.out
check "run on resume with a FIFO as run.status: no hang, the run refused by name"
rm "$run/run.status" && sweep_of out >/dev/null 2>&1
mv "$run/run.report" "$work/saved.report" && mkfifo "$run/run.report"
timeout 20 "$sweep" collect out >collect.out 2>&1
[ $? = 1 ] &&
  grep -qF "cannot read '$run/run.report': it is not a regular file: its run counts as failed" collect.out &&
  [ "$(cell out/results.tsv c3.COST_FACTOR=2 status)" = failed ]
check "collect with a FIFO as run.report: no hang, a failed row, the file named"
rm "$run/run.report" && ln -s /dev/zero "$run/run.report"
timeout 20 "$sweep" collect out >collect.out 2>&1
[ $? = 1 ] &&
  grep -qF "cannot read '$run/run.report': it is a symbolic link: its run counts as failed" collect.out
check "collect with run.report a link to /dev/zero: refused, the file named"
rm "$run/run.report" && mv "$work/saved.report" "$run/run.report"
ln -s /dev/zero zero.report && mkfifo fifo.report
for named in /dev/zero zero.report fifo.report; do
  timeout 20 "$sweep" collect --out bare "$named" >collect.out 2>&1
  [ $? = 1 ] && grep -qF "cannot read '$named': it is not a regular file" collect.out ||
    { echo "  $named:" && cat collect.out && false; }
  check "collect --out of $named: refused by name, status 1, no hang"
done

# The viewer's rule for the plot file's last line.
cp "$run/run.plot" saved.plot
echo '1, 1, 1, -1e300, 1, 1, 1e300, 1' >>"$run/run.plot"
score=$(awk '/^FINAL SET OF GRAMMARS/ { on = 1 } on && /^Grammar ID/ {
  sub(/.*score = /, ""); sub(/:$/, ""); print; exit }' "$run/run.report")
"$sweep" collect out >collect.out 2>&1 && [ -n "$score" ] &&
  [ "$(cell out/results.tsv c3.COST_FACTOR=2 'G + E')" = "$score" ] &&
  ! grep -q -- '-1e300' out/results.tsv out/index.html collect.out
check "a plot file whose last line is not the report's best grammar is not taken"
cp saved.plot "$run/run.plot"

# Formulas are text in results.csv.
"$sweep" run "$work/c3.corpus" --params "$work/base.params" \
  --set "FIGURE_ID==cmd|'/Ccalc'!A0,+1+cmd,@SUM(A1),-2+3" --novric "$novric" --out csv >csv.out 2>&1
check "a sweep of values that are formulas completes"
! awk -F, 'NR > 1 { for (i = 1; i <= NF; ++i) {
    c = $i; sub(/^"/, "", c); if (c ~ /^[=+@-]/ && c !~ /^-?[0-9.]+$/) bad = 1 } }
  END { exit !bad }' csv/results.csv &&
  grep -qF "'=cmd|'/Ccalc'!A0" csv/results.csv && grep -qF "'@SUM(A1)" csv/results.csv &&
  grep -qF $'\t=cmd|\'/Ccalc\'!A0\t' csv/results.tsv
check "results.csv cells that begin as formulas begin with a quote; results.tsv is as it was"

# A corpus path that resolves longer than PATH_MAX.
deep=$work/deep
mkdir "$deep"
(
  cd "$deep" || exit 1
  component=$(printf 'd%.0s' {1..200})
  for _ in $(seq 22); do mkdir "$component" && cd "$component" || exit 1; done
  cp "$work/c3.corpus" demo.corpus
  "$sweep" run demo.corpus --params "$work/base.params" --set KEEP_ROWS=1 --novric "$novric" \
    --out "$work/deep-out" >"$work/deep.out" 2>&1
  [ $? = 1 ] && grep -qF "cannot find the corpus 'demo.corpus' by an absolute path: File name too long" \
    "$work/deep.out" && [ ! -e "$work/deep-out" ]
)
check "a corpus whose absolute path is longer than PATH_MAX is refused before any run"

# A tampered run.status counts as none: the run is done again.
while IFS= read -r text; do
  printf '%b' "$text" >"$run/run.status"
  sweep_of out >again.out 2>&1 && grep -q "1 of 2 runs had finished before" again.out &&
    grep -qx 'exit 0' "$run/run.status" &&
    ! grep -qE '1215752191|9223372036854775807|signal -5' out/results.tsv ||
    { echo "  run.status: $text" && cat again.out && false; }
  check "a tampered run.status is no status: '$text'"
done <<'EOF'
exit 99999999999\nwall_seconds 1.000\npeak_kb 1000\n
exit 0\nwall_seconds 1.000\npeak_kb 9223372036854775807\n
signal -5\nwall_seconds 1.000\npeak_kb 1000\n
exit 0\nwall_seconds nan\npeak_kb 1000\n
exit 0\nwall_seconds 1.000\npeak_kb 1000\nmore\n
exit 0 wall_seconds 1.000 peak_kb 1000
EOF

# collect of a 200 MB report of small sections in bounded memory. (A
# sanitizer build cannot run in a small address space; the check is then
# left out.)
limit=100000
if (ulimit -v "$limit" && "$sweep" --help >/dev/null 2>&1) 2>/dev/null; then
  cp "$examples/demo.corpus" big.corpus
  "$sweep" run "$work/big.corpus" --params "$examples/demo.params" --set COST_FACTOR=1,2 \
    --novric "$novric" --out big >/dev/null 2>&1
  run=big/runs/big.COST_FACTOR=2
  report=$run/run.report
  cp "$report" demo.report
  first=$(grep -n -m 1 '^NEXT PATTERN FROM NEW:' demo.report | cut -d: -f1)
  second=$(grep -n '^NEXT PATTERN FROM NEW:' demo.report | sed -n 2p | cut -d: -f1)
  sed -n "${first},$((second - 1))p" demo.report >block
  while [ -s block ] && [ "$(stat -c %s block)" -lt 1000000 ]; do cat block block >block2 && mv block2 block; done
  {
    head -n "$((first - 1))" demo.report
    for _ in $(seq $((200000000 / $(stat -c %s block) + 1))); do cat block; done
    tail -n "+$first" demo.report
  } >"$report"
  size=$(stat -c %s "$report")
  (ulimit -v "$limit" && timeout 300 "$sweep" collect big >collect.out 2>&1)
  status=$?
  [ "$size" -gt 200000000 ] && [ "$status" = 0 ] &&
    [ "$(cell big/results.tsv big.COST_FACTOR=2 status)" = ok ] &&
    [ "$(cell big/results.tsv big.COST_FACTOR=2 ending)" = grammar ] ||
    { echo "  status $status:" && cat collect.out && false; }
  check "collect of a $((size / 1000000)) MB report in $((limit / 1000)) MB of address space"
  rm -f "$report" block demo.report
  ln -s /dev/zero "$run/run.report"
  (ulimit -v "$limit" && timeout 60 "$sweep" collect big >collect.out 2>&1)
  [ $? = 1 ] && grep -q 'symbolic link' collect.out
  check "collect with run.report a link to /dev/zero, in a small address space: refused"
  rm "$run/run.report"
  # Where memory runs out, a message and status 1, never an abort (the
  # smallest limits may leave the loader no room for the libraries).
  crashed=0
  for small in 5000 6000 7000 8000 9000 10000 11000 12000; do
    (ulimit -v "$small" && "$sweep" collect big >/dev/null 2>err)
    status=$?
    { [ "$status" = 1 ] && grep -q 'out of memory\|^novric-sweep: ' err; } || [ "$status" = 0 ] ||
      { [ "$status" = 127 ] && grep -q 'error while loading shared libraries' err; } ||
      { crashed=$((crashed + 1)) && echo "  $small KB: status $status, $(head -c 200 err)"; }
  done
  [ "$crashed" = 0 ]
  check "memory running out ends collect with a message and status 1"
else
  echo "SKIP: this build cannot run in $limit KB of address space (a sanitizer build)"
fi

finish_checks "sweep hostile files"
