#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# README names the release files as their list, packaging/release-files.txt,
# does: each file of the list (<version> standing for the version) is named
# in README as code, and each release file README names as code, one name
# holding <version>, is in the list (the signatures sign-release.sh makes,
# .asc, are not release files). The revision written after <version>
# anywhere in README is the package's: the Debian revision of
# debian/changelog after "_<version>", the RPM spec's release after
# "-<version>".
# Usage: release-names.sh SOURCE_DIR
set -eu
source=$1
# shellcheck source=scripts/lib/machines.sh
. "$source/scripts/lib/machines.sh"
# shellcheck source=scripts/lib/version.sh
. "$source/scripts/lib/version.sh"
# shellcheck source=scripts/lib/release-files.sh
. "$source/scripts/lib/release-files.sh"
readme=$source/README.md
fail=0
listed=$(release_file "$source" "$source/debian" '<version>' | LC_ALL=C sort -u)
# shellcheck disable=SC2016 # README's code marks
named=$(grep -o '`[^` /]*<version>[^` /]*\.[a-z0-9]*`' "$readme" | tr -d '`' | grep -v '\.asc$' | LC_ALL=C sort -u)
unnamed=$(printf '%s\n' "$listed" | grep -vxF -e "$named" || true)
unlisted=$(printf '%s\n' "$named" | grep -vxF -e "$listed" || true)
if [ -n "$unnamed" ]; then
  echo "README does not name these release files: $(printf '%s\n' "$unnamed" | tr '\n' ' ')"
  fail=1
fi
if [ -n "$unlisted" ]; then
  echo "README names release files that packaging/release-files.txt does not list: $(printf '%s\n' "$unlisted" | tr '\n' ' ')"
  fail=1
fi
debian=$(package_revision "$source/debian/changelog")
rpm=$(package_revision "$source/packaging/rpm/area.spec")
written=$(grep -o '[-_]<version>-[0-9][0-9.]*' "$readme" | sed 's/\.$//' | LC_ALL=C sort -u)
while read -r revision; do
  case $revision in
  "_<version>-$debian" | "-<version>-$rpm") ;;
  *)
    echo "README writes $revision: the Debian revision is $debian (debian/changelog), the RPM's release $rpm (its spec)"
    fail=1
    ;;
  esac
done <<EOF
$written
EOF
[ $fail = 1 ] || echo "README names the $(printf '%s\n' "$listed" | wc -l) release files of packaging/release-files.txt, revision $debian, release $rpm"
exit $fail
