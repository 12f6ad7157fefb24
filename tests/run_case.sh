#!/usr/bin/env bash
# Runs one end-to-end case: run_case.sh NOVRIC_BINARY CASE_DIR [--no-limits]
#
# A case folder holds the inputs `corpus` and `params` (either may be
# missing), optionally `args` (the words after the program name, default
# "corpus params report latex plot"), and the expectations. In place of its
# own `corpus` or `params`, a case that uses the same file as other cases
# holds `corpus.shared` or `params.shared`: one line NAME, for the file
# tests/shared/NAME.corpus or tests/shared/NAME.params, which is copied into
# the run's folder under the input's own name, as the case's own file would
# be. The expectations:
#   expected.status          exit status (required)
#   expected.report/.latex/.plot
#                            the named output must match byte for byte; the
#                            report's time line and sifting times are masked
#                            on both sides, and a first line "@BANNER@" of
#                            the expected report stands for the six lines of
#                            tests/banner.txt
#   expected.report.sha256   in place of expected.report, for a report too
#                            large to keep: the SHA-256 of the report masked
#                            as above, its banner turned into "@BANNER@"
#   expected.stderr          standard error must match (empty when absent)
#   expected.stdout          standard output must match (empty when absent)
#   expected.absent          names of files that must not exist afterwards
#
# With --no-limits the option goes before the case's words. A run that the
# option does not concern must come out the same, so the same expectations
# hold, unless the case has a folder `no-limits/`: then the files in it are
# the whole of this mode's expectations (expected.status required there
# too), and, when the default run ends with a message in its report, that
# report up to the message must begin this mode's report: the lifted run is
# the same run up to where the fixed table was full.
set -u
binary=$(realpath "$1")
case_dir=$2
mode=${3:-}
case $mode in
  "" | --no-limits) ;;
  *) echo "run_case.sh: unknown mode $mode" >&2; exit 2 ;;
esac
expect_dir=$case_dir
[ "$mode" = --no-limits ] && [ -d "$case_dir/no-limits" ] && expect_dir=$case_dir/no-limits
if [ ! -f "$expect_dir/expected.status" ]; then
  echo "FAIL: $expect_dir has no expected.status"
  exit 1
fi
# Where each input comes from: the case's own file, the shared file its
# INPUT.shared names, or nowhere.
declare -A input_file
for input in corpus params; do
  if [ -e "$case_dir/$input.shared" ]; then
    read -r name <"$case_dir/$input.shared"
    input_file[$input]=$(dirname "$0")/shared/$name.$input
    if [ -e "$case_dir/$input" ]; then
      echo "FAIL: $case_dir has both $input and $input.shared"
      exit 1
    elif [ -z "$name" ] || [ ! -f "${input_file[$input]}" ]; then
      echo "FAIL: $case_dir/$input.shared names no file of tests/shared/"
      exit 1
    fi
  else
    input_file[$input]=$case_dir/$input
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for input in corpus params; do
  [ -f "${input_file[$input]}" ] && cp "${input_file[$input]}" "$work/$input"
done
args="corpus params report latex plot"
[ -f "$case_dir/args" ] && args=$(cat "$case_dir/args")

# Output names are the third to fifth names of the command line, after the
# options and the values of those that take one.
read -r -a words <<<"$args"
while [ "${#words[@]}" -gt 0 ] && [ "${words[0]#--}" != "${words[0]}" ]; do
  case ${words[0]} in
    --max-hit-nodes | --result) words=("${words[@]:2}") ;;  # the option and its value
    *) words=("${words[@]:1}") ;;
  esac
done
report_name=${words[2]:-report}
latex_name=${words[3]:-latex}
plot_name=${words[4]:-plot}
[ -n "$mode" ] && args="$mode $args"

(cd "$work" && exec -a novric "$binary" $args) >"$work/.stdout" 2>"$work/.stderr"
status=$?

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

expected_status=$(tr -d '[:space:]' <"$expect_dir/expected.status")
[ "$status" = "$expected_status" ] || fail "exit status $status, expected $expected_status"

# The run-dependent lines: the time line and the two sifting times of a purge.
mask_time() {
  sed -E -e 's/^Time: [0-9]{2}:[0-9]{2}, [A-Za-z]+, [A-Za-z]+ [0-9]{2}, 20[0-9]{2}$/Time: <masked>/' \
    -e 's/^Sifting time = [-+0-9.e]+ seconds,$/Sifting time = <masked> seconds,/' \
    -e 's/^Sifting time per item = [-+0-9.eainf]+ seconds$/Sifting time per item = <masked> seconds/' "$1"
}

# The expected report with its banner placeholder replaced by the banner.
banner_file=$(dirname "$0")/banner.txt
expand_banner() {
  if [ "$(head -n 1 "$1")" = "@BANNER@" ]; then
    cat "$banner_file"
    tail -n +2 "$1"
  else
    cat "$1"
  fi
}

# The report as its digest is taken: masked, the banner as its placeholder.
digest_form() {
  if [ "$(head -n 6 "$1")" = "$(cat "$banner_file")" ]; then
    echo "@BANNER@"
    tail -n +7 "$1"
  else
    cat "$1"
  fi | mask_time /dev/stdin
}

compare() {  # compare EXPECTED ACTUAL LABEL [mask]
  if [ ! -f "$2" ]; then
    fail "$3 was not written"
    return
  fi
  if [ "${4:-}" = mask ]; then
    expand_banner "$1" >"$work/.banner"
    mask_time "$work/.banner" >"$work/.expected"
    mask_time "$2" >"$work/.actual"
  else
    cp "$1" "$work/.expected"
    cp "$2" "$work/.actual"
  fi
  if ! cmp -s "$work/.expected" "$work/.actual"; then
    fail "$3 differs from $(basename "$1") (- expected, + actual):"
    diff -u --text "$work/.expected" "$work/.actual" | head -60
  fi
}

[ -f "$expect_dir/expected.report" ] && compare "$expect_dir/expected.report" "$work/$report_name" report mask
if [ -f "$expect_dir/expected.report.sha256" ]; then
  if [ ! -f "$work/$report_name" ]; then
    fail "report was not written"
  else
    want=$(tr -d '[:space:]' <"$expect_dir/expected.report.sha256")
    got=$(digest_form "$work/$report_name" | sha256sum | cut -d ' ' -f 1)
    if [ "$want" != "$got" ]; then
      fail "report's SHA-256 is $got, expected $want; its last lines:"
      tail -n 30 "$work/$report_name"
    fi
  fi
fi
[ -f "$expect_dir/expected.latex" ] && compare "$expect_dir/expected.latex" "$work/$latex_name" "LaTeX file"
[ -f "$expect_dir/expected.plot" ] && compare "$expect_dir/expected.plot" "$work/$plot_name" "plot file"
if [ -f "$expect_dir/expected.stderr" ]; then
  compare "$expect_dir/expected.stderr" "$work/.stderr" "standard error"
elif [ -s "$work/.stderr" ]; then
  fail "unexpected standard error:"
  head -20 "$work/.stderr"
fi
if [ -f "$expect_dir/expected.absent" ]; then
  while read -r name; do
    [ -z "$name" ] && continue
    [ -e "$work/$name" ] && fail "$name exists but should not"
  done <"$expect_dir/expected.absent"
fi
# A lifted run is the default run up to the default run's message.
if [ "$expect_dir" != "$case_dir" ] && [ -f "$case_dir/expected.report" ] &&
  [ "$(tr -d '[:space:]' <"$case_dir/expected.status")" = 1 ]; then
  expand_banner "$case_dir/expected.report" | mask_time /dev/stdin |
    perl -0777 -ne 'print $1 if /\A(.*\n\n)[^\n].*?\n\n\z/s' >"$work/.prefix"
  if [ ! -s "$work/.prefix" ]; then
    fail "expected.report does not end with a message after a blank line"
  elif [ ! -f "$work/$report_name" ]; then
    fail "report was not written"
  else
    mask_time "$work/$report_name" | head -c "$(stat -c %s "$work/.prefix")" >"$work/.head"
    if ! cmp -s "$work/.prefix" "$work/.head"; then
      fail "report does not begin with expected.report up to its message (- expected, + actual):"
      diff -u --text "$work/.prefix" "$work/.head" | head -60
    fi
  fi
fi
# No run may change its inputs, whatever the outputs are called.
for input in corpus params; do
  if [ -f "${input_file[$input]}" ] && ! cmp -s "${input_file[$input]}" "$work/$input"; then
    fail "the input $input was changed"
  fi
done
if [ -f "$expect_dir/expected.stdout" ]; then
  compare "$expect_dir/expected.stdout" "$work/.stdout" "standard output"
elif [ -s "$work/.stdout" ]; then
  fail "unexpected standard output: $(head -c 300 "$work/.stdout")"
fi

[ "$failed" = 0 ] && echo "PASS: $(basename "$case_dir")${mode:+ ($mode)}"
exit "$failed"
