#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs them.
#   tools/fuzz.sh [SECONDS]      run each target for SECONDS (default 60)
#   tools/fuzz.sh --runs N       run each target for N inputs (used by make test)
set -euo pipefail
cd "$(dirname "$0")/.."
limit=(-max_total_time="${1:-60}")
if [ "${1:-}" = --runs ]; then limit=(-runs="$2"); fi

build=build/fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DNOVRIC_FUZZ=ON -DNOVRIC_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

for target in corpus parameters; do
  work=$(mktemp -d)
  cp fuzz/seeds/"$target"/* "$work"/
  echo "fuzzing $target (${limit[*]})"
  "$build"/fuzz/fuzz_"$target" "${limit[@]}" -max_len=8192 -timeout=10 \
    -print_final_stats=0 "$work" 2>"$work.log" || {
    tail -40 "$work.log"
    echo "fuzz target $target failed"
    exit 1
  }
  rm -rf "$work" "$work.log"
done
echo "fuzzing passed"
