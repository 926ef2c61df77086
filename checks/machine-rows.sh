#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The table of Linux machines, cmake/linux-targets.txt, holds no row the
# release would refuse or fail on (unreleasable_linux_targets, which the
# release runs before it builds): found now, without the cross compilers,
# not at the end of a release. The check is tried on copies of the table
# too: with rows the release cannot make, each must be refused for its own
# reason; with a new machine whose
# compiler's runtime comes from a package of its own (mips64el's libgcc is
# built from gcc-12-cross-mipsen) and that package's licence row, the table
# must be accepted. Skipped where apt has no package lists (apt-get update).
# Usage: machine-rows.sh SOURCE_DIR
set -eu
source=$1
# shellcheck source=scripts/lib/machines.sh
. "$source/scripts/lib/machines.sh"
# shellcheck source=checks/cannot-run.sh
. "$(dirname "$0")/cannot-run.sh"
# shellcheck disable=SC2016 # apt's own placeholder
[ -n "$(apt-get indextargets --format '$(FILENAME)' 'Identifier: Packages')" ] ||
  cannot_run "apt has no package lists (apt-get update), where Debian's packages for each machine are looked up"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

# A copy of what the check reads, in FOLDER: the table with ROWS added, and
# the licences without gcc-12-cross-mipsen's row (should the project have
# one) and with LICENCE_ROWS added. The rows tried are named tried_...: no
# machine of the table's own.
copy() { # FOLDER ROWS LICENCE_ROWS
  mkdir -p "$1/cmake" "$1/packaging"
  cp "$source/cmake/linux-targets.txt" "$1/cmake/"
  cp "$source/packaging/upstream-projects.txt" "$1/packaging/"
  grep -v '^gcc-12-cross-mipsen ' "$source/packaging/component-licences.txt" >"$1/packaging/component-licences.txt"
  table=$1/cmake/linux-targets.txt
  printf '%s\n' "$2" >>"$table"
  printf '%s\n' "$3" >>"$1/packaging/component-licences.txt"
}

# The table as it is.
if ! unreleasable_linux_targets "$source" >"$tmp/said"; then
  echo "FAIL cmake/linux-targets.txt has rows the release would refuse:"
  cat "$tmp/said"
  fail=1
fi

# With a new machine that has everything it needs.
copy "$tmp/good" \
  'tried_new  mips64el-linux-gnuabi64  mips64  qemu-mips64el  -  glibc  -  mips64el  MIPS' \
  'gcc-12-cross-mipsen | GPL-3.0-or-later WITH GCC-exception-3.1'
unreleasable_linux_targets "$tmp/good" >"$tmp/said" || true
if grep '^tried' "$tmp/said" >"$tmp/refused"; then
  echo "FAIL a new machine with all it needs (mips64el, as tried_new, and its runtime's licence) refused:"
  cat "$tmp/refused"
  fail=1
fi

# Rows the release would refuse, and what each must be refused for (what
# is said of the table's own rows is the check above's).
copy "$tmp/bad" '
tried_mips    mips64el-linux-gnuabi64  mips64   qemu-mips64el  -  glibc   -  mips64el  MIPS
tried_musl    aarch64-linux-gnu        aarch64  qemu-aarch64   -  musl    -  arm64     AArch64
tried_uclibc  aarch64-linux-gnu        aarch64  qemu-aarch64   -  uclibc  -  arm64     AArch64
tried-v7      arm-linux-gnueabihf      arm      qemu-arm       -  -       -  armhf     ARM
tried_noqemu  arm-linux-gnueabihf      arm      -              -  -       -  armhf     ARM
tried_native  -                        x86_64   qemu-x86_64    -  -       -  amd64     X86-64
tried_twice   arm-linux-gnueabihf      arm      qemu-arm       -  -       -  armhf     ARM
tried_twice   arm-linux-gnueabihf      arm      qemu-arm       -  -       -  armhf     ARM
tried_vax     vax-linux-gnu            vax      qemu-vax       -  glibc   -  vax       VAX' ''
status=0
unreleasable_linux_targets "$tmp/bad" >"$tmp/said" || status=$?
grep '^tried' "$tmp/said" | sort >"$tmp/refused" || true
sort >"$tmp/expected" <<'EOF'
tried_mips: packaging/component-licences.txt has no row for libgcc-12-dev-mips64el-cross or its source package gcc-12-cross-mipsen
tried_mips: packaging/component-licences.txt has no row for libstdc++-12-dev-mips64el-cross or its source package gcc-12-cross-mipsen
tried_musl: released with musl, without musl's triplet
tried_uclibc: the C library uclibc, not musl, glibc or -
tried-v7: a name of other letters than a-z, 0-9 and _
tried_noqemu: cross-compiled for arm-linux-gnueabihf, run by no qemu
tried_native: the build machine (no triplet) run by qemu-x86_64
tried_twice: more than one row of this name
tried_twice: more than one row of this name
tried_vax: Debian has no compiler g++-vax-linux-gnu (or apt has no package lists: apt-get update)
EOF
if [ $status = 0 ] || ! cmp -s "$tmp/expected" "$tmp/refused"; then
  echo "FAIL rows the release cannot make, status $status; what was said, against what was expected:"
  diff "$tmp/refused" "$tmp/expected" || true
  fail=1
fi
[ $fail = 1 ] || echo "cmake/linux-targets.txt: every row is one the release can make; bad rows in a copy refused, each for its reason"
exit $fail
