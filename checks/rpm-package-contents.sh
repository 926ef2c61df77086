#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Checks the RPMs that scripts/rpm-package.sh made in PACKAGES (its output
# in LOG): the files of the
# program's package; the debuginfo package holds the program's debug data
# and the debugsource package its sources, as Fedora's build makes them;
# the upstream tests ran in %check; the program is hardened by the
# distribution's flags; rpmlint finds nothing, every filter of
# area.rpmlintrc saying why; installed into an empty root (by a user other
# than root, inside a user namespace), the program it holds answers the
# dialogues of packaging/smoke-dialogues.txt.
# Usage: rpm-package-contents.sh PACKAGES LOG VERSION RPMLINT SOURCE_DIR
set -eu
packages=$1 log=$2 version=$3 rpmlint=$4 source=$5
# shellcheck source=checks/elf-hardening.sh
. "$(dirname "$0")/elf-hardening.sh"
# shellcheck source=scripts/lib/version.sh
. "$(dirname "$0")/../scripts/lib/version.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
arch=$(uname -m)
release=$version-$(package_revision "$source/packaging/rpm/area.spec")
rpm=$packages/area-$release.$arch.rpm
fail=0

# The build-id links (below) are checked apart: their names are the build's.
rpm -qlp "$rpm" | grep -v '^/usr/lib/\.build-id' | sort >"$work/files"
cat >"$work/expected" <<FILES
/usr/bin/area
/usr/share/doc/area-$version
/usr/share/doc/area-$version/NEWS.md
/usr/share/doc/area-$version/README.md
/usr/share/licenses/area-$version
/usr/share/licenses/area-$version/LICENSE
/usr/share/licenses/area-$version/NOTICES
/usr/share/man/man1/area.1.gz
FILES
cmp -s "$work/files" "$work/expected" || { echo "the RPM holds:"; cat "$work/files"; fail=1; }

mkdir "$work/debug"
for package in debuginfo debugsource; do
  (cd "$work/debug" && rpm2cpio "$packages/area-$package-$release.$arch.rpm" | cpio -id --quiet) ||
    { echo "no $package package"; fail=1; }
done
debug_file=$(find "$work/debug/usr/lib/debug" -name "area-$version-*.debug" | head -n 1)
if [ -z "$debug_file" ] || ! readelf -S "$debug_file" | grep -q '\.debug_info'; then
  echo "the debuginfo package holds no debug data for the program"
  fail=1
fi
[ -f "$work/debug/usr/src/debug/area-$release.$arch/src/main.cpp" ] ||
  { echo "the debugsource package holds no sources of the program"; fail=1; }
grep -Eq '^100% tests passed, 0 tests failed out of [0-9]+' "$log" ||
  { echo "the upstream tests did not run in %check"; fail=1; }

# Fedora's flags: each of the program's sources compiled with all four (the
# compiler's command lines, which the build's log shows), and GCC's record of
# the options in the debug data of every unit of the program (DW_AT_producer,
# which leaves out the preprocessor's -D).
compiles=$(grep -E ' -c [^ ]*/src/[a-z_]+\.cpp$' "$log" | grep -v '/tests/' || true)
[ -n "$compiles" ] || { echo "the build's log shows no compiler command line for the program's sources"; fail=1; }
for flag in -fstack-clash-protection -fcf-protection -D_FORTIFY_SOURCE=3 -D_GLIBCXX_ASSERTIONS; do
  printf '%s\n' "$compiles" | grep -v -e " $flag " -e ",$flag " -e ",$flag\$" | grep . &&
    { echo "these compiler command lines lack $flag"; fail=1; }
done
producers=$(readelf --debug-dump=info "$debug_file" 2>/dev/null | sed -n 's/.*DW_AT_producer *:.*: //p')
[ -n "$producers" ] || { echo "the debug data records no compiler"; fail=1; }
for flag in -fstack-clash-protection -fcf-protection; do
  printf '%s\n' "$producers" | grep -v -e " $flag\( \|=\|\$\)" | grep . &&
    { echo "these units of the program were compiled without $flag"; fail=1; }
done
echo "compiled with Fedora's flags: $(printf '%s\n' "$compiles" | wc -l) sources, $(printf '%s\n' "$producers" | wc -l) units"

# Build-id links as Fedora ships them: from the program's build-id to the
# program, and in the debuginfo package to its debug data.
build_id=$(readelf -n "$debug_file" | sed -n 's/.*Build ID: //p')
id_path=.build-id/$(printf '%s' "$build_id" | cut -c1-2)/$(printf '%s' "$build_id" | cut -c3-)
rpm -qlp "$rpm" | grep -qx "/usr/lib/$id_path" || { echo "the RPM has no build-id link /usr/lib/$id_path"; fail=1; }
[ -f "$work/debug/usr/lib/debug/$id_path.debug" ] ||
  { echo "the debuginfo package has no build-id link to the debug data (/usr/lib/debug/$id_path.debug)"; fail=1; }

status=0
"$rpmlint" -r "$source/packaging/rpm/area.rpmlintrc" "$packages"/*.rpm "$source/packaging/rpm/area.spec" \
  >"$work/rpmlint" 2>&1 || status=$?
cat "$work/rpmlint"
[ $status = 0 ] || { echo "rpmlint exited with status $status"; fail=1; }
grep -q ' 0 errors, 0 warnings' "$work/rpmlint" || { echo "rpmlint: errors or warnings neither fixed nor filtered"; fail=1; }
# Each filter stands in a paragraph that starts with its reason, a comment.
awk '/^#/ { reason = 1 } /^$/ { reason = 0 } /^addFilter/ && !reason { print "a filter without its reason: " $0; bad = 1 }
  END { exit bad }' "$source/packaging/rpm/area.rpmlintrc" || fail=1

mkdir "$work/root"
# rpm installs files owned by root: others do it as root of a user namespace of their own.
as_root=
[ "$(id -u)" = 0 ] || as_root="unshare --user --map-root-user"
$as_root rpm --root "$work/root" --nodeps -i "$rpm" 2>/dev/null
program=$work/root/usr/bin/area
elf_hardened "$program" || fail=1
elf_fortified "$program" || fail=1
nm -D "$program" | grep -q '__stack_chk_fail' || { echo "the program has no stack protector"; fail=1; }
sh "$source/packaging/smoke-dialogues.sh" "$source/packaging/smoke-dialogues.txt" "$version" "$program" || fail=1
[ $fail = 0 ] && ls -l "$packages"
exit $fail
