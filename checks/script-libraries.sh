#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Reading a shell library (scripts/lib, and every other shell file git
# tracks without a #! line, such as checks/cannot-run.sh) changes nothing in
# the shell that reads it: each is sourced, alone, by a shell with settings of its own
# (strict options, traps, a umask, a locale, git's and the compilers'
# variables, a relative TMPDIR), which then has the same environment, shell
# variables, options (set -o), traps, umask and folder as before. Fails,
# showing the difference, for a library that sets anything as it is read.
# Each script that reads its options with read_options answers --help with
# its header, an unknown option with its usage.
# Usage: script-libraries.sh SOURCE_DIR
set -eu
cd "$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
for library in $(git ls-files '*.sh'); do
  ! head -n 1 "$library" | grep -q '^#!' || continue
  # shellcheck disable=SC2016 # expanded by the inner shell
  if ! env -i PATH="$PATH" HOME=/nonexistent LANG=tr_TR.UTF-8 CDPATH=/ CC=cc CFLAGS=-O0 GIT_DIR=/nonexistent \
    DEB_BUILD_OPTIONS=nocheck SOURCE_DATE_EPOCH=1 TMPDIR=relative sh -c '
    set -eu
    trap ": the caller" EXIT
    trap "" HUP
    umask 027
    cd /
    # (LINENO is where the shell is, not a setting.)
    state() { env | sort && set | grep -v "^LINENO=" && set -o && trap && umask && pwd; }
    state >"$2/before"
    . "$1"
    state >"$2/after"
    diff "$2/before" "$2/after" >"$2/difference"' sh "$PWD/$library" "$tmp" >"$tmp/said" 2>&1; then
    echo "FAIL sourcing $library changes the shell that reads it:"
    cat "$tmp/said" "$tmp/difference" 2>/dev/null || true
    fail=1
  fi
  rm -f "$tmp/before" "$tmp/after" "$tmp/difference"
done

# Each script that takes its options through read_options answers --help
# with its usage, written once in its header, and the header's description;
# an option it does not know with the usage alone, status 2.
for script in scripts/*.sh; do
  grep -q '^read_options ' "$script" || continue
  usage=$(sed -n 's/^# \(Usage: \)/\1/p' "$script")
  described=$(sed -n '4s/^# //p' "$script")
  status=0
  sh "$script" --help >"$tmp/said" 2>&1 || status=$?
  if [ $status != 0 ] || [ "$(head -n 1 "$tmp/said")" != "$usage" ] || ! grep -qxF -- "$described" "$tmp/said"; then
    echo "FAIL $script --help, status $status, said:" && cat "$tmp/said"
    fail=1
  fi
  status=0
  sh "$script" --no-such-option >"$tmp/said" 2>&1 || status=$?
  if [ $status != 2 ] || [ "$(cat "$tmp/said")" != "$usage" ]; then
    echo "FAIL $script --no-such-option, status $status, said:" && cat "$tmp/said"
    fail=1
  fi
done
[ $fail = 0 ] && echo "each shell library defines its functions and changes nothing else; each script answers --help with its header"
exit $fail
