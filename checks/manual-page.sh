#!/bin/sh
# groff exits 0 even when it warns: any output at all is a failure.
# Usage: manual-page.sh GROFF PAGE
set -eu
warnings=$("$1" -man -ww -z "$2" 2>&1)
if [ -n "$warnings" ]; then
  printf '%s\n' "$warnings"
  exit 1
fi
