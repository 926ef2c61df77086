#!/bin/sh
# Builds every release file of the last commit into DIST (dist/ when not
# given), with SHA256SUMS over them all:
#   area-VERSION-ARCH-linux.tar.gz  a static program for each of seven
#                                   machines, with its manual page, README
#                                   and licence
#   area-VERSION-x86_64-windows.zip the Windows program
#   area_VERSION_amd64.deb, area-dbgsym_..., area_VERSION.dsc, .tar.xz
#                                   the Debian packages and their source
#   area-VERSION-1.x86_64.rpm, area-VERSION-1.src.rpm
#                                   the RPM and its source
# Every file is the same bytes from every run on the same commit. Build trees
# go to WORK (build/release when not given). Needs the packages of
# "sh scripts/install-packages.sh test".
# Usage: sh scripts/release.sh [--work WORK] [DIST]
set -eu
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(area VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# One static program: ARCH, its toolchain file (- for this machine) and its C
# library. Linked against musl where Debian 12 has musl for the machine,
# against glibc on riscv64.
build_static() {
  arch=$1 toolchain=$2 libc=$3
  tree=$work/$arch
  set -- -DCMAKE_BUILD_TYPE=Release -DAREA_TESTS=OFF -DAREA_WARNINGS_AS_ERRORS=ON
  [ "$toolchain" = - ] || set -- "$@" --toolchain "$PWD/cmake/$toolchain.cmake"
  if [ "$libc" = musl ]; then set -- "$@" -DAREA_MUSL=ON; else set -- "$@" -DAREA_STATIC_GLIBC=ON; fi
  if ! { cmake -S . -B "$tree" "$@" && cmake --build "$tree" --target area read_numbers; } >"$tree.log" 2>&1; then
    cat "$tree.log"
    return 1
  fi
  name=area-$version-$arch-linux
  folder=$work/archives/$name
  mkdir -p "$folder"
  cp "$tree/$name" "$folder/area"
  cp doc/area.1 README.md LICENSE "$folder/"
  chmod 755 "$folder" "$folder/area"
  chmod 644 "$folder/area.1" "$folder/README.md" "$folder/LICENSE"
  tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" \
    -C "$work/archives" -cf - "$name" | gzip -9n >"$dist/$name.tar.gz"
}

# Started by the xargs below for each static program: WORK DIST ARCH TOOLCHAIN LIBC.
if [ "${RELEASE_STATIC-}" = 1 ]; then
  work=$1 dist=$2
  shift 2
  build_static "$@"
  exit
fi

work=build/release
if [ "${1-}" = --work ]; then
  work=$2
  shift 2
fi
dist=${1:-dist}
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
rm -rf "$work" "$dist"
mkdir -p "$work/archives" "$dist"
work=$(cd "$work" && pwd)
dist=$(cd "$dist" && pwd)

echo "static programs"
# Two at a time, one a core.
printf '%s\n' "x86_64 - musl" "aarch64 aarch64-linux-gnu musl" "armhf arm-linux-gnueabihf musl" \
  "i686 i686-linux-gnu musl" "ppc64le powerpc64le-linux-gnu musl" "s390x s390x-linux-gnu musl" \
  "riscv64 riscv64-linux-gnu glibc" |
  RELEASE_STATIC=1 xargs -P 2 -L 1 sh "$PWD/scripts/release.sh" "$work" "$dist"

echo "Windows zip"
if ! { cmake -S . -B "$work/windows" --toolchain "$PWD/cmake/x86_64-w64-mingw32.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DAREA_TESTS=OFF -DAREA_WARNINGS_AS_ERRORS=ON && cmake --build "$work/windows"; } >"$work/windows.log" 2>&1; then
  cat "$work/windows.log"
  exit 1
fi
cp "$work/windows/area-$version-x86_64-windows.zip" "$dist/"

echo "Debian packages"
sh scripts/debian-package.sh "$work/debian" >/dev/null
# Not the .changes and .buildinfo: they record when they were made.
cp "$work"/debian/*.deb "$work"/debian/*.dsc "$work"/debian/*.tar.* "$dist/"

echo "RPM"
sh scripts/rpm-package.sh "$work/rpm" >/dev/null
cp "$work"/rpm/*.rpm "$dist/"

(cd "$dist" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort | xargs sha256sum >SHA256SUMS)
echo "release files in $dist:"
(cd "$dist" && ls -l)
