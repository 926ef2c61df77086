#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Makes the Windows release archive from the build folder BUILD_DIR: what
# its install rules put in the "archive" component, with no folder around
# them (Explorer's "Extract All" makes one named like the archive). The
# same bytes from every build of one commit: the files are dated from the
# release date of SOURCE_DIR (version.sh's release_date); the archive holds
# no owners, access or change times (zip -X), its files are in name order,
# and the time is UTC. OUTPUT_ZIP must not be there (the build removes its
# previous one first): nothing is overwritten.
# Usage: windows-zip.sh BUILD_DIR SOURCE_DIR OUTPUT_ZIP
set -eu
# shellcheck source=scripts/lib/release-script.sh
. "$(dirname "$0")/lib/release-script.sh"
release_script "$@"
read_options 3 3 "" "$@"
need_tools windows
shift "$options_read"
build=$1 source=$2 output=$3
release_date "$source"
make_work zip
cmake --install "$build" --component archive --prefix "$work/archive" >/dev/null
chmod -R u=rwX,go=rX "$work/archive"
find "$work/archive" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$work/archive" && find . -type f -printf '%P\n' | LC_ALL=C sort |
  TZ=UTC zip -X -q -9 "$work/archive.zip" -@)
put_new "$work/archive.zip" "$output"
