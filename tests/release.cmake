# The release files: scripts/release.sh makes them twice, which must give the
# same SHA256SUMS; the files are checked (checks/release-files.sh), and the
# program-level tests run against each static program where it runs, natively
# or under its qemu. The tests are built once, for the build machine, and
# told at run time which program to start (AREA_TEST_EXECUTABLE,
# AREA_TEST_EMULATOR).
include(${CMAKE_CURRENT_LIST_DIR}/whole_gtest.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/build_machine_tests.cmake)
set(release_dir ${PROJECT_BINARY_DIR}/release)
set(release_harness ${release_dir}/tests)
set(release_tests transcript_test long_input_test terminal_test reader_program_test)
area_build_machine_tests(release_program_tests ${release_harness} TESTS ${release_tests})

# Each run makes everything afresh; rpmbuild's fixed folder keeps them apart.
add_test(NAME release_files COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/release.sh --work ${release_dir}/work ${release_dir}/dist)
add_test(NAME release_files_again
  COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/release.sh --work ${release_dir}/work-again ${release_dir}/dist-again)
add_test(NAME release_reproducible
  COMMAND ${CMAKE_COMMAND} -E compare_files ${release_dir}/dist/SHA256SUMS ${release_dir}/dist-again/SHA256SUMS)
add_test(NAME release_contents
  COMMAND sh ${PROJECT_SOURCE_DIR}/checks/release-files.sh ${release_dir}/dist ${PROJECT_VERSION} ${release_dir}/unpacked)
set_tests_properties(release_files PROPERTIES FIXTURES_SETUP release_files TIMEOUT 1800 RUN_SERIAL ON)
set_tests_properties(release_files_again PROPERTIES FIXTURES_SETUP release_files_again FIXTURES_REQUIRED release_files
                                                    TIMEOUT 1800 RUN_SERIAL ON)
set_tests_properties(release_reproducible PROPERTIES FIXTURES_REQUIRED "release_files;release_files_again")
set_tests_properties(release_contents PROPERTIES FIXTURES_REQUIRED release_files FIXTURES_SETUP release_unpacked)

set(release_machines x86_64 aarch64 armhf i686 ppc64le s390x riscv64)
set(release_emulators "" qemu-aarch64 qemu-arm qemu-i386 qemu-ppc64le qemu-s390x qemu-riscv64)
foreach(machine emulator IN ZIP_LISTS release_machines release_emulators)
  set(program ${release_dir}/unpacked/area-${PROJECT_VERSION}-${machine}-linux/area)
  set(reader ${release_dir}/work/${machine}/read_numbers) # linked as that program is
  foreach(test IN LISTS release_tests)
    if(test STREQUAL "reader_program_test")
      area_add_whole_gtest(${test}_${machine} ${release_harness}/${test} 180 WITH_DATA)
      set_tests_properties(${test}_${machine} ${test}_${machine}_data PROPERTIES
        FIXTURES_REQUIRED release_unpacked ENVIRONMENT "AREA_TEST_EXECUTABLE=${reader};AREA_TEST_EMULATOR=${emulator}")
    else()
      area_add_whole_gtest(${test}_${machine} ${release_harness}/${test} 300)
      set_tests_properties(${test}_${machine} PROPERTIES
        FIXTURES_REQUIRED release_unpacked ENVIRONMENT "AREA_TEST_EXECUTABLE=${program};AREA_TEST_EMULATOR=${emulator}")
    endif()
  endforeach()
endforeach()
