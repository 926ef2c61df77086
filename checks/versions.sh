#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The version is written in several places, which must agree: the project
# (CMake), the newest section of NEWS.md, the newest entry of
# debian/changelog and the RPM spec. Each changelog entry is dated no later
# than the commit that holds it (the release commit): a date ahead of the
# commit would be ahead of every file built from it, which dpkg clamps only
# downwards (see HACKING.md, Packaging). An entry not committed yet is dated
# no later than now. The RPM's newest %changelog entry is for its version
# and release (Release).
# Usage: versions.sh SOURCE_DIR PROJECT_VERSION
set -eu
source=$1 version=$2
# shellcheck source=scripts/lib/version.sh
. "$(dirname "$0")/../scripts/lib/version.sh"
news=$(sed -n 's/^## \([0-9][0-9.]*\) (.*/\1/p' "$source/NEWS.md" | head -n 1)
debian=$(sed -n '1s/^area (\([^)]*\)).*/\1/p' "$source/debian/changelog")
rpm=$(sed -n 's/^Version: *//p' "$source/packaging/rpm/area.spec")
echo "CMake $version, NEWS.md $news, debian/changelog $debian, RPM spec $rpm"
# A Debian revision (-1) may follow the upstream version.
if [ "$news" != "$version" ] || [ "${debian%-*}" != "$version" ] || [ "$rpm" != "$version" ]; then
  exit 1
fi
rpm_release=$version-$(package_revision "$source/packaging/rpm/area.spec")
rpm_entry=$(sed -n '/^%changelog/{n;s/^\*.* - \([^ ]*\)$/\1/p;}' "$source/packaging/rpm/area.spec")
if [ "$rpm_entry" != "$rpm_release" ]; then
  echo "the RPM's newest %changelog entry is for ${rpm_entry:-no version}, its spec's Release makes $rpm_release"
  exit 1
fi

# The time of the commit that last changed FILE, or now when it has changes
# not committed yet.
committed_at() {
  if git -C "$source" diff --quiet HEAD -- "$1" 2>/dev/null; then
    git -C "$source" log -1 --format=%ct -- "$1"
  else
    date +%s
  fi
}
fail=0
debian_date=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Timestamp)
debian_commit=$(committed_at debian/changelog)
if [ "$debian_date" -gt "$debian_commit" ]; then
  echo "debian/changelog's entry is dated $(date -u -d "@$debian_date"), after its commit ($(date -u -d "@$debian_commit"))"
  fail=1
fi
# The RPM's %changelog gives the day alone, which is compared with the day of its commit (UTC).
rpm_date=$(sed -n '/^%changelog/{n;s/^\* \([A-Z][a-z]* [A-Z][a-z]* [0-9]* [0-9]*\) .*/\1/p;}' "$source/packaging/rpm/area.spec")
[ -n "$rpm_date" ] || { echo "the RPM's %changelog has no dated entry"; exit 1; }
rpm_day=$(TZ=UTC date -d "$rpm_date" +%Y%m%d)
rpm_commit_day=$(TZ=UTC date -d "@$(committed_at packaging/rpm/area.spec)" +%Y%m%d)
if [ "$rpm_day" -gt "$rpm_commit_day" ]; then
  echo "the RPM's %changelog entry is dated $rpm_date, after its commit ($rpm_commit_day)"
  fail=1
fi
[ $fail = 0 ] && echo "the changelogs are dated no later than their commits"
exit $fail
