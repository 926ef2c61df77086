#!/bin/sh
# Builds the Debian package, checks its control fields and contents, and runs
# the program it holds once.
# Usage: debian-package.sh CPACK BUILD_DIR VERSION
set -eu
cpack=$1 build=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && "$cpack" -G DEB -B "$work" >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
arch=$(dpkg --print-architecture)
deb=$work/area_${version}-1_${arch}.deb
[ -f "$deb" ] || { echo "no package named $(basename "$deb"):"; ls "$work"; exit 1; }

fail=0
expect_field() { # field, expected value as a grep -E pattern
  value=$(dpkg-deb -f "$deb" "$1")
  if ! printf '%s\n' "$value" | grep -Eq "^$2\$"; then
    echo "field $1 is '$value', expected '$2'"
    fail=1
  fi
}
expect_field Package area
expect_field Version "${version}-1"
expect_field Architecture "$arch"
expect_field Maintainer '.+ <.+@.+>'
expect_field Section utils
expect_field Depends 'libc6 \(>= [0-9.]+\)'
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 1 ] || { echo "Description has no long text"; fail=1; }

dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort >"$work/files"
printf './usr/bin/area\n./usr/share/man/man1/area.1.gz\n' >"$work/expected"
if ! cmp -s "$work/files" "$work/expected"; then
  echo "package holds:"; cat "$work/files"; fail=1
fi

dpkg-deb -x "$deb" "$work/root"
gzip -t "$work/root/usr/share/man/man1/area.1.gz" || fail=1
result=$(printf '4\n7\n' | "$work/root/usr/bin/area" | tail -n 1)
if [ "$result" != "area of the circle::153.860001" ]; then
  echo "the packaged program wrote '$result'"; fail=1
fi
exit $fail
