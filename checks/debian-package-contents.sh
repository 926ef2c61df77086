#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Checks the control fields and contents of the binary package that
# scripts/debian-package.sh made in PACKAGES, that the upstream tests ran in
# the build (its output in LOG),
# and runs the program it holds through the dialogues of
# packaging/smoke-dialogues.txt.
# Usage: debian-package-contents.sh PACKAGES LOG VERSION SOURCE_DIR
set -eu
packages=$1 log=$2 version=$3 source=$4
# shellcheck source=checks/elf-hardening.sh
. "$(dirname "$0")/elf-hardening.sh"
# shellcheck source=scripts/lib/version.sh
. "$(dirname "$0")/../scripts/lib/version.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

arch=$(dpkg --print-architecture)
revision=$version-$(package_revision "$source/debian/changelog")
deb=$packages/area_${revision}_${arch}.deb
for file in "$deb" "$packages/area-dbgsym_${revision}_${arch}.deb" "$packages/area_${revision}.dsc" \
  "$packages/area_${revision}_${arch}.changes" "$packages/area_${version}.orig.tar.gz"; do
  [ -f "$file" ] || { echo "no $(basename "$file"):"; ls "$packages"; exit 1; }
done

fail=0
grep -Eq '^100% tests passed, 0 tests failed out of [0-9]+' "$log" ||
  { echo "the upstream tests did not run in the build"; fail=1; }
expect_field() { # field, expected value as a grep -E pattern
  value=$(dpkg-deb -f "$deb" "$1")
  if ! printf '%s\n' "$value" | grep -Eq "^$2\$"; then
    echo "field $1 is '$value', expected '$2'"
    fail=1
  fi
}
expect_field Package area
expect_field Version "$revision"
expect_field Architecture "$arch"
expect_field Maintainer '.+ <.+@.+>'
expect_field Section utils
expect_field Homepage 'https?://.+'
expect_field Depends 'libc6 \(>= [0-9.]+\)'
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 1 ] || { echo "Description has no long text"; fail=1; }

dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort >"$work/files"
cat >"$work/expected" <<'FILES'
./usr/bin/area
./usr/share/doc/area/README.md.gz
./usr/share/doc/area/changelog.Debian.gz
./usr/share/doc/area/changelog.gz
./usr/share/doc/area/copyright
./usr/share/lintian/overrides/area
./usr/share/man/man1/area.1.gz
FILES
if ! cmp -s "$work/files" "$work/expected"; then
  echo "package holds:"; cat "$work/files"; fail=1
fi

dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/area
# What dpkg-buildflags and hardening=+all give: optimised with -O2, not the
# upstream build's -O3 (the debug symbols record the options), fortified,
# stack protector, read-only relocations bound at start-up, PIE.
dpkg-deb -x "$packages/area-dbgsym_${revision}_${arch}.deb" "$work/dbgsym"
producers=$(readelf --debug-dump=info "$work"/dbgsym/usr/lib/debug/.build-id/*/*.debug | grep DW_AT_producer | sort -u)
printf '%s\n' "$producers" | grep -q -- ' -O2 ' || { echo "not built with -O2: $producers"; fail=1; }
printf '%s\n' "$producers" | grep -q -- '-O3' && { echo "built with -O3: $producers"; fail=1; }
printf '%s\n' "$producers" | grep -q -- '-fstack-protector-strong' || { echo "no stack protector: $producers"; fail=1; }
elf_hardened "$program" || fail=1
elf_fortified "$program" || fail=1
sh "$source/packaging/smoke-dialogues.sh" "$source/packaging/smoke-dialogues.txt" "$version" "$program" || fail=1
[ $fail = 0 ] && ls -l "$packages"
exit $fail
