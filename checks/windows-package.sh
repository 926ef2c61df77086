#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Checks the Windows release archive: area-VERSION-x86_64-windows.zip holds
# area.exe, README.txt, LICENSE.txt and NOTICES.txt with no folder around
# them; the texts have CR LF line ends; area.exe needs no DLL but Windows'
# own (no C++ runtime, libgcc or winpthreads beside it); the packaged
# program answers the dialogues of packaging/smoke-dialogues.txt.
# Usage: windows-package.sh ZIP VERSION SOURCE_DIR OBJDUMP EMULATOR-COMMAND...
set -eu
zip=$1 version=$2 source=$3 objdump=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$zip")

fail=0

files=$(cd "$work" && find . -mindepth 1 | sort | tr '\n' ' ')
expected="./LICENSE.txt ./NOTICES.txt ./README.txt ./area.exe "
[ "$files" = "$expected" ] || { echo "the archive holds: $files, expected: $expected"; fail=1; }

for text in README.txt LICENSE.txt NOTICES.txt; do
  lines=$(wc -l <"$work/$text")
  crlf=$(grep -c "$(printf '\r')\$" "$work/$text" || true)
  if [ "$lines" = 0 ] || [ "$lines" != "$crlf" ]; then
    echo "$text: $crlf of $lines lines end in CR LF"
    fail=1
  fi
done
grep -q "^area $version for Windows" "$work/README.txt" || { echo "README.txt does not name area $version"; fail=1; }

# Windows' own DLLs, present on every Windows: the C runtime, the kernel,
# ADVAPI32, from which the stack protector takes its random guard value.
imports=$("$objdump" -p "$work/area.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort | tr '\n' ' ')
echo "area.exe imports: $imports"
for dll in $imports; do
  case $dll in
  kernel32.dll | msvcrt.dll | advapi32.dll) ;;
  *) echo "area.exe needs $dll, which Windows does not have"; fail=1 ;;
  esac
done

sh "$source/packaging/smoke-dialogues.sh" "$source/packaging/smoke-dialogues.txt" "$version" "$@" "$work/area.exe" || fail=1
[ $fail = 0 ] && echo "$(basename "$zip"): $(wc -c <"$zip") bytes, checked"
exit $fail
