#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Builds the Linux program for the machine ARCH (a row of
# SOURCE/cmake/linux-targets.txt) from the unpacked source SOURCE in the
# build folder TREE, and packs it into DIST/area-VERSION-ARCH-linux.tar.gz:
# what the build's install rules put in the "archive" component, in one
# folder named like the archive. The row's C
# library is musl (a static, position-independent program) or glibc (a
# position-independent program that needs only the C library). The archive
# is the same bytes from every build: files dated from the release date
# (version.sh's release_date), modes and owners fixed, names sorted, gzip
# without name or time. The build's log and what is packed are made in a
# private temporary folder; the archive is put into DIST only where no file
# of that name is.
# SOURCE, TREE and DIST may be relative to where it is called from.
# Usage: linux-archive.sh SOURCE TREE DIST ARCH
set -eu
# shellcheck source=scripts/lib/release-script.sh
. "$(dirname "$0")/lib/release-script.sh"
# shellcheck source=scripts/lib/machines.sh
. "$(dirname "$0")/lib/machines.sh"
release_script "$@"
read_options 4 4 "" "$@"
shift "$options_read"
# (Taken from where the script is called: cmake would take a relative
# toolchain file from the build folder.)
source='' tree='' dist=''
absolute source "$1"
absolute tree "$2"
absolute dist "$3"
arch=$4
version=$(version_in <"$source/CMakeLists.txt")
triplet=$(linux_target "$source" "$arch" triplet)
libc=$(linux_target "$source" "$arch" libc)
release_date "$source"
need_tools linux
make_work "linux-$arch"
set -- -DCMAKE_BUILD_TYPE=Release -DAREA_TESTS=OFF -DAREA_WARNINGS_AS_ERRORS=ON -DAREA_NOTICES=ON
[ "$triplet" = - ] || set -- "$@" --toolchain "$source/cmake/debian-cross.cmake" -DAREA_TARGET="$arch"
# With glibc, GCC's helper routines (riscv64 calls __clzdi2) are linked
# in, so that the program needs the C library alone, not libgcc_s.
if [ "$libc" = glibc ]; then set -- "$@" -DCMAKE_EXE_LINKER_FLAGS=-static-libgcc; else set -- "$@" -DAREA_MUSL=ON; fi
if ! { cmake -S "$source" -B "$tree" "$@" && cmake --build "$tree" --target area read_numbers; } >"$work/build.log" 2>&1; then
  cat "$work/build.log"
  exit 1
fi
name=area-$version-$arch-linux
cmake --install "$tree" --component archive --prefix "$work/archive/$name" >/dev/null
# The tar archive whole first, then compressed: each step's failure is seen.
tar --sort=name --owner=0 --group=0 --numeric-owner --mode=u=rwX,go=rX --mtime="@$SOURCE_DATE_EPOCH" \
  -C "$work/archive" -cf "$work/$name.tar" "$name"
gzip -9n <"$work/$name.tar" >"$work/$name.tar.gz"
put_new "$work/$name.tar.gz" "$dist/$name.tar.gz"
