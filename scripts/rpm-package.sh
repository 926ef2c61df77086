#!/bin/sh
# Builds the RPM and its source RPM from the committed sources: a source
# tarball of HEAD (git archive, dated from the commit, gzip without name or
# time), then rpmbuild with packaging/rpm/area.spec, into OUT (dist/rpm when
# not given). Reproducible: the build time and every file's date come from
# the last commit, the build host is not recorded, and rpmbuild works in the
# same folder every time (the source RPM records it), /tmp/area-rpmbuild, so
# two of these cannot run at once. rpmbuild does not look for
# the build dependencies in the rpm database (there is none on Debian): they
# are Debian's packages of "sh scripts/install-packages.sh rpm".
# Usage: rpm-package.sh [OUT]
set -eu
cd "$(dirname "$0")/.."
out=${1:-dist/rpm}
version=$(sed -n 's/^Version: *//p' packaging/rpm/area.spec)
epoch=$(git log -1 --format=%ct)
work=/tmp/area-rpmbuild
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/SOURCES" "$work/SPECS"
git archive --format=tar --prefix="area-$version/" HEAD | gzip -9n >"$work/SOURCES/area-$version.tar.gz"
cp packaging/rpm/area.spec "$work/SPECS/"
if ! SOURCE_DATE_EPOCH=$epoch rpmbuild -ba --nodeps \
  --define "_topdir $work" \
  --define "_buildhost reproducible" \
  --define "use_source_date_epoch_as_buildtime 1" \
  --define "clamp_mtime_to_source_date_epoch 1" \
  --define "_build_id_links none" \
  "$work/SPECS/area.spec" >"$work/build.log" 2>&1; then
  cat "$work/build.log"
  exit 1
fi
mkdir -p "$out"
rm -f "$out"/area-*.rpm
cp "$work"/RPMS/*/area-*.rpm "$work"/SRPMS/area-*.src.rpm "$out"/
echo "built in $out:"
ls "$out"
