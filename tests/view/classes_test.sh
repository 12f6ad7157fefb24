#!/usr/bin/env bash
# The classes learned, from a report and from its result file:
#   classes_test.sh NOVRIC NOVRIC_VIEW NOVRIC_CORPUS EXAMPLES_DIR CASES_DIR SHARED_DIR
# Runs NOVRIC with --result on the examples (and on the sentences of
# examples/sentences.txt written by NOVRIC_CORPUS with their lexicon and
# rules) and on every end-to-end case that completes with the usual five
# names; novric-view --classes must print the same lines from the report as
# from the result file, and the user's class names where the corpus gives
# them. Then --grammar's notes, the page with --result, and the files that
# --classes and --result refuse.
set -u
# shellcheck source=../tools/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/checks.sh"
novric=$(realpath "$1")
viewer=$(realpath "$2")
corpus_tool=$(realpath "$3")
examples=$(realpath "$4")
cases=$(realpath "$5")
shared=$(realpath "$6")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# run NAME CORPUS PARAMS: the run's report NAME.report and result NAME.json;
# false when it does not complete.
run() {
  "$novric" --result "$1.json" "$2" "$3" "$1.report" "$1.tex" "$1.plot" >/dev/null 2>&1
}

# agree NAME: --classes prints the same from NAME.report and NAME.json.
agree() {
  "$viewer" --classes "$1.report" >"$1.from-report" 2>"$1.err-report"
  local a=$?
  "$viewer" --classes "$1.json" >"$1.from-result" 2>"$1.err-result"
  local b=$?
  [ "$a" = "$b" ] && cmp -s "$1.from-report" "$1.from-result" &&
    { [ "$a" = 0 ] || { [ "$a" = 1 ] && [ -s "$1.err-report" ] && [ -s "$1.err-result" ]; }; }
}

"$corpus_tool" --lexicon "$examples/sentences.lexicon" --rules "$examples/sentences.rules" \
  "$examples/sentences.txt" >sentences.corpus
check "novric-corpus writes the sentences' corpus"

# The examples: NAME|CORPUS|PARAMS|a line --classes must print.
runs=(
  "classes|$examples/classes.corpus|$examples/classes.params|%2: r u n | w a l k"
  "demo|$examples/demo.corpus|$examples/demo.params|"
  "windows|$examples/windows.corpus|$examples/template.params|%2 (given as %V): r u n s | w a l k s"
  "probabilities|$examples/probabilities.corpus|$examples/probabilities.params|"
  "sentences|sentences.corpus|$examples/template.params|%2 (given as %N): c a t | d o g | b i r d"
)
for entry in "${runs[@]}"; do
  IFS='|' read -r name corpus params line <<<"$entry"
  run "$name" "$corpus" "$params"
  check "$name: the run completes"
  agree "$name"
  check "$name: --classes from the report and from the result agree"
  if [ -n "$line" ]; then
    grep -qxF -- "$line" "$name.from-report"
    check "$name: --classes prints '$line'"
  fi
done

# Every end-to-end case that completes with the five usual names.
compared=0
differ=()
for dir in "$cases"/*/; do
  case_name=$(basename "$dir")
  [ -f "$dir/args" ] && continue
  [ "$(tr -d '[:space:]' <"$dir/expected.status")" = 0 ] || continue
  for input in corpus params; do
    if [ -f "$dir/$input.shared" ]; then
      read -r shared_name <"$dir/$input.shared"
      cp "$shared/$shared_name.$input" "case.$input"
    elif [ -f "$dir/$input" ]; then
      cp "$dir/$input" "case.$input"
    else
      rm -f "case.$input"
    fi
  done
  run "case" case.corpus case.params || continue
  compared=$((compared + 1))
  agree case || differ+=("$case_name")
done
[ "${#differ[@]}" -eq 0 ] && [ "$compared" -ge 20 ]
check "the cases: --classes agrees from report and result on $compared runs${differ[*]:+ (differ: ${differ[*]})}"

# --grammar names the user's classes beside the new names.
"$viewer" --grammar windows.report >grammar.txt
grep -qxF 'ID297: (< %1 2 j o h n >)  [%1 given as %N]' grammar.txt &&
  grep -qF '  [%1 given as %N; %2 given as %V]' grammar.txt
check "--grammar: the user's class names beside the new ones"
"$viewer" --grammar classes.report >grammar.txt
! grep -qF 'given as' grammar.txt && grep -qxF 'ID612: (< 1 < %3 > < %2 > < %1 > >)' grammar.txt
check "--grammar: a grammar of learned classes alone is listed as before"

# The page: with --result, the New patterns each member occurs in.
"$viewer" windows.report windows.plot --result windows.json >with.html &&
  grep -qF '<th>Members</th><th>New patterns</th>' with.html && grep -qF 'read from the result file windows.json' with.html
check "the page with --result: the New patterns of the classes"
"$viewer" --result windows.json windows.report >first.html &&
  grep -qF '<th>Members</th><th>New patterns</th>' first.html
check "the page: --result before the report"
"$viewer" windows.report >without.html && ! grep -qF '<th>Members</th><th>New patterns</th>' without.html &&
  grep -qF 'id="classes-learned"' without.html && grep -qF '%N' without.html
check "the page without --result: the classes, and where the New patterns are"
"$viewer" classes.report --result windows.json >other.html &&
  grep -qF "is not of this report's run" other.html
check "the page with another run's result: says so"
"$viewer" --classes - <windows.json >stdin.txt && cmp -s stdin.txt windows.from-result
check "--classes reads a result file on standard input"
"$viewer" --classes - <windows.report >stdin.txt && cmp -s stdin.txt windows.from-report
check "--classes reads a report on standard input"

# Refused: arguments|message.
printf 'hello\n' >text.txt
printf '{"format": "novric-result/7"}\n' >other-format.json
printf '{"format": "novric-result/1", "end": {' >cut.json
printf '  [1]\n' >array.json
refusals=(
  "--classes|--classes takes one report or result file"
  "--classes text.txt|'text.txt' is not a NOVRIC report"
  "--classes other-format.json|'other-format.json' is a result file of format \"novric-result/7\""
  "--classes cut.json|'cut.json' is not valid JSON"
  "--classes array.json|'array.json' is not a NOVRIC report"
  "--classes missing.json|cannot read 'missing.json'"
  "--classes demo.tex|'demo.tex' is empty"
  "windows.report --result|--result takes a result file"
  "windows.report --result windows.json --result windows.json|--result given twice"
  "windows.report --result text.txt|'text.txt' is not a NOVRIC result file"
  "windows.report --result cut.json|'cut.json' is not valid JSON"
  "- --result -|only one file can be read from standard input"
)
for entry in "${refusals[@]}"; do
  IFS='|' read -r words message <<<"$entry"
  read -r -a argv <<<"$words"
  timeout 20 "$viewer" "${argv[@]}" >out.txt 2>err </dev/null
  [ $? -eq 1 ] && grep -qF -- "$message" err && [ ! -s out.txt ]
  check "novric-view $words: status 1, says '$message', writes nothing"
done
# A run without a renamed grammar: nothing to list, from either file.
run nogrammar "$examples/windows.corpus" "$examples/windows.params"
"$viewer" --classes nogrammar.report >out.txt 2>err
[ $? -eq 1 ] && grep -qF "lists no grammar with new names for its classes" err
check "--classes of a report without a grammar: status 1 and why"
"$viewer" --classes nogrammar.json >out.txt 2>err
[ $? -eq 1 ] && grep -qF "holds no best grammar" err
check "--classes of its result file: status 1 and why"

finish_checks view.classes
