#!/bin/bash
# The packages in OUT/first and OUT/second (built by build-twice.sh) must be
# the same bytes, each of them. On a difference, diffoscope says where.
# Usage: same-files.sh OUT PATTERN...
set -eu
out=$1
shift
fail=0
for pattern in "$@"; do
  for first in "$out"/first/$pattern; do
    [ -f "$first" ] || { echo "no $pattern in $out/first"; fail=1; continue; }
    second=$out/second/$(basename "$first")
    if cmp "$first" "$second"; then
      echo "both builds gave $(basename "$first"): $(wc -c <"$first") bytes, sha256 $(sha256sum "$first" | cut -d' ' -f1)"
    else
      fail=1
      # What differs, inside the archives and packages.
      diffoscope --exclude-directory-metadata=yes "$first" "$second" || true
    fi
  done
done
exit $fail
