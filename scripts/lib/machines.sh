# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The table of Linux machines, cmake/linux-targets.txt, read by column name.
# Sourced; defines functions and nothing else.
# shellcheck shell=sh

# Prints, for each row of the table of Linux machines,
# SOURCE/cmake/linux-targets.txt, the columns named, in the order named,
# one row a line. The table's first line that is not a comment names its
# columns; a column it does not have exits 2.
linux_targets() { # SOURCE COLUMN...
  table=$1/cmake/linux-targets.txt
  shift
  awk -v wanted="$*" -v table="$table" '
    /^[[:space:]]*(#|$)/ { next }
    !named {
      for (i = 1; i <= NF; i++) column[$i] = i
      count = split(wanted, name, " ")
      for (i = 1; i <= count; i++) if (!(name[i] in column)) { print table " has no column " name[i] > "/dev/stderr"; exit 2 }
      named = 1
      next
    }
    {
      row = ""
      for (i = 1; i <= count; i++) row = row (i > 1 ? " " : "") $column[name[i]]
      print row
    }' "$table"
}

# Prints the column COLUMN of the row NAME of the table; exits 2 when there
# is no such row.
linux_target() { # SOURCE NAME COLUMN
  value=$(linux_targets "$1" name "$3" | awk -v name="$2" '$1 == name { print $2 }')
  [ -n "$value" ] || { echo "$(basename "$0"): $1/cmake/linux-targets.txt has no machine $2" >&2 && exit 2; }
  printf '%s\n' "$value"
}
