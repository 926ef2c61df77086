# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# 64-bit Windows (x86_64-w64-mingw32), built with Debian's MinGW-w64 cross
# compiler and run by the tests under Wine (Debian's wine64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
# The "posix" flavour of the compiler: its C++ library has std::thread, which
# the circle sweep uses. Linked statically, nothing of it ships as a DLL.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's wine64 keeps its programs outside PATH. Everything run through the
# emulator uses a Wine prefix of its own in the build tree (never ~/.wine),
# without Wine's diagnostics on standard error, and without the Mono and Gecko
# installers that a new prefix would otherwise offer.
include(${CMAKE_CURRENT_LIST_DIR}/wine.cmake)
set(AREA_WINEPREFIX ${CMAKE_BINARY_DIR}/wine CACHE PATH "The Wine prefix the tests use")
area_wine_command(CMAKE_CROSSCOMPILING_EMULATOR)

# Self-contained programs: the C++ library, libgcc and winpthreads linked in,
# so that nothing but Windows' own DLLs is needed beside area.exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
