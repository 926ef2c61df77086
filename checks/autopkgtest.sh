#!/bin/sh
# Runs the package's autopkgtest (debian/tests) against the binary package
# built by scripts/debian-package.sh, installed into a brand-new Debian root
# made by mmdebstrap from Debian's archive, so that nothing of this machine
# helps it pass.
# Usage: autopkgtest.sh AUTOPKGTEST MMDEBSTRAP OUT SOURCE_DIR
set -eu
autopkgtest=$1 mmdebstrap=$2 out=$3 source=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
# The package lists are kept, for autopkgtest to install the package with apt.
"$mmdebstrap" --variant=apt --quiet --skip=cleanup/apt/lists "$release" "$work/root"
mkdir "$work/source"
git -C "$source" archive HEAD debian | tar -x -C "$work/source"
"$autopkgtest" "$out"/first/area_*.deb "$work/source/" -- chroot "$work/root"
