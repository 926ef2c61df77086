#!/bin/sh
# The release and package scripts never touch what they did not make, and
# build what is committed: on a clone of SOURCE_DIR with a change that is
# not committed and a file git does not track,
# - each script refuses an output folder that holds anything (and a file
#   where a folder should be), says so, and leaves it exactly as it was;
#   release.sh does the same with its work folder;
# - an output folder is taken relative to where the script is called from;
# - the source tarball holds the committed files alone, says which changes
#   it left out, and leaves nothing behind in the temporary folder.
# Usage: release-scripts.sh SOURCE_DIR
set -eu
source=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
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
version=$(sed -n 's/^project(area VERSION \([0-9.]*\).*/\1/p' "$clone/CMakeLists.txt")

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

for script in release.sh source-tarball.sh debian-package.sh rpm-package.sh; do
  # A folder with somebody's file in it.
  folder=$tmp/$script.folder
  mkdir "$folder"
  echo "somebody's file" >"$folder/keep"
  snapshot "$folder" >"$tmp/before"
  status=0
  (cd "$tmp" && sh "$clone/scripts/$script" "$folder" >/dev/null 2>"$tmp/error") || status=$?
  echo $status >"$tmp/status"
  refused "$script with a folder that holds a file" "$tmp/status" "$tmp/error" "$folder" "$tmp/before"
  # A file where the folder would be.
  file=$tmp/$script.file
  echo "somebody's file" >"$file"
  snapshot "$file" >"$tmp/before"
  status=0
  (cd "$tmp" && sh "$clone/scripts/$script" "$file" >/dev/null 2>"$tmp/error") || status=$?
  echo $status >"$tmp/status"
  refused "$script with a file" "$tmp/status" "$tmp/error" "$file" "$tmp/before"
done
folder=$tmp/work.folder
mkdir "$folder"
echo "somebody's file" >"$folder/keep"
snapshot "$folder" >"$tmp/before"
status=0
sh "$clone/scripts/release.sh" --work "$folder" "$tmp/new-dist" >/dev/null 2>"$tmp/error" || status=$?
echo $status >"$tmp/status"
refused "release.sh with a work folder that holds a file" "$tmp/status" "$tmp/error" "$folder" "$tmp/before"
[ ! -e "$tmp/new-dist" ] || failed "release.sh made its output folder before refusing its work folder"

# Relative to where it is called from, built from the commit alone, with a
# private temporary folder that is gone afterwards.
mkdir "$tmp/elsewhere" "$tmp/private"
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

[ $fail = 0 ] && echo "the scripts refused every folder that was not theirs, and built the commit alone"
exit $fail
