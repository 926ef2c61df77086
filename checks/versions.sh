#!/bin/sh
# The version is written in several places, which must agree: the project
# (CMake), the newest section of NEWS.md, the newest entry of
# debian/changelog and the RPM spec.
# Usage: versions.sh SOURCE_DIR PROJECT_VERSION
set -eu
source=$1 version=$2
news=$(sed -n 's/^## \([0-9][0-9.]*\) (.*/\1/p' "$source/NEWS.md" | head -n 1)
debian=$(sed -n '1s/^area (\([^)]*\)).*/\1/p' "$source/debian/changelog")
rpm=$(sed -n 's/^Version: *//p' "$source/packaging/rpm/area.spec")
echo "CMake $version, NEWS.md $news, debian/changelog $debian, RPM spec $rpm"
# A Debian revision (-1) may follow the upstream version.
[ "$news" = "$version" ] && [ "${debian%-*}" = "$version" ] && [ "$rpm" = "$version" ]
