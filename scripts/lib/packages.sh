# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The build dependencies, as debian/control's Build-Depends names them: the
# one reader of that field, for scripts/install-packages.sh and the bills of
# materials (scripts/sbom.mjs).
# Sourced; defines functions and nothing else.
# shellcheck shell=sh

# Prints each package that CONTROL's Build-Depends names, "NAME SCOPE" a
# line in the field's order: SCOPE is "test" for what only the tests need
# (<!nocheck>), "build" for the rest. Of alternatives, the first; a name
# without its version, architecture or profile.
build_depends() { # CONTROL
  awk '
    /^Build-Depends:/ { field = 1; sub(/^Build-Depends:/, ""); print; next }
    field && /^[ \t]/ { print; next }
    { field = 0 }' "$1" | tr '\n' ' ' | tr ',' '\n' | awk '
    { sub(/\|.*/, "") }
    NF { name = $1; sub(/:.*/, "", name); print name, (/<!nocheck>/ ? "test" : "build") }'
}
