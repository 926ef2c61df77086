#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Makes OUTPUT_ZIP, area-VERSION-web.zip: the web app, one folder
# area-VERSION-web to copy to any static web host, at its root or in a
# folder of its own (every address in it is relative):
#   index.html                 the page (scripts/web-page.sh --app), the
#                              program WASM inside it, with its NOTICES
#   area.webmanifest           what a home screen or app list shows
#   sw.js                      the service worker that keeps the files for
#                              offline use and takes a new version whole
#                              (web/sw.js.in)
#   icon.svg                   the icon, web/icon.svg, and PNGs
#   icon-192.png, icon-512.png drawn from it by rsvg-convert: for Android,
#   icon-maskable-512.png      the one Android may cut to any shape (the
#   apple-touch-icon.png       icon at 80 % on its own background), iOS's
# sw.js names every other file with its SHA-256, and its cache after its
# own. The same bytes from every build of one commit: the files are dated
# from the release date (scripts/lib/version.sh's release_date), modes fixed, names sorted, the
# time UTC and no owners (zip -X). OUTPUT_ZIP must not be there (the build
# removes its previous one first): nothing is overwritten.
# Usage: web-app.sh SOURCE_DIR WASM NOTICES VERSION OUTPUT_ZIP
set -eu
# shellcheck source=scripts/lib/release-script.sh
. "$(dirname "$0")/lib/release-script.sh"
release_script "$@"
read_options 5 5 "" "$@"
need_tools web
shift "$options_read"
source=$1 wasm=$2 notices=$3 version=$4 output=$5
web=$source/web
release_date "$source"
make_work web
stage=$work
name=area-$version-web
folder=$stage/$name
mkdir "$folder"

sh "$source/scripts/web-page.sh" --app "$web/area.html.in" "$wasm" "$notices" "$version" "$folder/index.html"
cp "$web/icon.svg" "$web/area.webmanifest" "$folder/"
# Android and iOS want no transparent corners where they cut their own shape.
background=$(sed -n 's/.*<rect id="background" [^>]*fill="\(#[0-9a-f]*\)".*/\1/p' "$web/icon.svg")
[ -n "$background" ] || { echo "web-app.sh: $web/icon.svg has no rect#background with a fill" >&2; exit 1; }
rsvg-convert -w 192 -h 192 "$web/icon.svg" -o "$folder/icon-192.png"
rsvg-convert -w 512 -h 512 "$web/icon.svg" -o "$folder/icon-512.png"
rsvg-convert -b "$background" --page-width 512 --page-height 512 -w 410 -h 410 --left 51 --top 51 \
  "$web/icon.svg" -o "$folder/icon-maskable-512.png"
rsvg-convert -b "$background" -w 180 -h 180 "$web/icon.svg" -o "$folder/apple-touch-icon.png"

# The worker's table of files, then the worker named by its own SHA-256.
(cd "$folder" && find . -type f -printf '%P\n' | LC_ALL=C sort | while read -r file; do
  case $file in
  *.html) type='text/html; charset=utf-8' ;;
  *.webmanifest) type=application/manifest+json ;;
  *.svg) type=image/svg+xml ;;
  *.png) type=image/png ;;
  *) echo "web-app.sh: no type for $file" >&2 && exit 1 ;;
  esac
  printf '  "%s": { type: "%s", sha256: "%s" },\n' "$file" "$type" "$(sha256sum "$file" | cut -c 1-64)"
done) >"$stage/files"
awk -v version="$version" -v files="$stage/files" '
  $0 == "@AREA_FILES@" { while ((getline line <files) > 0) print line; next }
  { gsub(/@AREA_VERSION@/, version); print }' "$web/sw.js.in" >"$stage/sw.js"
id=$(sha256sum "$stage/sw.js" | cut -c 1-16)
sed "s/@AREA_CACHE_ID@/$id/" "$stage/sw.js" >"$folder/sw.js"

chmod -R u=rwX,go=rX "$folder"
find "$folder" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$stage" && find "$name" -printf '%p\n' | LC_ALL=C sort |
  TZ=UTC zip -X -q -9 "$work/app.zip" -@)
put_new "$work/app.zip" "$output"
