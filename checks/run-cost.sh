#!/bin/sh
# A whole run of area (menu, choice 4, radius 7, from a pipe) must cost no
# more instructions than a minimal C program doing the same dialogue with
# scanf and printf. Both are counted by callgrind, which is repeatable.
# Usage: run-cost.sh VALGRIND AREA MINIMAL_C_SOURCE
set -eu
valgrind=$1 area=$2 source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/minimal" "$source"

instructions() {
  printf '4\n7\n' | "$valgrind" --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null |
    sed -n 's/.*Collected : //p'
}
ours=$(instructions "$area")
theirs=$(instructions "$work/minimal")
echo "instructions per run: area $ours, minimal C program $theirs"
[ -n "$ours" ] && [ -n "$theirs" ] && [ "$ours" -le "$theirs" ]
