#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The release scripts as an attacker (another local user) and an unlucky
# builder (odd settings, a full disk, a failing tool) would try them, one
# case a row of the table below, on a clone of SOURCE_DIR: each run either
# - same: exits 0 and makes the same bytes as a clean run (the source
#   tarball, the export of debian/, the notices);
# - refused: exits 2 at once, saying why, and leaves its output folder as it
#   was (absent, or as it was found);
# - failed: exits non-zero and publishes nothing (its output folder absent);
# - holds: exits 0 (what the row checks is said by its last column);
# and whatever the row adds holds. The cases with another user (nobody, by
# setpriv) need root; the one with a full disk a mount namespace of its own.
# A builder's own settings for the whole release (compiler flags, Debian's
# build options, ~/.rpmmacros, git's, tar's, gzip's and zip's settings) are the
# release's second build's (checks/build-again.sh), not rows here: so each
# release file is built twice a run, not three times.
# Usage: release-hostile.sh SOURCE_DIR
# shellcheck disable=SC2016,SC2119,SC2120,SC2317 # the table's runs call the helpers, with the words they expand
set -eu
source=$1
# shellcheck source=checks/cannot-run.sh
. "$(dirname "$0")/cannot-run.sh"
# shellcheck source=scripts/lib/version.sh
. "$(dirname "$0")/../scripts/lib/version.sh"
# shellcheck source=scripts/lib/machines.sh
. "$(dirname "$0")/../scripts/lib/machines.sh"
# shellcheck source=scripts/lib/release-files.sh
. "$(dirname "$0")/../scripts/lib/release-files.sh"
# shellcheck source=checks/hostile-table.sh
. "$(dirname "$0")/hostile-table.sh"
start_table "another user's folders and links need root (setpriv as nobody)"
trap 'rm -rf "$tmp"' EXIT

# The clone holds the files as they are in SOURCE_DIR, committed there.
git clone -q "$source" "$tmp/clone"
(cd "$source" && git ls-files -z | xargs -0 cp --parents -t "$tmp/clone")
git -C "$tmp/clone" add -A
git -C "$tmp/clone" -c user.name=test -c user.email=test@example.org commit -q --allow-empty -m "the scripts tested"
version=$(version_in <"$tmp/clone/CMakeLists.txt")
tarball=$(release_file "$tmp/clone" "$tmp/clone/debian" "$version" source)

# A row's folder $r holds its own copy of the clone, $c, its output folder
# $o and whatever else it makes; $home is an empty home folder for it.
both() { # [SCRIPT_ENV...]: the source tarball into $o, the export of debian/ beside it
  env "$@" sh "$c/scripts/source-tarball.sh" "$o" >/dev/null &&
    env "$@" sh -c 'for library in options settings output version; do . "$1/scripts/lib/$library.sh"; done && release_settings && export_commit "$1" HEAD:debian debian/ "$2"' sh "$c" "$r/debian.tar"
}
as_nobody() {
  setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
}
# A folder of fakes, first in PATH: NAME fails (for git, only its archive).
fake() { # NAME
  mkdir -p "$r/fakes"
  if [ "$1" = git ]; then
    printf '#!/bin/sh\ncase " $* " in *" archive "*) exit 1 ;; esac\nexec /usr/bin/git "$@"\n' >"$r/fakes/git"
  else
    printf '#!/bin/sh\nexit 1\n' >"$r/fakes/$1"
  fi
  chmod +x "$r/fakes/$1"
  echo "PATH=$r/fakes:$PATH"
}
# SCRIPT writing into full/out, on a small file system (tmpfs, 64 KiB)
# mounted at full in a mount namespace of its own, where what it left
# behind (in the file "left") is seen.
on_full_disk() { # SCRIPT
  unshare --mount sh -c 'mount -t tmpfs -o size=64k tmpfs "$1" || exit 99
    status=0
    sh "$2" "$1/out" || status=$?
    [ ! -e "$1/out" ] || ls -lA "$1/out" >"$3"
    exit $status' sh "$r/full" "$1" "$r/left"
}
# A tr_TR.UTF-8 locale of the check's own, where [a-z] leaves out i.
turkish() {
  if [ ! -d "$tmp/locales/tr_TR.UTF-8" ]; then
    mkdir -p "$tmp/locales"
    localedef -i tr_TR -f UTF-8 "$tmp/locales/tr_TR.UTF-8" >&2 || return 1
  fi
  # (It is the builder's locale only if [a-z] leaves out i there.)
  if echo i | LOCPATH=$tmp/locales LC_ALL=tr_TR.UTF-8 grep -q '[a-z]'; then return 1; fi
  echo "LOCPATH=$tmp/locales LC_ALL=tr_TR.UTF-8"
}
# The notices of a program linked with libgcc, whose copyright file names
# the Artistic licence, from a link map as GNU ld writes one.
notices() { # [ENV...]
  libgcc=$(gcc -print-libgcc-file-name)
  printf 'Archive member included to satisfy reference by file (symbol)\n\n%s(_muldi3.o)\n    x.o (__muldi3)\n\nDiscarded input sections\n' \
    "$libgcc" >"$r/map"
  mkdir -p "$o"
  env "$@" sh "$c/scripts/notices.sh" "$o/NOTICES" "area" "$r/map"
}
# The source as a release has it, unpacked into src.
unpack() {
  mkdir src dist
  tar -xzf "$clean/out/$tarball" -C src
}
# Runs into one shared folder while nobody swaps a link to a folder of
# root's (mine) for it; each is refused, or writes into a folder of its own.
swapped_links() {
  as_nobody timeout 12 sh -c 'while :; do ln -s "$1" "$2/box" 2>/dev/null; rm -f "$2/box"; done' sh "$r/mine" "$r/shared" &
  for i in $(seq 20); do
    status=0
    sh "$c/scripts/source-tarball.sh" shared/box >/dev/null 2>&1 || status=$?
    case $status in
    2) ;;
    0) [ -d shared/box ] && [ ! -L shared/box ] && [ "$(stat -c %u shared/box)" = 0 ] && cp "shared/box/$tarball" won && rm -r shared/box ;;
    *) echo "run $i: status $status" && return 1 ;;
    esac
  done
  wait
  # What a run wrote, or (all of them refused) what a run writes.
  mkdir out
  if [ -e won ]; then cp won "out/$tarball"; else sh "$c/scripts/source-tarball.sh" out; fi
}
# Two runs into one new folder at once, 5 times: one of each two writes
# the tarball, the other is refused (statuses "0 2" or "2 0").
two_at_once() {
  for i in 1 2 3 4 5; do
    sh "$c/scripts/source-tarball.sh" "two$i" >/dev/null 2>&1 &
    first=$!
    second=0
    sh "$c/scripts/source-tarball.sh" "two$i" >/dev/null 2>&1 || second=$?
    status=0
    wait "$first" || status=$?
    echo "$status $second" >>statuses
    [ "$(ls -A "two$i")" = "$tarball" ] || return 1
    cmp "two$i/$tarball" "two1/$tarball" || return 1
  done
  mkdir out
  cp "two1/$tarball" out/
}
# Runs into FOLDER/out1 to out10 while nobody, in a loop, renames each
# folder of root's that SWAPPED (a pattern) names away (WHEN: always, or
# once it holds anything) and makes one of its own (mode 777) in its place,
# with a folder of its own (mode 777) for each name the other held: each run
# is refused (status 2), and no tarball is made.
swapped_folders() { # FOLDER SWAPPED WHEN
  as_nobody timeout 15 sh -c 'while :; do for f in $1; do
    [ "$(stat -c %u "$f" 2>/dev/null)" = 0 ] || continue
    inside=$(ls -A "$f" 2>/dev/null)
    [ "$2" = always ] || [ -n "$inside" ] || continue
    mv "$f" "$f.gone" 2>/dev/null || continue
    mkdir -m 777 "$f" && for name in $inside; do mkdir -m 777 "$f/$name"; done
  done; done' sh "$2" "$3" &
  for i in $(seq 10); do
    status=0
    sh "$c/scripts/source-tarball.sh" "$1/out$i" >/dev/null 2>>said-runs || status=$?
    echo "$status" >>statuses
  done
  wait
  cat said-runs >&2
  [ -z "$(find "$r" -name '*.tar.gz' ! -path "$c/*")" ] || { echo "tarballs made: $(find "$r" -name '*.tar.gz' ! -path "$c/*")" >&2; return 1; }
  if grep -vqx 2 statuses; then return 1; fi
  return 2
}
# The folder bin, of links to every program of /usr/bin and /bin but TOOL,
# for a PATH that lacks it (one ln a folder: a fork a program takes minutes).
programs_but() { # TOOL
  mkdir bin
  for folder in /usr/bin /bin; do
    find "$folder/" -mindepth 1 -maxdepth 1 ! -name "$1" -exec ln -sf -t bin {} +
  done
}
# A fake of each TOOL, first in PATH, that writes its environment to
# env.TOOL and runs the tool.
recorder() { # TOOL...
  mkdir -p "$r/fakes"
  for tool in "$@"; do
    printf '#!/bin/sh
env >>"%s/env.%s"
exec /usr/bin/%s "$@"
' "$r" "$tool" "$tool" >"$r/fakes/$tool"
    chmod +x "$r/fakes/$tool"
  done
  echo "PATH=$r/fakes:$PATH"
}
# publish (scripts/lib/output.sh) of 8 files and SHA256SUMS into $o, in a session of
# its own, whose process group the cp, mv or ln at call N ends with SIGNAL;
# then $o holds all of them or none, and a second run into it succeeds.
interrupted() { # SIGNAL N...
  signal=$1
  shift
  mkdir -p "$r/fakes"
  for tool in cp mv ln; do
    printf '#!/bin/sh
n=$(($(cat "%s/calls") + 1))
echo $n >"%s/calls"
[ "$n" != "$(cat "%s/at")" ] || kill -s %s -- "-$(cat "%s/group")"
exec /bin/%s "$@"
' \
      "$r" "$r" "$r" "$signal" "$r" "$tool" >"$r/fakes/$tool"
    chmod +x "$r/fakes/$tool"
  done
  for at in "$@"; do
    echo 0 >"$r/calls"
    echo "$at" >"$r/at"
    rm -rf "$o"
    # (In a TMPDIR of the row's: a run killed by SIGKILL leaves its work folder.)
    mkdir -p "$r/tmp"
    PATH="$r/fakes:$PATH" TMPDIR=$r/tmp setsid sh -c 'echo $$ >"$1/group" && exec sh "$1/publisher" "$2" "$3"' sh "$r" "$c" "$o" || true
    # (A run killed by the signal leaves its lock's holder for a second at most.)
    sleep 2
    whole="SHA256SUMS file1.txt file2.txt file3.txt file4.txt file5.txt file6.txt file7.txt file8.txt "
    held=$(find "$o" -mindepth 1 -maxdepth 1 ! -name '.*' -printf '%P\n' 2>/dev/null | LC_ALL=C sort | tr '\n' ' ')
    case $held in
    '') sh "$r/publisher" "$c" "$o" || { echo "after $signal at call $at: a second run failed" >&2 && return 1; } ;;
    "$whole") ;;
    *) echo "after $signal at call $at, $o holds: $held" >&2 && return 1 ;;
    esac
    if [ "$(find "$o" -mindepth 1 -maxdepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' ')" != "$whole" ] ||
      ! (cd "$o" && sha256sum --check --quiet SHA256SUMS); then
      echo "after $signal at call $at and a second run: $(ls -A "$o")" >&2
      return 1
    fi
  done
}
publisher() {
  cat >"$r/publisher" <<'END'
for library in options settings output version; do . "$1/scripts/lib/$library.sh"; done
release_settings
output_folder x "$2"
claim_output "$out"
make_work publisher
for i in 1 2 3 4 5 6 7 8; do echo "file $i" >"$work/file$i.txt"; done
[ -z "${LEAVE_CHILD-}" ] || { sleep 60 & echo $! >"$2.child"; kill -s KILL $$; }
publish --sums "$work"/file*
END
}
# A run killed (SIGKILL, the script alone) while a process it started
# lives on: a second run into its folder, within seconds, succeeds.
surviving_child() {
  publisher
  # (In a TMPDIR of the row's: the run killed by SIGKILL leaves its work folder.)
  mkdir -p "$r/tmp"
  LEAVE_CHILD=yes TMPDIR=$r/tmp sh "$r/publisher" "$c" "$o" || true
  sleep 2
  status=0
  sh "$r/publisher" "$c" "$o" || status=$?
  kill "$(cat "$o.child")"
  return "$status"
}

# The README and debian/control of the last commit replaced (git replace).
replace_objects() {
  for file in README.md debian/control; do
    git -C "$c" replace "$(git -C "$c" rev-parse "HEAD:$file")" "$(echo replaced | git -C "$c" hash-object -w --stdin)"
  done
}
# A tar archive's names, modes and contents (git archive dates a tree's files now).
contents() { # TAR
  tar -tvf "$1" | awk '{print $1, $6}'
  tar -xOf "$1" | sha256sum
}
snapshot() {
  if [ -e "$1" ] || [ -L "$1" ]; then ls -lAR --time-style=full-iso "$1" 2>&1; else echo absent; fi
}

turkish >/dev/null || { echo "FAIL no tr_TR.UTF-8 locale (localedef, package locales)"; exit 1; }

# The clean run, which the rows that expect the same bytes are held to.
r=$tmp/clean c=$tmp/clone o=$tmp/clean/out home=$tmp/clean/home
mkdir -p "$r" "$home"
both || failed "the clean run"
notices || failed "the clean notices"
clean=$r

# The table, a row a case, its columns apart by tabs: the case, what is
# expected, the setting made, the run, what must hold besides (":" for
# nothing). Each runs in a subshell, in the row's folder, with no standard
# input.
row=0
while IFS='	' read -r case expected setup run also; do
  case $case in '' | '#'*) continue ;; esac
  row=$((row + 1))
  r=$tmp/row$row c=$tmp/row$row/clone o=$tmp/row$row/out home=$tmp/row$row/home
  mkdir -p "$r" "$home"
  cp -a "$tmp/clone" "$c"
  (cd "$r" && eval "$setup") </dev/null || failed "$case: the setting could not be made: $setup"
  before=$(snapshot "$o")
  status=0
  (cd "$r" && eval "$run") </dev/null >"$r/said" 2>&1 || status=$?
  case $expected in
  *same*)
    [ $status = 0 ] || failed "$case: status $status, expected 0: $(head -c 400 "$r/said")"
    for made in out/$tarball out/NOTICES; do
      [ ! -e "$clean/$made" ] || [ ! -e "$r/$made" ] || cmp -s "$clean/$made" "$r/$made" || failed "$case: $made differs from the clean run's"
    done
    if [ -e "$r/debian.tar" ] && [ "$(contents "$r/debian.tar")" != "$(contents "$clean/debian.tar")" ]; then
      failed "$case: the export of debian/ differs from the clean run's"
    fi
    [ -e "$r/out/$tarball" ] || [ -e "$r/out/NOTICES" ] || failed "$case made nothing"
    ;;
  *refused*)
    [ $status = 2 ] || failed "$case: status $status, expected 2: $(head -c 400 "$r/said")"
    [ -s "$r/said" ] || failed "$case did not say why"
    [ "$(snapshot "$o")" = "$before" ] || failed "$case changed its output folder: $(snapshot "$o")"
    ;;
  *holds*)
    [ $status = 0 ] || failed "$case: status $status, expected 0: $(tail -n 30 "$r/said")"
    ;;
  *failed*)
    [ $status != 0 ] || failed "$case: status 0, expected a failure"
    [ "$(snapshot "$o")" = "$before" ] || failed "$case published: $(snapshot "$o")"
    ;;
  esac
  if ! (cd "$r" && eval "$also") </dev/null; then failed "$case: not so: $also ($(head -c 400 "$r/said"))"; fi
done <<'EOF'
an output folder in a sticky folder of another user, who swaps it in a loop, 10 runs	refused	mkdir -m 1777 shared && chown nobody shared	swapped_folders "$r/shared" "$r/shared/out*[0-9]" always	:
a sticky folder of root's in an open folder, which another user swaps in a loop, 10 runs	refused	mkdir -m 777 open && mkdir -m 1777 open/share	swapped_folders "$r/open/share" "$r/open/share" holding	:
GZIP set, for the source tarball	same	:	both GZIP=--rsyncable	:
a variable nobody thought of reaches no tool	same	:	env "$(recorder gzip git)" AREA_MADE_UP=1 LD_LIBRARY_PATH=/nonexistent sh "$c/scripts/source-tarball.sh" "$o"	[ -s env.gzip ] && [ -s env.git ] && ! grep -q "AREA_MADE_UP\|LD_LIBRARY_PATH" env.gzip env.git
node missing: refused before any build	refused	programs_but node	PATH=$r/bin timeout 60 sh "$c/scripts/release.sh" "$o"	grep -q "node (package nodejs)" said
rsvg-convert missing: refused before any build	refused	programs_but rsvg-convert	PATH=$r/bin timeout 60 sh "$c/scripts/release.sh" "$o"	grep -q "rsvg-convert (package librsvg2-bin)" said
a cross compiler of the table missing: refused before any build	refused	programs_but s390x-linux-gnu-g++	PATH=$r/bin timeout 60 sh "$c/scripts/release.sh" "$o"	grep -q "s390x-linux-gnu-g++ (package g++-s390x-linux-gnu)" said
SOURCE_DATE_EPOCH past what 64 bits hold	refused	:	SOURCE_DATE_EPOCH=99999999999999999999 sh "$c/scripts/source-tarball.sh" "$o"	grep -q "1980.*2107" said
SOURCE_DATE_EPOCH in 2108, past a zip's dates	refused	:	SOURCE_DATE_EPOCH=4354819200 sh "$c/scripts/source-tarball.sh" "$o"	grep -q "1980.*2107" said
SOURCE_DATE_EPOCH in 1979, before a zip's dates	refused	:	SOURCE_DATE_EPOCH=315532799 sh "$c/scripts/source-tarball.sh" "$o"	grep -q "1980.*2107" said
SOURCE_DATE_EPOCH in 5138, for a Windows zip	refused	unpack	SOURCE_DATE_EPOCH=99999999999 sh "$r/src/area-$version/scripts/windows-zip.sh" "$r/nothing" "$r/src/area-$version" "$r/dist/x.zip"	[ -z "$(ls -A dist)" ]
SOURCE_DATE_EPOCH from the environment: said once	same	:	env SOURCE_DATE_EPOCH=1797441083 sh "$c/scripts/source-tarball.sh" "$o"	[ "$(grep -c "SOURCE_DATE_EPOCH=1797441083, from the environment" said)" = 1 ]
SIGTERM while publishing: copying, linking the 2nd and the 8th file	holds	publisher	interrupted TERM 3 11 17	:
SIGINT while publishing, to the process group (Ctrl-C)	holds	publisher	interrupted INT 3 11 17	:
SIGHUP while publishing	holds	publisher	interrupted HUP 3 11 17	:
SIGKILL while publishing, of the process group	holds	publisher	interrupted KILL 3 11 17	:
a process a killed run started keeps no lock	holds	:	surviving_child	:
# A name that leads through a missing folder into one that holds a file.
nonexist/../victim	refused	mkdir victim && echo keep >victim/$tarball	o=$r/nonexist/../victim && sh "$c/scripts/source-tarball.sh" "$o"	[ ! -e nonexist ] && [ "$(cat victim/$tarball)" = keep ]
a link, even to an empty folder of ours	refused	mkdir empty && ln -s empty out	sh "$c/scripts/source-tarball.sh" out	[ -z "$(ls -A empty)" ]
an empty folder another user made, mode 777, in a sticky shared folder	refused	mkdir -m 1777 shared && as_nobody mkdir -m 777 shared/box	sh "$c/scripts/source-tarball.sh" shared/box	[ -z "$(ls -A shared/box)" ]
a folder in a folder others may write in, not sticky	refused	mkdir -m 777 open	sh "$c/scripts/source-tarball.sh" open/out	[ ! -e open/out ]
a link swapped in a loop by another user in a sticky shared folder, 20 runs	same	mkdir -m 1777 shared && mkdir -m 700 mine	swapped_links	[ -z "$(ls -A mine)" ]
a name longer than the file system takes	refused	:	sh "$c/scripts/source-tarball.sh" "$(printf '%0300d' 0)"	:
a path deeper than the system takes	refused	:	sh "$c/scripts/source-tarball.sh" "$(printf 'a/%.0s' $(seq 2100))out"	[ ! -e a ]
TMPDIR the output folder	refused	mkdir out	TMPDIR=$o sh "$c/scripts/source-tarball.sh" "$o"	:
TMPDIR inside the output folder	refused	mkdir -p out/tmp	TMPDIR=$o/tmp sh "$c/scripts/source-tarball.sh" "$o"	:
release.sh with its work folder inside its output folder	refused	mkdir out	timeout 20 sh "$c/scripts/release.sh" --work "$o/work" "$o"	:
a tool the run needs missing (rpmbuild)	refused	programs_but rpmbuild	PATH=$r/bin sh "$c/scripts/rpm-package.sh" "$o"	grep -q "rpmbuild (package rpm)" said
a clone git distrusts (another owner)	failed	chown -R nobody "$c"	sh "$c/scripts/source-tarball.sh" "$o"	[ "$(grep -c "dubious ownership" said)" = 1 ] && ! grep -q "no version" said
git archive failing	failed	:	env "$(fake git)" sh "$c/scripts/source-tarball.sh" "$o"	:
gzip failing	failed	:	env "$(fake gzip)" sh "$c/scripts/source-tarball.sh" "$o"	:
tar failing	failed	:	env "$(fake tar)" sh "$c/scripts/source-tarball.sh" "$o"	:
the compiler failing, for a Linux archive	failed	unpack	fake c++ >/dev/null && env "$(fake g++)" SOURCE_DATE_EPOCH=315532800 sh "$r/src/area-$version/scripts/linux-archive.sh" "$r/src/area-$version" "$r/tree" "$r/dist" x86_64	[ -z "$(ls -A dist)" ]
gzip failing after a Linux build	failed	unpack	env "$(fake gzip)" SOURCE_DATE_EPOCH=315532800 sh "$r/src/area-$version/scripts/linux-archive.sh" "$r/src/area-$version" "$r/tree" "$r/dist" x86_64	[ -z "$(ls -A dist)" ] && [ -x tree/area ]
a full file system for the output	failed	mkdir full	on_full_disk "$c/scripts/source-tarball.sh"	[ ! -e left ] && [ ! -e full/out ]
two runs into one folder at once, 5 times	same	:	two_at_once	! grep -Evx "0 2|2 0" statuses
LC_ALL=tr_TR.UTF-8, the notices of libgcc	same	:	notices $(turkish)	grep -q "^/usr/share/common-licenses/Artistic, referred" out/NOTICES
LC_ALL=tr_TR.UTF-8 and a TMPDIR with a space	same	mkdir "tmp dir"	both $(turkish) "TMPDIR=$r/tmp dir"	[ -z "$(ls -A "tmp dir")" ]
core.autocrlf and core.eol in the clone's configuration	same	git -C "$c" config core.autocrlf true && git -C "$c" config core.eol crlf	both	:
a smudge filter and attributes file in the global configuration	same	printf "* filter=evil\n" >attributes && git config --file "$home/.gitconfig" filter.evil.smudge "sed s/a/EVIL/" && git config --file "$home/.gitconfig" core.attributesFile "$r/attributes"	both "HOME=$home"	:
an export-ignore in .git/info/attributes	refused	echo "watch export-ignore" >"$c/.git/info/attributes"	both	:
GIT_DIR, GIT_WORK_TREE and GIT_INDEX_FILE of another repository	same	git init -q other && git -C other -c user.name=x -c user.email=x@x commit -q --allow-empty -m other	both "GIT_DIR=$r/other/.git" "GIT_WORK_TREE=$r/other" "GIT_INDEX_FILE=$r/other/.git/index"	:
GIT_CONFIG_COUNT turning core.autocrlf on	same	:	both GIT_CONFIG_COUNT=1 GIT_CONFIG_KEY_0=core.autocrlf GIT_CONFIG_VALUE_0=true	:
a git replace of the README and of debian/control	same	replace_objects	both	[ "$(git -C "$c" show HEAD:README.md)" = replaced ]
EOF

[ $fail = 0 ] && echo "$row cases: every run gave the clean run's bytes, or was refused or failed without publishing"
exit $fail
