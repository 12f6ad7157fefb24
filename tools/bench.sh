#!/usr/bin/env bash
# Measures the innermost loop of the search (adding hits, pruning) and the
# demo run end to end, on a Release build.
#   tools/bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target novric_hit_bench >/dev/null

echo "== hits added per second (long New pattern against many Old patterns)"
"$build"/tests/novric_hit_bench | grep -v '^\[' || true

echo "== demo run"
out=$(mktemp -d)
start=$(date +%s.%N)
"$build"/novric examples/demo.corpus examples/demo.params "$out"/r "$out"/t "$out"/p
end=$(date +%s.%N)
echo "demo: $(echo "$end - $start" | bc) s, $(wc -l <"$out"/r) report lines"
rm -rf "$out"
