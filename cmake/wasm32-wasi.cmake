# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# WebAssembly with the WASI system interface (wasm32-wasi), built with
# Debian's clang 14, wasi-libc and libc++ for wasm32, and run by the tests
# under Node.js's WASI (tests/wasi-run.mjs). The program is area.wasm.
set(CMAKE_SYSTEM_NAME WASI) # cmake/Platform/WASI.cmake
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# LLVM's archiver, which indexes WebAssembly objects (binutils' ar does not).
find_program(CMAKE_AR NAMES llvm-ar-14 llvm-ar REQUIRED)
find_program(CMAKE_RANLIB NAMES llvm-ranlib-14 llvm-ranlib REQUIRED)
set(AREA_RELEASE_ARCH wasm32-wasi)
# wasi-libc has no stack protector; WebAssembly's memory has no executable
# pages or relocations to protect. The stack is put below the data, so that
# an overflow traps instead of overwriting it.
set(AREA_HARDENING OFF CACHE BOOL "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_INIT -Wl,--stack-first)
# Every byte of the program is a byte a browser downloads with the page:
# built for size (-Oz), as one unit (-flto), so that the linker leaves out
# what no call reaches, and without debugging information. (Set here as
# the cache's value, not as the _INIT flags, which CMake's own -O3 follows.)
set(CMAKE_C_FLAGS_RELEASE "-Oz -flto -DNDEBUG" CACHE STRING "Flags for Release builds: for size")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -flto -DNDEBUG" CACHE STRING "Flags for Release builds: for size")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE -Wl,--strip-debug CACHE STRING "Flags for Release builds: no debugging information")

set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi /usr/include/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(AREA_NODE node REQUIRED)
# Without Node.js's warning that WASI is experimental, which would stand in
# the program's standard error.
set(CMAKE_CROSSCOMPILING_EMULATOR ${AREA_NODE} --no-warnings ${CMAKE_CURRENT_LIST_DIR}/../tests/wasi-run.mjs)
