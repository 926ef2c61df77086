#!/bin/sh
# Makes the Windows release archive: area.exe (stripped), README.txt,
# LICENSE.txt and NOTICES.txt, with no folder around them (Explorer's
# "Extract All" makes one named like the archive). NOTICES gets CR LF line
# ends here, as the other two texts have. The same bytes from every build of
# one commit: the files are dated from SOURCE_DATE_EPOCH when it is set,
# else from the last commit of SOURCE_DIR, else (sources from a tarball,
# without their history) from the commit time the tarball holds
# (packaging/commit-time); the archive holds no owners, access or change
# times (zip -X), and the time is UTC. OUTPUT_ZIP, the build's own file, is
# made anew.
# Usage: windows-zip.sh STRIP AREA_EXE README_TXT LICENSE_TXT NOTICES SOURCE_DIR OUTPUT_ZIP
set -eu
strip=$1 exe=$2 readme=$3 licence=$4 notices=$5 source=$6 output=$7
# (Sources unpacked inside another clone must not take that clone's commit.)
if [ -n "${SOURCE_DATE_EPOCH-}" ]; then
  epoch=$SOURCE_DATE_EPOCH
elif [ -e "$source/.git" ]; then
  epoch=$(git -C "$source" log -1 --format=%ct)
else
  epoch=$(cat "$source/packaging/commit-time")
fi
case $epoch in
'' | *[!0-9]*)
  echo "windows-zip.sh: no date for the files: set SOURCE_DATE_EPOCH (packaging/commit-time says $epoch)" >&2
  exit 1
  ;;
esac
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
# dash runs no EXIT trap when a signal ends it: the signals end it through exit.
trap 'exit 1' HUP INT TERM
# strip writes the PE header's date from SOURCE_DATE_EPOCH, else from the clock.
SOURCE_DATE_EPOCH=$epoch "$strip" -o "$stage/area.exe" "$exe"
cp "$readme" "$stage/README.txt"
cp "$licence" "$stage/LICENSE.txt"
sed 's/$/\r/' "$notices" >"$stage/NOTICES.txt"
chmod 755 "$stage/area.exe"
chmod 644 "$stage/README.txt" "$stage/LICENSE.txt" "$stage/NOTICES.txt"
touch -d "@$epoch" "$stage/area.exe" "$stage/README.txt" "$stage/LICENSE.txt" "$stage/NOTICES.txt"
output_dir=$(cd "$(dirname "$output")" && pwd)
# zip adds to an archive that exists: the build's previous one goes first.
rm -f "$output"
(cd "$stage" && TZ=UTC zip -X -q -9 "$output_dir/$(basename "$output")" LICENSE.txt NOTICES.txt README.txt area.exe)
