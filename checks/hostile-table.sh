# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The start of a table of what another user or an unlucky builder or
# publisher would try (checks/release-hostile.sh, checks/signing-hostile.sh).
# Sourced, after checks/cannot-run.sh; defines functions and nothing else.
# shellcheck shell=sh
# shellcheck disable=SC2034 # tmp and fail are the check's, which reads them

# Ends the check as one that cannot run here unless it runs as root (WHY:
# what its rows need root for); makes its folder, $tmp, which the rows'
# other user may enter (the caller removes it, in its trap); fail=0.
start_table() { # WHY
  [ "$(id -u)" = 0 ] || cannot_run "$1"
  tmp=$(mktemp -d)
  chmod 755 "$tmp"
  fail=0
}
# Says a case failed; the check then fails.
failed() {
  echo "FAIL $*"
  fail=1
}
