#!/usr/bin/env bash
# Tests novric-sweep on the demo:
#   sweep_test.sh NOVRIC_SWEEP NOVRIC NOVRIC_VIEW EXAMPLES_DIR
# A 2 x 3 grid whose table agrees with every run's plot file, result file
# and parameters file, and with the reports alone when the result files are
# gone; values and paths that hold quotes, $(...), backquotes, blanks and a
# newline, which reach no shell; --set refused before any run; a failed
# run that is a row; resume after a killed sweep; plan run through GNU
# parallel (skipped when parallel is not installed), then collect, giving
# the table of run; collect of two reports made by hand; the progress line
# on a terminal; novric-view --grammar; --gold, the scores of each run as
# columns, equal to novric-eval's on the run's result file.
set -u
# shellcheck source=../tools/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/checks.sh"
sweep=$(realpath "$1")
novric=$(realpath "$2")
viewer=$(realpath "$3")
examples=$(realpath "$4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pwned=$work/pwned
cd "$work" || exit 1

# column FILE NAME: the number of the TSV column called NAME.
column() { head -n 1 "$1" | tr '\t' '\n' | grep -nx -- "$2" | cut -d: -f1; }
# cell FILE RUN NAME: the cell of RUN's row in column NAME.
cell() {
  awk -F'\t' -v run="$2" -v c="$(column "$1" "$3")" '$1 == run { print $c }' "$1"
}
# without_times FILE: the table without its wall time and memory columns.
without_times() { awk -F'\t' -v OFS='\t' '{ NF -= 2; print }' "$1"; }

# The grid, two runs at a time.
"$sweep" run "$examples/demo.corpus" --params "$examples/demo.params" --set COST_FACTOR=1,10 \
  --set KEEP_ROWS=1,3,5 --jobs 2 --novric "$novric" --out grid >grid.out 2>&1
check "a 2 x 3 grid of the demo completes with status 0"
[ "$(wc -l <grid/results.tsv)" = 7 ] && [ "$(wc -l <grid/results.csv)" = 7 ]
check "results.tsv and results.csv have a header and six rows"
agree=0
for cf in 1 10; do
  for kr in 1 3 5; do
    run=demo.COST_FACTOR=$cf.KEEP_ROWS=$kr
    dir=grid/runs/$run
    IFS=', ' read -r _ g e total _ _ naive _ < <(tail -n 1 "$dir/run.plot")
    [ "$(cell grid/results.tsv "$run" G)" = "$g" ] &&
      [ "$(cell grid/results.tsv "$run" E)" = "$e" ] &&
      [ "$(cell grid/results.tsv "$run" 'G + E')" = "$total" ] &&
      { [ "$(cell grid/results.tsv "$run" 'New patterns explained')" != "1-5" ] ||
        [ "$(cell grid/results.tsv "$run" 'G + E (naive)')" = "$naive" ]; } &&
      [ "$(cell grid/results.tsv "$run" COST_FACTOR)" = "$cf" ] &&
      [ "$(cell grid/results.tsv "$run" status)" = ok ] &&
      [ "$(grep -c '^COST_FACTOR' "$dir/run.params")" = 1 ] &&
      grep -qx "COST_FACTOR $cf" "$dir/run.params" && grep -qx "KEEP_ROWS $kr" "$dir/run.params" &&
      [ "$(diff "$examples/demo.params" "$dir/run.params" | grep -c '^>')" -le 2 ] &&
      grep -q "^COST_FACTOR = $cf" "$dir/run.report" && [ -s "$dir/run.html" ] &&
      agree=$((agree + 1))
  done
done
[ "$agree" = 6 ]
check "every row agrees with its run's plot file, and each run's parameters file differs from the base in the swept values only"
# Each run is given --result run.json; the table's figures are the result
# file's, and with the result file gone (or spoilt) the report's, the same.
cp grid/results.tsv grid-with-results.tsv
python3 - grid <<'PYTHON'
import csv, json, sys
rows = {r["run"]: r for r in csv.DictReader(open(sys.argv[1] + "/results.tsv"), delimiter="\t")}
for run, row in rows.items():
    folder = sys.argv[1] + "/runs/" + run
    args = open(folder + "/run.args", "rb").read().split(b"\0")
    at = args.index(b"--result") if b"--result" in args else -1
    if at < 0 or not args[at + 1].endswith(("/runs/%s/run.json" % run).encode()):
        sys.exit("FAIL: %s was not run with --result: %r" % (run, args))
    result = json.load(open(folder + "/run.json"))
    best = result["best_grammar"]
    explained = best["new_patterns_explained"]
    want = {"G": "%.2f" % best["G"], "E": "%.2f" % best["E"], "G + E": "%.2f" % best["G_plus_E"],
            "G + E (naive)": "%.2f" % best["naive_G_plus_E"],
            "New patterns explained": "%d-%d" % (explained[0], explained[-1])}
    got = {k: row[k] for k in want}
    if result["format"] != "novric-result/1" or result["end"]["status"] != "complete" or got != want:
        sys.exit("FAIL: %s shows %r, its result file %r" % (run, got, want))
PYTHON
check "every run is given --result run.json, and its row shows the result file's figures"
for dir in grid/runs/*/; do mv "$dir/run.json" "$dir/run.json.kept"; done
printf '{"format": "novric-result/1", "end": {' >"grid/runs/demo.COST_FACTOR=1.KEEP_ROWS=1/run.json"
# The report's reading of the naive G + E of a part of New (after a restart
# of the beam) comes from rounded figures, so it may differ in the last place.
"$sweep" collect grid >collect-grid.out 2>&1 &&
  python3 - <(without_times grid-with-results.tsv) <(without_times grid/results.tsv) <<'PYTHON'
import sys
a = [l.split("\t") for l in open(sys.argv[1]).read().splitlines()]
b = [l.split("\t") for l in open(sys.argv[2]).read().splitlines()]
header = a[0]
rounded = {header.index(n) for n in ("G + E (naive)", "saving (bits)", "saving (%)")}
if len(a) != len(b) or a[0] != b[0]:
    sys.exit("FAIL: the tables differ in shape")
for x, y in zip(a[1:], b[1:]):
    for i, (u, v) in enumerate(zip(x, y)):
        if u != v and not (i in rounded and abs(float(u) - float(v)) <= 0.0100001):
            sys.exit("FAIL: %s: %s is %s from the result file, %s from the report"
                     % (x[0], header[i], u, v))
PYTHON
check "without the result files, or with one spoilt, the report gives the same table"
for dir in grid/runs/*/; do mv "$dir/run.json.kept" "$dir/run.json"; done
# The best run has the largest saving per cent (column 12; the first of
# equals), whatever its G + E; a saving of nothing is 0.00, not blank.
best=$(tail -n +2 grid/results.tsv | sort -t$'\t' -s -k12,12gr | head -n 1 | cut -f1)
grep -q "<tr class=\"best\" id=\"best\"><td class=\"num\">1 (best)</td><td><a href=\"runs/$best/run.html\">" grid/index.html &&
  grep -qxF "novric-sweep: best run of $examples/demo.corpus: $best, saving $(cell grid/results.tsv "$best" 'saving (%)')% against the naive grammar of the same New patterns (G + E $(cell grid/results.tsv "$best" 'G + E') against $(cell grid/results.tsv "$best" 'G + E (naive)'))" grid.out
check "index.html and the sweep's last lines name the run of the largest saving as the best"
[ "$(awk -F'\t' 'NR > 1 && $5 == "ok" && ($11 == "" || $12 == "")' grid/results.tsv)" = "" ] &&
  [ "$(cell grid/results.tsv demo.COST_FACTOR=10.KEEP_ROWS=1 'saving (bits)')" = 0.00 ] &&
  [ "$(cell grid/results.tsv demo.COST_FACTOR=10.KEEP_ROWS=1 'saving (%)')" = 0.00 ]
check "every completed run has its saving in bits and per cent, 0.00 when it saves nothing"

# Hostile values and paths reach no shell.
hostile="$work/a b 'q\" \$(touch pwned) \`touch pwned\`"$'\n'"line"
mkdir "$hostile" && cp "$examples/demo.corpus" "$hostile/x \$(touch pwned).corpus"
"$sweep" run "$hostile/x \$(touch pwned).corpus" --params "$examples/demo.params" \
  --set "FIGURE_ID=\$(id>pwned),\`id>pwned\`,a'b\"c" --novric "$novric" \
  --out "$hostile/out" >hostile.out 2>&1 && [ ! -e "$pwned" ] &&
  [ "$(grep -c $'\tok\tgrammar\t' "$hostile/out/results.tsv")" = 3 ] &&
  grep -q "^FIGURE_ID = a'b\"c" "$hostile/out/runs/"*"FIGURE_ID=a_b_c/run.report"
check "quotes, \$(...), backquotes, blanks and a newline in paths and values reach no shell"

# --set is checked before any run starts.
expect_refused() {
  local status=$1 text=$2
  shift 2
  "$sweep" run "$examples/demo.corpus" --params "$examples/demo.params" "$@" --novric "$novric" \
    --out refused >refused.out 2>&1
  [ $? = "$status" ] && grep -qF -- "$text" refused.out && [ ! -e refused ]
}
expect_refused 1 "'NO_SUCH' is not a keyword" --set NO_SUCH=1 &&
  expect_refused 1 "invalid value '3x' for KEEP_ROWS" --set KEEP_ROWS=1,3x &&
  expect_refused 1 "invalid value 'on' for VERBOSE" --set VERBOSE=on &&
  expect_refused 1 "KEEP_ROWS is given more than once" --set KEEP_ROWS=1 --set KEEP_ROWS=2 &&
  expect_refused 2 "unknown option '--sett'" --sett KEEP_ROWS=1 &&
  expect_refused 2 "--jobs takes" --set KEEP_ROWS=1 --jobs 0
check "an invalid keyword, value or option is refused by name before any run"

# A failed run is a row with its message; the sweep's status says so.
"$sweep" run "$examples/demo.corpus" --params "$examples/demo.params" --set WINDOW_SIZE=0,20 \
  --novric "$novric" --out failing >failing.out 2>&1
[ $? = 1 ] && [ "$(cell failing/results.tsv demo.WINDOW_SIZE=0 status)" = failed ] &&
  cell failing/results.tsv demo.WINDOW_SIZE=0 ending | grep -q 'Invalid value for window_size' &&
  [ "$(cell failing/results.tsv demo.WINDOW_SIZE=20 status)" = ok ] &&
  grep -q 'Invalid value for window_size' failing/index.html
check "a failed run is a row with its message, the others complete, and the status is 1"

# Resume: a sweep killed half way keeps its finished runs.
printf '#!/bin/sh\nsleep 0.4\nexec "%s" "$@"\n' "$novric" >slow-novric && chmod +x slow-novric
resume_args=("$examples/demo.corpus" --params "$examples/demo.params" --set KEEP_ROWS=1,2,3,4,5,6
  --jobs 1 --novric "$work/slow-novric" --out resume)
setsid "$sweep" run "${resume_args[@]}" >resume1.out 2>&1 &
leader=$!
sleep 1.5
kill -KILL -- "-$leader"
wait "$leader" 2>/dev/null
sleep 0.5
finished=$(ls resume/runs/*/run.status 2>/dev/null | wc -l)
[ "$finished" -ge 1 ] && [ "$finished" -lt 6 ]
check "a killed sweep leaves some runs finished ($finished of 6) and the rest not"
stamps=$(stat -c '%n %Y.%y' resume/runs/*/run.status)
"$sweep" run "${resume_args[@]}" >resume2.out 2>&1 &&
  grep -q "^novric-sweep: $finished of 6 runs had finished before and were kept" resume2.out &&
  [ "$(ls resume/runs/*/run.status | wc -l)" = 6 ] &&
  [ "$(stat -c '%n %Y.%y' $(cut -d' ' -f1 <<<"$stamps"))" = "$stamps" ]
check "started again, it keeps the finished runs untouched and does the rest"
"$sweep" run "${resume_args[@]}" --no-limits >resume3.out 2>&1 &&
  ! grep -q 'had finished before' resume3.out
check "with other arguments for novric every run is done again"

# plan, an engine, then collect: the table of run. A line end in a path
# is refused, as no quoting keeps its command on one line.
"$sweep" plan "$hostile/x \$(touch pwned).corpus" --params "$examples/demo.params" \
  --set KEEP_ROWS=1 --novric "$novric" --out planned >refused.out 2>&1
[ $? = 1 ] && grep -q 'holds a line end' refused.out && [ ! -e planned ]
check "plan refuses a path that holds a line end, before writing anything"
hostile="$work/p l'a\"n \$(touch pwned) \`touch pwned\`;"
mkdir "$hostile" && cp "$examples/demo.corpus" "$hostile/x \$(touch pwned).corpus"
"$sweep" plan "$hostile/x \$(touch pwned).corpus" --params "$examples/demo.params" \
  --set COST_FACTOR=1,10 --set KEEP_ROWS=1,3,5 --novric "$novric" --out "$hostile/plan" \
  >plan.out 2>plan.err && [ "$(wc -l <plan.out)" = 6 ] && cmp -s plan.out "$hostile/plan/jobs.txt" &&
  [ ! -e "$hostile/plan/runs/demo.COST_FACTOR=1.KEEP_ROWS=1/run.status" ]
check "plan writes the folders and one command line per run, and runs nothing"
if command -v parallel >/dev/null; then
  parallel --will-cite -j 2 <"$hostile/plan/jobs.txt" >parallel.out 2>&1
  check "GNU parallel runs the planned commands"
else
  echo "SKIP: GNU parallel is not installed (Debian package parallel); running the plan with bash"
  while IFS= read -r line; do bash -c "$line" || break; done <"$hostile/plan/jobs.txt"
fi
[ ! -e "$pwned" ]
check "the planned commands run through a shell, run nothing else"
"$sweep" run "$hostile/x \$(touch pwned).corpus" --params "$examples/demo.params" \
  --set COST_FACTOR=1,10 --set KEEP_ROWS=1,3,5 --novric "$novric" --out "$hostile/run" \
  >run.out 2>&1 && "$sweep" collect "$hostile/plan" >collect.out 2>&1 &&
  [ "$(without_times "$hostile/plan/results.tsv")" = "$(without_times "$hostile/run/results.tsv")" ] &&
  [ "$(wc -l <"$hostile/plan/results.tsv")" = 7 ]
check "collect after plan and the engine gives the table of run, up to the times"

# collect of two runs made by hand.
sed 's/^COST_FACTOR 10$/COST_FACTOR 1/' "$examples/demo.params" >one.params
"$novric" "$examples/demo.corpus" "$examples/demo.params" ten.report ten.tex ten.plot >/dev/null &&
  "$novric" "$examples/demo.corpus" one.params one.report one.tex one.plot >/dev/null &&
  "$sweep" collect --out byhand ten.report one.report >byhand.out 2>&1 &&
  [ "$(head -n 1 byhand/results.tsv | cut -f3)" = COST_FACTOR ] &&
  [ "$(cell byhand/results.tsv ten COST_FACTOR)" = 10.00 ] &&
  [ "$(cell byhand/results.tsv one 'G + E')" = "$(tail -n 1 one.plot | cut -d' ' -f4 | tr -d ,)" ] &&
  [ -s byhand/pages/ten.html ] && grep -q 'href="pages/one.html"' byhand/index.html
check "collect compares reports made by hand, the differing parameter as a column"

# The progress line, on a terminal only.
if command -v script >/dev/null; then
  script -qec "$(printf '%q ' "$sweep" run "$examples/demo.corpus" --params \
    "$examples/demo.params" --set KEEP_ROWS=1,2 --novric "$novric" --out tty)" /dev/null \
    >tty.out 2>&1 && grep -q '\] 2/2 runs, 0 failures, 0:0[0-9] elapsed, 0:00 left' tty.out &&
    ! grep -q 'runs, 0 failures' grid.out
  check "a progress line on a terminal, none otherwise"
fi

# The best grammar alone.
report=grid/runs/$best/run.report
"$viewer" --grammar "$report" >grammar.txt &&
  [ "$(wc -l <grammar.txt)" = "$(awk '/^GRAMMARS WITH NEW NAMES/ { on = 1; next }
    on && /^Grammar ID/ { n++; next } on && n == 1 && /^ID[0-9]+: / { c++ }
    on && n == 2 { exit } END { print c }' "$report")" ] && [ -s grammar.txt ] &&
  ! "$viewer" --grammar grid/runs/$best/run.plot 2>/dev/null
check "novric-view --grammar prints the best cleaned grammar, one pattern a line"

# --gold: each run's scores as columns of the table and the page, as
# novric-eval gives them from the run's result file; a gold file that does
# not fit is named, the scores left empty, status 1.
evaluator=$(dirname "$sweep")/novric-eval
gold=$examples/gold
"$(dirname "$sweep")/novric-corpus" --lexicon "$examples/sentences.lexicon" \
  --rules "$examples/sentences.rules" "$examples/sentences.txt" >sentences.corpus &&
  "$sweep" run sentences.corpus --params "$examples/template.params" --set COST_FACTOR=2,10 \
    --gold "$gold/segmentation.gold" --gold "$gold/brackets.gold" --novric "$novric" \
    --out scored >scored.out 2>&1 &&
  [ -s scored/runs/sentences.COST_FACTOR=10/run.json ] &&
  "$evaluator" --json scored/runs/sentences.COST_FACTOR=10/run.json "$gold/segmentation.gold" \
    "$gold/brackets.gold" >scored.json &&
  [ "$(cell scored/results.tsv sentences.COST_FACTOR=10 'token F (%)')" = \
    "$(python3 -c 'import json,sys; print("%.2f" % (100 * json.load(open(sys.argv[1]))["segmentation"]["learned"]["tokens"]["f_score"]))' scored.json)" ] &&
  [ "$(cell scored/results.tsv sentences.COST_FACTOR=10 'New patterns scored')" = 14 ] &&
  [ "$(cell scored/results.tsv sentences.COST_FACTOR=2 'token F (%)')" = 0.00 ] &&
  grep -q '<th>boundary F (%)</th>' scored/index.html && grep -q '<th>bracket F1 (%)</th>' scored/index.html
check "--gold adds each run's scores to the table and the page, as novric-eval gives them"
head -n 3 "$gold/segmentation.gold" >short.gold
"$sweep" run sentences.corpus --params "$examples/template.params" --set COST_FACTOR=10 \
  --gold short.gold --novric "$novric" --out misfit >misfit.out 2>&1
[ $? = 1 ] && grep -q 'sentences.COST_FACTOR=10: short.gold:4: the file ends after 3 lines' misfit.out &&
  [ -z "$(cell misfit/results.tsv sentences.COST_FACTOR=10 'token F (%)')" ]
check "a gold file that does not fit the corpus is named, its scores left empty"
"$sweep" run sentences.corpus --params "$examples/template.params" --set COST_FACTOR=10 \
  --gold "$gold/segmentation.gold" --gold "$gold/segmentation.gold" --novric "$novric" \
  --out twice >twice.out 2>&1
[ $? = 1 ] && grep -q 'two segmentation gold files' twice.out && [ ! -e twice ]
check "two gold files of one kind are refused before any run"

# --brief and --no-pages: every run's report is brief and no run has a page;
# the table is that of the same grid without them but for the times, and
# index.html links each run to its report.
"$sweep" run "$examples/demo.corpus" --params "$examples/demo.params" --set COST_FACTOR=1,10 \
  --set KEEP_ROWS=1,3,5 --jobs 2 --brief --no-pages --novric "$novric" --out lean >lean.out 2>&1
check "a grid with --brief --no-pages completes with status 0"
lean=0
for dir in lean/runs/*/; do
  run=$(basename "$dir")
  [ ! -e "$dir/run.html" ] && [ "$(head -c 7 "$dir/run.args" | tr '\0' ' ')" = "--brief" ] &&
    [ "$(grep -c '^START OF PATTERN\|^Symbol types:' "$dir/run.report")" = 0 ] &&
    grep -q '^BEST ALIGNMENTS FOUND UP TO 5' "$dir/run.report" &&
    [ "$(wc -c <"$dir/run.report")" -lt "$(wc -c <"grid/runs/$run/run.report")" ] &&
    cmp -s "$dir/run.plot" "grid/runs/$run/run.plot" &&
    grep -q "href=\"runs/$run/run.report\"" lean/index.html && lean=$((lean + 1))
done
[ "$lean" = 6 ] && cmp -s <(without_times lean/results.tsv) <(without_times grid-with-results.tsv) &&
  [ -s lean/index.html ] && ! grep -q 'run.html' lean/index.html
check "--brief reports, no run pages, the same table, index.html linking the reports"
"$sweep" plan "$examples/demo.corpus" --params "$examples/demo.params" --set COST_FACTOR=1,10 \
  --brief --no-pages --novric "$novric" --out lean-plan >lean-plan.out 2>&1 &&
  [ "$(grep -c -- "'--brief' '--no-pages' '--'" lean-plan.out)" = 2 ] &&
  bash -c "$(head -n 1 lean-plan.out)" &&
  dir=$(echo lean-plan/runs/*COST_FACTOR=1) && [ -s "$dir/run.status" ] &&
  [ ! -e "$dir/run.html" ] && ! grep -q '^START OF PATTERN' "$dir/run.report"
check "plan passes --brief and --no-pages to each job's one"
"$sweep" collect --brief lean >/dev/null 2>&1
[ $? = 2 ]
check "collect refuses --brief"

finish_checks sweep
