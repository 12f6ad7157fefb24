#!/usr/bin/env bash
# Memory that runs out, in the installed programs:
#   out_of_memory_test.sh SOURCE_DIR BUILD_DIR MIMALLOC
#
# Installs the programs of the already built BUILD_DIR into a temporary
# prefix with make install, and runs them under address-space bounds
# (ulimit -v) too small for their input. Each must end with its own message
# and exit status 1, never with a signal: novric with "Out of memory" as the
# last text of its report and on standard error with its explanation,
# novric-view and novric-sweep with "out of memory". MIMALLOC is ON when the
# build linked novric with mimalloc (the allocator of the Release program);
# the installed novric must then load it, so that this is what is tested.
set -u
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
mimalloc=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

prefix=$work/prefix
make -s -C "$source_dir" install PREFIX="$prefix" INSTALL_FROM="$build_dir" >"$work/make.out" 2>&1 ||
  cat "$work/make.out"
[ -x "$prefix/bin/novric" ] && [ -x "$prefix/bin/novric-view" ] && [ -x "$prefix/bin/novric-sweep" ]
check "make install puts novric, novric-view and novric-sweep into the prefix"
bin=$prefix/bin
examples=$prefix/share/novric/examples

if [ "$mimalloc" = ON ]; then
  ldd "$bin/novric" | grep -q 'libmimalloc'
  check "the installed novric is the one linked with mimalloc"
else
  echo "note: this build's novric uses the system allocator (mimalloc not linked)"
fi

# bounded KB COMMAND...: runs COMMAND under an address space of KB
# kilobytes, standard output to $work/out, standard error to $work/err;
# sets `status` to its exit status (128 + N after signal N).
bounded() {
  local kb=$1
  shift
  (
    ulimit -v "$kb"
    exec "$@"
  ) >"$work/out" 2>"$work/err"
  status=$?
}

# ends_with_status_1 LABEL: the last bounded run ended with status 1; shows
# its standard error when not.
ends_with_status_1() {
  [ "$status" -eq 1 ] || { echo "status $status; standard error:" && head -c 2000 "$work/err" && false; }
  check "$1: exit status 1, not a signal"
}

# novric: twelve equal symbols against an Old pattern of twelve, with a hit
# structure of a million rows. Under each bound memory runs out at another
# point: while the tables are made, early in the search, or after seconds of
# it.
printf 'KEY\nEND_KEY\n[\n [ (%s) ]\n [ (< %%S 0 %s >) ]\n]\n' "$(printf 'a %.0s' {1..11})a" \
  "$(printf 'a %.0s' {1..11})a" >"$work/equal.corpus"
sed 's/^HIT_STRUCTURE_ROWS .*/HIT_STRUCTURE_ROWS 1000000/' "$examples/demo.params" >"$work/rows.params"
grep -q '^HIT_STRUCTURE_ROWS 1000000$' "$work/rows.params"
check "the parameters ask for a hit structure of a million rows"
for kb in 60000 100000 200000; do
  label="novric --no-limits under ulimit -v $kb"
  rm -f "$work"/r.*
  bounded "$kb" "$bin/novric" --no-limits "$work/equal.corpus" "$work/rows.params" "$work/r.report" \
    "$work/r.tex" "$work/r.plot"
  ends_with_status_1 "$label"
  [ "$(grep -v '^$' "$work/r.report" | tail -n 1)" = "Out of memory" ]
  check "$label: the report ends with Out of memory"
  grep -qxF "novric: error: Out of memory (report: $work/r.report)" "$work/err" &&
    grep -qx 'novric: the run needs more memory than the machine gives it: .*' "$work/err"
  check "$label: standard error gives the fatal message and its explanation"
done

# novric-view: --grammar holds the best grammar's section in memory, here
# one of a million patterns (35 MB); the page is made in bounded memory, so
# under tight bounds it either ends or runs out, with its message.
"$bin/novric" "$examples/demo.corpus" "$examples/demo.params" "$work/demo.report" "$work/demo.tex" \
  "$work/demo.plot" 2>/dev/null
check "novric writes the demo's report"
heading=$(grep -n '^GRAMMARS WITH NEW NAMES FOR CONTEXT CODE SYMBOLS:$' "$work/demo.report" | cut -d: -f1)
[ -n "$heading" ] && sed -n "$((heading + 2))p" "$work/demo.report" | grep -q '^Grammar ID'
check "the demo's report lists its best grammar"
{
  head -n $((heading + 3)) "$work/demo.report"
  yes $'ID9999: (< 9 t h e c a t s a t >)\n' | head -n 2000000
  tail -n +$((heading + 4)) "$work/demo.report"
} >"$work/large.report"
"$bin/novric-view" --grammar "$work/large.report" >"$work/grammar.txt" &&
  [ "$(grep -c '^ID9999: ' "$work/grammar.txt")" -eq 1000000 ]
check "novric-view --grammar reads the enlarged grammar without a bound"
bounded 100000 "$bin/novric-view" --grammar "$work/large.report"
ends_with_status_1 "novric-view --grammar under ulimit -v 100000"
[ "$(cat "$work/err")" = "novric-view: out of memory" ]
check "novric-view --grammar under ulimit -v 100000: its message on standard error"
ran_out=0
for kb in 20000 30000 60000; do
  bounded "$kb" "$bin/novric-view" "$work/large.report" "$work/demo.plot"
  if [ "$status" -eq 0 ]; then
    grep -q '</html>' "$work/out"
    check "novric-view under ulimit -v $kb: a whole page"
  else
    ran_out=$((ran_out + 1))
    ends_with_status_1 "novric-view under ulimit -v $kb"
    [ "$(cat "$work/err")" = "novric-view: out of memory" ]
    check "novric-view under ulimit -v $kb: its message on standard error"
  fi
done
[ "$ran_out" -gt 0 ]
check "novric-view runs out of memory under one of the bounds"

# novric-sweep makes its plan in memory: three keywords of 700 values each
# make 343 million runs, which cannot be held under a bound of 200 MB.
values=$(seq -s, 1 700)
for command in run plan; do
  bounded 200000 "$bin/novric-sweep" "$command" "$work/equal.corpus" --params "$examples/demo.params" \
    --set "KEEP_ROWS=$values" --set "DRIVING_KEEP_ROWS=$values" --set "MAX_NEW_GAP=$values" \
    --out "$work/sweep-$command"
  ends_with_status_1 "novric-sweep $command of 343 million runs under ulimit -v 200000"
  [ "$(cat "$work/err")" = "novric-sweep: out of memory" ]
  check "novric-sweep $command of 343 million runs: its message on standard error"
done

# A sweep whose run of novric runs out of memory: the bound holds for the
# runs too, and the run is a failed row with its fatal message.
bounded 200000 "$bin/novric-sweep" run "$work/equal.corpus" --params "$examples/demo.params" \
  --set HIT_STRUCTURE_ROWS=1000000 --no-limits --jobs 1 --out "$work/sweep"
ends_with_status_1 "novric-sweep run whose novric runs out of memory"
run_dir=$work/sweep/runs/equal.HIT_STRUCTURE_ROWS=1000000
grep -qx 'exit 1' "$run_dir/run.status" &&
  [ "$(grep -v '^$' "$run_dir/run.report" | tail -n 1)" = "Out of memory" ] &&
  grep -q $'\tfailed\tOut of memory\t' "$work/sweep/results.tsv"
check "novric-sweep run: the run ended with status 1 and Out of memory, a failed row of the results"

finish_checks out-of-memory
