# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The version built, the source tarball it comes in and the release date.
# Sourced; defines functions and nothing else. Needs options.sh (give_up).
# shellcheck shell=sh

# The version that the text of CMakeLists.txt, on standard input, gives.
version_in() {
  sed -n 's/^project(area VERSION \([0-9.]*\).*/\1/p'
}

# The Debian revision of the package ("1" of 1.6.0-1), as the newest entry
# of debian/changelog gives it, or the RPM's release, as
# packaging/rpm/area.spec gives it in Release (its %{?dist} left aside);
# exits 1 when FILE gives none.
package_revision() { # debian/changelog|area.spec
  case $1 in
  *.spec) revision_given=$(sed -n 's/^Release: *\([0-9][0-9.]*\).*/\1/p' "$1") ;;
  *) revision_given=$(sed -n '1s/^area ([^)]*-\([0-9][0-9.]*\)).*/\1/p' "$1") ;;
  esac
  [ -n "$revision_given" ] || { echo "$(basename "$0"): $1 gives no package revision" >&2 && exit 1; }
  printf '%s\n' "$revision_given"
}

# The version of the last commit of the clone at TOP. git says why when it
# cannot read it (a clone it distrusts, say), and the script ends there.
committed_version() {
  committed=$(git -C "$1" show HEAD:CMakeLists.txt) || exit 1
  printf '%s\n' "$committed" | version_in
}

# Writes to FILE the tar archive of TREE (HEAD, HEAD:debian) of the last
# commit of the clone at TOP, each name after PREFIX, with the commit's own
# attributes alone: attributes of the clone's own (export-ignore,
# export-subst, filters) or grafts are refused.
export_commit() { # TOP TREE PREFIX FILE
  for own in info/attributes info/grafts; do
    own=$(git -C "$1" rev-parse --path-format=absolute --git-path "$own") || exit 1
    if [ -s "$own" ]; then
      echo "$(basename "$0"): $own would change what is taken from the commit; move it away and run again" >&2
      exit 2
    fi
  done
  git -C "$1" archive --format=tar --prefix="$3" --output="$4" "$2"
}

# The version in the name of a source tarball, area-VERSION.tar.gz.
tarball_version() {
  name=$(basename "$1")
  name=${name#area-}
  name=${name%.tar.gz}
  case $name in
  '' | *[!0-9.]*)
    echo "$(basename "$0"): $1 is not named area-VERSION.tar.gz" >&2
    exit 2
    ;;
  esac
  printf '%s\n' "$name"
}

# For the package scripts, after make_work: the source tarball they were
# given in $tarball, or else one made from the last commit of the clone
# (scripts/source-tarball.sh) in $work; sets $tarball to it and $version to
# its version.
package_source() {
  # shellcheck disable=SC2154 # make_work's (output.sh)
  [ -n "$tarball" ] || tarball=$(sh "$(dirname "$0")/source-tarball.sh" "$work/tarball")
  # shellcheck disable=SC2034 # the caller's
  version=$(tarball_version "$tarball")
}

# The time of the commit a source tarball was made from, in seconds since
# 1970, as git archive wrote it into packaging/commit-time.
tarball_epoch() {
  epoch=$(tar -xOzf "$1" "area-$(tarball_version "$1")/packaging/commit-time")
  case $epoch in
  '' | *[!0-9]*) give_up "$1 does not say when its commit was made (packaging/commit-time: $epoch)" ;;
  esac
  printf '%s\n' "$epoch"
}

# Sets and exports SOURCE_DATE_EPOCH, the date of every file built from
# SOURCE: the caller's, when it set one (checked as each script starts,
# before any work, and said once); otherwise the time of the commit SOURCE
# was made from: git's, when SOURCE is the top of a clone (sources unpacked
# inside another clone must not take that clone's commit); else what a
# source tarball, or the tree unpacked from one, holds in
# packaging/commit-time. Either must be a date every release file can hold.
release_date() { # SOURCE
  if [ -n "${SOURCE_DATE_EPOCH+set}" ]; then
    callers_release_date
  elif [ -f "$1" ]; then
    SOURCE_DATE_EPOCH=$(tarball_epoch "$1")
  elif [ -e "$1/.git" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$1" log -1 --format=%ct)
  else
    SOURCE_DATE_EPOCH=$(cat "$1/packaging/commit-time")
    case $SOURCE_DATE_EPOCH in
    '' | *[!0-9]*) give_up "$1 does not say when its commit was made (packaging/commit-time: $SOURCE_DATE_EPOCH)" ;;
    esac
  fi
  date_held "the commit's date, $SOURCE_DATE_EPOCH,"
  # What this script starts takes it as given, without a word.
  AREA_DATE_SAID=$SOURCE_DATE_EPOCH
  export SOURCE_DATE_EPOCH AREA_DATE_SAID
}
callers_release_date() {
  case $SOURCE_DATE_EPOCH in
  '' | *[!0-9]*) give_up "SOURCE_DATE_EPOCH is $SOURCE_DATE_EPOCH, not a whole number of seconds since 1970" ;;
  esac
  date_held "SOURCE_DATE_EPOCH is $SOURCE_DATE_EPOCH,"
  if [ "${AREA_DATE_SAID-}" != "$SOURCE_DATE_EPOCH" ]; then
    echo "$(basename "$0"): SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH, from the environment, dates every file: $(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC')" >&2
    AREA_DATE_SAID=$SOURCE_DATE_EPOCH
    export AREA_DATE_SAID
  fi
}
# Exits 2 unless $SOURCE_DATE_EPOCH (a whole number) is a date every release
# file can hold; WHAT names it.
date_held() { # WHAT
  # The dates every release file can hold, in seconds since 1970: a zip's
  # run from 1980-01-01 to 2107-12-31 (UTC), and the other formats hold those.
  earliest_date=315532800 latest_date=4354819199
  digits=${SOURCE_DATE_EPOCH#"${SOURCE_DATE_EPOCH%%[!0]*}"}
  if [ ${#digits} -gt 10 ] || [ "${digits:-0}" -lt $earliest_date ] || [ "$digits" -gt $latest_date ]; then
    give_up "$1 outside the dates every release file can hold: $earliest_date (1980-01-01) to $latest_date (2107-12-31 23:59:59 UTC), as a zip's dates run from 1980 to 2107"
  fi
}
