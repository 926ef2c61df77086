#!/bin/sh
# Makes the Windows release archive as the windows preset does, and checks it:
# area-VERSION-x86_64-windows.zip holds one folder with area.exe, README.txt
# and LICENSE.txt; area.exe needs no DLL but Windows' own (no C++ runtime,
# libgcc or winpthreads beside it); and the packaged program computes an area.
# Usage: windows-package.sh CPACK BUILD VERSION OBJDUMP EMULATOR-COMMAND...
set -eu
cpack=$1 build=$2 version=$3 objdump=$4
shift 4
work=$build/package-check
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

name=area-$version-x86_64-windows
if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
(cd "$work" && cmake -E tar xf "$name.zip")

fail=0
files=$(cd "$work" && find "$name" -type f | sort | tr '\n' ' ')
expected="$name/LICENSE.txt $name/README.txt $name/area.exe "
[ "$files" = "$expected" ] || { echo "the archive holds: $files, expected: $expected"; fail=1; }

# Windows' own DLLs, present on every Windows: the C runtime, the kernel, and
# ADVAPI32, from which the stack protector takes its random guard value.
imports=$("$objdump" -p "$work/$name/area.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
echo "area.exe imports: $imports"
for dll in $imports; do
  case $dll in
  kernel32.dll | msvcrt.dll | advapi32.dll) ;;
  *) echo "area.exe needs $dll, which Windows does not have"; fail=1 ;;
  esac
done

expected_out="area of the circle::153.860001"
out=$(printf '4\n7\n' | "$@" "$work/$name/area.exe" | tail -n 1)
[ "$out" = "$expected_out" ] || { echo "the packaged area.exe wrote '$out' for 4 7, expected '$expected_out'"; fail=1; }
exit $fail
