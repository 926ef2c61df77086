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
# out), then every other file from that tarball alone, without git, as
# packaging/release-files.txt names them: the program for each machine of
# cmake/linux-targets.txt released (scripts/linux-archive.sh); the program
# for any WASI runtime, with its notices; the page that runs it in a
# browser, the program and its notices inside it; the web app (that page, a
# manifest, icons and a service worker, in a folder to put on any web host);
# the Windows program; the Debian packages and their source; the RPM, its
# debug packages and its source. A file built that the list does not name,
# or one it names that was not built, stops the release. Beside each file
# but the notices and the Debian source package, FILE.cdx.json and
# FILE.spdx.json, its bill of materials (scripts/sbom.mjs).
# Every file is the same bytes from every run on the same commit, whoever
# runs it, wherever, with whatever umask, time zone, locale or host name.
#
# It builds in a private temporary folder, removed at the end, or in WORK,
# which must be new or empty and is kept (the tests read the build trees).
# Needs the packages of "sh scripts/install-packages.sh test".
# Usage: sh scripts/release.sh [--work WORK] [DIST]
set -eu
top=$(CDPATH='' cd -- "$(dirname -- "$0")/.." && pwd)
# shellcheck source=scripts/lib/release-script.sh
. "$top/scripts/lib/release-script.sh"
# shellcheck source=scripts/lib/machines.sh
. "$top/scripts/lib/machines.sh"
# shellcheck source=scripts/lib/release-files.sh
. "$top/scripts/lib/release-files.sh"
release_script "$@"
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
# The name packaging/release-files.txt gives the release file NAME.
release_file_of() { # NAME
  release_file "$source" "$work/debian" "$version" "$1"
}
cp "$work/wasi/area.wasm" "$files/$(release_file_of wasi)"
cp "$work/wasi/NOTICES" "$files/$(release_file_of wasi-notices)"
cp "$work/wasi/area.html" "$files/$(release_file_of page)"
cp "$work/wasi/$(release_file_of web-app)" "$files/"
cp "$work/windows/$(release_file_of windows)" "$files/"
release_file "$source" "$work/debian" "$version" | LC_ALL=C sort >"$work/listed"
(cd "$files" && find . -mindepth 1 -maxdepth 1 -printf '%P\n' | LC_ALL=C sort) >"$work/built"
if ! diff -u "$work/listed" "$work/built" >"$work/unlisted"; then
  give_up "the files built are not those packaging/release-files.txt lists: $(cat "$work/unlisted")"
fi

echo "bills of materials"
# Beside each file a person runs, installs or builds from, FILE.cdx.json and
# FILE.spdx.json: what it holds, from the packages each build's link map
# names (NOTICES.packages in its build folder); scripts/sbom.mjs says which
# files have them and what each holds.
node "$source/scripts/sbom.mjs" "$source" "$work" "$files"

publish --sums "$files"/*
echo "release files in $dist:"
(cd "$dist" && ls -l)
