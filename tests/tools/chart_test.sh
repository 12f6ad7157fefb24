#!/usr/bin/env bash
# Tests the chart tool: chart_test.sh NOVRIC_CHART
#
# Draws the demo's plot file as SVG and PNG (also from a folder whose name
# holds blanks and quotes), and checks that every bad input ends with status
# 1, a message naming the fault, and no chart.
set -u
chart=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
# The tool's temporary folders go here, to see that none is left.
mkdir tmp
export TMPDIR=$work/tmp

failures=0
# check DESCRIPTION CONDITION: CONDITION is shell code, evaluated here.
check() {
  local what=$1
  if eval "$2"; then
    echo "ok: $what"
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}

if ! command -v gnuplot >/dev/null 2>&1; then
  echo "gnuplot is missing: install the Debian package gnuplot-nox"
  exit 1
fi

header="new pattern, G, E, G + E, G (naive), E (naive), G + E (naive), G (raw)"
cat >demo.plot <<EOF
$header
1, 446.41, 19.69, 466.10, 446.41, 19.69, 466.10, 426.72
2, 836.29, 39.38, 875.67, 836.29, 39.38, 875.67, 796.91
3, 1331.76, 59.07, 1390.84, 1331.76, 59.07, 1390.84, 1272.69
4, 1672.58, 78.76, 1751.34, 1672.58, 78.76, 1751.34, 1593.81
5, 2048.57, 160.48, 2209.05, 2127.28, 98.46, 2225.74, 2028.83
EOF
printf 'PARAMETERS\n/* FIGURE_ID not_this */\nFIGURE_ID "f<1>\\\x27$(id)`x`\nEND_PARAMETERS\n' >demo.params

# SVG, with the figure ID from the parameters, its quotes and back quotes dropped.
"$chart" demo.plot demo.svg demo.params 2>svg.err
status=$?
check "SVG chart drawn" '[ $status -eq 0 ] && [ ! -s svg.err ]'
check "SVG is an SVG document" 'grep -q "<svg" demo.svg'
for legend in 'G + E, best grammar' 'G, best grammar' 'E, best grammar' \
  'G + E, naive grammar' 'raw size of the New patterns' 'New patterns' 'bits' \
  'Grammar sizes over the New patterns (figure f&lt;1>$(id)x)'; do
  check "SVG shows '$legend'" 'grep -qF -- "$legend" demo.svg'
done

# PNG.
"$chart" demo.plot demo.png
status=$?
check "PNG chart drawn" '[ $status -eq 0 ]'
check "PNG has the PNG signature" \
  '[ "$(head -c 8 demo.png | od -An -tx1 | tr -d " \n")" = 89504e470d0a1a0a ]'


# Paths with blanks, quotes and shell syntax, for every file.
odd="a b'c\"d \$(touch pwned) \`touch pwned\`"
mkdir "$odd"
cp demo.plot "$odd/-my plot's.plot"
cp demo.params "$odd/my \"params\""
(cd "$odd" && "$chart" -- "-my plot's.plot" "-chart \"1\".svg" "my \"params\"")
status=$?
check "odd paths drawn" '[ $status -eq 0 ] && grep -q "(figure f" "$odd/-chart \"1\".svg"'
check "odd paths run no command" '[ ! -e pwned ] && [ ! -e "$odd/pwned" ]'


# Bad inputs: name|plot file contents (\n for line ends; none: no file)|
# output name|expected message.
printf '%s\n' "$header" >header-only.plot
printf '%s\n1, 2, 3\n' "$header" >short.plot
printf '%s\n1, 2, 3, 4, 5, 6, 7, 8\n2, 2, 3, x4, 5, 6, 7, 8\n' "$header" >word.plot
printf '%s\n1, 2, 3, 4, 5, 6, 7, 8, 9\n' "$header" >long.plot
printf '%s\n2, 2, 3, 4, 5, 6, 7, 8\n1, 2, 3, 4, 5, 6, 7, 8\n' "$header" >order.plot
printf 'x, y\n1, 2, 3, 4, 5, 6, 7, 8\n' >no-header.plot
: >empty.plot
cases=(
  "header-only.plot|out.svg|header-only.plot: no data lines"
  "short.plot|out.svg|short.plot: line 2: expected 8 numbers"
  "word.plot|out.svg|word.plot: line 3: field 4 is not a number"
  "long.plot|out.svg|long.plot: line 2: expected 8 numbers"
  "order.plot|out.svg|order.plot: line 3: the New pattern numbers do not increase"
  "no-header.plot|out.svg|no-header.plot: line 1: not the header line"
  "empty.plot|out.svg|empty.plot: empty file"
  "missing.plot|out.svg|missing.plot: no such plot file"
  "demo.plot|out.pdf|out.pdf: unknown chart format '.pdf'"
  "demo.plot|out|out: unknown chart format: the output name must end in .svg or .png"
  "demo.plot|no/such/folder/out.svg|no/such/folder/out.svg: cannot write the chart"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r plot out message <<<"$entry"
  rm -f out out.svg out.pdf
  "$chart" "$plot" "$out" 2>err
  status=$?
  check "$plot -> $out: status 1" '[ $status -eq 1 ]'
  check "$plot -> $out: says '$message'" 'grep -qF -- "$message" err'
  check "$plot -> $out: no chart left" '[ ! -e "$out" ]'
done

# Without gnuplot on the PATH: every other command stays reachable.
mkdir bin
for dir in /usr/local/bin /usr/bin /bin; do
  for tool in "$dir"/*; do
    name=${tool##*/}
    case $name in gnuplot*) continue ;; esac
    [ -e "bin/$name" ] || ln -s "$tool" "bin/$name"
  done
done
PATH=$work/bin "$chart" demo.plot nognuplot.svg 2>err
status=$?
check "no gnuplot: status 1" '[ $status -eq 1 ]'
check "no gnuplot: names gnuplot-nox" 'grep -q gnuplot-nox err'
check "no gnuplot: no chart" '[ ! -e nognuplot.svg ]'

"$chart" demo.plot 2>err
status=$?
check "one argument: usage, status 1" '[ $status -eq 1 ] && grep -q "^usage: novric-chart PLOT OUT" err'

check "no temporary folder left" '[ -z "$(ls -A tmp)" ]'

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all chart checks passed"
