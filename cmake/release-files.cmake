# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The name of a release file that CMake builds, from the list of release
# files, packaging/release-files.txt.

# Sets VAR to the file name of the release file NAME of this version, for
# MACHINE where the name holds one; a NAME the list lacks, or one that
# needs a package revision (read by the release scripts alone), stops.
function(area_release_file name var)
  file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/release-files.txt rows REGEX "^${name} [|] ")
  list(LENGTH rows count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "packaging/release-files.txt names no release file ${name}")
  endif()
  string(REGEX REPLACE "^[^|]*[|] " "" file "${rows}")
  string(REPLACE "<version>" "${PROJECT_VERSION}" file "${file}")
  if(ARGC GREATER 2)
    string(REPLACE "<machine>" "${ARGV2}" file "${file}")
  endif()
  if(file MATCHES "<")
    message(FATAL_ERROR "area_release_file(${name}) cannot fill in ${file}")
  endif()
  set(${var} ${file} PARENT_SCOPE)
endfunction()
