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
# novric-sweep.1 when that is, novric-corpus with novric-corpus.1 when
# that is, and novric-eval with novric-eval.1 when that is; it records the files it put there in
# PREFIX/share/novric/installed-files. Uninstall removes the files of that
# record, the record and its folder, and nothing else. A later install keeps
# in the record the files of an earlier one that are still there.
#
# Links: DESTDIR PREFIX itself and the folders above it are followed, as the
# user chose them. Below it, install makes no symbolic link, so a folder on
# the way to an installed file (bin, share, share/man, share/man/man1,
# share/novric, share/novric/examples) that is a link, or an installed file
# that is a link or not a regular file, was put there by someone else:
# install and uninstall then refuse, naming it, with status 1, before they
# change anything. The folders are entered one at a time by their own name
# relative to the one before (cd -P, then the folder entered must be the one
# just checked, by device and inode), so a folder swapped for a link while
# this runs is refused too; files are created with cp --remove-destination,
# which removes the old name and creates the new file exclusively (O_EXCL,
# so never through a link), with its mode set at creation, and removed with
# rm, which removes a name and never what a link names.
set -euo pipefail
unset CDPATH POSIXLY_CORRECT
# stat names the types of files in English only in the C locale.
export LC_ALL=C
umask 022
tool="make ${1:-}"
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
root=${DESTDIR:-}${PREFIX-/usr/local}
[ -n "$root" ] || root=/
# The folders are entered by relative names from here on, so the places
# given relative to the starting folder are made absolute first.
case $root in
  /*) root_path=$root ;;
  *) root_path=$PWD/$root ;;
esac
from=${INSTALL_FROM:-$source_dir/build/program}
case $from in
  /*) ;;
  *) from=$PWD/$from ;;
esac
record_dir=share/novric
record_name='installed-files'
record=$record_dir/$record_name

# The names install may record; uninstall removes no other.
examples_dir=share/novric/examples
example_files=(README.md template.params demo.corpus demo.params classes.corpus classes.params
  windows.corpus windows.params probabilities.corpus probabilities.params)
known_names=(bin/novric bin/novric-view bin/novric-chart share/man/man1/novric.1
  share/man/man1/novric-chart.1 share/man/man1/novric-view.1 bin/novric-sweep
  share/man/man1/novric-sweep.1 bin/novric-corpus share/man/man1/novric-corpus.1
  bin/novric-eval share/man/man1/novric-eval.1 "${example_files[@]/#/$examples_dir/}")

# What a refusal says of the tree: before the first change, nothing was
# changed; after it (only when the tree is changed while this runs), this
# stopped there.
outcome="nothing was changed"

# is_in NAME LIST...: true when NAME is one of LIST.
is_in() {
  local name=$1 entry
  shift
  for entry in "$@"; do [ "$entry" = "$name" ] && return 0; done
  return 1
}

is_known() { is_in "$1" "${known_names[@]}"; }

# refuse PATH KIND TYPE: ends with status 1, saying that PATH, which should
# be a KIND (folder or file) install made, is of TYPE (as stat names it).
refuse() {
  local what action="go through it"
  case $3 in
    "symbolic link") what="is a symbolic link, not a $2 that install made" ;;
    replaced) what="was changed while $tool ran" ;;
    *) [ "$2" = folder ] && what="is not a folder" || what="is not a regular file" ;;
  esac
  if [ "$2" = file ]; then
    [ "$tool" = "make uninstall" ] && action="remove it" || action="replace it"
  fi
  printf '%s: %s %s; refusing to %s, %s\n' "$tool" "$1" "$what" "$action" "$outcome" >&2
  exit 1
}

# fail WHAT MESSAGE: ends with status 1, saying that WHAT failed and why,
# the reason being the end of a tool's MESSAGE.
fail() {
  printf '%s: %s: %s\n' "$tool" "$1" "${2##*: }" >&2
  exit 1
}

# file_type NAME: sets id (device:inode) and type (as stat names it) of NAME
# in the working folder, not following a link; fails when NAME is gone.
file_type() {
  local out
  out=$(stat -c '%d:%i %F' -- "$1" 2>/dev/null) || return 1
  id=${out%% *}
  type=${out#* }
}

# enter DIR MODE: makes root/DIR the working folder, entering the folders
# below root one at a time and refusing one that is a link or not a folder.
# MODE make creates the missing ones; MODE look returns 1 at the first
# missing one (nothing below it exists).
enter() {
  local part here=$root id type err
  local -a parts=()
  if [ "$2" = make ]; then
    err=$(mkdir -p -- "$root_path" 2>&1) || fail "cannot create $root" "$err"
  elif [ ! -e "$root_path" ]; then
    return 1
  fi
  cd -P -- "$root_path" 2>/dev/null || fail "cannot enter $root" "$(cd -P -- "$root_path" 2>&1)"
  IFS=/ read -r -a parts <<<"$1"
  for part in "${parts[@]}"; do
    here=${here%/}/$part
    if [ ! -e "$part" ] && [ ! -L "$part" ]; then
      [ "$2" = make ] || return 1
      # Made by another meanwhile, it is checked as any other folder.
      err=$(mkdir -- "$part" 2>&1) || [ -e "$part" ] || [ -L "$part" ] ||
        fail "cannot create $here" "$err"
    fi
    file_type "$part" || refuse "$here" folder replaced
    [ "$type" = directory ] || refuse "$here" folder "$type"
    cd -P -- "$part" 2>/dev/null || fail "cannot enter $here" "$(cd -P -- "$part" 2>&1)"
    [ "$(stat -c %d:%i .)" = "$id" ] || refuse "$here" folder replaced
  done
  return 0
}

# present DIR NAME: true when NAME is in the working folder, root/DIR, as
# a regular file, false when nothing has that name; refuses anything else.
present() {
  local id type
  [ -e "$2" ] || [ -L "$2" ] || return 1
  file_type "$2" || refuse "${root%/}/$1/$2" file replaced
  case $type in
    "regular file" | "regular empty file") return 0 ;;
    *) refuse "${root%/}/$1/$2" file "$type" ;;
  esac
}

# check NAME: refuses when a folder on the way to root/NAME, or NAME
# itself, is not what install makes; changes nothing.
check() {
  if enter "${1%/*}" look; then present "${1%/*}" "${1##*/}" || true; fi
}

# put SOURCE NAME MODE: installs SOURCE as root/NAME with MODE. The copy
# gets its mode in the private staging folder, so that the file created
# under root has it from the start and is never changed by name.
put() {
  local dir=${2%/*} base=${2##*/} staged=$stage/${#installed[@]}
  local err
  err=$(cp -- "$1" "$staged" 2>&1 && chmod "$3" "$staged" 2>&1) || fail "cannot read $1" "$err"
  enter "$dir" make
  present "$dir" "$base" || true
  err=$(cp -T --remove-destination -- "$staged" "$base" 2>&1) ||
    fail "cannot create ${root%/}/$2" "$err"
  installed+=("$2")
}

# read_record: sets recorded to the known names of the record, empty when
# there is none.
read_record() {
  recorded=()
  local name
  if enter "$record_dir" look && present "$record_dir" "$record_name"; then
    while IFS= read -r name; do
      is_known "$name" && ! is_in "$name" "${recorded[@]}" && recorded+=("$name")
    done <"$record_name"
  fi
  return 0
}

do_install() {
  if [ ! -x "$from/novric" ]; then
    echo "make install: $from/novric is not built. Build the programs first, as" \
      "yourself: run 'make' (or 'make demo'), then 'make install'." >&2
    exit 1
  fi
  local -a sources=() names=() modes=() recorded=()
  # plan SOURCE NAME MODE: adds a file to install.
  plan() { sources+=("$1") && names+=("$2") && modes+=("$3"); }
  plan "$from/novric" bin/novric 755
  plan "$source_dir/tools/novric-chart" bin/novric-chart 755
  plan "$source_dir/man/novric.1" share/man/man1/novric.1 644
  plan "$source_dir/man/novric-chart.1" share/man/man1/novric-chart.1 644
  local example i name
  for example in "${example_files[@]}"; do
    plan "$source_dir/examples/$example" "$examples_dir/$example" 644
  done
  if [ -x "$from/novric-view" ]; then
    plan "$from/novric-view" bin/novric-view 755
    plan "$source_dir/man/novric-view.1" share/man/man1/novric-view.1 644
  fi
  if [ -x "$from/novric-sweep" ]; then
    plan "$from/novric-sweep" bin/novric-sweep 755
    plan "$source_dir/man/novric-sweep.1" share/man/man1/novric-sweep.1 644
  fi
  if [ -x "$from/novric-corpus" ]; then
    plan "$from/novric-corpus" bin/novric-corpus 755
    plan "$source_dir/man/novric-corpus.1" share/man/man1/novric-corpus.1 644
  fi
  if [ -x "$from/novric-eval" ]; then
    plan "$from/novric-eval" bin/novric-eval 755
    plan "$source_dir/man/novric-eval.1" share/man/man1/novric-eval.1 644
  fi

  # Every place is checked before the first change.
  for name in "${names[@]}" "$record"; do check "$name"; done
  read_record
  # A file an earlier install put there, such as a novric-view this build
  # lacks, stays in the record while it is still there, so that uninstall
  # still removes it.
  local -a kept=()
  for name in "${recorded[@]}"; do
    is_in "$name" "${names[@]}" && continue
    enter "${name%/*}" look && present "${name%/*}" "${name##*/}" && kept+=("$name")
  done

  stage=$(mktemp -d)
  trap 'rm -rf -- "$stage"' EXIT
  outcome="stopped there"
  installed=()
  for i in "${!names[@]}"; do put "${sources[$i]}" "${names[$i]}" "${modes[$i]}"; done
  printf '%s\n' "${installed[@]}" "${kept[@]}" >"$stage/record"
  put "$stage/record" "$record" 644
}

do_uninstall() {
  local -a recorded=()
  local name
  if ! { enter "$record_dir" look && present "$record_dir" "$record_name"; }; then
    echo "make uninstall: nothing to remove: no installation is recorded in $root/$record_dir"
    return
  fi
  read_record
  # Every place is checked before the first removal.
  for name in "${recorded[@]}"; do check "$name"; done
  outcome="stopped there"
  for name in "${recorded[@]}"; do
    enter "${name%/*}" look && present "${name%/*}" "${name##*/}" && rm -f -- "${name##*/}"
  done
  # What is left of the folders goes when empty.
  if enter "$record_dir" look; then
    rm -f -- "$record_name"
    rmdir -- "${examples_dir##*/}" 2>/dev/null || true
  fi
  if enter "${record_dir%/*}" look; then rmdir -- "${record_dir##*/}" 2>/dev/null || true; fi
  return 0
}

case ${1:-} in
  install) do_install ;;
  uninstall) do_uninstall ;;
  *)
    echo "usage: $0 install|uninstall" >&2
    exit 2
    ;;
esac
