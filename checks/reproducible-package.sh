#!/bin/sh
# The two packages that build-packages.sh made must be the same bytes.
# Usage: reproducible-package.sh OUT
set -eu
out=$1
first=$(ls "$out"/first/*.deb) second=$(ls "$out"/second/*.deb)
if cmp "$first" "$second"; then
  echo "both builds gave $(basename "$first"): $(wc -c <"$first") bytes, sha256 $(sha256sum "$first" | cut -d' ' -f1)"
  exit 0
fi
# Say where they differ: the archive listings (dates, modes, order), then
# the files themselves.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for build in first second; do
  deb=$(ls "$out/$build"/*.deb)
  dpkg-deb -c "$deb" >"$work/$build.list"
  dpkg-deb -e "$deb" "$work/$build/DEBIAN"
  dpkg-deb -x "$deb" "$work/$build"
done
diff "$work/first.list" "$work/second.list" || true
diff -r "$work/first" "$work/second" || true
exit 1
