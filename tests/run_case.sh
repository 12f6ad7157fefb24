#!/usr/bin/env bash
# Runs one end-to-end case: run_case.sh NOVRIC_BINARY CASE_DIR
#
# A case folder holds the inputs `corpus` and `params` (either may be
# missing), optionally `args` (the words after the program name, default
# "corpus params report latex plot"), and the expectations:
#   expected.status          exit status (required)
#   expected.report/.latex/.plot
#                            the named output must match byte for byte; the
#                            report's time line and sifting times are masked
#                            on both sides, and a first line "@BANNER@" of
#                            the expected report stands for the six lines of
#                            tests/banner.txt
#   expected.stderr          standard error must match (empty when absent)
#   expected.absent          names of files that must not exist afterwards
set -u
binary=$(realpath "$1")
case_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for input in corpus params; do
  [ -f "$case_dir/$input" ] && cp "$case_dir/$input" "$work/$input"
done
args="corpus params report latex plot"
[ -f "$case_dir/args" ] && args=$(cat "$case_dir/args")

# Output names are the third to fifth words of the command line.
read -r -a words <<<"$args"
report_name=${words[2]:-report}
latex_name=${words[3]:-latex}
plot_name=${words[4]:-plot}

(cd "$work" && exec -a novric "$binary" $args) >"$work/.stdout" 2>"$work/.stderr"
status=$?

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

expected_status=$(tr -d '[:space:]' <"$case_dir/expected.status")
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

[ -f "$case_dir/expected.report" ] && compare "$case_dir/expected.report" "$work/$report_name" report mask
[ -f "$case_dir/expected.latex" ] && compare "$case_dir/expected.latex" "$work/$latex_name" "LaTeX file"
[ -f "$case_dir/expected.plot" ] && compare "$case_dir/expected.plot" "$work/$plot_name" "plot file"
if [ -f "$case_dir/expected.stderr" ]; then
  compare "$case_dir/expected.stderr" "$work/.stderr" "standard error"
elif [ -s "$work/.stderr" ]; then
  fail "unexpected standard error:"
  head -20 "$work/.stderr"
fi
if [ -f "$case_dir/expected.absent" ]; then
  while read -r name; do
    [ -z "$name" ] && continue
    [ -e "$work/$name" ] && fail "$name exists but should not"
  done <"$case_dir/expected.absent"
fi
# No run may change its inputs, whatever the outputs are called.
for input in corpus params; do
  if [ -f "$case_dir/$input" ] && ! cmp -s "$case_dir/$input" "$work/$input"; then
    fail "the input $input was changed"
  fi
done
[ -s "$work/.stdout" ] && fail "unexpected standard output: $(head -c 300 "$work/.stdout")"

[ "$failed" = 0 ] && echo "PASS: $(basename "$case_dir")"
exit "$failed"
