#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Writes OUTPUT, the page that runs area in a browser: TEMPLATE
# (web/area.html.in) with the program WASM inside it (compressed by gzip,
# which the page undoes, in base64, in pieces), the NOTICES of what the
# program holds (HTML-escaped) and VERSION; then the hashes of its script
# and style sheets, by which its Content-Security-Policy lets them alone
# run. A line @AREA_PART FILE@ of the template takes FILE from the
# template's folder (its style sheet, its WASI host, its terminal): the
# page stays one file. A part's opening lines that name its copyright and
# licence are left out (the page names them once, at its top), and so is
# the word "export" that starts a line of a module (the WASI host is one,
# for Node's tests; in the page it is part of the one classic script).
# The pieces of the program and marks every few lines of the notices are
# numbered, tick-1, tick-2…, and @AREA_TICK_RULES@ is a style rule for
# each: the page sees each come (area.html.in says why).
# With --app, the page of the web app (scripts/web-app.sh): the lines
# @AREA_APP_PART FILE@ are parts as well (app-head.html, app.css, app.js),
# and its policy lets the page read the app's manifest and icons and start
# its service worker, from its own address alone. Without it, they are
# dropped.
# Usage: web-page.sh [--app] TEMPLATE WASM NOTICES VERSION OUTPUT
set -eu
# shellcheck source=scripts/lib/options.sh
. "$(dirname "$0")/lib/options.sh"
read_options 5 5 --app "$@"
shift "$options_read"
template=$1 wasm=$2 notices=$3 version=$4 output=$5
# shellcheck disable=SC2154 # read_options sets it
if [ "$app" = yes ]; then
  app_sources="; manifest-src 'self'; worker-src 'self'; img-src 'self'"
else
  app_sources=''
fi
gzip -9 -n -c "$wasm" | base64 -w 4096 >"$output.base64"
sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g' "$notices" >"$output.notices"
tick_lines=80
ticks=$(($(wc -l <"$output.notices") / tick_lines + $(wc -l <"$output.base64")))
awk -v version="$version" -v program_file="$output.base64" -v notices_file="$output.notices" -v app="$app" \
  -v parts="$(dirname "$template")" \
  -v app_sources="$app_sources" -v tick_lines="$tick_lines" -v ticks="$ticks" '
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
  /^@AREA_(APP_)?PART [^ @]+@$/ {
    if ($1 == "@AREA_APP_PART" && app != "yes") next
    file = parts "/" substr($2, 1, length($2) - 1)
    heading = 1
    while ((read = getline text <file) > 0) {
      if (heading && text ~ /SPDX-FileCopyrightText:/) copyright = 1
      if (!(heading && copyright)) {
        if (file ~ /\.mjs$/) sub(/^export /, "", text)
        gsub(/@AREA_VERSION@/, version, text)
        print text
      }
      if (text ~ /SPDX-License-Identifier:/ || !copyright) heading = 0
    }
    if (read < 0) { print "web-page.sh: cannot read " file >"/dev/stderr"; exit 1 }
    close(file)
    copyright = 0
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
