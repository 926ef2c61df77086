#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Runs the package's autopkgtest (debian/tests) against the binary package
# in PACKAGES, built by scripts/debian-package.sh, installed into a brand-new Debian root
# made by mmdebstrap from Debian's archive, so that nothing of this machine
# helps it pass. It needs root (the test runs in a chroot) and the network
# (the root is downloaded): without either it is skipped, saying so, but
# under CI=true (checks/cannot-run.sh).
# Usage: autopkgtest.sh AUTOPKGTEST MMDEBSTRAP PACKAGES SOURCE_DIR
set -eu
autopkgtest=$1 mmdebstrap=$2 packages=$3 source=$4
# shellcheck source=checks/cannot-run.sh
. "$(dirname "$0")/cannot-run.sh"
[ "$(id -u)" = 0 ] || cannot_run "the autopkgtest runs in a chroot, which only root may enter"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
# The package lists are kept, for autopkgtest to install the package with apt.
if ! "$mmdebstrap" --variant=apt --quiet --skip=cleanup/apt/lists "$release" "$work/root" >"$work/mmdebstrap.log" 2>&1; then
  cat "$work/mmdebstrap.log"
  if grep -Eq 'Temporary failure resolving|Could not resolve|Network is unreachable|Could not connect|Connection refused' \
    "$work/mmdebstrap.log"; then
    cannot_run "Debian's archive cannot be reached, and the new root comes from there"
  fi
  exit 1
fi
mkdir "$work/source"
# The tests, and the table of dialogues they run.
# (Each folder archived as a tree of its own, which export-ignore does not reach.)
for folder in debian packaging; do
  git -C "$source" archive --prefix="$folder/" "HEAD:$folder" | tar -x -C "$work/source"
done
# Without TMPDIR: the test bed would take it too, and it names a folder
# outside the new root (autopkgtest removes what it makes).
env -u TMPDIR "$autopkgtest" "$packages"/area_*.deb "$work/source/" -- chroot "$work/root"
