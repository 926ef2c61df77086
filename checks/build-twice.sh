#!/bin/sh
# Builds the Debian or RPM packages twice from the same commit, a few
# seconds apart so that any date taken from the clock would differ, into
# OUT/first and OUT/second, for the checks that compare and inspect them.
# Usage: build-twice.sh deb|rpm SOURCE_DIR OUT
set -eu
kind=$1 source=$2 out=$3
case $kind in
deb) script=$source/scripts/debian-package.sh ;;
rpm) script=$source/scripts/rpm-package.sh ;;
*) echo "usage: $0 deb|rpm SOURCE_DIR OUT" >&2; exit 2 ;;
esac
rm -rf "$out"
sh "$script" "$out/first"
sleep 2
sh "$script" "$out/second"
