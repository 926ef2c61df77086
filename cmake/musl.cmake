# Links a target statically against musl (Debian's musl-tools) instead of the
# system's C library: area_use_musl(target). The C++ side needs only
# libstdc++'s headers, which are put before musl's own so that their
# #include_next finds musl's C headers. Those headers are configured for
# glibc: they test its version with __GLIBC_PREREQ, which musl lacks, defined
# here to say "not glibc", and name the locale type by glibc's internal name,
# __locale_t, which is musl's locale_t (fast_float's <system_error> reaches it).
set(AREA_MUSL_SPECS /usr/lib/x86_64-linux-musl/musl-gcc.specs CACHE FILEPATH "musl-gcc's specs file (musl-tools)")
set(AREA_MUSL_INCLUDE /usr/include/x86_64-linux-musl CACHE PATH "musl's headers (musl-dev)")
if(NOT EXISTS ${AREA_MUSL_SPECS} OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR "AREA_MUSL needs g++ and musl-tools (no ${AREA_MUSL_SPECS})")
endif()

execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine OUTPUT_VARIABLE machine OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include OUTPUT_VARIABLE compiler_include
                OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX MATCH "^[0-9]+" compiler_major ${CMAKE_CXX_COMPILER_VERSION})
# "SHELL:" keeps CMake from merging the repeated -isystem words.
set(area_musl_compile_options
  -nostdinc
  "SHELL:-isystem /usr/include/c++/${compiler_major}"
  "SHELL:-isystem /usr/include/${machine}/c++/${compiler_major}"
  "SHELL:-isystem ${compiler_include}"
  "SHELL:-isystem ${AREA_MUSL_INCLUDE}"
  "-D__GLIBC_PREREQ(major,minor)=0"
  -D__locale_t=locale_t)

function(area_use_musl target)
  target_compile_options(${target} PRIVATE ${area_musl_compile_options})
  target_link_options(${target} PRIVATE -static -specs=${AREA_MUSL_SPECS})
endfunction()
