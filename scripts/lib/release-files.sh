# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The names of the release files, from their one list,
# packaging/release-files.txt.
# Sourced; defines functions and nothing else. Needs machines.sh and
# version.sh.
# shellcheck shell=sh

# Prints the release files of VERSION, "NAME MACHINE FILE" a line in the
# list's order (MACHINE "-" but for a Linux archive, one a machine of
# SOURCE/cmake/linux-targets.txt released); with NAMEs, only theirs. The
# Debian revision is read from DEBIAN/changelog, the RPM's release from
# SOURCE's spec. Exits 2 on a NAME the list lacks.
release_files() { # SOURCE DEBIAN VERSION [NAME...]
  release_source=$1 release_debian=$2 release_version=$3
  shift 3
  release_revision=$(package_revision "$release_debian/changelog") || exit 1
  release_rpm=$(package_revision "$release_source/packaging/rpm/area.spec") || exit 1
  release_machines=$(linux_targets "$release_source" name libc | while read -r name libc; do
    [ "$libc" = - ] || printf '%s\n' "$name"
  done) || exit 2
  awk -F ' [|] ' -v version="$release_version" -v revision="$release_revision" -v release="$release_rpm" \
    -v machines="$release_machines" -v wanted="$*" -v list="$release_source/packaging/release-files.txt" '
    function put(text, from, to,    done, at) {
      done = ""
      while ((at = index(text, from)) > 0) {
        done = done substr(text, 1, at - 1) to
        text = substr(text, at + length(from))
      }
      return done text
    }
    BEGIN { count = split(wanted, asked, " "); for (i = 1; i <= count; i++) want[asked[i]] = 1; split(machines, machine, "\n") }
    /^[[:space:]]*(#|$)/ { next }
    count && !($1 in want) { next }
    {
      found[$1] = 1
      file = put(put(put($2, "<version>", version), "<revision>", revision), "<release>", release)
      if (index(file, "<machine>") == 0) { print $1, "-", file; next }
      for (i = 1; i in machine; i++) if (machine[i] != "") print $1, machine[i], put(file, "<machine>", machine[i])
    }
    END {
      for (i = 1; i <= count; i++) if (!(asked[i] in found)) { print list " names no release file " asked[i] > "/dev/stderr"; exit 2 }
    }' "$release_source/packaging/release-files.txt"
}

# Prints the file name of each release file NAME of VERSION (a Linux
# archive's for each machine), a line each.
release_file() { # SOURCE DEBIAN VERSION NAME...
  release_named=$(release_files "$@") || exit $?
  printf '%s\n' "$release_named" | awk '{ print $3 }'
}
