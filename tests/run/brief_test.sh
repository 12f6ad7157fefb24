#!/usr/bin/env bash
# The brief report: brief_test.sh NOVRIC CASES_DIR SHARED_DIR
#
# Every end-to-end case (but those of --help and --version) is run twice,
# as the case gives it (without --brief, when it has it) and with --brief
# before its words (and, when the case has no --result of its own, with
# --result too in both runs): the exit status,
# standard output and standard error are the same, the plot and LaTeX files
# the same byte for byte, the result file the same but for "--brief" in its
# command line, and the brief report is the full report without exactly
# the sections docs/behaviour.md says --brief leaves out, as
# brief_filter.py takes them out of the text (the time line and the
# sifting times masked). The cases that trace their cycles with VERBOSE,
# the SHOW_ switches and purges, fatal runs and runs refused by --strict
# are among them. Then: --brief given twice is a usage error.
set -u
# shellcheck source=../tools/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/checks.sh"
novric=$(realpath "$1")
cases=$(realpath "$2")
shared=$(realpath "$3")
filter=$(realpath "$(dirname "${BASH_SOURCE[0]}")/brief_filter.py")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1


# The result file with "--brief" taken out of its command line's options.
without_brief() {
  python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
d["command"]["options"] = [o for o in d["command"]["options"] if o != "--brief"]
print(json.dumps(d))' "$1"
}

checked=0
shortened=0
for case_dir in "$cases"/*/; do
  name=$(basename "$case_dir")
  args="corpus params report latex plot"
  [ -f "$case_dir/args" ] && args=$(cat "$case_dir/args")
  case " $args " in *" --help "* | *" --version "*) continue ;; esac
  # A case of --brief itself is run without it, then with it.
  args=$(echo " $args " | sed -e 's/ --brief / /' -e 's/^ //' -e 's/ $//')
  read -r -a words <<<"$args"
  has_result=0
  while [ "${#words[@]}" -gt 0 ] && [ "${words[0]#--}" != "${words[0]}" ]; do
    case ${words[0]} in
      --result) has_result=1 && words=("${words[@]:2}") ;;
      --max-hit-nodes) words=("${words[@]:2}") ;;
      *) words=("${words[@]:1}") ;;
    esac
  done
  extra=""
  [ "$has_result" = 0 ] && extra="--result result.json"
  for mode in full brief; do
    mkdir -p "$name/$mode"
    for input in corpus params; do
      if [ -f "$case_dir/$input" ]; then
        cp "$case_dir/$input" "$name/$mode/$input"
      elif [ -f "$case_dir/$input.shared" ]; then
        cp "$shared/$(cat "$case_dir/$input.shared").$input" "$name/$mode/$input"
      fi
    done
    option=""
    [ "$mode" = brief ] && option="--brief"
    # shellcheck disable=SC2086 # the case's words, split as run_case.sh splits them
    (cd "$name/$mode" && exec -a novric "$novric" $option $extra $args >.stdout 2>.stderr)
    echo $? >"$name/$mode/.status"
  done
  full=$name/full
  brief=$name/brief
  same=1
  for f in .status .stdout .stderr "${words[3]:-latex}" "${words[4]:-plot}"; do
    if [ -e "$full/$f" ] || [ -e "$brief/$f" ]; then
      cmp -s "$full/$f" "$brief/$f" || { same=0 && echo "$name: $f differs"; }
    fi
  done
  report=${words[2]:-report}
  if [ -e "$full/$report" ] && [ -f "$full/$report" ]; then
    python3 "$filter" "$full/$report" >"$name/expected"
    cmp -s <(mask "$name/expected") <(mask "$brief/$report") ||
      { same=0 && echo "$name: the brief report is not the full one without the dropped sections" &&
        diff <(mask "$name/expected") <(mask "$brief/$report") | head -20; }
    cmp -s "$full/$report" "$brief/$report" || shortened=$((shortened + 1))
  elif [ -e "$brief/$report" ] && [ ! -e "$full/$report" ]; then
    same=0 && echo "$name: only the brief run wrote a report"
  fi
  for result in "$full"/*.json; do
    [ -f "$result" ] || continue
    r=$(basename "$result")
    cmp -s <(without_brief "$full/$r") <(without_brief "$brief/$r") ||
      { same=0 && echo "$name: $r differs"; }
    python3 -c 'import json, sys; sys.exit("--brief" not in json.load(open(sys.argv[1]))["command"]["options"])' "$brief/$r" ||
      { same=0 && echo "$name: $r of the brief run does not record --brief"; }
  done
  [ "$same" = 1 ]
  check "$name: --brief leaves out the tracing and nothing else"
  checked=$((checked + 1))
done
[ "$checked" -ge 100 ] && [ "$shortened" -ge 30 ]
check "checked $checked cases, $shortened of them with a shorter brief report"

"$novric" --brief --brief c p r l pl 2>twice.err
[ $? = 1 ] && [ "$(tail -n 1 twice.err)" = "novric: --brief is given twice" ] && [ ! -e r ]
check "--brief given twice is a usage error and creates no file"

finish_checks brief
