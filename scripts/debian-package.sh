#!/bin/sh
# Builds the Debian source package, the binary package and its debug symbols
# package from the committed sources (git archive of HEAD), with
# dpkg-buildpackage and debhelper, into OUT (dist/debian when not given).
# With --install it then installs the binary package with apt-get, through
# sudo when not run as root. Needs the packages of
# "sh scripts/install-packages.sh deb".
# Usage: debian-package.sh [--install] [OUT]
set -eu
cd "$(dirname "$0")/.."
install=no
if [ "${1-}" = --install ]; then
  install=yes
  shift
fi
out=${1:-dist/debian}
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

git archive --format=tar --prefix="area-$version/" HEAD | tar -x -C "$work"
if ! (cd "$work/area-$version" && dpkg-buildpackage -us -uc) >"$work/build.log" 2>&1; then
  cat "$work/build.log"
  exit 1
fi
mkdir -p "$out"
rm -f "$out"/area_* "$out"/area-dbgsym_*
cp "$work"/area_"$version"* "$work"/area-dbgsym_"$version"_* "$out"/
echo "built in $out:"
ls "$out"

if [ $install = yes ]; then
  as_root=
  [ "$(id -u)" -eq 0 ] || as_root=sudo
  # apt takes a package file by a path with a slash in it.
  $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -q -y "$(cd "$out" && pwd)/area_${version}_$arch.deb" </dev/null
fi
