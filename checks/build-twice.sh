#!/bin/sh
# Builds the Debian or RPM packages twice from the same commit, at the same
# time (the second starting a few seconds later, so that any date taken from
# the clock would differ), into OUT/first and OUT/second, for the checks that
# compare and inspect them. Each build has a temporary folder of its own
# (TMPDIR), which must be empty again when it ends: two builds at once must
# neither share a folder nor leave one behind. OUT must not hold them yet
# (the packaging preset empties it before).
# Usage: build-twice.sh deb|rpm SOURCE_DIR OUT
set -eu
kind=$1 source=$2 out=$3
case $kind in
deb) script=$source/scripts/debian-package.sh ;;
rpm) script=$source/scripts/rpm-package.sh ;;
*) echo "usage: $0 deb|rpm SOURCE_DIR OUT" >&2; exit 2 ;;
esac
mkdir -p "$out"
mkdir "$out/tmp-first" "$out/tmp-second"
TMPDIR=$out/tmp-first sh "$script" "$out/first" >"$out/first.log" 2>&1 &
first=$!
sleep 2
second=0
TMPDIR=$out/tmp-second sh "$script" "$out/second" >"$out/second.log" 2>&1 || second=$?
first_status=0
wait $first || first_status=$?
cat "$out/first.log" "$out/second.log"
if [ $first_status != 0 ] || [ $second != 0 ]; then
  echo "a build failed: statuses $first_status and $second"
  exit 1
fi
for folder in "$out/tmp-first" "$out/tmp-second"; do
  [ -z "$(ls -A "$folder")" ] || { echo "a build left in its temporary folder: $(ls -A "$folder")"; exit 1; }
done
