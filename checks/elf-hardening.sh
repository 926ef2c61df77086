# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The ELF hardening every Linux program released has, checked the one way
# for the archives (release-files.sh) and the packages
# (debian-package-contents.sh, rpm-package-contents.sh). Sourced; defines
# functions and nothing else.
# shellcheck shell=sh

# Says each hardening PROGRAM lacks, a line each, and returns 1 when it
# lacks any: position-independent, its relocations read-only and bound at
# start-up, its stack not executable, its symbols stripped (its debug data
# is shipped apart).
elf_hardened() { # PROGRAM
  lacks=0
  readelf -h "$1" | grep -q 'Type:.*DYN' || { echo "$1 is not position-independent" && lacks=1; }
  readelf -lW "$1" | grep -q GNU_RELRO || { echo "$1 has no read-only relocations" && lacks=1; }
  readelf -d "$1" | grep -q 'FLAGS.*BIND_NOW' || { echo "$1: its relocations are not bound at start-up (-z now)" && lacks=1; }
  readelf -lW "$1" | grep GNU_STACK | grep -q 'RW ' || { echo "$1: its stack is executable" && lacks=1; }
  if readelf -S "$1" | grep -q '\.symtab'; then echo "$1 keeps its symbols (not stripped)" && lacks=1; fi
  return $lacks
}

# Says so and returns 1 unless PROGRAM, dynamically linked, calls the C
# library's checked functions (_FORTIFY_SOURCE).
elf_fortified() { # PROGRAM
  nm -D "$1" | grep -q '__snprintf_chk' || { echo "$1 is not fortified" && return 1; }
}
