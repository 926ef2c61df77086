#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Finds nothing with shellcheck in any shell script the project has: the files
# git tracks that end in .sh or start with a shell's #! line (debian/tests
# too), each checked with the files it sources.
# Usage: shellcheck.sh SHELLCHECK SOURCE_DIR
set -eu
shellcheck=$1 source=$2
cd "$source"
scripts=$(git ls-files | while read -r file; do
  case $file in
  *.sh) echo "$file" ;;
  *) if head -n 1 "$file" 2>/dev/null | grep -Eq '^#! */(usr/)?bin/(env )?(ba|da)?sh( |$)'; then echo "$file"; fi ;;
  esac
done)
[ -n "$scripts" ] || { echo "no shell script found"; exit 1; }
# shellcheck disable=SC2086 # one word a file
"$shellcheck" -x $scripts
echo "shellcheck: nothing in $(printf "%s\n" "$scripts" | wc -l) scripts"
