#!/bin/sh
# Checks the RPM that scripts/rpm-package.sh made: its files; rpmlint finds
# no error, and each warning it gives is explained in area.spec ("# rpmlint:
# TAG: why"); installed into an empty root (by a user other than root,
# inside a user namespace), the program it holds answers the dialogues of
# packaging/smoke-dialogues.txt.
# Usage: rpm-package.sh OUT VERSION RPMLINT SOURCE_DIR
set -eu
out=$1 version=$2 rpmlint=$3 source=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rpm=$out/first/area-$version-1.$(uname -m).rpm
fail=0

rpm -qlp "$rpm" | sort >"$work/files"
cat >"$work/expected" <<FILES
/usr/bin/area
/usr/share/doc/area-$version
/usr/share/doc/area-$version/NEWS.md
/usr/share/doc/area-$version/README.md
/usr/share/licenses/area-$version
/usr/share/licenses/area-$version/LICENSE
/usr/share/licenses/area-$version/NOTICES
/usr/share/man/man1/area.1.bz2
FILES
cmp -s "$work/files" "$work/expected" || { echo "the RPM holds:"; cat "$work/files"; fail=1; }

status=0
"$rpmlint" -r "$source/packaging/rpm/area.rpmlintrc" "$out"/first/*.rpm "$source/packaging/rpm/area.spec" \
  >"$work/rpmlint" 2>&1 || status=$?
cat "$work/rpmlint"
[ $status = 0 ] || { echo "rpmlint exited with status $status"; fail=1; }
grep -q ' 0 errors' "$work/rpmlint" || fail=1
sed -n 's/.*: W: \([a-z0-9-]*\).*/\1/p' "$work/rpmlint" | sort -u >"$work/tags"
while read -r tag; do
  grep -q "^# rpmlint: $tag:" "$source/packaging/rpm/area.spec" || { echo "warning $tag is neither fixed nor explained"; fail=1; }
done <"$work/tags"

mkdir "$work/root"
# rpm installs files owned by root: others do it as root of a user namespace of their own.
as_root=
[ "$(id -u)" = 0 ] || as_root="unshare --user --map-root-user"
$as_root rpm --root "$work/root" --nodeps -i "$rpm" 2>/dev/null
sh "$source/packaging/smoke-dialogues.sh" "$source/packaging/smoke-dialogues.txt" "$version" "$work/root/usr/bin/area" ||
  fail=1
[ $fail = 0 ] && ls -l "$out/first"
exit $fail
