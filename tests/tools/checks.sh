# shellcheck shell=bash
# Shared by the tool tests (sourced): a count of failed checks, check to
# record one, finish_checks to end the test with its verdict, and mask for
# comparing reports.
failures=0

# check DESCRIPTION: passes when the command just before it succeeded.
check() {
  if [ $? -eq 0 ]; then
    echo "ok: $1"
  else
    echo "FAILED: $1"
    failures=$((failures + 1))
  fi
}

# finish_checks NAME: exits 1 when a check failed, else says all passed.
finish_checks() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "all $1 checks passed"
}

# mask REPORT: the report with its only run-dependent lines, the time line
# and the two sifting times, replaced by fixed text.
mask() {
  sed -E -e 's/^Time: .*/Time: @/' -e 's/^Sifting time( per item)? = .*/Sifting time @/' "$1"
}
