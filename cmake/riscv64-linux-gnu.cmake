# 64-bit RISC-V (riscv64-linux-gnu), built with Debian's cross compiler and run under qemu-riscv64.
set(AREA_TRIPLET riscv64-linux-gnu)
set(AREA_PROCESSOR riscv64)
set(AREA_QEMU qemu-riscv64)
set(AREA_RELEASE_ARCH riscv64)
# Debian 12 has no musl for this machine: its static build links glibc.
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
