#!/usr/bin/env bash
# Times whole runs of novric: every benchmark corpus with every parameters
# file of bench/params, BENCH_RUNS times each (default 5). Prints a table of
# median wall time, processor time, peak resident memory, report size and
# exit status, and writes it as TSV to OUT/results.tsv.
#   bench/run.sh [--binary PATH] [--runs N] [--out DIR]
# Without --binary it builds and times the Release program in build/program,
# the folder of `make program`.
# OUT is build/bench; the corpora are generated into OUT/corpora.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  echo "usage: bench/run.sh [--binary PATH] [--runs N] [--out DIR]" >&2
  exit 2
}

binary=""
runs=${BENCH_RUNS:-5}
out=$root/build/bench
while [ $# -gt 0 ]; do
  case $1 in
    --binary) [ $# -ge 2 ] || usage; binary=$2; shift 2 ;;
    --runs) [ $# -ge 2 ] || usage; runs=$2; shift 2 ;;
    --out) [ $# -ge 2 ] || usage; out=$2; shift 2 ;;
    *) usage ;;
  esac
done

if [ -z "$binary" ]; then
  build=$root/build/program
  echo "Building $build (Release) ..."
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DNOVRIC_TESTS=OFF >/dev/null
  cmake --build "$build" -j "${JOBS:-$(nproc 2>/dev/null || echo 2)}" --target novric >/dev/null
  binary=$build/novric
fi

python3 "$root/bench/make_corpora.py" "$out/corpora"
exec python3 "$root/bench/bench.py" run --binary "$binary" --corpora "$out/corpora" \
  --params "$root/bench/params" --runs "$runs" --out "$out"
