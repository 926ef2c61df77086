#!/bin/sh
# Builds the Debian package twice from the same sources, in two build
# directories and at two different times, as the deb preset does:
# OUT/first/*.deb and OUT/second/*.deb.
# Usage: build-packages.sh CMAKE CPACK SOURCE_DIR OUT
set -eu
cmake=$1 cpack=$2 source=$3 out=$4
rm -rf "$out"
mkdir -p "$out"
for build in first second; do
  [ "$build" = first ] || sleep 2 # so that any date taken from the clock would differ
  dir=$out/$build
  {
    "$cmake" -S "$source" --preset deb -B "$dir/tree" &&
      "$cmake" --build "$dir/tree" &&
      "$cpack" --config "$dir/tree/CPackConfig.cmake" -G DEB -B "$dir"
  } >"$out/$build.log" 2>&1 || { cat "$out/$build.log"; exit 1; }
done
