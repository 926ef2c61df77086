# area_build_machine_tests(TARGET BINARY_DIR TESTS name... [ARGS -D...] [DEPENDS target...])
# builds the tests that start the program (tests/host) for the build machine
# as an external project in BINARY_DIR: for programs that the build's own
# compiler makes for another system (Windows) or that are tested one after
# another (the release files). ARGS are passed on to its configuration; the
# shared test data and the project's version always are.
include(ExternalProject)
set(area_host_tests_source ${CMAKE_CURRENT_LIST_DIR}/host)

function(area_build_machine_tests target binary_dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "TESTS;ARGS;DEPENDS")
  list(TRANSFORM arg_TESTS PREPEND ${binary_dir}/ OUTPUT_VARIABLE executables)
  ExternalProject_Add(${target}
    SOURCE_DIR ${area_host_tests_source}
    BINARY_DIR ${binary_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
               -DAREA_WARNINGS_AS_ERRORS=${AREA_WARNINGS_AS_ERRORS}
               -DAREA_FLOAT_CORPUS=${AREA_FLOAT_CORPUS}
               -DAREA_PEER_STRTOD=${AREA_PEER_STRTOD}
               -DAREA_VERSION=${PROJECT_VERSION}
               ${arg_ARGS}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${executables}
    DEPENDS ${arg_DEPENDS})
endfunction()
