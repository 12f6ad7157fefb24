#!/usr/bin/env bash
# Runs the examples and every end-to-end case under valgrind's memcheck on a
# build without sanitizers, and fails on any memory error or leak. Each runs
# twice: as it is, and with --no-limits before its words.
#   tools/valgrind.sh BINARY
# JOBS sets how many runs go at once (default: the number of processors).
set -uo pipefail
cd "$(dirname "$0")/.."
binary=$(realpath "$1")
command -v valgrind >/dev/null || { echo "valgrind is missing: apt-get install -y valgrind" >&2; exit 1; }
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# One run: CASE_DIR or an example's corpus; prints FAIL lines.
run_one() {
  local binary=$1 dir=$2 corpus=$3 params=$4 args=$5 log=$6
  local work
  work=$(mktemp -d)
  [ -f "$corpus" ] && cp "$corpus" "$work/corpus"
  [ -f "$params" ] && cp "$params" "$work/params"
  # Error status 99 tells memcheck's findings from the program's own status 1.
  (cd "$work" && valgrind -q --error-exitcode=99 --leak-check=full --show-leak-kinds=all \
    --errors-for-leak-kinds=all --log-file="$log" "$binary" $args >/dev/null 2>&1)
  local status=$?
  rm -rf "$work"
  if [ "$status" = 99 ] || [ -s "$log" ]; then
    echo "FAIL: $dir"
    head -30 "$log"
  fi
}
export -f run_one

# A case's input INPUT: its own file, or the file of tests/shared/ that its
# INPUT.shared names (see tests/run_case.sh).
case_input() {  # case_input CASE_DIR INPUT
  local name
  if [ -e "$1/$2.shared" ]; then
    read -r name <"$1/$2.shared"
    echo "tests/shared/$name.$2"
  else
    echo "$1/$2"
  fi
}

{
  for option in "" --no-limits; do
    for corpus in examples/*.corpus; do
      params=${corpus%.corpus}.params
      [ -f "$params" ] && printf '%s\t%s\t%s\t%s\n' "$corpus${option:+ ($option)}" "$corpus" \
        "$params" "${option:+$option }corpus params report latex plot"
    done
    for dir in tests/cases/*/; do
      args="corpus params report latex plot"
      [ -f "$dir/args" ] && args=$(cat "$dir/args")
      printf '%s\t%s\t%s\t%s\n' "$dir${option:+ ($option)}" "$(case_input "$dir" corpus)" \
        "$(case_input "$dir" params)" \
        "${option:+$option }$args"
    done
  done
} | {
  n=0
  while IFS=$'\t' read -r dir corpus params args; do
    n=$((n + 1))
    printf '%s\0%s\0%s\0%s\0%s\0%s\0' "$binary" "$dir" "$corpus" "$params" "$args" "$logs/$n.log"
  done
} | xargs -0 -n 6 -P "${JOBS:-$(nproc 2>/dev/null || echo 2)}" bash -c 'run_one "$@"' _ >"$logs/result"

count=$(ls "$logs"/*.log 2>/dev/null | wc -l)
if grep -q '^FAIL' "$logs/result"; then
  cat "$logs/result"
  echo "valgrind found errors"
  exit 1
fi
echo "valgrind: $count runs clean"
