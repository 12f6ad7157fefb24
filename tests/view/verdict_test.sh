#!/usr/bin/env bash
# The page's verdict says what the program's closing line says, on real
# runs: a grammar that beats the naive one, one that explains only the New
# patterns after a restart of the beam, and no grammar at all.
#   verdict_test.sh NOVRIC NOVRIC_VIEW EXAMPLES_DIR SHARED_DIR
set -u
novric=$1
viewer=$2
examples=$3
shared=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

sed 's/^COST_FACTOR .*/COST_FACTOR 1/' "$examples/demo.params" >"$work/cost1.params"
runs=(
  "demo $examples/demo.corpus $examples/demo.params"
  "classes $examples/classes.corpus $examples/classes.params"
  "cost1 $examples/demo.corpus $work/cost1.params"
  "skipped $shared/beam_skipped_pattern.corpus $shared/beam_skipped_pattern.params"
  "windows $examples/windows.corpus $examples/windows.params"
)
for run in "${runs[@]}"; do
  read -r name corpus params <<<"$run"
  "$novric" --summary "$corpus" "$params" "$work/$name.report" "$work/$name.tex" \
    "$work/$name.plot" 2>"$work/$name.err" >/dev/null
  "$viewer" "$work/$name.report" "$work/$name.plot" >"$work/$name.html" || {
    echo "FAIL: $name: novric-view failed"
    failures=$((failures + 1))
    continue
  }
  done_line=$(grep '^novric: done: ' "$work/$name.err")
  said=${done_line#novric: done: }
  said=${said%; report: *}
  case $said in
    "no grammar was formed"*) want="The run completed; no grammar was formed" ;;
    *) want="${said^}." ;;
  esac
  # The page escapes nothing in these sentences but "&" and "<", which they lack.
  if grep -qF -- "$want" "$work/$name.html"; then
    echo "ok: $name: $want"
  else
    echo "FAIL: $name: the page does not say: $want"
    failures=$((failures + 1))
  fi
done
[ "$failures" = 0 ]
