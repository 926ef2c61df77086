#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The release and package scripts never touch what they did not make, and
# build what is committed, as a careful user and an attacker would try
# them: on a clone of SOURCE_DIR with a change that is not committed and a
# file git does not track,
# - each script refuses an output folder that holds anything, a file where
#   a folder should be, a folder under a file, and (as an ordinary user) a
#   drop box it may write in but not list; says so, exits 2 at once and
#   leaves it exactly as it was; release.sh does the same with its work
#   folder, and refuses one that is also its output folder;
# - each answers --help with its usage and refuses an unknown option with
#   status 2, making nothing;
# - an output folder is taken relative to where the script is called from,
#   a name ending in a newline kept, whatever CDPATH says;
# - the source tarball holds the committed files alone, says which changes
#   it left out, and leaves nothing behind in the temporary folder, be it
#   relative, inside /tmp or named with spaces; an export-ignore in the
#   clone's own .git/info/attributes is refused, not obeyed;
# - no file is made in a shared temporary folder under a name that can be
#   guessed (strace: every open that creates a file there is exclusive);
# - Ctrl-C in the middle of a release (SIGINT to its process group) leaves
#   nothing in the temporary folder and no output folder.
# Usage: release-scripts.sh SOURCE_DIR
set -eu
source=$1
# Named without links, as the scripts name the folders they write into (TMPDIR may be a link).
tmp=$(mktemp -d)
tmp=$(cd -P "$tmp" && pwd)
# Another run's folder beside this one's, which nothing here may touch.
sibling=$(mktemp -d "${TMPDIR:-/tmp}/area-scripts-test.XXXXXXXX")
echo "another run's file" >"$sibling/keep"
trap 'rm -rf "$tmp" "$sibling"' EXIT
fail=0
failed() {
  echo "FAIL $*"
  fail=1
}

# The clone holds the scripts as they are in SOURCE_DIR, committed there.
git clone -q "$source" "$tmp/clone"
clone=$tmp/clone
(cd "$source" && git ls-files -z | xargs -0 cp --parents -t "$clone")
git -C "$clone" add -A
git -C "$clone" -c user.name=test -c user.email=test@example.org commit -q --allow-empty -m "the scripts tested"
echo "a change that is not committed" >>"$clone/README.md"
echo "a file git does not track" >"$clone/untracked.txt"
# shellcheck source=scripts/lib/version.sh
. "$source/scripts/lib/version.sh"
version=$(version_in <"$clone/CMakeLists.txt")

# refused NAME STATUS_FILE ERROR_FILE FOLDER SNAPSHOT: the script exited 2,
# named the folder, and the folder is as it was.
refused() {
  [ "$(cat "$2")" = 2 ] || failed "$1: exit status $(cat "$2"), expected 2"
  grep -q "$4 is not an empty folder" "$3" || failed "$1 did not say why: $(cat "$3")"
  [ "$(ls -lAR --time-style=full-iso "$4" 2>&1; cat "$4" 2>/dev/null || true)" = "$(cat "$5")" ] ||
    failed "$1 changed $4"
}
snapshot() {
  ls -lAR --time-style=full-iso "$1" 2>&1
  cat "$1" 2>/dev/null || true
}
# tried SCRIPT WHAT TARGET: SCRIPT run into TARGET, somebody's, is refused.
tried() {
  snapshot "$3" >"$tmp/before"
  status=0
  (cd "$tmp" && sh "$clone/scripts/$1" "$3" >/dev/null 2>"$tmp/error") || status=$?
  echo $status >"$tmp/status"
  refused "$1 with $2" "$tmp/status" "$tmp/error" "$3" "$tmp/before"
}

# An ordinary user, to try what root may do anyway: its own folders it cannot list.
if [ "$(id -u)" = 0 ]; then
  ordinary=nobody as_ordinary="setpriv --reuid=nobody --regid=nogroup --clear-groups"
  chmod 755 "$tmp"
else
  ordinary=$(id -u) as_ordinary=
fi
mkdir "$tmp/options"
for script in release.sh source-tarball.sh debian-package.sh rpm-package.sh; do
  # A folder with somebody's file in it.
  folder=$tmp/$script.folder
  mkdir "$folder"
  echo "somebody's file" >"$folder/keep"
  tried "$script" "a folder that holds a file" "$folder"
  # A file where the folder would be.
  file=$tmp/$script.file
  echo "somebody's file" >"$file"
  tried "$script" "a file" "$file"
  # A folder under a file: refused at once, not after the build.
  snapshot "$file" >"$tmp/before"
  status=0
  (cd "$tmp" && sh "$clone/scripts/$script" "$file/out" >/dev/null 2>"$tmp/error") || status=$?
  [ $status = 2 ] || failed "$script with a folder under a file: exit status $status, expected 2"
  grep -q "$file/out cannot be made" "$tmp/error" || failed "$script did not say why it refused $file/out: $(cat "$tmp/error")"
  [ "$(snapshot "$file")" = "$(cat "$tmp/before")" ] || failed "$script changed $file"
  # A drop box: its owner, an ordinary user, may write in it but not list it.
  dropbox=$tmp/$script.dropbox
  mkdir "$dropbox"
  echo "precious" >"$dropbox/area-$version.tar.gz"
  chown -R "$ordinary" "$dropbox"
  chmod 333 "$dropbox"
  status=0
  (cd "$tmp" && $as_ordinary sh "$clone/scripts/$script" "$dropbox" >/dev/null 2>"$tmp/error") || status=$?
  [ $status = 2 ] || failed "$script with a drop box: exit status $status, expected 2"
  chmod 755 "$dropbox"
  [ "$(cat "$dropbox/area-$version.tar.gz")" = precious ] || failed "$script replaced a file in a drop box"
  # --help, and an option it does not know.
  status=0
  (cd "$tmp/options" && sh "$clone/scripts/$script" --help >"$tmp/said" 2>&1) || status=$?
  if [ $status != 0 ] || ! grep -q "^Usage: " "$tmp/said"; then failed "$script --help: status $status, $(cat "$tmp/said")"; fi
  status=0
  (cd "$tmp/options" && sh "$clone/scripts/$script" -x >"$tmp/said" 2>&1) || status=$?
  [ $status = 2 ] || failed "$script -x: status $status, expected 2"
  [ -z "$(ls -A "$tmp/options")" ] || failed "$script made $(ls -A "$tmp/options") for an option"
done
# The scripts that take no folder answer --help too; a release date that is
# not a whole number of seconds since 1970 is refused before any work.
for script in linux-archive.sh windows-zip.sh; do
  status=0
  (cd "$tmp/options" && sh "$clone/scripts/$script" --help >"$tmp/said" 2>&1) || status=$?
  if [ $status != 0 ] || ! grep -q "^Usage: " "$tmp/said"; then failed "$script --help: status $status, $(cat "$tmp/said")"; fi
done
for script in release.sh source-tarball.sh debian-package.sh rpm-package.sh linux-archive.sh windows-zip.sh; do
  for date in -5 1.5 '' 'now'; do
    status=0
    (cd "$tmp/options" && SOURCE_DATE_EPOCH=$date sh "$clone/scripts/$script" out a b c >"$tmp/said" 2>&1) || status=$?
    if [ $status != 2 ] || ! grep -q "SOURCE_DATE_EPOCH is $date," "$tmp/said"; then
      failed "$script with SOURCE_DATE_EPOCH=$date: status $status, $(cat "$tmp/said")"
    fi
  done
done
[ -z "$(ls -A "$tmp/options")" ] || failed "a script made $(ls -A "$tmp/options") for a release date it refused"
folder=$tmp/work.folder
mkdir "$folder"
echo "somebody's file" >"$folder/keep"
snapshot "$folder" >"$tmp/before"
status=0
sh "$clone/scripts/release.sh" --work "$folder" "$tmp/new-dist" >/dev/null 2>"$tmp/error" || status=$?
echo $status >"$tmp/status"
refused "release.sh with a work folder that holds a file" "$tmp/status" "$tmp/error" "$folder" "$tmp/before"
[ ! -e "$tmp/new-dist" ] || failed "release.sh made its output folder before refusing its work folder"
status=0
sh "$clone/scripts/release.sh" --work "$tmp/same" "$tmp/same" >/dev/null 2>"$tmp/error" || status=$?
if [ $status != 2 ] || [ -e "$tmp/same" ]; then failed "release.sh with one folder for its work and its files: status $status"; fi

# Relative to where it is called from, built from the commit alone, with a
# private temporary folder that is gone afterwards.
mkdir "$tmp/elsewhere" "$tmp/elsewhere/out" "$tmp/private"
(cd "$tmp/elsewhere" && umask 077 && TMPDIR=$tmp/private sh "$clone/scripts/source-tarball.sh" out/source >"$tmp/said" 2>"$tmp/error")
tarball=$tmp/elsewhere/out/source/area-$version.tar.gz
[ "$(cat "$tmp/said")" = "$tarball" ] || failed "source-tarball.sh wrote $(cat "$tmp/said"), expected $tarball"
if [ -e "$clone/out" ] || [ -e "$clone/dist" ]; then failed "source-tarball.sh wrote into the clone"; fi
[ -z "$(ls -A "$tmp/private")" ] || failed "source-tarball.sh left in its temporary folder: $(ls -A "$tmp/private")"
grep -q 'M README.md' "$tmp/error" || failed "source-tarball.sh did not name the uncommitted change: $(cat "$tmp/error")"
grep -q 'untracked.txt' "$tmp/error" || failed "source-tarball.sh did not name the untracked file: $(cat "$tmp/error")"
if [ -f "$tarball" ]; then
  tar -xzf "$tarball" -C "$tmp/elsewhere"
  git -C "$clone" show HEAD:README.md | cmp -s - "$tmp/elsewhere/area-$version/README.md" ||
    failed "the tarball's README.md is not the committed one"
  [ ! -e "$tmp/elsewhere/area-$version/untracked.txt" ] || failed "the tarball holds an untracked file"
  modes=$(tar -tvzf "$tarball" | awk '{print $1}' | LC_ALL=C sort -u | tr '\n' ' ')
  [ "$modes" = "-rw-r--r-- -rwxr-xr-x drwxr-xr-x " ] || failed "the tarball's modes are $modes"
fi

# Temporary folders of every kind: relative, inside /tmp, with spaces; and
# a folder name that ends in a newline, with CDPATH set.
newline='
'
for private in "relative tmp" "$tmp/absolute/with spaces"; do
  (cd "$tmp/elsewhere" && mkdir -p "$private")
  out="$tmp/elsewhere/tarball$newline"
  status=0
  (cd "$tmp/elsewhere" && CDPATH=/ TMPDIR=$private sh "$clone/scripts/source-tarball.sh" "tarball$newline" \
    >/dev/null 2>&1) || status=$?
  if [ $status != 0 ] || [ ! -f "$out/area-$version.tar.gz" ]; then failed "source-tarball.sh with TMPDIR=$private: status $status"; fi
  [ -z "$(cd "$tmp/elsewhere" && ls -A "$private")" ] || failed "source-tarball.sh left something in TMPDIR=$private"
  rm -rf "$out"
done

# No file made directly in a shared temporary folder but exclusively: the
# tarball, and the owners of the files a program is linked from (for NOTICES).
mkdir "$tmp/shared"
TMPDIR=$tmp/shared strace -f -qq -e trace=open,openat,creat -o "$tmp/strace" \
  sh "$clone/scripts/source-tarball.sh" "$tmp/traced" >/dev/null 2>&1 || failed "source-tarball.sh under strace"
TMPDIR=$tmp/shared strace -f -qq -e trace=open,openat,creat -o "$tmp/strace-owners" -A \
  sh "$clone/scripts/owners.sh" /usr/include/fast_float/fast_float.h >/dev/null || failed "owners.sh under strace"
cat "$tmp/strace-owners" >>"$tmp/strace"
if grep -E "\"$tmp/shared/[^/\"]*\"" "$tmp/strace" | grep -E 'O_CREAT|creat\(' | grep -v O_EXCL; then
  failed "a file made in the shared temporary folder under a name that can be guessed (above)"
fi

# The clone's own attributes would change the tarball: refused, and said why.
echo "README.md export-ignore" >"$clone/.git/info/attributes"
status=0
sh "$clone/scripts/source-tarball.sh" "$tmp/attributes" >/dev/null 2>"$tmp/error" || status=$?
if [ $status != 2 ] || ! grep -q "info/attributes" "$tmp/error" || [ -e "$tmp/attributes" ]; then
  failed "source-tarball.sh with an export-ignore in .git/info/attributes: status $status, $(cat "$tmp/error")"
fi
rm "$clone/.git/info/attributes"

# Ctrl-C in the middle of a release: SIGINT to its whole process group,
# once it is building.
mkdir "$tmp/interrupted"
# (A shell's background job ignores SIGINT, as the release would: the
# release gets it as it would in the foreground of a terminal.)
TMPDIR=$tmp/interrupted setsid env --default-signal=INT sh "$clone/scripts/release.sh" "$tmp/interrupted-dist" \
  >"$tmp/release.log" 2>&1 &
leader=$!
for _ in $(seq 100); do
  grep -q "^building, " "$tmp/release.log" && break
  sleep 0.2
done
sleep 3
/bin/kill -s INT -- "-$leader" 2>/dev/null || failed "release.sh had ended before Ctrl-C: $(cat "$tmp/release.log")"
wait "$leader" || true
[ -z "$(ls -A "$tmp/interrupted")" ] || failed "Ctrl-C left in TMPDIR: $(ls -A "$tmp/interrupted")"
[ ! -e "$tmp/interrupted-dist" ] || failed "Ctrl-C left the output folder"

[ "$(cat "$sibling/keep" 2>&1)" = "another run's file" ] || failed "another run's folder in TMPDIR was touched"
[ $fail = 0 ] && echo "the scripts refused every folder that was not theirs, and built the commit alone"
exit $fail
