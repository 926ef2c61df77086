#!/bin/sh
# lintian must find no error and no warning in the source, binary and debug
# symbols packages (the .changes names all three), and every informational
# tag must be fixed or overridden (overrides are shown, with the comment
# that says why).
# Usage: lintian.sh LINTIAN OUT
set -eu
lintian=$1 out=$2
report=$("$lintian" --fail-on error,warning --display-info --show-overrides "$out"/first/*.changes 2>&1) || {
  printf '%s\n' "$report"
  exit 1
}
printf '%s\n' "$report"
if printf '%s\n' "$report" | grep -q '^I: '; then
  echo "informational tags above are neither fixed nor overridden"
  exit 1
fi
