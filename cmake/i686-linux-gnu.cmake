# 32-bit x86 (i686-linux-gnu), built with Debian's cross compiler and run under qemu-i386.
set(AREA_TRIPLET i686-linux-gnu)
set(AREA_PROCESSOR i686)
set(AREA_QEMU qemu-i386)
set(AREA_RELEASE_ARCH i686)
set(AREA_MUSL_TRIPLET i386-linux-musl)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
