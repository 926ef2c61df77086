#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Writes OUTPUT, the page that runs area in a browser: TEMPLATE
# (packaging/web/area.html.in) with the program WASM inside it (compressed
# by gzip, which the page undoes, in base64, in pieces), the NOTICES of
# what the program holds (HTML-escaped) and VERSION; then the hashes of its
# script and style sheets, by which its Content-Security-Policy lets them
# alone run. The pieces of the program and marks every few lines of the
# notices are numbered, tick-1, tick-2…, and @AREA_TICK_RULES@ is a style
# rule for each: the page sees each come (area.html.in says why).
# With --app, the page of the web app (scripts/web-app.sh): the lines
# @AREA_APP_HEAD@, @AREA_APP_STYLE@ and @AREA_APP_SCRIPT@ of the template
# take app-head.html, app.css and app.js from the template's folder, and
# its policy lets the page read the app's manifest and icons and start its
# service worker, from its own address alone. Without it, they are dropped.
# Usage: web-page.sh [--app] TEMPLATE WASM NOTICES VERSION OUTPUT
set -eu
app=''
if [ "$1" = --app ]; then
  app=$(dirname "$2")
  shift
fi
template=$1 wasm=$2 notices=$3 version=$4 output=$5
if [ -n "$app" ]; then
  for part in app-head.html app.css app.js; do
    [ -f "$app/$part" ] || { echo "web-page.sh: no $app/$part" >&2 && exit 1; }
  done
  app_sources="; manifest-src 'self'; worker-src 'self'; img-src 'self'"
else
  app_sources=''
fi
gzip -9 -n -c "$wasm" | base64 -w 4096 >"$output.base64"
sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g' "$notices" >"$output.notices"
tick_lines=80
ticks=$(($(wc -l <"$output.notices") / tick_lines + $(wc -l <"$output.base64")))
awk -v version="$version" -v program_file="$output.base64" -v notices_file="$output.notices" -v app="$app" \
  -v app_sources="$app_sources" -v tick_lines="$tick_lines" -v ticks="$ticks" '
  BEGIN { part["HEAD"] = "app-head.html"; part["STYLE"] = "app.css"; part["SCRIPT"] = "app.js" }
  function tick() { return "tick-" ++ticked }
  $0 == "@AREA_TICK_RULES@" {
    for (each = 1; each <= ticks; each++) {
      name = each % 2 ? "b" : "a"
      printf "  body:has(.tick-%d) { --late-hide: hide-%s; --late-show: show-%s; }\n", each, name, name
    }
    next
  }
  $0 == "@AREA_NOTICES@" {
    for (lines = 1; (getline text <notices_file) > 0; lines++) {
      print (lines % tick_lines == 0 ? "<span class=\"" tick() "\" hidden></span>" : "") text
    }
    next
  }
  $0 == "@AREA_PROGRAM@" {
    while ((getline text <program_file) > 0) print "<script type=\"text/plain\" class=\"program " tick() "\">" text "</script>"
    if (ticked != ticks) { print "web-page.sh: " ticked " pieces marked, " ticks " rules" >"/dev/stderr"; exit 1 }
    next
  }
  /^@AREA_APP_(HEAD|STYLE|SCRIPT)@$/ {
    if (app != "") {
      file = app "/" part[substr($0, 11, length($0) - 11)]
      while ((getline text <file) > 0) print text
      close(file)
    }
    next
  }
  {
    gsub(/@AREA_VERSION@/, version)
    gsub(/@AREA_APP_CSP@/, app_sources)
    print
  }' "$template" >"$output.new"

# 'sha256-' and the base64 of the SHA-256 of what stands between the lines
# <TAG> and </TAG>, as the browser hashes it: from the newline after the
# opening tag to the newline before the closing one; for each such element,
# in the policy's form: the second and those after each in quotes of its own.
hash() {
  elements=$(grep -c "^<$1>\$" "$output.new")
  element=1
  while [ "$element" -le "$elements" ]; do
    digest=$(awk -v tag="$1" -v wanted="$element" '
      $0 == "</" tag ">" { inside = 0 }
      inside { print }
      $0 == "<" tag ">" && ++seen == wanted { inside = 1; printf "\n" }' "$output.new" |
      sha256sum | cut -c 1-64 | tr a-f A-F | basenc --base16 -d | base64)
    [ "$element" = 1 ] || printf "' '"
    printf 'sha256-%s' "$digest"
    element=$((element + 1))
  done
}
script_hash=$(hash script)
style_hash=$(hash style)
sed "s|@AREA_SCRIPT_HASH@|$script_hash|; s|@AREA_STYLE_HASH@|$style_hash|" "$output.new" >"$output.csp"
rm -f "$output.base64" "$output.notices" "$output.new"
mv "$output.csp" "$output"
