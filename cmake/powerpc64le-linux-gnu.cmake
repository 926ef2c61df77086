# 64-bit POWER, little-endian (powerpc64le-linux-gnu), built with Debian's cross compiler and run under qemu-ppc64le.
set(AREA_TRIPLET powerpc64le-linux-gnu)
set(AREA_PROCESSOR ppc64le)
set(AREA_QEMU qemu-ppc64le)
set(AREA_RELEASE_ARCH ppc64le)
set(AREA_MUSL_TRIPLET powerpc64le-linux-musl)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
