#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Writes to OUTPUT the notices of everything built into a program
# besides area's own code: for each Debian package that holds a file the
# linker took code from, and for each package that holds a header compiled
# into it (fast_float), that package's copyright file, followed by the
# licence texts those files refer to in /usr/share/common-licenses. The files
# the linker used are read from its map (scripts/linked-files.sh), so a library added to the
# link brings its notice with it; the headers compiled in are the ones named,
# and those the compiler's dependency files (OBJECT.d, from -MD) name under
# /usr: the C++ standard library's, the C library's, the compiler's own (a
# header copied into the build tree is named by its installed path).
# OUTPUT.packages lists those packages, each with the files it gave, for the
# bills of materials.
# Usage: notices.sh OUTPUT TITLE LINK_MAP [HEADER | DEPFILE.d]...
set -eu
# The licences' names are matched by letters and digits as ASCII has them,
# whatever the builder's locale (in Turkish, [a-z] leaves out i).
LC_ALL=C
export LC_ALL
output=$1 title=$2 map=$3
shift 3
# The headers: those named, and the installed ones each dependency file names.
for file in "$@"; do
  [ -f "$file" ] || { echo "notices.sh: no $file: the headers compiled in are unknown" >&2; exit 1; }
done
headers=$(for file in "$@"; do
  case $file in
    *.d) tr ' ' '\n' <"$file" | grep '^/usr/' || true ;;
    *) printf '%s\n' "$file" ;;
  esac
done | LC_ALL=C sort -u)

# The package (name:architecture) that holds each file.
linked=$(sh "$(dirname "$0")/linked-files.sh" "$map")
[ -n "$linked" ] || { echo "notices.sh: the link map $map names no file" >&2; exit 1; }
# shellcheck disable=SC2086 # one word a path
linked_packages=$(sh "$(dirname "$0")/owners.sh" $linked) || exit 1
# The same, member by member: an archive member's package is its archive's.
members=$(sh "$(dirname "$0")/linked-files.sh" --members "$map")
member_archives=$(printf '%s\n' "$members" | sed 's/(.*//')
# shellcheck disable=SC2086 # one word a path
member_packages=$(sh "$(dirname "$0")/owners.sh" $member_archives) || exit 1
# shellcheck disable=SC2086 # one word a path
compiled_packages=$(sh "$(dirname "$0")/owners.sh" $headers) || exit 1
# shellcheck disable=SC2086 # one word a package
packages=$(printf '%s\n' $linked_packages $compiled_packages | LC_ALL=C sort -u)

# OUTPUT.packages: the same packages, "PACKAGE HOW FILE" a line: each file
# the linker took code from (an archive's member as ARCHIVE(MEMBER)), and
# each header compiled in, for the bills of materials (scripts/sbom.mjs).
paired() { # HOW PACKAGES FILES: the two lists side by side
  PACKAGES=$2 FILES=$3 awk -v how="$1" 'BEGIN {
    n = split(ENVIRON["PACKAGES"], package, "\n")
    split(ENVIRON["FILES"], file, "\n")
    for (i = 1; i <= n; i++) print package[i], how, file[i]
  }'
}
{
  paired linked "$member_packages" "$members"
  paired compiled "$compiled_packages" "$headers"
} | LC_ALL=C sort -u >"$output.packages.new"

exec >"$output.new"
rule='=========================================================================='
cat <<EOF
$title

area is released under the MIT licence (LICENSE). Besides its own code, this
program holds code from the software below, each under its own terms, as the
copyright file of the Debian package it was built from states them. The
licence texts those files refer to follow them.
EOF
licences=
for package in $packages; do
  name=${package%%:*}
  copyright=/usr/share/doc/$name/copyright
  [ -f "$copyright" ] || { echo "notices.sh: $package has no $copyright" >&2; exit 1; }
  printf '\n%s\n%s %s (Debian package), from its copyright file\n%s\n\n' \
    "$rule" "$name" "$(dpkg-query -W -f='${Version}' "$package")" "$rule"
  cat "$copyright"
  licences="$licences $(grep -o '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+-]' "$copyright" || true)"
done
# Each text once, under every name that refers to it (GPL is GPL-3).
# shellcheck disable=SC2086 # one word a path
names=$(printf '%s\n' $licences | LC_ALL=C sort -u)
for text in $(for name in $names; do readlink -f "$name"; done | LC_ALL=C sort -u); do
  [ -f "$text" ] || continue
  referred=$(for name in $names; do [ "$(readlink -f "$name")" != "$text" ] || printf ' %s' "$name"; done)
  printf '\n%s\n%s, referred to above as%s\n%s\n\n' "$rule" "$text" "$referred" "$rule"
  cat "$text"
done
mv "$output.packages.new" "$output.packages"
mv "$output.new" "$output"
