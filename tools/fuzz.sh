#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs them.
#   tools/fuzz.sh [SECONDS]      run each target for SECONDS (default 60)
#   tools/fuzz.sh --runs N       run each target for N inputs (the whole-run
#                                target for N / 5; used by make test)
# The build goes to build/fuzz, or to NOVRIC_FUZZ_BUILD when that is set.
# An input of the whole-run target may run with --no-limits (see
# fuzz/run_fuzzer.cc for the byte that chooses).
set -euo pipefail
cd "$(dirname "$0")/.."
limit=(-max_total_time="${1:-60}")
# The whole-run target is far slower per input: it gets a fifth of the runs.
run_limit=("${limit[@]}")
if [ "${1:-}" = --runs ]; then
  limit=(-runs="$2")
  run_limit=(-runs="$(($2 / 5))")
fi

build=${NOVRIC_FUZZ_BUILD:-build/fuzz}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DNOVRIC_FUZZ=ON -DNOVRIC_TESTS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc 2>/dev/null || echo 2)}" >/dev/null

for target in corpus parameters run corpus_tool view_classes; do
  work=$(mktemp -d)
  cp fuzz/seeds/"$target"/* "$work"/
  target_limit=("${limit[@]}")
  [ "$target" = run ] && target_limit=("${run_limit[@]}")
  echo "fuzzing $target (${target_limit[*]})"
  "$build"/fuzz/fuzz_"$target" "${target_limit[@]}" -max_len=8192 -timeout=20 \
    -print_final_stats=0 "$work" 2>"$work.log" || {
    tail -40 "$work.log"
    echo "fuzz target $target failed"
    exit 1
  }
  rm -rf "$work" "$work.log"
done
echo "fuzzing passed"
