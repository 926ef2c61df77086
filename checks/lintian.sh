#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# lintian must find no error, no warning, no informational, pedantic or
# experimental tag in the
# source, binary and debug symbols packages in PACKAGES (the .changes names all three)
# unless it is overridden; overrides are shown, with the comment that says
# why. (lintian's --fail-on counts shown overrides too, so the tags are read
# from its report.)
# Usage: lintian.sh LINTIAN PACKAGES
set -eu
lintian=$1 packages=$2
# Lintian leaves its ELF databases (mldbm-elf-*) in TMPDIR: it gets a folder of this check's own.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
report=$(TMPDIR=$tmp "$lintian" --fail-on none --display-info --pedantic --display-experimental --show-overrides "$packages"/*.changes 2>&1) || {
  printf '%s\n' "$report"
  echo "lintian failed"
  exit 1
}
printf '%s\n' "$report"
if printf '%s\n' "$report" | grep -q '^[EWIPX]: '; then
  echo "the tags above are neither fixed nor overridden"
  exit 1
fi
