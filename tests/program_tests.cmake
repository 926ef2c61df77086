# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The tests that run a built program as its users do: transcript_test,
# long_input_test, terminal_test and reader_program_test. Each is an
# executable linked with run_program (run_program.cpp), which starts the program that
# AREA_TEST_COMMAND names, through its emulator when it has one, and collects
# what it writes. They are built for the build machine, once, by each build
# whose compiler makes programs for it (the harness); the builds for other
# machines, the Windows build and the release run the harness of the default
# build (AREA_HARNESS_DIR) against their own programs.
set(area_tests_dir ${CMAKE_CURRENT_LIST_DIR})
include(${area_tests_dir}/whole_gtest.cmake)
set(area_harness_tests transcript_test long_input_test terminal_test reader_program_test)
# Time limits: each test case's, where each is a test, and the whole executable's.
set(area_harness_case_timeouts 30 180 30 120)
set(area_harness_timeouts 120 300 60 180)

# area_build_harness() builds the harness here, for this machine.
function(area_build_harness)
  # The program is started through peak_memory, which measures its peak
  # memory alone; under an emulator the figure is the emulator's anyway.
  add_executable(peak_memory ${area_tests_dir}/peak_memory.cpp)
  target_link_libraries(peak_memory PRIVATE area_warnings)
  # Compiled once for the four tests (it is one of the slowest files to compile).
  add_library(run_program STATIC ${area_tests_dir}/run_program.cpp)
  target_include_directories(run_program PUBLIC ${area_tests_dir})
  target_link_libraries(run_program PRIVATE area_warnings)
  target_compile_definitions(run_program PRIVATE AREA_PEAK_MEMORY="$<TARGET_FILE:peak_memory>")
  add_dependencies(run_program peak_memory)
  foreach(name IN LISTS area_harness_tests)
    add_executable(${name} ${area_tests_dir}/${name}.cpp)
    target_link_libraries(${name} PRIVATE run_program GTest::gtest_main area_warnings)
    # (Not transcript_test: with the header precompiled, g++ 12 warns falsely
    # that its 5,000-digit choice is copied out of bounds.)
    if(NOT name STREQUAL "transcript_test")
      area_gtest_target(${name})
    endif()
    target_compile_definitions(${name} PRIVATE
      AREA_FLOAT_CORPUS="${AREA_FLOAT_CORPUS}" AREA_PEER_STRTOD="${AREA_PEER_STRTOD}"
      AREA_VERSION="${PROJECT_VERSION}" AREA_DIALOGUE_TABLE="${PROJECT_SOURCE_DIR}/packaging/smoke-dialogues.txt")
  endforeach()
  # The harness alone, for the other builds that run it (scripts/test.sh
  # builds it first): cmake --build --preset default --target harness.
  add_custom_target(harness)
  add_dependencies(harness ${area_harness_tests})
endfunction()

# area_add_program_tests(SUFFIX HARNESS_DIR PROGRAM READER EMULATOR [DISCOVER] [NO_TERMINAL] [FIXTURES f...])
# adds the harness in HARNESS_DIR as tests of PROGRAM and of the reader
# program READER (paths), started through EMULATOR (its words joined by "|";
# empty for this machine), each test named with SUFFIX. DISCOVER lists each
# test case as a test of its own (for a harness built here); NO_TERMINAL
# leaves out the pseudo-terminal test (a POSIX device).
function(area_add_program_tests suffix harness program reader emulator)
  cmake_parse_arguments(PARSE_ARGV 5 arg "DISCOVER;NO_TERMINAL" "" "FIXTURES")
  set(program_command ${program})
  set(reader_command ${reader})
  if(NOT emulator STREQUAL "")
    set(program_command "${emulator}|${program}")
    set(reader_command "${emulator}|${reader}")
  endif()
  set(fixtures area_harness ${arg_FIXTURES})
  foreach(name timeout case_timeout IN ZIP_LISTS area_harness_tests area_harness_timeouts area_harness_case_timeouts)
    if(name STREQUAL "terminal_test" AND arg_NO_TERMINAL)
      continue()
    endif()
    if(name STREQUAL "reader_program_test")
      set(command ${reader_command})
    else()
      set(command ${program_command})
    endif()
    if(arg_DISCOVER)
      # Each case has a time limit of its own, so that a program that hangs fails the test in seconds.
      gtest_discover_tests(${name} TEST_SUFFIX "${suffix}" DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT ${case_timeout} ENVIRONMENT "AREA_TEST_COMMAND=${command}")
    else()
      if(name STREQUAL "reader_program_test")
        area_add_whole_gtest(${name}${suffix} ${harness}/${name} ${timeout} WITH_DATA)
        set(tests ${name}${suffix} ${name}${suffix}_data)
      else()
        area_add_whole_gtest(${name}${suffix} ${harness}/${name} ${timeout})
        set(tests ${name}${suffix})
      endif()
      set_tests_properties(${tests} PROPERTIES ENVIRONMENT "AREA_TEST_COMMAND=${command}"
                                               FIXTURES_REQUIRED "${fixtures}")
    endif()
  endforeach()
endfunction()

# area_require_harness(HARNESS_DIR): a test that fails, saying why, when the
# harness that the tests above run has not been built.
function(area_require_harness harness)
  set(missing "")
  foreach(name IN LISTS area_harness_tests)
    string(APPEND missing "[ -x '${harness}/${name}' ] || { echo 'no ${harness}/${name}: the tests that start "
                          "the program are built by the default preset (cmake --workflow --preset default; "
                          "sh scripts/test.sh builds it first)'; exit 1; }; ")
  endforeach()
  add_test(NAME area_harness COMMAND sh -c "${missing}")
  set_tests_properties(area_harness PROPERTIES FIXTURES_SETUP area_harness)
endfunction()
