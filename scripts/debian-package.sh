#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Builds the Debian source package (3.0 (quilt): the source tarball, the
# same bytes, as area_VERSION.orig.tar.gz, and debian/ with the Debian
# revision, which the tarball leaves out: the last commit's, or DEBIAN_DIR),
# the binary package and its debug symbols package with
# dpkg-buildpackage and debhelper, and the list of the Debian packages
# whose code the program holds (NOTICES.packages), into OUT (dist/debian at the top of the
# clone when not given), which must be new or empty; relative paths are
# taken from where it is called. The source is TARBALL (area-VERSION.tar.gz),
# or one made from the last commit (scripts/source-tarball.sh). Everything
# is built in a private temporary folder; nothing needs git once the
# tarball is there. With --install it then installs the binary package with
# apt-get, through sudo when not run as root. Needs the packages of
# "sh scripts/install-packages.sh deb".
# Usage: debian-package.sh [--install] [--source TARBALL] [--debian DEBIAN_DIR] [OUT]
set -eu
top=$(CDPATH='' cd -- "$(dirname -- "$0")/.." && pwd)
# shellcheck source=scripts/lib/release-script.sh
. "$top/scripts/lib/release-script.sh"
release_script "$@"
read_options 0 1 \
  "--install --source=tarball --debian=debian" "$@"
shift "$options_read"
output_folder "$top/dist/debian" "$@"
need_tools deb
claim_output "$out"

make_work debian
package_source
cp "$tarball" "$work/area_$version.orig.tar.gz"
tar -xzf "$work/area_$version.orig.tar.gz" -C "$work"
source=$work/area-$version
if [ -n "$debian" ]; then
  cp -R "$debian" "$source/debian"
else
  # The folder as a tree of its own, which the tarball's export-ignore does not reach.
  export_commit "$top" HEAD:debian debian/ "$work/debian.tar"
  tar -xf "$work/debian.tar" -C "$source"
fi
revision=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
[ "${revision%-*}" = "$version" ] || {
  echo "debian-package.sh: debian/changelog is for $revision, the tarball for $version" >&2
  exit 1
}
# Every file is dated from the commit, as in the other release files (dpkg
# would otherwise take the changelog's date, which may lie ahead).
release_date "$tarball"
find "$source/debian" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
# The build path goes into the program's debugging information unless
# dpkg-buildflags maps it away, which it does for names of letters, digits
# and -+:.~/_ alone: whatever TMPDIR holds (a space), the build sees its
# work folder as /tmp, in a mount namespace of its own (as root, or as root
# of a user namespace of its own), and its temporary files are made there.
# Its home folder is an empty one: no dpkg settings of the builder's
# (~/.config/dpkg: the flags, dpkg-buildpackage's options).
namespace="unshare --mount"
[ "$(id -u)" = 0 ] || namespace="$namespace --map-root-user"
mkdir "$work/home"
# shellcheck disable=SC2016 # expanded by the inner shell
if ! HOME=/tmp/home XDG_CONFIG_HOME=/tmp/home/.config TMPDIR=/tmp $namespace sh -c 'mount --bind "$1" /tmp && cd "/tmp/$2" && exec dpkg-buildpackage -us -uc' \
  sh "$work" "area-$version" >"$work/build.log" 2>&1; then
  cat "$work/build.log"
  exit 1
fi
# What the upstream tests said, from the build's log.
grep -E '^[0-9]+% tests passed|\(Skipped\)$' "$work/build.log" || true
arch=$(dpkg --print-architecture)
# The Debian packages whose code the packaged program holds, as its link map
# gives them: the release's bills of materials read them.
cp "$source/obj-$(dpkg-architecture -q DEB_HOST_GNU_TYPE)/NOTICES.packages" "$work/"
publish "$work/NOTICES.packages" "$work/area_$version.orig.tar.gz" "$work/area_$revision.dsc" "$work/area_$revision.debian.tar.xz" \
  "$work/area_${revision}_$arch.deb" "$work/area-dbgsym_${revision}_$arch.deb" \
  "$work/area_${revision}_$arch.changes" "$work/area_${revision}_$arch.buildinfo"
echo "built in $out:"
ls "$out"

# shellcheck disable=SC2154 # read_options sets it
if [ "$install" = yes ]; then
  as_root=
  [ "$(id -u)" -eq 0 ] || as_root=sudo
  # apt takes a package file by a path with a slash in it.
  $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -q -y "$out/area_${revision}_$arch.deb" </dev/null
fi
