#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The checks' temporary folder (checks/own-tmpdir.cmake): "start" makes a
# new one (mktemp -d, in the caller's TMPDIR: outside the clone, where a
# check may put what must not be in it, such as secret keys) and points LINK
# at it; "end" fails, listing what is in it, unless the checks left it
# empty, and else removes it and LINK. A folder left with something in it
# stays, for whoever looks; the next start makes another.
# Usage: own-tmpdir.sh start|end LINK
set -eu
link=$2
case $1 in
start)
  folder=$(mktemp -d "${TMPDIR:-/tmp}/area-checks.XXXXXXXX")
  ln -sfn -- "$folder" "$link"
  echo "the checks' TMPDIR: $link, $folder"
  ;;
end)
  folder=$(readlink -- "$link") || { echo "$link is not there: the checks' TMPDIR was not made"; exit 1; }
  if [ -n "$(ls -A -- "$folder")" ]; then
    echo "the checks left in their TMPDIR ($folder):"
    ls -lA -- "$folder"
    exit 1
  fi
  rmdir -- "$folder" && rm -- "$link"
  echo "the checks left nothing in their TMPDIR"
  ;;
*) echo "Usage: own-tmpdir.sh start|end LINK" >&2 && exit 2 ;;
esac
