#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Checks the release files that scripts/release.sh made in DIST from WORK
# (its kept build trees), for the commit checked out in SOURCE_DIR:
# - the folder holds exactly the files packaging/release-files.txt lists,
#   their bills of materials and SHA256SUMS, which lists every file and
#   matches it;
# - the source tarball holds exactly the commit's files but those that
#   .gitattributes leaves out (export-ignore: debian/, what only the
#   repository needs), and is the same
#   bytes as the Debian orig tarball (which the .dsc names with its sum) and
#   as the RPM's Source0 inside the source RPM; it holds its commit's time;
# - each Linux archive holds one folder named like it, owned by root, with
#   area, area.1, README.md, LICENSE and NOTICES; its program is for its
#   machine, position-independent, with read-only relocations bound at
#   start-up, a stack that is not executable, a build-id, the stack
#   protector (read from the unstripped program with the same build-id) and
#   no symbols; static (musl), or needing only the C library (glibc), as
#   cmake/linux-targets.txt says;
# - area.exe in the zip has address space layout randomisation (64-bit) and
#   data execution prevention;
# - the WebAssembly program imports WASI's functions alone; its page loads
#   nothing from outside itself;
# - the web app's zip holds one folder named like it, with its files alone;
#   every address its page and manifest name is a file of the folder, by a
#   relative name; its service worker names every other file with its
#   SHA-256; its page holds the notices the one-file page holds;
# - every file that ships a program carries, in its notices, the copyright
#   file of each Debian package the linker took code from (read from the
#   link map) and of those every such program must name.
# Unpacks the archives into UNPACKED for the program tests.
# Usage: release-files.sh DIST WORK VERSION UNPACKED SOURCE_DIR
set -eu
# shellcheck source=scripts/lib/machines.sh
. "$(dirname "$0")/../scripts/lib/machines.sh"
# shellcheck source=scripts/lib/version.sh
. "$(dirname "$0")/../scripts/lib/version.sh"
# shellcheck source=scripts/lib/release-files.sh
. "$(dirname "$0")/../scripts/lib/release-files.sh"
# shellcheck source=checks/elf-hardening.sh
. "$(dirname "$0")/elf-hardening.sh"
dist=$1 work=$2 version=$3 unpacked=$4 source=$5
fail=0
failed() {
  echo "$*"
  fail=1
}

(cd "$dist" && sha256sum -c --quiet SHA256SUMS) || fail=1
listed=$(cut -c67- "$dist/SHA256SUMS" | LC_ALL=C sort | tr '\n' ' ')
present=$(cd "$dist" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort | tr '\n' ' ')
[ "$listed" = "$present" ] || failed "SHA256SUMS lists: $listed; the folder holds: $present"
named=$(release_files "$source" "$source/debian" "$version")
# The file name the list gives the release file NAME (of MACHINE).
named() { # NAME [MACHINE]
  printf '%s\n' "$named" | awk -v name="$1" -v machine="${2:--}" '$1 == name && $2 == machine { print $3 }'
}
released=$(printf '%s\n' "$named" | cut -d' ' -f3 | LC_ALL=C sort | tr '\n' ' ')
built=$(cd "$dist" && find . -maxdepth 1 -type f ! -name SHA256SUMS ! -name '*.cdx.json' ! -name '*.spdx.json' -printf '%f\n' |
  LC_ALL=C sort | tr '\n' ' ')
[ "$built" = "$released" ] || failed "packaging/release-files.txt lists: $released; the folder holds: $built"

# The one source.
tarball=$dist/$(named source)
# A file is left out when it, or a folder it is in, has export-ignore.
ignored=$(git -C "$source" ls-files | awk -F/ '{ path = $1; print path; for (i = 2; i <= NF; i++) { path = path "/" $i; print path } }' |
  LC_ALL=C sort -u | git -C "$source" check-attr --stdin export-ignore | sed -n 's/: export-ignore: set$//p')
committed=$(git -C "$source" ls-files | awk -v ignored="$ignored" -v top="area-$version/" '
  BEGIN { split(ignored, paths, "\n"); for (i in paths) left_out[paths[i]] = 1 }
  {
    path = ""; parts = split($0, part, "/")
    for (i = 1; i <= parts; i++) { path = path (i > 1 ? "/" : "") part[i]; if (path in left_out) next }
    print top $0
  }' | LC_ALL=C sort)
packed=$(tar -tzf "$tarball" | grep -v '/$' | LC_ALL=C sort)
[ "$committed" = "$packed" ] || failed "$(basename "$tarball") does not hold exactly the commit's files less export-ignore's"
case $packed in
*"area-$version/debian/"* | *"area-$version/.ci/"*) failed "$(basename "$tarball") holds debian/ or .ci/" ;;
esac
[ "$(tar -xOzf "$tarball" "area-$version/packaging/commit-time")" = "$(git -C "$source" log -1 --format=%ct)" ] ||
  failed "$(basename "$tarball") does not hold its commit's time in packaging/commit-time"
orig=$(named orig) dsc=$(named dsc)
cmp "$tarball" "$dist/$orig" || failed "the Debian orig tarball is not the source tarball"
sum=$(sha256sum "$tarball" | cut -d' ' -f1)
grep -q "^ $sum $(wc -c <"$tarball") $orig\$" "$dist/$dsc" || failed "$dsc does not name the source tarball"
grep -qx 'Format: 3.0 (quilt)' "$dist/$dsc" || failed "the Debian source is not 3.0 (quilt)"
# (tests/release.cmake empties UNPACKED before each release.)
mkdir -p "$unpacked/srpm" "$unpacked/rpm"
(cd "$unpacked/srpm" && rpm2cpio "$dist/$(named srpm)" | cpio -i --quiet)
cmp "$tarball" "$unpacked/srpm/$(basename "$tarball")" || failed "the source RPM's Source0 is not the source tarball"

# holds_notices NOTICES PACKAGE...: each package's copyright file is in NOTICES.
holds_notices() {
  notices=$(tr -d '\r' <"$1")
  shift
  for package in "$@"; do
    copyright=$(cat "/usr/share/doc/${package%%:*}/copyright")
    case $notices in
    *"$copyright"*) ;;
    *) failed "its notices lack the copyright file of $package" ;;
    esac
  done
}
# must_name NOTICES PATTERN...: a package whose name matches each grep pattern has its notices there.
must_name() {
  named_in=$1
  shift
  for pattern in "$@"; do
    grep -q "^$pattern [^ ]* (Debian package)" "$named_in" || failed "its notices name no $pattern"
  done
}
# The packages holding what the linker took code from, by its map
# (scripts/linked-files.sh); fails when a file is in no package.
linked_packages() {
  sh "$source/scripts/linked-files.sh" "$1" >"$unpacked/linked-files" || return 1
  xargs -d '\n' sh "$source/scripts/owners.sh" <"$unpacked/linked-files" >"$unpacked/owners" || return 1
  LC_ALL=C sort -u "$unpacked/owners"
}

# The Debian package of GCC's runtime library that COMPILER links, as the
# compiler names its file (libgcc-12-dev, libgcc-12-dev-arm64-cross).
gcc_runtime_package() { # COMPILER
  package=$(sh "$source/scripts/owners.sh" "$("$1" -print-libgcc-file-name)")
  printf '%s\n' "${package%%:*}"
}

# hardened PROGRAM UNSTRIPPED: the ELF hardening every Linux program has
# (elf_hardened), a build-id that the unstripped program shares, and the
# stack protector.
hardened() {
  elf_hardened "$1" || fail=1
  id=$(readelf -n "$1" | sed -n 's/.*Build ID: //p')
  [ -n "$id" ] || failed "it has no build-id"
  [ "$(readelf -n "$2" | sed -n 's/.*Build ID: //p')" = "$id" ] || failed "the unstripped program is another build"
  readelf -sW "$2" | grep -q ' __stack_chk_fail' || failed "it has no stack protector"
  return 0
}

# Every machine of the table with a C library named for its release.
machines=$(linux_targets "$source" name triplet libc debian elf)
released=0
while read -r arch triplet libc debian elf_machine; do
  [ "$libc" != - ] || continue
  released=$((released + 1))
  if [ "$triplet" = - ]; then compiler=g++; else compiler=$triplet-g++; fi
  gcc_runtime=$(gcc_runtime_package "$compiler")
  archive=$dist/$(named linux "$arch")
  # Its one folder is named like it.
  name=$(basename "$archive" .tar.gz)
  [ -f "$archive" ] || { failed "no $name.tar.gz"; continue; }
  echo "$name.tar.gz: $(wc -c <"$archive") bytes"
  entries=$(tar -tzvf "$archive" | awk '{print $2, $6}' | tr '\n' ' ')
  expected="0/0 $name/ 0/0 $name/LICENSE 0/0 $name/NOTICES 0/0 $name/README.md 0/0 $name/area 0/0 $name/area.1 "
  [ "$entries" = "$expected" ] || failed "$name.tar.gz holds: $entries"
  tar -xzf "$archive" -C "$unpacked"
  program=$unpacked/$name/area
  header=$(readelf -h "$program")
  printf '%s\n' "$header" | grep -q "Machine:.*$elf_machine" || failed "$name/area is not for $elf_machine"
  hardened "$program" "$work/$arch/area"
  if [ "$libc" = glibc ]; then
    # The C library, and its loader (the program's interpreter), which may
    # hold the stack protector's guard.
    loader=$(readelf -lW "$program" | sed -n 's/.*program interpreter: .*\/\([^/]*\)\]$/\1/p')
    needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | grep -vx "$loader" | tr '\n' ' ')
    if [ -z "$loader" ] || [ "$needed" != "libc.so.6 " ]; then
      failed "$name/area needs ${needed}and its loader ${loader:-(none)}, not the C library alone"
    fi
    if [ "$triplet" = - ]; then glibc_package=libc6-dev; else glibc_package=libc6-dev-$debian-cross; fi
    must_name "$unpacked/$name/NOTICES" "$glibc_package" "$gcc_runtime" libfast-float-dev
  else
    readelf -lW "$program" | grep -q INTERP && failed "$name/area has a program interpreter: it is not static"
    readelf -d "$program" | grep -q NEEDED && failed "$name/area needs shared libraries"
    must_name "$unpacked/$name/NOTICES" musl-dev "$gcc_runtime" libfast-float-dev
  fi
  linked=$(linked_packages "$work/$arch/area.map") || failed "$name/area links what no Debian package holds"
  # shellcheck disable=SC2086 # one word a package
  holds_notices "$unpacked/$name/NOTICES" $linked
  case $arch in
  armel)
    printf '%s\n' "$header" | grep -q 'soft-float ABI' || failed "$name/area is not soft-float"
    readelf -A "$program" | grep -q 'Tag_CPU_arch: v5TE' || failed "$name/area needs more than ARMv5TE"
    ;;
  ppc64le) printf '%s\n' "$header" | grep -q "little endian" || failed "$name/area is not little-endian" ;;
  esac
  echo "  $(wc -c <"$program") bytes, $(readelf -h "$program" | sed -n 's/.*Type: *//p'), RELRO, BIND_NOW," \
    "stack not executable, stack protector, build-id, notices of: $(grep -o '^[^ ]* [^ ]* (Debian package)' \
      "$unpacked/$name/NOTICES" | cut -d' ' -f1 | tr '\n' ' ')"
done <<EOF
$machines
EOF
[ $released -gt 0 ] || failed "cmake/linux-targets.txt names no machine to release for"

zip=$dist/$(named windows)
if [ -f "$zip" ]; then
  mkdir "$unpacked/windows"
  (cd "$unpacked/windows" && cmake -E tar xf "$zip")
  characteristics=$(objdump -p "$unpacked/windows/area.exe" | sed -n '/^DllCharacteristics/,/^[A-Z]/p')
  for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    printf '%s\n' "$characteristics" | grep -q "$flag" || failed "area.exe lacks $flag"
  done
  must_name "$unpacked/windows/NOTICES.txt" mingw-w64-x86-64-dev 'gcc-mingw-w64-x86-64-posix[a-z-]*' libfast-float-dev
  linked=$(linked_packages "$work/windows/area.map") || failed "area.exe links what no Debian package holds"
  # shellcheck disable=SC2086 # one word a package
  holds_notices "$unpacked/windows/NOTICES.txt" $linked
  echo "$(basename "$zip"): $(wc -c <"$zip") bytes; area.exe: DYNAMIC_BASE, HIGH_ENTROPY_VA, NX_COMPAT"
else
  failed "no Windows zip"
fi

# The WebAssembly program imports nothing but WASI's functions, so that any
# WASI runtime runs it; the page holds everything it needs (no file or
# address outside it) and the notices.
wasm=$dist/$(named wasi)
page=$dist/$(named page)
if [ -f "$wasm" ] && [ -f "$page" ]; then
  [ "$(head -c 4 "$wasm" | od -An -c | tr -d ' ')" = '\0asm' ] || failed "$(basename "$wasm") is not WebAssembly"
  imports=$(wasm-dis "$wasm" | sed -n 's/^ *(import "\([^"]*\)" "\([^"]*\)".*/\1.\2/p' | LC_ALL=C sort | tr '\n' ' ')
  for import in $imports; do
    case $import in
    wasi_snapshot_preview1.*) ;;
    *) failed "$(basename "$wasm") imports $import, which no WASI runtime gives" ;;
    esac
  done
  wasm_notices=$dist/$(named wasi-notices)
  must_name "$wasm_notices" wasi-libc libfast-float-dev
  linked=$(linked_packages "$work/wasi/area.map") || failed "area.wasm links what no Debian package holds"
  # shellcheck disable=SC2086 # one word a package
  holds_notices "$wasm_notices" $linked
  grep -Eiq '<(script|link|img|iframe)[^>]* (src|href)=' "$page" && failed "$(basename "$page") loads something from outside"
  # The notices as the page shows them: without the empty marks by which
  # the page tells that more of it has arrived (scripts/web-page.sh).
  sed -n '/^<pre>$/,/^<\/pre>$/p' "$page" | sed 's/<span class="tick-[0-9]*" hidden><\/span>//g' |
    sed 's/&lt;/</g; s/&gt;/>/g; s/&amp;/\&/g' >"$unpacked/page-notices"
  must_name "$unpacked/page-notices" wasi-libc libfast-float-dev
  # shellcheck disable=SC2086 # one word a package
  holds_notices "$unpacked/page-notices" $linked
  echo "$(basename "$wasm"): $(wc -c <"$wasm") bytes, imports: $imports"
  echo "$(basename "$page"): $(wc -c <"$page") bytes, self-contained"
else
  failed "no WebAssembly program or page"
fi

web=$dist/$(named web-app)
# Its one folder is named like it.
web_folder=$(basename "$web" .zip)
folder=$unpacked/web/$web_folder
if [ -f "$web" ]; then
  mkdir "$unpacked/web"
  (cd "$unpacked/web" && cmake -E tar xf "$web")
  entries=$(cd "$unpacked/web" && find . -mindepth 1 -printf '%P ' | tr ' ' '\n' | LC_ALL=C sort | tr '\n' ' ')
  expected=""
  for file in '' /apple-touch-icon.png /area.webmanifest /icon-192.png /icon-512.png /icon-maskable-512.png /icon.svg \
    /index.html /sw.js; do
    expected="${expected}$web_folder$file "
  done
  [ "$entries" = "$expected" ] || failed "$(basename "$web") holds: $entries"
  for address in $({ grep -o -E ' (href|src)="[^"]*"' "$folder/index.html" || true; } | sed 's/^ [a-z]*="\(.*\)"$/\1/') \
    $({ grep -o '"src": "[^"]*"' "$folder/area.webmanifest" || true; } | sed 's/^"src": "\(.*\)"$/\1/'); do
    case $address in
    *:* | /* | */*) failed "the web app names $address, not a file beside its page" ;;
    *) [ -f "$folder/$address" ] || failed "the web app names $address, which its folder lacks" ;;
    esac
  done
  sed -n 's/^  "\([^"]*\)": { type: "[^"]*", sha256: "\([0-9a-f]\{64\}\)" },$/\2  \1/p' "$folder/sw.js" >"$unpacked/web-sums"
  (cd "$folder" && sha256sum -c --quiet "$unpacked/web-sums") || failed "sw.js names files the web app does not hold"
  [ "$(wc -l <"$unpacked/web-sums")" = "$(find "$folder" -type f ! -name sw.js | wc -l)" ] ||
    failed "sw.js does not name every file of the web app"
  sed -n '/^<pre>$/,/^<\/pre>$/p' "$folder/index.html" >"$unpacked/web-notices"
  sed -n '/^<pre>$/,/^<\/pre>$/p' "$page" | cmp -s - "$unpacked/web-notices" ||
    failed "the web app's page holds other notices than $(basename "$page")"
  echo "$(basename "$web"): $(wc -c <"$web") bytes, $(wc -l <"$unpacked/web-sums") files and sw.js, relative addresses"
else
  failed "no web app zip"
fi

# The RPM's program is linked with the C library and GCC's start files.
(cd "$unpacked/rpm" && rpm2cpio "$dist/$(named rpm)" | cpio -id --quiet)
rpm_notices=$unpacked/rpm/usr/share/licenses/area-$version/NOTICES
if [ -f "$rpm_notices" ]; then
  gcc_runtime=$(gcc_runtime_package g++)
  must_name "$rpm_notices" libc6-dev "$gcc_runtime" libfast-float-dev
  holds_notices "$rpm_notices" libc6-dev "$gcc_runtime" libfast-float-dev
else
  failed "the RPM carries no NOTICES"
fi
exit $fail
