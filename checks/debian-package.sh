#!/bin/sh
# Checks the control fields and contents of the package that
# build-packages.sh made, and runs the program it holds once.
# Usage: debian-package.sh OUT VERSION
set -eu
out=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

arch=$(dpkg --print-architecture)
deb=$out/first/area_${version}-1_${arch}.deb
[ -f "$deb" ] || { echo "no package named $(basename "$deb"):"; ls "$out/first"; exit 1; }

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
dpkg-deb -f "$deb" Description | head -n 1 | grep -qv '^area' || { echo "the summary starts with the package's name"; fail=1; }

dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort >"$work/files"
cat >"$work/expected" <<'FILES'
./usr/bin/area
./usr/share/doc/area/changelog.Debian.gz
./usr/share/doc/area/changelog.gz
./usr/share/doc/area/copyright
./usr/share/lintian/overrides/area
./usr/share/man/man1/area.1.gz
FILES
if ! cmp -s "$work/files" "$work/expected"; then
  echo "package holds:"; cat "$work/files"; fail=1
fi

dpkg-deb -x "$deb" "$work/root"
for file in man/man1/area.1.gz doc/area/changelog.gz doc/area/changelog.Debian.gz; do
  gzip -t "$work/root/usr/share/$file" || fail=1
done
if readelf -S "$work/root/usr/bin/area" | grep -q -e '\.comment' -e '\.symtab'; then
  echo "the packaged program keeps its symbols or .comment section"; fail=1
fi
readelf -d "$work/root/usr/bin/area" | grep -q 'FLAGS.*BIND_NOW' || { echo "the program is not linked with -z now"; fail=1; }
readelf -lW "$work/root/usr/bin/area" | grep -q GNU_RELRO || { echo "the program has no read-only relocations"; fail=1; }
readelf -h "$work/root/usr/bin/area" | grep -q 'Type:.*DYN' || { echo "the program is not position-independent"; fail=1; }
result=$(printf '4\n7\n' | "$work/root/usr/bin/area" | tail -n 1)
if [ "$result" != "area of the circle::153.860001" ]; then
  echo "the packaged program wrote '$result'"; fail=1
fi
exit $fail
