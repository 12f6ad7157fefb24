#!/usr/bin/env bash
# Fails when a folder of src/ includes a folder above it in the stack of
# layers (each layer may include itself and the layers listed before it):
#   common  base  model  display  search  learning  grammar  result  pass  input  run
# The first, common, holds what the program and its tools share (the
# keywords of the parameters file, the report's headings, the verdict's
# words) and includes only itself.
# Inside pass/ the files stand in a stack of their own too (each may include
# those listed before it):
#   finished_learning  new_pattern_loop  re_parse  learning_pass  run_learning
# The report viewer (src/view) is a program of its own and includes none
# of them but common. The sweep tool (src/sweep) is one too: it includes
# only itself, common, the viewer and the scorer. So are the corpus writer
# (src/corpus_tool) and the scorer (src/eval), which include only themselves
# and common.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(common base model display search learning grammar result pass input run)
pass_files=(finished_learning new_pattern_loop re_parse learning_pass run_learning)
status=0
# The position of NAME in the list that follows it, or -1.
position_in() {
  local name=$1 i=0 entry
  shift
  for entry in "$@"; do
    [ "$entry" = "$name" ] && { echo "$i"; return; }
    i=$((i + 1))
  done
  echo -1
}
rank_of() { position_in "$1" "${layers[@]}"; }
pass_rank_of() { position_in "$1" "${pass_files[@]}"; }
for dir in src/*/; do
  folder=$(basename "$dir")
  own=$(rank_of "$folder")
  while IFS=: read -r file line text; do
    target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$text")
    if [ "$target" = "$folder" ]; then
      [ "$folder" = pass ] || continue
      from=$(pass_rank_of "$(basename "${file%.*}")")
      to=$(pass_rank_of "$(sed -E 's/.*#include "pass\/([a-z_]+)\.h".*/\1/' <<<"$text")")
      if [ "$from" -lt 0 ] || [ "$to" -lt 0 ] || [ "$to" -gt "$from" ]; then
        echo "$file:$line: pass/$(basename "${file%.*}") may not include $(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$text")"
        status=1
      fi
      continue
    fi
    if [ "$folder" = sweep ]; then
      if [ "$target" != view ] && [ "$target" != eval ] && [ "$target" != common ]; then
        echo "$file:$line: sweep may not include $target/"
        status=1
      fi
      continue
    fi
    rank=$(rank_of "$target")
    if [ "$folder" = view ] || [ "$folder" = eval ] || [ "$folder" = corpus_tool ]; then
      if [ "$target" != common ]; then
        echo "$file:$line: $folder may not include $target/"
        status=1
      fi
      continue
    fi
    if [ "$own" -lt 0 ] || [ "$rank" -lt 0 ] || [ "$rank" -gt "$own" ]; then
      echo "$file:$line: $folder may not include $target/"
      status=1
    fi
  done < <(grep -rnE '^#include "[a-z_]+/' "$dir" || true)
done
[ "$status" = 0 ] && echo "layers: every include points down the stack"
exit "$status"
