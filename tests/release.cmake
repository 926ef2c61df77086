# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The release files, each built once and checked every way:
# scripts/release.sh makes them, traced (checks/traced-build.sh: its
# temporary files made exclusively), and again as another user on another
# host would, with reprotest's variations and an unlucky builder's own
# settings (checks/build-again.sh), which must give the same bytes, packages
# and zips included, the packages' tests run all the same; the files are
# checked (checks/release-files.sh), and so are the packages
# (checks/packages.cmake, on the release's own package builds), the
# scripts' handling of folders (checks/release-scripts.sh), and their
# answers to other users and to the builder's settings
# (checks/release-hostile.sh), and the program-level tests (the default
# build's harness, program_tests.cmake) run against each Linux program where
# it runs, natively or under its qemu (on each processor
# cmake/linux-targets.txt names for it).
include(${CMAKE_CURRENT_LIST_DIR}/program_tests.cmake)
set(AREA_HARNESS_DIR ${PROJECT_SOURCE_DIR}/build/default/tests CACHE PATH
    "Where the tests that start the program are built for the build machine (the default preset's)")
area_require_harness(${AREA_HARNESS_DIR})
set(release_dir ${PROJECT_BINARY_DIR}/release)
file(MAKE_DIRECTORY ${release_dir}) # where the first run is started from

# Each run starts from nothing: what the last run made in this build tree goes first.
set(release_made dist work elsewhere unpacked strace release.log)
list(TRANSFORM release_made PREPEND ${release_dir}/)
add_test(NAME release_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${release_made})
set_tests_properties(release_clean PROPERTIES FIXTURES_SETUP release_clean)
# The first run writes into a folder that is there and empty, named relative to where it is called from.
add_test(NAME release_files
  COMMAND sh ${PROJECT_SOURCE_DIR}/checks/traced-build.sh release ${PROJECT_SOURCE_DIR} ${release_dir})
add_test(NAME release_files_again
  COMMAND sh ${PROJECT_SOURCE_DIR}/checks/build-again.sh ${release_dir}/dist ${release_dir}/elsewhere ${PROJECT_SOURCE_DIR}
          "sh scripts/release.sh --work work out && grep -q tests.passed work/debian.build.log && grep -q tests.passed work/rpm.build.log"
          "out/*")
add_test(NAME release_contents
  COMMAND sh ${PROJECT_SOURCE_DIR}/checks/release-files.sh ${release_dir}/dist ${release_dir}/work ${PROJECT_VERSION}
          ${release_dir}/unpacked ${PROJECT_SOURCE_DIR})
# The bills of materials: valid CycloneDX 1.6 and SPDX 3.0.1 (the schema, the
# SHACL model and context kept with the shared data beside the clone), saying
# what NOTICES, SHA256SUMS, the files themselves and the build trees' link
# maps say (npm's validators, pinned by tests/sbom/package-lock.json).
find_program(AREA_NODE node)
set(AREA_SPDX_SCHEMA ${PROJECT_SOURCE_DIR}/../shared/sbom/spdx-3.0.1-schema.json CACHE FILEPATH
    "The JSON schema of SPDX 3.0.1")
add_test(NAME release_sboms
  COMMAND ${AREA_NODE} ${PROJECT_SOURCE_DIR}/tests/sbom/check-release-sboms.mjs ${release_dir}/dist
          ${release_dir}/unpacked ${PROJECT_VERSION} ${AREA_SPDX_SCHEMA} ${release_dir}/work)
set_tests_properties(release_sboms PROPERTIES FIXTURES_REQUIRED release_unpacked SKIP_RETURN_CODE 77 TIMEOUT 600)
add_test(NAME release_scripts COMMAND sh ${PROJECT_SOURCE_DIR}/checks/release-scripts.sh ${PROJECT_SOURCE_DIR})
# As an attacker and an unlucky builder would try them (the builder's
# settings for a whole release are the second build's): it needs no release
# file, so it runs beside the first build.
add_test(NAME release_hostile COMMAND sh ${PROJECT_SOURCE_DIR}/checks/release-hostile.sh ${PROJECT_SOURCE_DIR})
# Each release builds its files side by side, one a processor, yet is
# counted as one test: the checks that need no processor of their own (the
# emulators, the browsers, lintian) keep the rest of the machine busy.
set_tests_properties(release_files PROPERTIES FIXTURES_REQUIRED release_clean FIXTURES_SETUP release_files
                                              TIMEOUT 1800)
set_tests_properties(release_files_again PROPERTIES FIXTURES_REQUIRED "release_clean;release_files" TIMEOUT 1800
                                                    SKIP_RETURN_CODE 77)
set_tests_properties(release_contents PROPERTIES FIXTURES_REQUIRED release_files FIXTURES_SETUP release_unpacked)
set_tests_properties(release_scripts PROPERTIES TIMEOUT 300)
set_tests_properties(release_hostile PROPERTIES TIMEOUT 1500 SKIP_RETURN_CODE 77)
# The packages' checks, on the release's package builds and their logs.
include(${PROJECT_SOURCE_DIR}/checks/packages.cmake)
# (Its checks and the scripts' leave nothing in their TMPDIR: checks/own-tmpdir.cmake.)
cmake_language(DEFER CALL area_checks_own_tmpdir release_scripts release_hostile)
area_add_package_checks(${release_dir}/work/debian-packages ${release_dir}/work/debian.build.log release_files
                        ${release_dir}/work/rpm ${release_dir}/work/rpm.build.log release_files)

# Each Linux program released, under the machine it is for (cmake/linux-targets.txt):
# on each processor its row names, through qemu-user with its libraries when
# it needs glibc's. Emulator words are joined by "|".
include(${PROJECT_SOURCE_DIR}/cmake/linux-targets.cmake)
area_linux_target_names(machines)
foreach(machine IN LISTS machines)
  area_linux_target(${machine} target)
  if(target_libc STREQUAL "-")
    continue()
  endif()
  string(REPLACE "," ";" cpus ${target_cpus})
  list(LENGTH cpus cpu_count)
  foreach(cpu IN LISTS cpus)
    set(run ${machine})
    set(emulator "")
    if(NOT target_qemu STREQUAL "-")
      set(emulator ${target_qemu})
      if(NOT cpu STREQUAL "-")
        string(APPEND emulator "|-cpu|${cpu}")
      endif()
      if(target_libc STREQUAL "glibc")
        string(APPEND emulator "|-L|/usr/${target_triplet}")
      endif()
    endif()
    if(cpu_count GREATER 1)
      string(APPEND run _${cpu})
    endif()
    # The archive's one folder is named like it.
    area_release_file(linux archive ${machine})
    string(REGEX REPLACE "\\.tar\\.gz$" "" folder ${archive})
    area_add_program_tests(_${run} ${AREA_HARNESS_DIR} ${release_dir}/unpacked/${folder}/area
                           ${release_dir}/work/${machine}/read_numbers "${emulator}" FIXTURES release_unpacked)
  endforeach()
endforeach()

# The Windows zip (its files, the DLLs its program needs, the smoke
# dialogues) under Wine, in a prefix of this tree's own, kept up by one Wine
# server for the check.
include(${PROJECT_SOURCE_DIR}/cmake/wine.cmake)
set(AREA_WINEPREFIX ${PROJECT_BINARY_DIR}/wine)
area_wine_command(release_wine)
find_program(AREA_MINGW_OBJDUMP x86_64-w64-mingw32-objdump)
area_add_wine_server()
area_release_file(windows windows_zip)
add_test(NAME windows_package
  COMMAND sh ${PROJECT_SOURCE_DIR}/checks/windows-package.sh ${release_dir}/dist/${windows_zip}
          ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR} ${AREA_MINGW_OBJDUMP} ${release_wine})
set_tests_properties(windows_package PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED "release_files;wine")

# The WebAssembly program under Node.js's WASI.
area_release_file(wasi wasm)
area_add_program_tests(_wasm32_wasi ${AREA_HARNESS_DIR} ${release_dir}/dist/${wasm}
                       ${release_dir}/work/wasi/read_numbers.wasm
                       "${AREA_NODE}|--no-warnings|${PROJECT_SOURCE_DIR}/tests/wasi-run.mjs"
                       FIXTURES release_unpacked)
# The page and the web app in each browser (which the wasi preset's tests do
# with its own build).
include(${CMAKE_CURRENT_LIST_DIR}/browser.cmake)
area_release_file(page page)
area_release_file(web-app web_app)
area_add_browser_tests(_release ${release_dir}/dist/${page} ${release_dir}/dist/${web_app} ${release_dir}/work/wasi/area.async.wasm
                       ${release_dir}/work/wasi/NOTICES release_unpacked)
