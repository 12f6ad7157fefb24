#!/usr/bin/env bash
# Tests the chart tool: chart_test.sh NOVRIC_CHART
#
# Draws the demo's plot file as SVG and PNG (also from a folder whose name
# holds blanks, quotes and shell syntax), and checks that every bad input
# ends with status 1, a message naming the fault, and no chart.
set -u
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
chart=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
# The tool's temporary folders go here, to see that none is left.
mkdir tmp
export TMPDIR=$work/tmp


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
# A figure ID with quotes, a backslash, back quotes and shell syntax; the
# one in the comment is not read.
cat >demo.params <<'EOF'
PARAMETERS
/* FIGURE_ID not_this */
FIGURE_ID "f<1>\'$(id)`x`
END_PARAMETERS
EOF

# SVG, with the figure ID in the title, less its quotes and backslash.
"$chart" demo.plot demo.svg demo.params 2>svg.err
check "SVG chart drawn"
[ ! -s svg.err ]
check "SVG chart: nothing on standard error"
grep -q '<svg' demo.svg
check "SVG chart is an SVG document"
# shellcheck disable=SC2016 # the $(id) of the title is text
for text in 'G + E, best grammar' 'G, best grammar' 'E, best grammar' \
  'G + E, naive grammar' 'raw size of the New patterns' 'New patterns' 'bits' \
  'Grammar sizes over the New patterns: demo (figure f&lt;1>$(id)x)'; do
  grep -qF -- "$text" demo.svg
  check "SVG chart shows '$text'"
done

# The title, by the plot file's name and the FIGURE_ID: plot file|parameters
# file's FIGURE_ID line (none: no parameters file)|the title expected. The
# template's placeholder FIGURE_ID names no figure; a FIGURE_ID that is the
# run's name is not said twice.
mkdir titles
titles=(
  "first.plot|none|Grammar sizes over the New patterns: first<"
  "first.plot|FIGURE_ID template|Grammar sizes over the New patterns: first<"
  "first.plot|FIGURE_ID cats|Grammar sizes over the New patterns: first (figure cats)<"
  "cats.plot|FIGURE_ID cats|Grammar sizes over the New patterns: cats<"
  "run.data|FIGURE_ID templates|Grammar sizes over the New patterns: run.data (figure templates)<"
  "a'b\"c@d.plot|FIGURE_ID x|Grammar sizes over the New patterns: abcd (figure x)<"
)
for entry in "${titles[@]}"; do
  IFS='|' read -r name line want <<<"$entry"
  cp demo.plot "titles/$name"
  with_params=()
  if [ "$line" != none ]; then
    printf 'PARAMETERS\n%s\nEND_PARAMETERS\n' "$line" >titles/params
    with_params=(titles/params)
  fi
  rm -f titles/chart.svg
  "$chart" "titles/$name" titles/chart.svg "${with_params[@]}" 2>/dev/null
  check "title of $name with $line: chart drawn"
  grep -qF -- "$want" titles/chart.svg
  check "title of $name with $line: '${want%<}'"
done
# Every user's parameters start as a copy of the template: its FIGURE_ID
# is the placeholder, which no chart shows.
grep -q '^FIGURE_ID template ' "$(dirname "$chart")/../examples/template.params"
check "the template's FIGURE_ID is the placeholder the chart leaves out"

# PNG.
"$chart" demo.plot demo.png
check "PNG chart drawn"
[ "$(head -c 8 demo.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]
check "PNG chart has the PNG signature"

# Every path with blanks, quotes and shell syntax, the output's starting with
# a dash.
odd="a b'c\"d \$(touch pwned) \`touch pwned\`"
mkdir "$odd"
cp demo.plot "$odd/-my plot's.plot"
cp demo.params "$odd/my \"params\""
(cd "$odd" && "$chart" -- "-my plot's.plot" "-chart \"1\".svg" "my \"params\"")
check "odd paths: chart drawn"
grep -q '(figure f' "$odd/-chart \"1\".svg"
check "odd paths: chart written with its title"
[ ! -e pwned ] && [ ! -e "$odd/pwned" ]
check "odd paths: no command run"

# Bad inputs: plot file|output name|expected message.
printf '%s\n' "$header" >header-only.plot
printf '%s\n1, 2, 3\n' "$header" >short.plot
printf '%s\n1, 2, 3, 4, 5, 6, 7, 8\n2, 2, 3, x4, 5, 6, 7, 8\n' "$header" >word.plot
printf '%s\n1, 2, 3, 4, 5, 6, 7, 8, 9\n' "$header" >long.plot
printf '%s\n2, 2, 3, 4, 5, 6, 7, 8\n1, 2, 3, 4, 5, 6, 7, 8\n' "$header" >order.plot
printf 'x, y\n1, 2, 3, 4, 5, 6, 7, 8\n' >no-header.plot
printf '%s\n1, 2, 3, 4, 5, 6, 7, 8\n2147483648, 2, 3, 4, 5, 6, 7, 8\n' "$header" >huge-pattern.plot
printf '%s\n1, 1e308, 3, 4, 5, 6, 7, 8\n' "$header" >huge-value.plot
: >empty.plot
cases=(
  "header-only.plot|out.svg|header-only.plot: no data lines"
  "short.plot|out.svg|short.plot: line 2: expected 8 numbers"
  "word.plot|out.svg|word.plot: line 3: field 4 is not a number"
  "long.plot|out.svg|long.plot: line 2: expected 8 numbers"
  "order.plot|out.svg|order.plot: line 3: the New pattern numbers do not increase"
  "no-header.plot|out.svg|no-header.plot: line 1: not the header line"
  "huge-pattern.plot|out.svg|huge-pattern.plot: line 3: the New pattern number is larger than 2147483647"
  "huge-value.plot|out.svg|huge-value.plot: line 2: field 2 is out of range"
  "empty.plot|out.svg|empty.plot: empty file"
  "missing.plot|out.svg|missing.plot: no such plot file"
  "demo.plot|out.pdf|out.pdf: unknown chart format '.pdf'"
  "demo.plot|out|out: unknown chart format: the output name must end in .svg or .png"
  "demo.plot|no/such/folder/out.svg|no/such/folder/out.svg: cannot write the chart"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r plot out message <<<"$entry"
  "$chart" "$plot" "$out" 2>err
  [ $? -eq 1 ]
  check "$plot -> $out: status 1"
  grep -qF -- "$message" err
  check "$plot -> $out: says '$message'"
  [ ! -e "$out" ]
  check "$plot -> $out: no chart"
done

# Without gnuplot on the PATH, every other command still there.
mkdir bin
for dir in /usr/local/bin /usr/bin /bin; do
  for tool in "$dir"/*; do
    name=${tool##*/}
    case $name in gnuplot*) continue ;; esac
    [ -e "bin/$name" ] || ln -s "$tool" "bin/$name"
  done
done
PATH=$work/bin "$chart" demo.plot no-gnuplot.svg 2>err
[ $? -eq 1 ] && grep -q 'gnuplot-nox' err && [ ! -e no-gnuplot.svg ]
check "no gnuplot: status 1, names the package gnuplot-nox, no chart"

"$chart" demo.plot 2>err
[ $? -eq 1 ] && grep -q '^usage: novric-chart PLOT OUT' err
check "one argument: usage, status 1"

[ -z "$(ls -A tmp)" ]
check "no temporary folder left"

finish_checks chart
