# The tests that run a built program as its users do: each an executable of its
# own, linked with run_program.cpp, which starts the program (through the
# emulator, when there is one) and collects what it writes. Included by this
# directory's build, and by host/, which builds them for the build machine when
# the programs tested are Windows ones run under Wine.
#
# area_add_program_tests(PROGRAM READER) adds them for the program and for the
# reader program (paths; generator expressions allowed). They read:
#   area_emulator_words      the emulator's command, its words joined by "|"
#   area_program_on_windows  the programs tested are Windows programs
#   area_discover_tests      let CTest list each test case (else the caller adds the tests)
#   area_version             the version the program says it is
set(area_tests_dir ${CMAKE_CURRENT_LIST_DIR})

# Natively, the program is started through peak_memory, which measures its peak
# memory alone; under an emulator the figure is the emulator's anyway.
if("${area_emulator_words}" STREQUAL "")
  add_executable(peak_memory ${area_tests_dir}/peak_memory.cpp)
  target_link_libraries(peak_memory PRIVATE area_warnings)
  set(area_peak_memory $<TARGET_FILE:peak_memory>)
else()
  set(area_peak_memory "")
endif()

function(area_program_test name program timeout)
  add_executable(${name} ${ARGN} ${area_tests_dir}/run_program.cpp)
  target_include_directories(${name} PRIVATE ${area_tests_dir})
  target_link_libraries(${name} PRIVATE GTest::gtest_main area_warnings)
  target_compile_definitions(${name} PRIVATE
    AREA_EXECUTABLE="${program}" AREA_EMULATOR="${area_emulator_words}"
    AREA_PROGRAM_ON_WINDOWS=$<BOOL:${area_program_on_windows}>
    AREA_FLOAT_CORPUS="${AREA_FLOAT_CORPUS}" AREA_PEER_STRTOD="${AREA_PEER_STRTOD}"
    AREA_PEAK_MEMORY="${area_peak_memory}" AREA_VERSION="${area_version}")
  if(TARGET peak_memory)
    add_dependencies(${name} peak_memory)
  endif()
  # Each has a time limit of its own, so that a program that hangs fails the test in seconds.
  if(area_discover_tests)
    gtest_discover_tests(${name} PROPERTIES TIMEOUT ${timeout} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

macro(area_add_program_tests program reader)
  area_program_test(transcript_test "${program}" 30 ${area_tests_dir}/transcript_test.cpp)
  area_program_test(long_input_test "${program}" 180 ${area_tests_dir}/long_input_test.cpp)
  if(NOT area_program_on_windows) # a pseudo-terminal is a POSIX device
    area_program_test(terminal_test "${program}" 30 ${area_tests_dir}/terminal_test.cpp)
  endif()
  area_program_test(reader_program_test "${reader}" 120 ${area_tests_dir}/reader_program_test.cpp)
endmacro()
