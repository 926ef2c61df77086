#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Builds the program and area.html (the wasi preset) and measures the page
# beside them: its bytes, raw and with gzip; the first menu beside an
# empty page on a desktop and on a slow phone, with the longest main-thread
# task while it starts; the first menu from file://, a pasted line of
# megabytes beside the program reading it, the longest main-thread task
# while such a line is pasted beside a bare page's, the web app's first
# menu from the network and from its service worker's cache (bench/page.mjs says
# how). Needs what "sh scripts/install-packages.sh test" installs.
# Usage: sh bench/page.sh [chromium|firefox ...]
set -eu
cd "$(dirname "$0")/.."
{ cmake --preset program && cmake --build --preset program; } >/dev/null
{ cmake --preset wasi && cmake --build --preset wasi --target area_html; } >/dev/null
# shellcheck source=scripts/lib/version.sh
. scripts/lib/version.sh
exec node bench/page.mjs build/wasi/area.html build/program/area "build/wasi/area-$(version_in <CMakeLists.txt)-web.zip" "$@"
