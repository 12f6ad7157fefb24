#!/usr/bin/env bash
# Installs or removes the programs and their manual pages; run by make
# install and make uninstall:
#
#   DESTDIR=... PREFIX=... INSTALL_FROM=... tools/install.sh install|uninstall
#
# The places come only from the environment and are never read again as
# shell text, so any characters in them are taken as they are. PREFIX
# defaults to /usr/local; INSTALL_FROM is the build folder whose programs
# are copied (default build/program, what make and make demo build). Nothing
# is built here: a program that is not built yet is an error that says to
# build it first, so that sudo make install runs no compiler and installs no
# package as root.
#
# Install puts novric and novric-chart into PREFIX/bin, novric.1 and
# novric-chart.1 into PREFIX/share/man/man1, the examples and the template
# of parameters into PREFIX/share/novric/examples, novric-view with
# novric-view.1 when novric-view is built, novric-sweep with
# novric-sweep.1 when that is, and novric-corpus with novric-corpus.1 when
# that is; it records the files it put there in
# PREFIX/share/novric/installed-files. Uninstall removes the files of that
# record, the record and its folder, and nothing else. A later install keeps
# in the record the files of an earlier one that are still there.
set -euo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
root=${DESTDIR:-}${PREFIX-/usr/local}
from=${INSTALL_FROM:-$source_dir/build/program}
record_dir=share/novric
record=$record_dir/installed-files

# The names install may record; uninstall removes no other.
examples_dir=share/novric/examples
example_files=(README.md template.params demo.corpus demo.params classes.corpus classes.params
  windows.corpus windows.params probabilities.corpus probabilities.params)
known_names=(bin/novric bin/novric-view bin/novric-chart share/man/man1/novric.1
  share/man/man1/novric-chart.1 share/man/man1/novric-view.1 bin/novric-sweep
  share/man/man1/novric-sweep.1 bin/novric-corpus share/man/man1/novric-corpus.1
  "${example_files[@]/#/$examples_dir/}")

# is_in NAME LIST...: true when NAME is one of LIST.
is_in() {
  local name=$1 entry
  shift
  for entry in "$@"; do [ "$entry" = "$name" ] && return 0; done
  return 1
}

is_known() { is_in "$1" "${known_names[@]}"; }

# put SOURCE NAME MODE: installs SOURCE as root/NAME and records NAME.
put() {
  install -d "$root/$(dirname "$2")"
  install -m "$3" "$1" "$root/$2"
  installed+=("$2")
}

do_install() {
  if [ ! -x "$from/novric" ]; then
    echo "make install: $from/novric is not built. Build the programs first, as" \
      "yourself: run 'make' (or 'make demo'), then 'make install'." >&2
    exit 1
  fi
  installed=()
  put "$from/novric" bin/novric 755
  put "$source_dir/tools/novric-chart" bin/novric-chart 755
  put "$source_dir/man/novric.1" share/man/man1/novric.1 644
  put "$source_dir/man/novric-chart.1" share/man/man1/novric-chart.1 644
  local example
  for example in "${example_files[@]}"; do
    put "$source_dir/examples/$example" "$examples_dir/$example" 644
  done
  if [ -x "$from/novric-view" ]; then
    put "$from/novric-view" bin/novric-view 755
    put "$source_dir/man/novric-view.1" share/man/man1/novric-view.1 644
  fi
  if [ -x "$from/novric-sweep" ]; then
    put "$from/novric-sweep" bin/novric-sweep 755
    put "$source_dir/man/novric-sweep.1" share/man/man1/novric-sweep.1 644
  fi
  if [ -x "$from/novric-corpus" ]; then
    put "$from/novric-corpus" bin/novric-corpus 755
    put "$source_dir/man/novric-corpus.1" share/man/man1/novric-corpus.1 644
  fi
  # A file an earlier install put there, such as a novric-view this build
  # lacks, stays in the record, so that uninstall still removes it.
  local name
  if [ -f "$root/$record" ]; then
    while IFS= read -r name; do
      is_known "$name" && [ -e "$root/$name" ] && ! is_in "$name" "${installed[@]}" &&
        installed+=("$name")
    done <"$root/$record"
  fi
  install -d "$root/$record_dir"
  printf '%s\n' "${installed[@]}" >"$root/$record"
  chmod 644 "$root/$record"
}

do_uninstall() {
  if [ ! -f "$root/$record" ]; then
    echo "make uninstall: nothing to remove: no installation is recorded in $root/$record_dir"
    return
  fi
  local name
  while IFS= read -r name; do
    is_known "$name" && rm -f "$root/$name"
  done <"$root/$record"
  rm -f "$root/$record"
  rmdir "$root/$examples_dir" 2>/dev/null || true
  rmdir "$root/$record_dir" 2>/dev/null || true
}

case ${1:-} in
  install) do_install ;;
  uninstall) do_uninstall ;;
  *)
    echo "usage: $0 install|uninstall" >&2
    exit 2
    ;;
esac
