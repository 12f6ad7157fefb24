#!/usr/bin/env bash
# Tests make install and make uninstall: install_test.sh SOURCE_DIR BUILD_DIR
#
# Installs the programs of the already built BUILD_DIR under DESTDIR and
# PREFIX values that hold blanks, quotes, backslashes, a newline and shell
# and make syntax, which must be taken as they are: the files land in
# exactly DESTDIR PREFIX, with their modes, and nothing is run. Uninstall
# must then leave no file. Then: install builds nothing and says to build
# first, and uninstall removes only what install put there. Last, links:
# a folder or file under the prefix that is a symbolic link (or not a folder
# or regular file) makes install and uninstall refuse, naming it, and
# change nothing, also when it is swapped in while they run; links at and
# above the prefix are followed.
set -u
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run_make TARGET DESTDIR PREFIX [INSTALL_FROM]: makes TARGET of the
# project's Makefile; its output is in $work/make.out, and shown when it
# fails (also when it hangs, for a minute).
run_make() {
  timeout 60 make -s -C "$source_dir" "$1" DESTDIR="$2" PREFIX="$3" INSTALL_FROM="${4:-$build_dir}" \
    >"$work/make.out" 2>&1 || { cat "$work/make.out" && false; }
}

# same GOT EXPECTED: true when they are equal; shows both when not.
same() {
  [ "$1" = "$2" ] || { printf 'got:\n%s\nexpected:\n%s\n' "$1" "$2" && false; }
}

# files ROOT: the mode and name of every file under ROOT.
files() { (cd "$1" 2>/dev/null && find . -type f -printf '%m %P\n' | sort -k2); }

# snapshot DIR...: every entry under each DIR with its type, mode and link
# target, and the checksum of every regular file.
snapshot() {
  local dir
  for dir; do
    (cd "$dir" && find . -printf '%y %m %p -> %l\n' | sort &&
      find . -type f -exec sha256sum {} + | sort -k2)
  done
}

# run_script ACTION DESTDIR PREFIX [INSTALL_FROM]: runs the install script
# as make does, leaving its output in $work/script.out and its exit status
# in $status (124 when it hangs for a minute).
run_script() {
  status=0
  DESTDIR=$2 PREFIX=$3 INSTALL_FROM=${4:-$build_dir} timeout 60 bash "$source_dir/tools/install.sh" "$1" \
    >"$work/script.out" 2>&1 || status=$?
}

# refused PATH WHAT: true when the script ended with status 1, saying PATH
# is WHAT and that nothing was changed; shows its output when not.
refused() {
  if [ "$status" -ne 1 ] || ! grep -qF -- "$1 is $2" "$work/script.out" ||
    ! grep -q 'nothing was changed$' "$work/script.out"; then
    echo "status $status:" && cat "$work/script.out" && false
  fi
}

# make_victim: a user's own folder, with files of the names install puts.
victim=$work/victim
make_victim() {
  rm -rf "$victim" && mkdir -p "$victim"
  local name
  for name in README.md demo.corpus template.params novric novric.1 other; do
    echo "the user's own $name" >"$victim/$name"
  done
  printf 'bin/novric\nshare/novric/examples/README.md\n' >"$victim/installed-files"
}

expected="755 bin/novric
755 bin/novric-chart
644 share/man/man1/novric.1
644 share/man/man1/novric-chart.1
644 share/novric/installed-files"
for example in README.md template.params demo.corpus demo.params classes.corpus classes.params \
  windows.corpus windows.params probabilities.corpus probabilities.params; do
  expected+=$'\n'"644 share/novric/examples/$example"
done
[ -x "$build_dir/novric-view" ] &&
  expected+=$'\n'"755 bin/novric-view"$'\n'"644 share/man/man1/novric-view.1"
[ -x "$build_dir/novric-sweep" ] &&
  expected+=$'\n'"755 bin/novric-sweep"$'\n'"644 share/man/man1/novric-sweep.1"
[ -x "$build_dir/novric-corpus" ] &&
  expected+=$'\n'"755 bin/novric-corpus"$'\n'"644 share/man/man1/novric-corpus.1"
[ -x "$build_dir/novric-eval" ] &&
  expected+=$'\n'"755 bin/novric-eval"$'\n'"644 share/man/man1/novric-eval.1"
expected=$(sort -k2 <<<"$expected")

pwned=$work/pwned
# DESTDIR and PREFIX, one pair a line, separated by a tab.
hostile=(
  "$work/dest dir"$'\t'"/usr"
  "$work/back\`touch $pwned\`quote"$'\t'"/usr"
  "$work/dollar\$(touch $pwned)"$'\t'"/usr"
  "$work/dollars\$\$(touch $pwned)"$'\t'"/usr"
  "$work/make\$(shell touch $pwned)"$'\t'"/usr"
  "$work/semicolon;touch $pwned;"$'\t'"/usr"
  "$work/q\"uote"$'\t'"/p\"re fix"
  "$work/back\\slash\\"$'\t'"/usr"
  "$work/new"$'\n'"line"$'\t'"/usr"
  "$work/prefix"$'\t'"/usr\`touch $pwned\`\$(touch $pwned)"
)
for pair in "${hostile[@]}"; do
  dest=${pair%%$'\t'*}
  prefix=${pair#*$'\t'}
  root=$dest$prefix
  label="DESTDIR=${dest#"$work"/} PREFIX=$prefix"
  run_make install "$dest" "$prefix"
  check "make install succeeds: $label"
  same "$(files "$root")" "$expected" && [ ! -e "$pwned" ]
  check "installs exactly the programs and manual pages into DESTDIR PREFIX, runs nothing: $label"
  "$root/bin/novric" 2>&1 | grep -q '^Usage:'
  check "installed novric runs: $label"
  run_make uninstall "$dest" "$prefix" && same "$(files "$root")" "" && [ ! -e "$pwned" ]
  check "make uninstall removes every installed file: $label"
done

root="$work/dest dir/usr"
run_make install "$work/dest dir" /usr && "$root/bin/novric-chart" --help | grep -q '^usage: novric-chart'
check "installed novric-chart runs"
grep -q '^\.TH NOVRIC 1' "$root/share/man/man1/novric.1"
check "installed manual page is the man page of novric"
run_make uninstall "$work/dest dir" /usr && run_make uninstall "$work/dest dir" /usr
check "make uninstall again succeeds"
grep -q 'nothing to remove' "$work/make.out"
check "make uninstall without an installation says so"

# Install builds nothing: a folder without the programs is an error.
mkdir "$work/unbuilt"
! run_make install "$work/none" /usr "$work/unbuilt" &&
  grep -q "is not built.*run 'make' (or 'make demo')" "$work/make.out" && [ ! -e "$work/none" ] &&
  [ -z "$(ls -A "$work/unbuilt")" ]
check "make install of an unbuilt folder says to build first and installs nothing"

# Uninstall removes only what install put there: a novric-view of another
# origin stays when this build has none.
mkdir "$work/novric-only"
cp "$build_dir/novric" "$work/novric-only/"
mkdir -p "$work/own/usr/bin"
echo "another program" >"$work/own/usr/bin/novric-view"
run_make install "$work/own" /usr "$work/novric-only" && run_make uninstall "$work/own" /usr &&
  same "$(files "$work/own/usr")" "644 bin/novric-view"
check "make uninstall leaves a novric-view that install did not put there"

# A file of an earlier install stays recorded when a later one lacks it.
if [ -x "$build_dir/novric-view" ]; then
  run_make install "$work/twice" /usr && run_make install "$work/twice" /usr "$work/novric-only" &&
    run_make uninstall "$work/twice" /usr && same "$(files "$work/twice/usr")" ""
  check "make uninstall removes what an earlier install put there"

  # That file of the record replaced by a link is refused by both.
  make_victim
  dest=$work/twice-linked
  run_make install "$dest" /usr && rm "$dest/usr/bin/novric-view" &&
    ln -s "$victim/novric" "$dest/usr/bin/novric-view"
  before=$(snapshot "$victim" "$dest")
  run_script install "$dest" /usr "$work/novric-only"
  refused "$dest/usr/bin/novric-view" "a symbolic link" &&
    same "$(snapshot "$victim" "$dest")" "$before"
  check "install refuses a file of an earlier install's record replaced by a link"
  run_script uninstall "$dest" /usr
  refused "$dest/usr/bin/novric-view" "a symbolic link" &&
    same "$(snapshot "$victim" "$dest")" "$before"
  check "uninstall refuses a file of an earlier install's record replaced by a link"
fi

# Each name below the prefix replaced by a link to the victim: a folder by
# a link to the victim's folder, a file by a link to the victim's file of
# that name. Install refuses both on a fresh prefix and over an earlier
# install; uninstall refuses over an earlier install; the victim's files
# and the prefix stay as they were.
linked=(share/novric/examples bin share/man/man1 share/novric share bin/novric
  share/man/man1/novric.1 share/novric/examples/README.md share/novric/installed-files)
n=0
for name in "${linked[@]}"; do
  make_victim
  target=$victim
  case $name in */*.* | bin/novric | */installed-files) target=$victim/${name##*/} ;; esac
  n=$((n + 1))
  dest="$work/linked dir/fresh $n"
  root=$dest/usr
  mkdir -p "$(dirname "$root/$name")" && ln -s "$target" "$root/$name"
  before=$(snapshot "$victim" "$dest")
  run_script install "$dest" /usr
  refused "$root/$name" "a symbolic link" && same "$(snapshot "$victim" "$dest")" "$before"
  check "install refuses $name as a link to the victim's on a fresh prefix, changes nothing"

  dest="$work/linked dir/installed $n"
  root=$dest/usr
  run_make install "$dest" /usr && rm -rf "${root:?}/$name" && ln -s "$target" "$root/$name"
  before=$(snapshot "$victim" "$dest")
  run_script install "$dest" /usr
  refused "$root/$name" "a symbolic link" && same "$(snapshot "$victim" "$dest")" "$before"
  check "install refuses $name replaced by a link, changes nothing"
  run_script uninstall "$dest" /usr
  refused "$root/$name" "a symbolic link" && same "$(snapshot "$victim" "$dest")" "$before"
  check "uninstall refuses $name replaced by a link, changes nothing"
done

# The first of them as a user meets it, through make.
make_victim
dest="$work/through make"
root=$dest/usr
run_make install "$dest" /usr && rm -rf "$root/share/novric/examples" &&
  ln -s "$victim" "$root/share/novric/examples"
before=$(snapshot "$victim" "$dest")
! run_make uninstall "$dest" /usr &&
  grep -qF "make uninstall: $root/share/novric/examples is a symbolic link" "$work/make.out" &&
  ! run_make install "$dest" /usr &&
  grep -qF "make install: $root/share/novric/examples is a symbolic link" "$work/make.out" &&
  same "$(snapshot "$victim" "$dest")" "$before"
check "make uninstall and make install refuse a linked examples folder, change nothing"

# What is neither a folder nor a regular file where install puts one.
odd=("bin/novric"$'\t'"mkdir"$'\t'"not a regular file"
  "bin/novric"$'\t'"mkfifo"$'\t'"not a regular file"
  "share/man/man1"$'\t'"touch"$'\t'"not a folder"
  "share/novric/installed-files"$'\t'"mkfifo"$'\t'"not a regular file")
for entry in "${odd[@]}"; do
  IFS=$'\t' read -r name make_it says <<<"$entry"
  dest="$work/odd/$make_it ${name//\//-}"
  root=$dest/usr
  run_make install "$dest" /usr && rm -rf "${root:?}/$name" && $make_it "$root/$name"
  before=$(snapshot "$dest")
  run_script install "$dest" /usr
  refused "$root/$name" "$says" && same "$(snapshot "$dest")" "$before"
  check "install refuses $name made by $make_it, changes nothing"
  run_script uninstall "$dest" /usr
  refused "$root/$name" "$says" && same "$(snapshot "$dest")" "$before"
  check "uninstall refuses $name made by $make_it, changes nothing"
done

# Links at and above the prefix are the user's choice and are followed:
# DESTDIR a link, PREFIX a link, a folder above PREFIX a link.
mkdir -p "$work/real"
ln -s "$work/real" "$work/link"
for pair in "$work/link"$'\t'"/usr" ""$'\t'"$work/link" ""$'\t'"$work/link/usr"; do
  dest=${pair%%$'\t'*}
  prefix=${pair#*$'\t'}
  real=$(realpath -m "$dest$prefix")
  run_make install "$dest" "$prefix" && same "$(files "$real")" "$expected" &&
    run_make uninstall "$dest" "$prefix" && same "$(files "$real")" ""
  check "install and uninstall follow links at and above the prefix: DESTDIR=$dest PREFIX=$prefix"
done

# Folders and files swapped for links to the victim while install and
# uninstall run, again and again: whatever each run ends with, the victim's
# files stay as they were.
make_victim
before=$(snapshot "$victim")
dest=$work/race
root=$dest/usr
run_make install "$dest" /usr
(
  while :; do
    for pair in share/novric/examples:"$victim" bin/novric:"$victim/novric"; do
      name=${pair%%:*}
      mv -T "$root/$name" "$root/$name.aside"
      ln -s -T "${pair#*:}" "$root/$name"
      sleep 0.02
      rm -f "$root/$name"
      mv -T "$root/$name.aside" "$root/$name"
      sleep 0.2
    done
  done 2>/dev/null
) &
swapper=$!
refusals=0
for _ in $(seq 30); do
  run_script install "$dest" /usr
  [ "$status" -eq 0 ] || refusals=$((refusals + 1))
  run_script uninstall "$dest" /usr
  [ "$status" -eq 0 ] || refusals=$((refusals + 1))
done
kill "$swapper" && wait "$swapper" 2>/dev/null
same "$(snapshot "$victim")" "$before"
check "links swapped in while install and uninstall run leave the victim's files as they were ($refusals of 60 runs refused)"

finish_checks install
