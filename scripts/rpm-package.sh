#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Builds the RPM, its debuginfo and debugsource packages and its source RPM
# with rpmbuild and packaging/rpm/area.spec from the source tarball TARBALL
# (area-VERSION.tar.gz, the spec file's Source0, the same bytes in the
# source RPM), or from one made from the last commit
# (scripts/source-tarball.sh), into OUT (dist/rpm at the top of the clone
# when not given), which must be new or empty; relative paths are taken from
# where it is called. rpmbuild works in a private temporary folder, which
# it sees as /tmp/rpmbuild in a mount namespace of its own (unshare).
# It builds as Fedora does (packaging/rpm/fedora.macros: Fedora's CMake
# macros, debuginfo and debugsource packages, build-id links), with Fedora's
# compiler flags on top of the distribution's, which on Debian are
# dpkg-buildflags' with every hardening feature (less the file prefix maps,
# which would keep find-debuginfo from finding the sources).
# Reproducible: the build time and every file's date come from the caller's
# SOURCE_DATE_EPOCH or else the tarball's commit time, and the build host is
# not recorded. The RPM
# carries NOTICES, the licences of the code built into the program, from
# Debian's copyright files; OUT gets the list of those packages,
# NOTICES.packages, beside the RPMs. rpmbuild does not look for the build
# dependencies in the rpm database (there is none on Debian): they are
# Debian's packages of "sh scripts/install-packages.sh rpm".
# Usage: rpm-package.sh [--source TARBALL] [OUT]
set -eu
top=$(CDPATH='' cd -- "$(dirname -- "$0")/.." && pwd)
# shellcheck source=scripts/lib/release-script.sh
. "$top/scripts/lib/release-script.sh"
release_script "$@"
read_options 0 1 --source=tarball "$@"
shift "$options_read"
output_folder "$top/dist/rpm" "$@"
need_tools rpm
claim_output "$out"

make_work rpm
package_source
release_date "$tarball"
# The source RPM records the spec file as rpmbuild expands it, with the folder it
# builds in: in a mount namespace of its own, that folder is the same for
# every build, /tmp/rpmbuild, which is this build's private $work/rpmbuild
# (the work folder mounted on /tmp, for rpmbuild alone).
mkdir -p "$work/rpmbuild/SOURCES" "$work/rpmbuild/SPECS"
cp "$tarball" "$work/rpmbuild/SOURCES/"
tar -xzf "$tarball" -O "area-$version/packaging/rpm/area.spec" >"$work/rpmbuild/SPECS/area.spec"
# The source RPM records these files' modes, which must not depend on the umask.
chmod 644 "$work/rpmbuild/SOURCES/area-$version.tar.gz" "$work/rpmbuild/SPECS/area.spec"
# The distribution's compiler flags, to which fedora.macros adds Fedora's
# (its own fortification level replaces the one of dpkg's CPPFLAGS).
# (Without the builder's own dpkg settings, ~/.config/dpkg/buildflags.conf.)
mkdir "$work/home"
flags() {
  HOME=$work/home XDG_CONFIG_HOME=$work/home/.config \
    DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-fixfilepath,-fixdebugpath" dpkg-buildflags --get "$1"
}
cxxflags=$(flags CXXFLAGS)
ldflags=$(flags LDFLAGS)
tar -xzf "$tarball" -O "area-$version/packaging/rpm/fedora.macros" >"$work/fedora.macros"
# Root may make a mount namespace as it is (in a chroot it may only do
# that); others get a user namespace of their own, where they are root.
namespace="unshare --mount"
[ "$(id -u)" = 0 ] || namespace="$namespace --map-root-user"
# The distribution's macro files and rpmrc alone, not the builder's
# (~/.rpmmacros, /etc/rpm: %packager, %vendor, %dist would go into every
# package); the home folder an empty one.
macros='/usr/lib/rpm/macros:/usr/lib/rpm/macros.d/macros.*:/usr/lib/rpm/platform/%{_target}/macros'
macros="$macros:/usr/lib/rpm/fileattrs/*.attr:/usr/lib/rpm/debian/macros"
# shellcheck disable=SC2016 # expanded by the inner shell
# There /tmp is the work folder: TMPDIR, which may lie inside the /tmp it
# hides, is that too.
if ! HOME=/tmp/home XDG_CONFIG_HOME=/tmp/home/.config TMPDIR=/tmp $namespace sh -c 'mount --bind "$1" /tmp && shift && exec "$@"' \
  sh "$work" rpmbuild --macros "$macros" --rcfile /usr/lib/rpm/rpmrc -ba --nodeps --noclean \
  --define "_topdir /tmp/rpmbuild" \
  --define "_tmppath /tmp" \
  --define "_buildhost reproducible" \
  --define "use_source_date_epoch_as_buildtime 1" \
  --define "clamp_mtime_to_source_date_epoch 1" \
  --define "area_distribution_cxxflags $cxxflags" \
  --define "build_ldflags $ldflags" \
  --load /tmp/fedora.macros \
  /tmp/rpmbuild/SPECS/area.spec >"$work/build.log" 2>&1; then
  cat "$work/build.log"
  exit 1
fi
# What the upstream tests said, and the compiler's command line for each of
# the program's sources (the flags it was built with), from the build's log.
grep -E '^[0-9]+% tests passed|\(Skipped\)$| -c [^ ]*/src/[a-z_]+\.cpp$' "$work/build.log" || true
topdir=$work/rpmbuild
# The packages the program's NOTICES name, as its link map gives them: the
# release's bills of materials read them. (--noclean keeps the build folder,
# which rpmbuild would remove: the work folder goes at the end anyway.)
cp "$topdir/BUILD/area-$version/redhat-linux-build/NOTICES.packages" "$work/"
publish "$topdir"/RPMS/*/area-*.rpm "$topdir"/SRPMS/area-*.src.rpm "$work/NOTICES.packages"
echo "built in $out:"
ls "$out"
