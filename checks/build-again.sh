#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Builds SOURCE_DIR's last commit again, as another user on another machine
# would, and fails unless the files PATTERN names are the same bytes as the
# first build's in CONTROL_DIR: Debian's reprotest runs BUILD (one command,
# run at the top of a clone, which writes its files into the folder that
# PATTERN names: "sh scripts/release.sh out" and "out/*") with its
# variations (environment, build path, address space layout, number of
# processors, locale (Turkish, built into FOLDER), PATH, time zone, umask;
# and TMPDIR with a space) and diffoscope says what differs. The build is
# also an unlucky builder's, whose own settings the scripts must leave out
# (FOLDER/builder.sh sets them): compiler flags and Debian's build options
# and profiles that would turn optimisation and the tests off, settings of
# gzip, tar and zip, the git repository of another project in GIT_DIR, a
# home folder of its own holding dpkg's build flags, an ~/.rpmmacros that
# names the builder, their host and flags, and a git configuration with a
# smudge filter for every file; and in the clone, line endings turned to
# CRLF and replace objects for README.md and debian/control. BUILD's
# command may check its logs for what the bytes do not show (that the
# tests ran). The release, the packages and the Windows zip are each
# checked so.
# Another user and host name, which reprotest gives only through sudo and
# users made for it, come from namespaces of the build's own (unshare): it runs as user 4242 on the host area-elsewhere. Not varied:
# the kernel's version (rpmbuild's ldconfig refuses the one reprotest
# fakes); the order of directory entries (it needs disorderfs and FUSE); the
# clock (reprotest's faketime preloads into every program a library that
# opens a shared-memory file: where a test of the package builds closes the
# program's standard output on purpose, that file takes the descriptor and
# the program's writes succeed into it; the two builds start minutes apart,
# and every date in the files comes from the commit). FOLDER, made here,
# holds a clone of SOURCE_DIR, the control files as reprotest wants them,
# reprotest's work and its results (results/*.diffoscope.out on a
# difference).
# Usage: build-again.sh CONTROL_DIR FOLDER SOURCE_DIR BUILD PATTERN
set -eu
# shellcheck source=checks/cannot-run.sh
. "$(dirname "$0")/cannot-run.sh"
control=$1 folder=$2 source=$3 build=$4 pattern=$5
for tool in reprotest diffoscope; do
  command -v "$tool" >/dev/null || { echo "$tool not found: sh scripts/install-packages.sh test"; exit 1; }
done
# The kernel refuses user namespaces to some processes: to any chrooted one
# (a brand-new Debian root), or where the administrator turned them off.
if ! refusal=$(unshare --user --map-root-user true 2>&1); then
  cannot_run "the kernel gives no user namespace here, for another user and host name: $refusal"
fi
[ -d "$control" ] || { echo "no first build in $control"; exit 1; }
mkdir "$folder"
git clone -q "$source" "$folder/clone"
# The first build's files that PATTERN names, where the second one's will be.
files=$(dirname "${pattern%% *}")
mkdir -p "$folder/control/source-root/$files"
for wanted in $pattern; do
  # shellcheck disable=SC2046 # the pattern's file names, globbed in CONTROL_DIR
  (cd "$control" && cp -- $(basename "$wanted") "$folder/control/source-root/$files/")
done
mkdir "$folder/tmp" "$folder/tmp with space" "$folder/locales" "$folder/home"
# The builder's settings (above).
home=$folder/home
mkdir -p "$home/.config/dpkg"
echo "APPEND CXXFLAGS -O0" >"$home/.config/dpkg/buildflags.conf"
printf '%s\n' '%packager Somebody <somebody@example.org>' '%vendor Somebody' '%distribution Somewhere' \
  '%dist .somewhere' '%_buildhost somebodys-laptop' '%optflags -O0' >"$home/.rpmmacros"
printf '* filter=evil\n' >"$home/attributes"
git config --file "$home/.gitconfig" filter.evil.smudge "sed s/a/EVIL/"
git config --file "$home/.gitconfig" core.attributesFile "$home/attributes"
git init -q "$folder/other"
git -C "$folder/other" -c user.name=x -c user.email=x@x commit -q --allow-empty -m other
git -C "$folder/clone" config core.autocrlf true
git -C "$folder/clone" config core.eol crlf
for file in README.md debian/control; do
  git -C "$folder/clone" replace "$(git -C "$folder/clone" rev-parse "HEAD:$file")" \
    "$(echo replaced | git -C "$folder/clone" hash-object -w --stdin)"
done
cat >"$folder/builder.sh" <<END
# Runs the command \$1 with the builder's settings.
export HOME="$home" CFLAGS=-O0 CXXFLAGS="-O0 -g3" CPPFLAGS=-DNDEBUG LDFLAGS=-Wl,--build-id=none
export DEB_BUILD_OPTIONS="nocheck noopt" DEB_CXXFLAGS_APPEND=-O0 DEB_BUILD_PROFILES=nocheck
export GZIP=--rsyncable TAR_OPTIONS="--exclude=*.1" ZIPOPT=-l ZIP=-l
export GIT_DIR="$folder/other/.git" GIT_WORK_TREE="$folder/other" GIT_INDEX_FILE="$folder/other/.git/index"
exec sh -c "\$1"
END
# The build's own temporary folder has a space in its name; its locale is
# Turkish (in which [a-z] leaves out i), built here: few machines have it.
localedef -i tr_TR -f UTF-8 "$folder/locales/tr_TR.UTF-8" || { echo "localedef cannot build tr_TR.UTF-8: sh scripts/install-packages.sh test"; exit 1; }
echo "the first build as user $(id -u) on $(hostname); again as user 4242 on area-elsewhere, with reprotest's variations and a builder's settings"
# Root in a user namespace of its own may name its host; the build then
# runs as user 4242 in a namespace inside that one.
TMPDIR=$folder/tmp reprotest --verbosity 1 \
  --variations=+all,-kernel,-fileordering,-user_group,-domain_host,-time,locales.locale=tr_TR.UTF-8 \
  --control-build "$folder/control" --store-dir "$folder/results" -s "$folder/clone" \
  "unshare --user --map-root-user --uts sh -c 'hostname area-elsewhere && exec unshare --user --map-user=4242 --map-group=4242 env LOCPATH=\"$folder/locales\" TMPDIR=\"$folder/tmp with space\" sh \"$folder/builder.sh\" \"$build\"'" \
  "$pattern"
[ -z "$(ls -A "$folder/tmp with space")" ] || { echo "the build left in its temporary folder: $(ls -A "$folder/tmp with space")"; exit 1; }
