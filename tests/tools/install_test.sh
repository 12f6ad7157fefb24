#!/usr/bin/env bash
# Tests make install and make uninstall: install_test.sh SOURCE_DIR BUILD_DIR
#
# Installs the programs of the already built BUILD_DIR under DESTDIR and
# PREFIX values that hold blanks, quotes, backslashes, a newline and shell
# and make syntax, which must be taken as they are: the files land in
# exactly DESTDIR PREFIX, with their modes, and nothing is run. Uninstall
# must then leave no file. Then: install builds nothing and says to build
# first, and uninstall removes only what install put there.
set -u
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run_make TARGET DESTDIR PREFIX [INSTALL_FROM]: makes TARGET of the
# project's Makefile; its output is in $work/make.out, and shown when it
# fails.
run_make() {
  make -s -C "$source_dir" "$1" DESTDIR="$2" PREFIX="$3" INSTALL_FROM="${4:-$build_dir}" \
    >"$work/make.out" 2>&1 || { cat "$work/make.out" && false; }
}

# same GOT EXPECTED: true when they are equal; shows both when not.
same() {
  [ "$1" = "$2" ] || { printf 'got:\n%s\nexpected:\n%s\n' "$1" "$2" && false; }
}

# files ROOT: the mode and name of every file under ROOT.
files() { (cd "$1" 2>/dev/null && find . -type f -printf '%m %P\n' | sort -k2); }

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
fi

finish_checks install
