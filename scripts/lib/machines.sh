# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The table of Linux machines, cmake/linux-targets.txt, read by column name.
# Sourced; defines functions and nothing else.
# shellcheck shell=sh

# Prints, for each row of the table of Linux machines,
# SOURCE/cmake/linux-targets.txt, the columns named, in the order named,
# one row a line. The table's first line that is not a comment names its
# columns; a column it does not have exits 2.
linux_targets() { # SOURCE COLUMN...
  table=$1/cmake/linux-targets.txt
  shift
  awk -v wanted="$*" -v table="$table" '
    /^[[:space:]]*(#|$)/ { next }
    !named {
      for (i = 1; i <= NF; i++) column[$i] = i
      count = split(wanted, name, " ")
      for (i = 1; i <= count; i++) if (!(name[i] in column)) { print table " has no column " name[i] > "/dev/stderr"; exit 2 }
      named = 1
      next
    }
    {
      row = ""
      for (i = 1; i <= count; i++) row = row (i > 1 ? " " : "") $column[name[i]]
      print row
    }' "$table"
}

# Prints the column COLUMN of the row NAME of the table; exits 2 when there
# is no such row.
linux_target() { # SOURCE NAME COLUMN
  value=$(linux_targets "$1" name "$3" | awk -v name="$2" '$1 == name { print $2 }')
  [ -n "$value" ] || { echo "$(basename "$0"): $1/cmake/linux-targets.txt has no machine $2" >&2 && exit 2; }
  printf '%s\n' "$value"
}

# What the release would refuse or fail on in the table, each said on a line
# of its own (the row's name first); returns 1 when there is anything. A
# row's name is the archive's ARCH (letters, digits, "_"), given once; its
# C library musl, glibc or -; musl released with musl's triplet; a
# cross-compiled machine run by qemu, the build machine (triplet -) by
# itself. For each machine released, its compiler is one Debian has, and
# each Debian package the program takes code from (GCC's runtime, the C
# library and the kernel's headers, named as Debian names them for the
# compiler's GCC version) has, by its own or its source package's name, a
# licence for all its files in packaging/component-licences.txt (a row
# without FILE) and an upstream project in packaging/upstream-projects.txt,
# or the bills of materials stop the release. The packages are Debian's
# data as apt knows it: nothing needs the cross compilers installed.
unreleasable_linux_targets() { # SOURCE
  rows=$(linux_targets "$1" name triplet qemu libc musl debian elf) || return 1
  licensed=$(awk -F ' [|] ' '!/^#/ && NF > 1 && split($1, key, " ") == 1 { print key[1] }' \
    "$1/packaging/component-licences.txt")
  projects=$(awk -F ' [|] ' '!/^#/ && NF > 1 { print $1 }' "$1/packaging/upstream-projects.txt")
  compiler() { if [ "$2" = - ]; then echo g++; else echo "g++-$2"; fi; } # NAME TRIPLET
  # apt reads its lists once for all the compilers, and once for all the packages.
  compilers=$(printf '%s\n' "$rows" | while read -r name triplet qemu libc rest; do
    [ "$libc" = - ] || compiler "$name" "$triplet"
  done | sort -u)
  # shellcheck disable=SC2086 # one word a package
  versions=$(debian_packages Depends $compilers |
    sed -n 's/^\([^ ]*\) .*g++-\([0-9][0-9]*\)[ -].*/\1 \2/p')
  needed() { # NAME TRIPLET LIBC DEBIAN: the packages of the machine released
    gcc=$(printf '%s\n' "$versions" | awk -v compiler="$(compiler "$1" "$2")" '$1 == compiler { print $2 }')
    [ -n "$gcc" ] || return 0
    if [ "$2" = - ]; then cross=''; else cross=-$4-cross; fi
    echo "libgcc-$gcc-dev$cross" "libstdc++-$gcc-dev$cross"
    case $3 in
    musl) echo musl-dev ;;
    glibc) echo "libc6-dev$cross" "linux-libc-dev$cross" ;;
    esac
  }
  # shellcheck disable=SC2046 # one word a package
  sources=$(debian_packages Source $(printf '%s\n' "$rows" | while read -r name triplet qemu libc musl debian elf; do
    [ "$libc" = - ] || needed "$name" "$triplet" "$libc" "$debian"
  done | tr ' ' '\n' | sort -u))
  problems=$(printf '%s\n' "$rows" | while read -r name triplet qemu libc musl debian elf; do
    printf '%s\n' "$rows" | awk -v name="$name" '$1 == name { seen++ } END { exit seen != 1 }' ||
      echo "$name: more than one row of this name"
    case $name in *[!a-z0-9_]*) echo "$name: a name of other letters than a-z, 0-9 and _" ;; esac
    case $libc in musl | glibc | -) ;; *) echo "$name: the C library $libc, not musl, glibc or -" ;; esac
    [ "$libc" != musl ] || [ "$musl" != - ] || echo "$name: released with musl, without musl's triplet"
    if [ "$triplet" = - ] && [ "$qemu" != - ]; then echo "$name: the build machine (no triplet) run by $qemu"; fi
    if [ "$triplet" != - ] && [ "$qemu" = - ]; then echo "$name: cross-compiled for $triplet, run by no qemu"; fi
    [ "$libc" != - ] || continue
    [ "$debian" != - ] && [ "$elf" != - ] || echo "$name: released without Debian's or the ELF machine's name"
    packages=$(needed "$name" "$triplet" "$libc" "$debian")
    if [ -z "$packages" ]; then
      echo "$name: Debian has no compiler $(compiler "$name" "$triplet") (or apt has no package lists: apt-get update)"
      continue
    fi
    for package in $packages; do
      origin=$(printf '%s\n' "$sources" | awk -v package="$package" '$1 == package { print $2 }')
      if [ -z "$origin" ]; then
        echo "$name: Debian has no package $package"
        continue
      fi
      found=''
      for pattern in $licensed; do
        # shellcheck disable=SC2254 # the row's "*" matches any letters
        case $package in $pattern) found=yes ;; esac
        # shellcheck disable=SC2254
        case $origin in $pattern) found=yes ;; esac
      done
      [ -n "$found" ] ||
        echo "$name: packaging/component-licences.txt has no row for $package or its source package $origin"
      found=''
      for pattern in $projects; do
        # shellcheck disable=SC2254
        case $package in $pattern) found=yes ;; esac
      done
      [ -n "$found" ] || echo "$name: packaging/upstream-projects.txt names no upstream project for $package"
    done
  done)
  [ -z "$problems" ] || { printf '%s\n' "$problems" && return 1; }
}

# Prints "PACKAGE VALUE" for each Debian package named that apt knows (the
# version it would install), VALUE its field FIELD (Source: the source
# package, the package itself where it has no Source field); read without
# writing apt's caches, from the build machine's lists alone (the cross
# packages are "all", in those too): the other architectures' would take
# apt several times as long.
debian_packages() { # FIELD PACKAGE...
  field=$1
  shift
  [ $# -gt 0 ] || return 0
  native=$(dpkg --print-architecture)
  apt-cache -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o APT::Architectures="$native" \
    -o APT::Architectures::="$native" show --no-all-versions "$@" 2>/dev/null |
    awk -v field="$field" '
      /^Package: / { package = $2; value = field == "Source" ? $2 : "" }
      index($0, field ": ") == 1 { value = substr($0, length(field) + 3); if (field == "Source") sub(/ .*/, "", value) }
      /^$/ && package != "" { print package, value; package = "" }
      END { if (package != "") print package, value }'
}
