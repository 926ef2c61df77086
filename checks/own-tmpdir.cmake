# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The checks run with a temporary folder of their own (TMPDIR), made new
# before the first of them starts; a test run after the last of them (the
# fixture's clean-up) fails, naming what they left in it: a check removes
# what it makes, however it ends.
include_guard(GLOBAL)
set(area_checks_tmpdir ${PROJECT_BINARY_DIR}/checks-tmp) # a link to it (checks/own-tmpdir.sh)
add_test(NAME checks_tmpdir COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/own-tmpdir.sh start ${area_checks_tmpdir})
add_test(NAME checks_left_nothing_in_tmpdir COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/own-tmpdir.sh end ${area_checks_tmpdir})
set_tests_properties(checks_tmpdir PROPERTIES FIXTURES_SETUP checks_tmpdir LABELS checks)
set_tests_properties(checks_left_nothing_in_tmpdir PROPERTIES FIXTURES_CLEANUP checks_tmpdir LABELS checks)

# Gives that folder to every test of the directory labelled checks, and to
# each TEST named, once the directory has added them all (cmake_language(DEFER
# CALL area_checks_own_tmpdir ...)), so that no later setting of their
# properties takes it away.
function(area_checks_own_tmpdir)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} LABELS labels)
    if(NOT "checks" IN_LIST labels AND NOT test IN_LIST ARGN OR test MATCHES "^checks_(tmpdir|left_nothing_in_tmpdir)$")
      continue()
    endif()
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT TMPDIR=${area_checks_tmpdir})
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED checks_tmpdir)
  endforeach()
endfunction()
