#!/usr/bin/env bash
# Tests make install and make uninstall: install_test.sh SOURCE_DIR BUILD_DIR
#
# Installs the programs of the already built BUILD_DIR into a temporary
# DESTDIR (whose name holds a blank), checks the files and their modes, runs
# the installed programs, then uninstalls and checks that no file is left.
set -u
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dest="$work/dest dir"


# run_make TARGET: makes TARGET of the project's Makefile, into $dest; shows
# make's output when it fails.
run_make() {
  make -s -C "$source_dir" "$1" DESTDIR="$dest" PREFIX=/usr INSTALL_FROM="$build_dir" \
    >"$work/make.out" 2>&1 || { cat "$work/make.out" && false; }
}

# same GOT EXPECTED: true when they are equal; shows both when not.
same() {
  [ "$1" = "$2" ] || { printf 'got:\n%s\nexpected:\n%s\n' "$1" "$2" && false; }
}

expected="755 usr/bin/novric
755 usr/bin/novric-chart
644 usr/share/man/man1/novric.1"
[ -f "$build_dir/novric-view" ] && expected+=$'\n'"755 usr/bin/novric-view"
[ -f "$source_dir/man/novric-view.1" ] && expected+=$'\n'"644 usr/share/man/man1/novric-view.1"
expected=$(sort -k2 <<<"$expected")

run_make install
check "make install succeeds"
installed=$(cd "$dest" && find . -type f -printf '%m %P\n' | sort -k2)
same "$installed" "$expected"
check "installs exactly the programs and manual pages, with their modes"
"$dest/usr/bin/novric" 2>&1 | grep -q '^Usage:'
check "installed novric runs"
"$dest/usr/bin/novric-chart" --help | grep -q '^usage: novric-chart'
check "installed novric-chart runs"
grep -q '^\.TH NOVRIC 1' "$dest/usr/share/man/man1/novric.1"
check "installed manual page is the man page of novric"

run_make uninstall
check "make uninstall succeeds"
same "$(cd "$dest" && find . -type f)" ""
check "make uninstall removes every installed file"
run_make uninstall
check "make uninstall again succeeds"

finish_checks install
