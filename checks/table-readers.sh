#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The table of Linux machines, cmake/linux-targets.txt, is read by column
# name alone: by scripts/lib/machines.sh's linux_targets in the shell scripts and
# by cmake/linux-targets.cmake in CMake. Fails, naming the line, where any
# other file git tracks reads the table itself (a line that is not a comment
# and hands the file to a command or reads it), or reads what linux_targets
# prints into placeholders (read -r name _ _) or awk's numbered fields,
# which is counting columns.
# Usage: table-readers.sh SOURCE_DIR
set -eu
source=$1
cd "$source"
# A line that is not a comment and hands the table to a command (by name,
# by a redirection, or as the file after a quoted awk or sed program), or
# reads linux_targets's output into placeholders or awk's numbered fields.
found=$(git ls-files | grep -Ev '^(scripts/lib/machines\.sh|cmake/linux-targets\.cmake|cmake/linux-targets\.txt)$' |
  grep -E '\.(sh|cmake|mjs|js|py)$|(^|/)(CMakeLists\.txt|rules)$' | xargs -d '\n' grep -HnE \
    -e '^[[:space:]]*([^#[:space:]].*)?\b(awk|sed|grep|cut|cat|head|tail|read)\b.*linux-targets\.txt' \
    -e '^[[:space:]]*([^#[:space:]].*)?(<[[:space:]]*|file\((STRINGS|READ)[[:space:]]+|'"'"'[[:space:]]+)"?[^ #"]*linux-targets\.txt' \
    -e '^[[:space:]]*([^#[:space:]].*)?linux_targets.*(read -r .*[[:space:]]_([[:space:];]|$)|[|][[:space:]]*awk[[:space:]])' || true)
if [ -n "$found" ]; then
  printf '%s\n' "$found"
  echo "the lines above count the columns of the machines' table: read them by name (scripts/lib/machines.sh's linux_targets)"
  exit 1
fi
echo "cmake/linux-targets.txt is read by column name alone"
