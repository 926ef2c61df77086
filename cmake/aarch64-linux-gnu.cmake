# 64-bit Arm (aarch64-linux-gnu), built with Debian's cross compiler and run under qemu-aarch64.
set(AREA_TRIPLET aarch64-linux-gnu)
set(AREA_PROCESSOR aarch64)
set(AREA_QEMU qemu-aarch64)
set(AREA_RELEASE_ARCH aarch64)
set(AREA_MUSL_TRIPLET aarch64-linux-musl)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
