#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Every name the guide (HACKING.md) gives in a code span is in the tree:
# each word of a span that is a path in the clone (with a /, not under
# build/, dist/, ../, / or ~, nor a pattern or a placeholder such as
# area-VERSION.tar.gz) is a file or folder
# git tracks; a script's or source's bare file name (formulas.hpp,
# rpm-package.sh) is the name of one; a function, variable or other
# identifier with an underscore or a :: (claim_output, input::refill,
# area_linux_target(...)) is a word of some tracked file other than the
# Markdown pages. Fails, listing each name found nowhere.
# Usage: guide-names.sh SOURCE_DIR [GUIDE]
set -eu
cd "$1"
# (sort and comm in one order.)
LC_ALL=C
export LC_ALL
guide=${2:-HACKING.md}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
git ls-files >"$tmp/files"
# The folders those files are in, each with its parents.
awk -F/ '{ path = ""; for (i = 1; i < NF; i++) { path = path (i > 1 ? "/" : "") $i; print path } }' "$tmp/files" |
  sort -u >"$tmp/folders"
sed 's|.*/||' "$tmp/files" | sort -u >"$tmp/basenames"

# The words of the code spans (a span may run over a line end), outside
# fenced blocks, one a line: split at blanks and at = ( ) , ; | [ ] ' ".
perl -0777 -ne 's/^```.*?^```//gms; while (/`([^`]+)`/g) { print "$1\n" }' "$guide" |
  tr ' \t\n=(),;|[]"'"'" '\n' | sed '/^$/d' | sort -u >"$tmp/words"

# Paths: letters, digits and . _ - / alone (a pattern or a placeholder has
# others, or is one of the capitalised words the guide stands for a name).
grep '/' "$tmp/words" | grep -vE '^(build/|dist/|\.\./|/|~|\.git/)' | grep -xE '[A-Za-z0-9._/-]+' |
  grep -vE '(^|[/.-])(VERSION|FILE|NAME|DIST|OUT|PRESET|TARBALL|SOURCE|WORK|TREE|ARCH|DIR)([/.-]|$)' |
  sed 's|/$||' | sort -u >"$tmp/paths"
sort -u "$tmp/files" "$tmp/folders" | comm -23 "$tmp/paths" - >"$tmp/missing"
# A script's or source's bare name.
grep -v '/' "$tmp/words" | grep -xE '[A-Za-z0-9._-]+\.(sh|cmake|cpp|hpp|mjs)' | comm -23 - "$tmp/basenames" >>"$tmp/missing"
# Identifiers with _ or ::, by their last part.
grep -xE '[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*' "$tmp/words" | grep -E '_|::' | sed 's/.*:://' | sort -u >"$tmp/names"
git grep -ohwF -f "$tmp/names" -- . ':!*.md' | sort -u | comm -23 "$tmp/names" - >>"$tmp/missing"
if [ -s "$tmp/missing" ]; then
  echo "$guide names what the tree does not hold:"
  sed 's/^/  /' "$tmp/missing"
  exit 1
fi
echo "every file, folder and function $guide names in its code spans is in the tree"
