#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Builds every release file of the last commit into DIST (dist/ at the top of
# the clone when not given), with SHA256SUMS over them all. DIST is taken
# relative to where it is called from, and must be new or empty: a folder
# that holds anything is refused and left as it is. Files appear in DIST
# only once all of them are built.
#
# Only what is committed is built: first the source tarball of the last
# commit (scripts/source-tarball.sh, which names any uncommitted change left
# out), then every other file from that tarball alone, without git:
#   area-VERSION.tar.gz               the source
#   area-VERSION-ARCH-linux.tar.gz    the program for each machine of
#                                     cmake/linux-targets.txt released
#                                     (scripts/linux-archive.sh)
#   area-VERSION-wasm32-wasi.wasm     the program for any WASI runtime, with
#   area-VERSION-wasm32-wasi-NOTICES.txt  its notices
#   area-VERSION.html                 the page that runs it in a browser, the
#                                     program and its notices inside it
#   area-VERSION-web.zip              the web app: that page, a manifest,
#                                     icons and a service worker, in a folder
#                                     to put on any web host
#   area-VERSION-x86_64-windows.zip   the Windows program
#   area_VERSION-1_amd64.deb, area-dbgsym_..., area_VERSION-1.dsc,
#   area_VERSION-1.debian.tar.xz, area_VERSION.orig.tar.gz
#                                     the Debian packages and their source
#   area-VERSION-1.x86_64.rpm, area-debuginfo-..., area-debugsource-...,
#   area-VERSION-1.src.rpm            the RPM, its debug packages and its source
#   FILE.cdx.json, FILE.spdx.json     the bill of materials of each file but
#                                     the notices and the Debian source
#                                     package (scripts/sbom.mjs)
# Every file is the same bytes from every run on the same commit, whoever
# runs it, wherever, with whatever umask, time zone, locale or host name.
#
# It builds in a private temporary folder, removed at the end, or in WORK,
# which must be new or empty and is kept (the tests read the build trees).
# Needs the packages of "sh scripts/install-packages.sh test".
# Usage: sh scripts/release.sh [--work WORK] [DIST]
set -eu
top=$(CDPATH='' cd -- "$(dirname -- "$0")/.." && pwd)
# shellcheck source=scripts/lib/options.sh
. "$top/scripts/lib/options.sh"
# shellcheck source=scripts/lib/settings.sh
. "$top/scripts/lib/settings.sh"
# shellcheck source=scripts/lib/output.sh
. "$top/scripts/lib/output.sh"
# shellcheck source=scripts/lib/version.sh
. "$top/scripts/lib/version.sh"
# shellcheck source=scripts/lib/machines.sh
. "$top/scripts/lib/machines.sh"
release_settings
allowed_environment "$@"
read_options 0 1 --work=kept_work "$@"
shift "$options_read"
output_folder "$top/dist" "$@"
# The cross compiler of each machine released (the table's), checked with the rest.
cross_compilers=$(linux_targets "$top" triplet libc | while read -r triplet libc; do
  [ "$libc" = - ] || [ "$triplet" = - ] || printf '%s ' "$triplet-g++:g++-$triplet"
done)
# shellcheck disable=SC2086 # one word a compiler
need_tools release $cross_compilers
# A row of the table that the release would fail on at its end (its
# archive, its bills of materials), refused before anything is built.
unreleasable=$(unreleasable_linux_targets "$top") ||
  give_up "cmake/linux-targets.txt has rows the release cannot make:
$unreleasable"
if [ -n "$kept_work" ]; then
  # Neither inside the other: refused before anything is made.
  if ! work=$(resolved "$kept_work") || ! dist=$(resolved "$out"); then
    refuse "$kept_work or $out leads through a folder that is not there"
  fi
  case ${work%x}/ in "${dist%x}"/*) refuse "$kept_work is $out or inside it: name a work folder outside it" ;; esac
  case ${dist%x}/ in "${work%x}"/*) refuse "$out is inside the work folder $kept_work: name one outside it" ;; esac
fi
claim_output "$out"
dist=$out
if [ -n "$kept_work" ]; then
  parents=no
  claim_folder "$kept_work" made_kept
  work=$claimed
  TMPDIR=$work/tmp
  mkdir "$TMPDIR"
  export TMPDIR
else
  make_work release
fi
release_date "$top"
files=$work/files
mkdir "$files"

echo "source tarball"
tarball=$(sh "$top/scripts/source-tarball.sh" "$work/source")
version=$(tarball_version "$tarball")
cp "$tarball" "$files/"
tar -xzf "$tarball" -C "$work/source"
source=$work/source/area-$version
# The Debian packaging, which the tarball leaves out, from the same commit.
export_commit "$top" HEAD:debian debian/ "$work/debian.tar"
tar -xf "$work/debian.tar" -C "$work"
# Nothing below may reach the clone or its git history.
cd "$work"

# The builds below need nothing of each other: they run side by side, one a
# processor, the longest first. Each writes its log beside its build
# folder, NAME.build.log, and a failed one shows it. They run under xargs, not in the background of
# this shell, so that Ctrl-C reaches them too.
# shellcheck disable=SC2016 # expanded by the build's own shell
build='set -eu
name=$1
case $name in
debian) sh "$source/scripts/debian-package.sh" --source "$tarball" --debian "$work/debian" "$work/debian-packages" ;;
rpm) sh "$source/scripts/rpm-package.sh" --source "$tarball" "$work/rpm" ;;
wasi | windows)
  toolchain=$source/cmake/wasm32-wasi.cmake targets="area read_numbers area_html"
  [ "$name" = wasi ] || toolchain=$source/cmake/x86_64-w64-mingw32.cmake targets=all
  # shellcheck disable=SC2086 # one word a target
  cmake -S "$source" -B "$work/$name" --toolchain "$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DAREA_TESTS=OFF -DAREA_WARNINGS_AS_ERRORS=ON &&
    cmake --build "$work/$name" --target $targets
  ;;
*) sh "$source/scripts/linux-archive.sh" "$source" "$work/$name" "$files" "$name" ;;
esac >"$work/$name.build.log" 2>&1 || { cat "$work/$name.build.log"; echo "release.sh: the $name build failed"; exit 1; }
echo "built: $name"'
# Every machine of the table with a C library named for its release.
linux_targets "$source" name libc >"$work/linux-targets"
builds="debian rpm wasi windows $(while read -r name libc; do [ "$libc" = - ] || printf '%s ' "$name"; done <"$work/linux-targets")"
processors=$(nproc)
echo "building, $processors at a time: $builds"
export source tarball work files
# shellcheck disable=SC2086 # one word a build
printf '%s\n' $builds | xargs -n 1 -P "$processors" sh -c "$build" sh
# Not the Debian build's .changes and .buildinfo: they record when and where they were made.
cp "$work"/debian-packages/*.deb "$work"/debian-packages/*.dsc "$work"/debian-packages/*.tar.* "$files/"
cp "$work"/rpm/*.rpm "$files/"
cp "$work/wasi/area.wasm" "$files/area-$version-wasm32-wasi.wasm"
cp "$work/wasi/NOTICES" "$files/area-$version-wasm32-wasi-NOTICES.txt"
cp "$work/wasi/area.html" "$files/area-$version.html"
cp "$work/wasi/area-$version-web.zip" "$files/"
cp "$work/windows/area-$version-x86_64-windows.zip" "$files/"

echo "bills of materials"
# Beside each file a person runs, installs or builds from, FILE.cdx.json and
# FILE.spdx.json: what it holds, from the packages each build's link map
# names (NOTICES.packages in its build folder); scripts/sbom.mjs says which
# files have them and what each holds.
node "$source/scripts/sbom.mjs" "$source" "$work" "$files"

publish --sums "$files"/*
echo "release files in $dist:"
(cd "$dist" && ls -l)
