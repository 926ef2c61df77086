#!/bin/sh
# Makes the Windows release archive: area.exe (stripped), README.txt and
# LICENSE.txt, with no folder around them (Explorer's "Extract All" makes one
# named like the archive). The same bytes from every build of one commit: the
# files are dated from EPOCH (seconds; the last commit's time), the archive
# holds no owners, access or change times (zip -X), and the time is UTC.
# Usage: windows-zip.sh STRIP AREA_EXE README_TXT LICENSE_TXT EPOCH OUTPUT_ZIP
set -eu
strip=$1 exe=$2 readme=$3 licence=$4 epoch=$5 output=$6
stage=$output.stage
rm -rf "$stage" "$output"
mkdir -p "$stage"
# strip writes the PE header's date from SOURCE_DATE_EPOCH, else from the clock.
SOURCE_DATE_EPOCH=$epoch "$strip" -o "$stage/area.exe" "$exe"
cp "$readme" "$stage/README.txt"
cp "$licence" "$stage/LICENSE.txt"
chmod 755 "$stage/area.exe"
chmod 644 "$stage/README.txt" "$stage/LICENSE.txt"
touch -d "@$epoch" "$stage/area.exe" "$stage/README.txt" "$stage/LICENSE.txt"
output_dir=$(cd "$(dirname "$output")" && pwd)
(cd "$stage" && TZ=UTC zip -X -q -9 "$output_dir/$(basename "$output")" LICENSE.txt README.txt area.exe)
rm -rf "$stage"
