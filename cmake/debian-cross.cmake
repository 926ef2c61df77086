# Cross-compiling with one of Debian's cross toolchains (g++-TRIPLET), the
# programs run by the tests under qemu-user with the target's libraries. Set
# AREA_TRIPLET, AREA_PROCESSOR and AREA_QEMU, then include this file.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${AREA_PROCESSOR})
set(CMAKE_C_COMPILER ${AREA_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${AREA_TRIPLET}-g++)

# Headers and libraries come from the target's tree only; build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${AREA_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# AREA_QEMU_CPU, when set, names the processor qemu emulates.
if(AREA_QEMU_CPU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${AREA_QEMU} -cpu ${AREA_QEMU_CPU} -L /usr/${AREA_TRIPLET})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${AREA_QEMU} -L /usr/${AREA_TRIPLET})
endif()
