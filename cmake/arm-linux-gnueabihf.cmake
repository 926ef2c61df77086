# 32-bit Arm with hardware floating point (arm-linux-gnueabihf), as Raspberry
# Pi OS and Debian's armhf run, built with Debian's cross compiler and run
# under qemu-arm.
set(AREA_TRIPLET arm-linux-gnueabihf)
set(AREA_PROCESSOR arm)
set(AREA_QEMU qemu-arm)
set(AREA_RELEASE_ARCH armhf)
set(AREA_MUSL_TRIPLET arm-linux-musleabihf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
