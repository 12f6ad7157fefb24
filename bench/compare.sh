#!/usr/bin/env bash
# Runs two builds of novric on every benchmark pair (corpus, parameters),
# BENCH_RUNS times each (default 5), alternating them. Checks that both write
# the same report, apart from the lines that change from run to run (the
# time line of the header and the sifting times), the same plot file and the
# same LaTeX file, and end with the same exit status; prints both median
# times and the speed-up, and writes OUT/compare.tsv. Exit status 1 when any
# pair differs; the differing outputs are kept in OUT/differences.
#   bench/compare.sh [--runs N] [--out DIR] OLD_BINARY NEW_BINARY
# OUT is build/bench; the corpora are generated into OUT/corpora.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  echo "usage: bench/compare.sh [--runs N] [--out DIR] OLD_BINARY NEW_BINARY" >&2
  exit 2
}

runs=${BENCH_RUNS:-5}
out=$root/build/bench
binaries=()
while [ $# -gt 0 ]; do
  case $1 in
    --runs) [ $# -ge 2 ] || usage; runs=$2; shift 2 ;;
    --out) [ $# -ge 2 ] || usage; out=$2; shift 2 ;;
    -*) usage ;;
    *) binaries+=("$1"); shift ;;
  esac
done
[ ${#binaries[@]} -eq 2 ] || usage

python3 "$root/bench/make_corpora.py" "$out/corpora"
exec python3 "$root/bench/bench.py" compare --old "${binaries[0]}" --new "${binaries[1]}" \
  --corpora "$out/corpora" --params "$root/bench/params" --runs "$runs" --out "$out"
