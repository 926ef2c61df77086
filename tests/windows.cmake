# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The Windows build's tests under Wine: the in-process tests, built for
# Windows, and the default build's harness (program_tests.cmake, added at the
# end), which starts area.exe (and the reader program) through Wine, as
# scripts on Linux would. One Wine server, with a Wine prefix of its own in
# the build tree, serves every test and is stopped at the end.
# What only Windows has: the console window's decision, the version resource.
add_executable(console_test console_test.cpp)
target_link_libraries(console_test PRIVATE area_core GTest::gtest_main area_warnings)
area_add_whole_gtest(console_test console_test 60)
add_executable(version_resource_test version_resource_test.cpp)
target_link_libraries(version_resource_test PRIVATE GTest::gtest_main area_warnings version)
target_compile_definitions(version_resource_test PRIVATE AREA_VERSION="${PROJECT_VERSION}")
add_dependencies(version_resource_test area)
area_add_whole_gtest(version_resource_test version_resource_test 60)
area_gtest_target(console_test version_resource_test)
set_tests_properties(version_resource_test PROPERTIES ENVIRONMENT "AREA_TEST_COMMAND=${area_program}")

add_test(NAME terminal_test COMMAND sh -c "echo 'skipped: the terminal test needs a POSIX pseudo-terminal'; exit 77")
set_tests_properties(terminal_test PROPERTIES SKIP_RETURN_CODE 77)

get_property(area_wine_tests DIRECTORY PROPERTY TESTS)
area_add_wine_server()
set_tests_properties(${area_wine_tests} PROPERTIES FIXTURES_REQUIRED wine)
area_require_harness(${AREA_HARNESS_DIR})
area_add_program_tests("" ${AREA_HARNESS_DIR} ${area_program} ${area_reader} "${area_emulator_words}" NO_TERMINAL
                       FIXTURES wine)

# A console window of its own, as a double-click in Explorer opens it: on an
# X server of its own, typed into with xdotool (Debian's xvfb and xdotool).
find_program(AREA_XVFB Xvfb)
find_program(AREA_XDOTOOL xdotool)
if(AREA_XVFB AND AREA_XDOTOOL)
  add_test(NAME own_console_window
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/own-console.sh
            $<TARGET_FILE:area> ${AREA_WINE} ${AREA_WINESERVER} ${CMAKE_CURRENT_BINARY_DIR}/wine-console)
else()
  add_test(NAME own_console_window COMMAND sh -c "echo 'Xvfb or xdotool not found: install xvfb and xdotool'; exit 1")
endif()
set_tests_properties(own_console_window PROPERTIES TIMEOUT 180 RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
