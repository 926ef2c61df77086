#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Prints the files of other packages that the linker took code from, one a
# line, as its link map (ld -Map, or wasm-ld --Map) names them: the archives
# it took members from and the object files it loaded. The build's own files
# (relative paths) are left out. With --members, each archive member the
# linker took is a line of its own, ARCHIVE(MEMBER): what a licence that
# differs from one source file to the next is read by.
# Usage: linked-files.sh [--members] LINK_MAP
set -eu
members=no
if [ "${1-}" = --members ]; then
  members=yes
  shift
fi
map=$1
[ -f "$map" ] || { echo "linked-files.sh: no link map $map" >&2; exit 1; }
if head -n 1 "$map" | grep -q '^ *Addr  *Off  *Size '; then
  # wasm-ld: a line for each input section placed, "/path/libc.a(member.o):(name)".
  if [ $members = yes ]; then
    sed -n 's|^.* \(/[^ (:]*\.a([^)]*)\):.*|\1|p; s|^.* \(/[^ (:]*\.o\):.*|\1|p' "$map" | LC_ALL=C sort -u
  else
    sed -n 's|^.* \(/[^ (:]*\.[ao]\)[(:].*|\1|p' "$map" | LC_ALL=C sort -u
  fi
else
  # GNU ld: the archive members it included, and the files it loaded (the
  # LOAD lines also name archives it took nothing from).
  {
    if [ $members = yes ]; then
      sed -n '/^Archive member included/,/^Discarded input sections/p' "$map" | sed -n 's|^\(/[^(]*\.a([^)]*)\).*|\1|p'
    else
      sed -n '/^Archive member included/,/^Discarded input sections/p' "$map" | sed -n 's|^\(/[^(]*\.a\)(.*|\1|p'
    fi
    sed -n 's|^LOAD \(/.*\.o\)$|\1|p' "$map"
  } | LC_ALL=C sort -u
fi
