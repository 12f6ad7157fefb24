#!/usr/bin/env bash
# The viewer on brief reports: brief_test.sh NOVRIC NOVRIC_VIEW EXAMPLES_DIR CASES_DIR
#
# The demo, and the end-to-end case brief_learning (two windows, a purge,
# probabilities), are run as they are and with --brief, in two folders under
# the same names. The page of the brief report opens (status 0) with the
# same sections (anchors) as the full report's, and everything the page
# shows above the report itself (the summary and verdict, the chart, the
# grammar tables, the classes learned from the result file) is the same;
# --grammar and --classes print the same from both reports.
set -u
# shellcheck source=../tools/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/checks.sh"
novric=$(realpath "$1")
viewer=$(realpath "$2")
examples=$(realpath "$3")
cases=$(realpath "$4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# The page up to the report's own text.
above_report() { sed -n '1,/id="report"/p' "$1" | sed '$d'; }
anchors() { grep -o 'id="[a-z0-9-]*"' "$1"; }

# check_pair NAME CORPUS PARAMS
check_pair() {
  local name=$1
  for mode in full brief; do
    mkdir -p "$name/$mode"
    local option=""
    [ "$mode" = brief ] && option="--brief"
    # shellcheck disable=SC2086 # no option, or --brief
    (cd "$name/$mode" && "$novric" $option --result run.json "$2" "$3" run.report run.tex run.plot \
      2>/dev/null)
  done
  local full=$name/full brief=$name/brief
  ! cmp -s "$full/run.report" "$brief/run.report" && [ "$(wc -c <"$brief/run.report")" -gt 0 ]
  check "$name: the brief report is shorter than the full one"
  for mode in full brief; do
    (cd "$name/$mode" && "$viewer" run.report run.plot --result run.json >page.html 2>page.err &&
      "$viewer" --grammar run.report >grammar.txt 2>grammar.err &&
      "$viewer" --classes run.report >classes.txt 2>classes.err)
    echo $? >"$name/$mode/status"
  done
  [ "$(cat "$brief/status")" = 0 ] && [ "$(cat "$full/status")" = 0 ] && [ ! -s "$brief/page.err" ]
  check "$name: the page, --grammar and --classes of the brief report are written"
  cmp -s <(anchors "$full/page.html") <(anchors "$brief/page.html") &&
    grep -q 'id="p1-best"' "$brief/page.html" && grep -q 'id="statistics"' "$brief/page.html"
  check "$name: the brief report's page has the full report's sections"
  cmp -s <(above_report "$full/page.html") <(above_report "$brief/page.html") &&
    grep -q 'id="summary"' "$brief/page.html"
  check "$name: summary, chart, grammars and classes on the page are those of the full report"
  cmp -s "$full/grammar.txt" "$brief/grammar.txt" && cmp -s "$full/classes.txt" "$brief/classes.txt" &&
    [ -s "$brief/grammar.txt" ]
  check "$name: --grammar and --classes print the same from the brief report"
}

check_pair demo "$examples/demo.corpus" "$examples/demo.params"
check_pair brief_learning "$cases/brief_learning/corpus" "$cases/brief_learning/params"

finish_checks "viewer on brief reports"
