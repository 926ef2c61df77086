#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Builds the Debian or RPM packages of SOURCE_DIR's last commit into
# OUT/first (its log in OUT/first.log), or every release file into OUT/dist
# (scripts/release.sh, its build trees kept in OUT/work, its log in
# OUT/release.log), for the checks that inspect them and build them again
# (build-again.sh), under strace, with a temporary folder of its own:
# OUT/tmp (TMPDIR), or for the release the one it makes in its work folder
# (OUT/work/tmp). Whatever the build makes directly in it is made
# exclusively, a folder by mkdir (as mktemp -d makes one) or a file with
# O_EXCL, which fails where the name is taken; so two builds at once share
# no temporary folder, and nobody can plant one for them. The folder must be
# empty again when the build ends. OUT must not hold these yet (the presets
# empty it before).
# Usage: traced-build.sh deb|rpm|release SOURCE_DIR OUT
set -eu
kind=$1 source=$2
# The trace names folders as the build reaches them: without links on the way.
mkdir -p "$3"
out=$(cd -P "$3" && pwd)
case $kind in
deb | rpm)
  script=debian-package.sh log=$out/first.log temporary=$out/tmp
  [ "$kind" = deb ] || script=rpm-package.sh
  mkdir "$temporary"
  set -- env TMPDIR="$temporary" sh "$source/scripts/$script" "$out/first"
  ;;
release)
  # The folders named relative to where it is called from, as a person would.
  log=$out/release.log temporary=$out/work/tmp
  # shellcheck disable=SC2016 # expanded by that shell
  set -- sh -c 'cd "$1" && mkdir dist && exec sh "$2" --work work dist' sh "$out" "$source/scripts/release.sh"
  ;;
*) echo "usage: $0 deb|rpm|release SOURCE_DIR OUT" >&2; exit 2 ;;
esac
command -v strace >/dev/null || { echo "strace not found: sh scripts/install-packages.sh test"; exit 1; }
status=0
strace -f -qq --seccomp-bpf -e trace=open,openat,creat,mkdir,mkdirat -o "$out/strace" "$@" >"$log" 2>&1 || status=$?
cat "$log"
[ $status = 0 ] || { echo "the build failed: status $status"; exit 1; }
fail=0
# What was made directly in the temporary folder, but not exclusively: a
# name whose first creation there is not exclusive (the compiler opens its
# temporary files again by name once it has made them with O_EXCL).
shared=$(grep -E "\"$temporary/[^/\"]*\"" "$out/strace" | grep -E 'O_CREAT|creat\(' |
  awk -F'"' '!($2 in made) { made[$2] = 1; if ($0 !~ /O_EXCL/) print }')
if [ -n "$shared" ]; then
  printf '%s\n' "$shared"
  echo "the build made the files above in its temporary folder under names another build could take"
  fail=1
fi
made=$(grep -cE "mkdir(at)?\(.*\"$temporary/[^/\"]*\"" "$out/strace" || true)
[ "$made" -gt 0 ] || { echo "the build made no folder of its own in TMPDIR (was it traced?)"; fail=1; }
[ -z "$(ls -A "$temporary")" ] || { echo "the build left in its temporary folder: $(ls -A "$temporary")"; fail=1; }
[ $fail = 0 ] && echo "the build made $made folders of its own in TMPDIR, exclusively, and left it empty"
exit $fail
