# 64-bit RISC-V (riscv64-linux-gnu), built with Debian's cross compiler and run under qemu-riscv64.
set(AREA_TRIPLET riscv64-linux-gnu)
set(AREA_PROCESSOR riscv64)
set(AREA_QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
