#!/bin/sh
# Checks the release files that scripts/release.sh made in DIST: SHA256SUMS
# lists every file and matches it; each Linux archive holds one folder named
# like it, owned by root, with area, area.1, README.md and LICENSE; each
# program in them is static (no interpreter, no shared library needed) and
# for its machine. Unpacks the archives into UNPACKED for the program tests.
# Usage: release-files.sh DIST VERSION UNPACKED
set -eu
dist=$1 version=$2 unpacked=$3
fail=0
(cd "$dist" && sha256sum -c --quiet SHA256SUMS) || fail=1
listed=$(cut -c67- "$dist/SHA256SUMS" | sort | tr '\n' ' ')
present=$(cd "$dist" && ls | grep -v '^SHA256SUMS$' | sort | tr '\n' ' ')
[ "$listed" = "$present" ] || { echo "SHA256SUMS lists: $listed; the folder holds: $present"; fail=1; }

rm -rf "$unpacked"
mkdir -p "$unpacked"
for machine in x86_64:X86-64 aarch64:AArch64 armhf:ARM i686:80386 ppc64le:PowerPC64 s390x:S/390 riscv64:RISC-V; do
  arch=${machine%%:*} elf_machine=${machine#*:}
  name=area-$version-$arch-linux
  archive=$dist/$name.tar.gz
  [ -f "$archive" ] || { echo "no $name.tar.gz"; fail=1; continue; }
  entries=$(tar -tzvf "$archive" | awk '{print $2, $6}' | tr '\n' ' ')
  expected="0/0 $name/ 0/0 $name/LICENSE 0/0 $name/README.md 0/0 $name/area 0/0 $name/area.1 "
  [ "$entries" = "$expected" ] || { echo "$name.tar.gz holds: $entries"; fail=1; }
  tar -xzf "$archive" -C "$unpacked"
  program=$unpacked/$name/area
  header=$(readelf -h "$program")
  printf '%s\n' "$header" | grep -q "Machine:.*$elf_machine" || { echo "$name/area is not for $elf_machine:"; printf '%s\n' "$header"; fail=1; }
  readelf -lW "$program" | grep -q 'INTERP' && { echo "$name/area has a program interpreter: it is not static"; fail=1; }
  readelf -d "$program" 2>/dev/null | grep -q 'NEEDED' && { echo "$name/area needs shared libraries"; fail=1; }
  readelf -S "$program" | grep -q '\.symtab' && { echo "$name/area is not stripped"; fail=1; }
  case $arch in
  armhf) printf '%s\n' "$header" | grep -q 'hard-float ABI' || { echo "$name/area is not hard-float"; fail=1; } ;;
  ppc64le) printf '%s\n' "$header" | grep -q "little endian" || { echo "$name/area is not little-endian"; fail=1; } ;;
  esac
  echo "$name: $(wc -c <"$archive") bytes, its program $(wc -c <"$program") bytes, static, $elf_machine"
done
[ -f "$dist/area-$version-x86_64-windows.zip" ] || { echo "no Windows zip"; fail=1; }
exit $fail
