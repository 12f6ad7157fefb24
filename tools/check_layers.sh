#!/usr/bin/env bash
# Fails when a folder of src/ includes a folder above it in the stack of
# layers (each layer may include itself and the layers listed before it):
#   base  model  input  display  search  learning  grammar  run
# The report viewer (src/view) is a program of its own and includes none
# of them.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(base model input display search learning grammar run)
status=0
rank_of() {
  local i
  for i in "${!layers[@]}"; do
    [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}
for dir in src/*/; do
  folder=$(basename "$dir")
  own=$(rank_of "$folder")
  while IFS=: read -r file line text; do
    target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$text")
    [ "$target" = "$folder" ] && continue
    rank=$(rank_of "$target")
    if [ "$folder" = view ] || [ "$own" -lt 0 ] || [ "$rank" -lt 0 ] || [ "$rank" -gt "$own" ]; then
      echo "$file:$line: $folder may not include $target/"
      status=1
    fi
  done < <(grep -rnE '^#include "[a-z_]+/' "$dir" || true)
done
[ "$status" = 0 ] && echo "layers: every include points down the stack"
exit "$status"
