#!/bin/sh
# Writes OUTPUT, the page that runs area in a browser: TEMPLATE
# (packaging/web/area.html.in) with the program WASM inside it (base64), the
# NOTICES of what the program holds (HTML-escaped) and VERSION.
# Usage: web-page.sh TEMPLATE WASM NOTICES VERSION OUTPUT
set -eu
template=$1 wasm=$2 notices=$3 version=$4 output=$5
base64 -w 0 "$wasm" >"$output.base64"
sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g' "$notices" >"$output.notices"
awk -v version="$version" -v program_file="$output.base64" -v notices_file="$output.notices" '
  BEGIN { getline program <program_file }
  $0 == "@AREA_NOTICES@" { while ((getline text <notices_file) > 0) print text; next }
  {
    gsub(/@AREA_VERSION@/, version)
    at = index($0, "@AREA_WASM_BASE64@")
    if (at > 0) $0 = substr($0, 1, at - 1) program substr($0, at + length("@AREA_WASM_BASE64@"))
    print
  }' "$template" >"$output.new"
rm -f "$output.base64" "$output.notices"
mv "$output.new" "$output"
