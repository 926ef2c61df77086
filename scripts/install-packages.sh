#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building the program needs ("build"),
# that building the Debian package needs ("deb"), the RPM ("rpm"), the
# Windows zip ("windows"), or that building it all and running every test
# suite need ("test"; with npm's packages for the browser tests and the
# checks of the bills of materials, pinned by tests/browser/package-lock.json
# and tests/sbom/package-lock.json), where any is missing; when all are there
# it installs nothing and asks for nothing.
# Runs apt-get directly as root, through sudo otherwise, never waiting for an
# answer on the terminal. The build dependencies are those debian/control
# names (Build-Depends); the tools each kind's scripts run are those
# scripts/tools.txt gives for it (which the scripts check for with
# need_tools), and the packages only the tests need are one list here,
# test_packages.
# Usage: install-packages.sh build|deb|rpm|windows|test
set -eu
top=$(CDPATH='' cd -- "$(dirname -- "$0")/.." && pwd)
# shellcheck source=scripts/lib/options.sh
. "$top/scripts/lib/options.sh"
# shellcheck source=scripts/lib/machines.sh
. "$top/scripts/lib/machines.sh"
# shellcheck source=scripts/lib/packages.sh
. "$top/scripts/lib/packages.sh"
read_options 1 1 "" "$@"
shift "$options_read"

# The packages of debian/control's Build-Depends (build_depends): with
# "all", every one (debhelper-compat is debhelper's); otherwise those for
# the program's build alone, without those for its tests and debhelper.
build_packages_of() { # all|program
  build_depends "$top/debian/control" | awk -v which="$1" '
    which != "all" && $2 == "test" { next }
    $1 == "debhelper-compat" { if (which == "all") print "debhelper"; next }
    { print $1 }' | tr '\n' ' '
}
# Each machine of cmake/linux-targets.txt: its cross compiler, and musl
# where its program is released with it; there dpkg knows its architecture
# anyway, so its tests link Debian's GoogleTest for it (libgtest-dev:ARCH)
# rather than compiling it in each cross build.
targets=$(linux_targets "$top" triplet libc debian | while read -r triplet libc debian; do
  [ "$triplet" = - ] || printf ' g++-%s' "$triplet"
  if [ "$libc" = musl ]; then
    if [ "$triplet" = - ]; then printf ' musl-dev'; else printf ' musl-dev:%s libgtest-dev:%s' "$debian" "$debian"; fi
  fi
done)
# The packages of the tools that scripts/tools.txt gives for KIND, or for
# any kind.
tool_packages() { # [KIND]
  awk -v kind="${1-}" '!/^[[:space:]]*(#|$)/ { for (i = 3; i <= NF; i++) if (kind == "" || $i == kind) { print $2; next } }' \
    "$top/scripts/tools.txt" | tr '\n' ' '
}
# The compiler and make, which Build-Depends does not name (build-essential has them).
build_packages="$(build_packages_of program)g++ make"
deb_packages="$(build_packages_of all)build-essential $(tool_packages deb)"
rpm_packages="$(build_packages_of all | sed 's/debhelper //')$(tool_packages rpm)"
windows_packages="$build_packages g++-mingw-w64-x86-64 $(tool_packages windows)"
test_packages="$deb_packages $rpm_packages $windows_packages $(tool_packages)
  cpio rpmlint autopkgtest mmdebstrap googletest locales ccache
  libclang-rt-14-dev clang-format clang-tidy shellcheck
  valgrind groff-base lintian strace reprotest diffoscope-minimal gpg-agent reuse
  qemu-user$targets
  libc++-14-dev libc++abi-14-dev
  wine64 xvfb xdotool
  wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 llvm-14
  chromium firefox-esr webkit2gtk-driver"

case "${1-}" in
build) wanted=$build_packages ;;
deb) wanted=$deb_packages ;;
rpm) wanted=$rpm_packages ;;
windows) wanted=$windows_packages ;;
test) wanted=$test_packages ;;
*) usage_error ;;
esac

# npm comes with Node.js where that is not Debian's own build.
if [ "${1-}" = test ] && ! command -v npm >/dev/null; then
  wanted="$wanted npm"
fi
# A name without an architecture means this machine's (or all), though
# dpkg lists every architecture's package of that name.
native=$(dpkg --print-architecture)
missing=
# shellcheck disable=SC2086 # one word a package
wanted=$(printf '%s\n' $wanted | LC_ALL=C sort -u)
for package in $wanted; do
  case $package in
  *:*) architectures=${package#*:} name=${package%%:*} ;;
  *) architectures="$native|all" name=$package ;;
  esac
  if ! dpkg-query -W -f='${db:Status-Status} ${Architecture}\n' "$name" 2>/dev/null |
    grep -Eqx "installed ($architectures)"; then
    missing="$missing $package"
  fi
done
browser_tests=$top/tests/browser
sbom_tests=$top/tests/sbom
# npm's packages for the browser tests and for the bills of materials' checks,
# as their lockfiles pin them (the validators' optional XML parser, which
# would build native code, is left out).
install_npm_packages() {
  [ "${1-}" = test ] || return 0
  if ! npm ls --prefix "$browser_tests" >/dev/null 2>&1; then
    echo "installing npm's packages for the browser tests (tests/browser/package-lock.json)"
    npm ci --prefix "$browser_tests" --no-audit --no-fund
  fi
  if ! npm ls --prefix "$sbom_tests" --omit=optional >/dev/null 2>&1; then
    echo "installing npm's packages for the checks of the bills of materials (tests/sbom/package-lock.json)"
    npm ci --prefix "$sbom_tests" --omit=optional --no-audit --no-fund
  fi
}
if [ -z "$missing" ]; then
  install_npm_packages "$@"
  exit 0
fi

echo "installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
  as_root=
else
  as_root=sudo # asks for a password on the terminal, if it must
fi
# Packages of other architectures (musl-dev:arm64, for the static programs)
# need their architecture known to dpkg before the package lists are read:
# it is added, and said so (dpkg --remove-architecture takes it away again
# once no package of it is installed).
for package in $missing; do
  case $package in
  *:*)
    architecture=${package#*:}
    if ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
      echo "adding the architecture $architecture to dpkg, for $package"
      $as_root dpkg --add-architecture "$architecture"
    fi
    ;;
  esac
done
$as_root apt-get update -q </dev/null
# shellcheck disable=SC2086 # one word per package
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -q -y --no-install-recommends $missing </dev/null
install_npm_packages "$@"
