# 32-bit Arm with software floating point (arm-linux-gnueabi, Debian's armel),
# built with Debian's cross compiler for ARMv5TE and run under qemu-arm. Its
# code runs on every 32-bit Arm processor from ARMv5TE on: the ARMv6 of the
# first Raspberry Pis and the Pi Zero as well as ARMv7 and ARMv8 in 32-bit mode.
set(AREA_TRIPLET arm-linux-gnueabi)
set(AREA_PROCESSOR arm)
set(AREA_QEMU qemu-arm)
# The tests run on the ARMv6 of the first Raspberry Pis (the release tests
# run the static program on an ARMv7 as well).
set(AREA_QEMU_CPU arm1176)
set(AREA_RELEASE_ARCH armel)
set(AREA_MUSL_TRIPLET arm-linux-musleabi)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
