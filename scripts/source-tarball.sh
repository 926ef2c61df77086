#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Makes area-VERSION.tar.gz, the source of every release file, from the last
# commit alone: what is committed is what is built, so uncommitted changes
# and untracked files are left out (and said so). Reproducible: every file
# is dated from the commit, with fixed modes, and gzip records no name or
# time, whatever the user's git settings. Written into OUT (dist when not
# given, at the top of the clone), which must be new or empty; relative
# paths are taken from where it is called.
# Usage: sh scripts/source-tarball.sh [OUT]
set -eu
top=$(CDPATH='' cd -- "$(dirname -- "$0")/.." && pwd)
# shellcheck source=scripts/lib/release-script.sh
. "$top/scripts/lib/release-script.sh"
release_script "$@"
read_options 0 1 "" "$@"
shift "$options_read"
output_folder "$top/dist" "$@"
need_tools source
claim_output "$out"
version=$(committed_version "$top")
[ -n "$version" ] || { echo "source-tarball.sh: no version in the committed CMakeLists.txt" >&2; exit 1; }

changes=$(git -C "$top" status --porcelain)
if [ -n "$changes" ]; then
  echo "source-tarball.sh: building the last commit, $(git -C "$top" rev-parse --short HEAD); these changes are not in it:" >&2
  printf '%s\n' "$changes" >&2
fi
make_work source
# The tar archive whole first, then compressed: each step's failure is seen.
export_commit "$top" HEAD "area-$version/" "$work/area-$version.tar"
gzip -9n "$work/area-$version.tar"
publish "$work/area-$version.tar.gz"
echo "$out/area-$version.tar.gz"
