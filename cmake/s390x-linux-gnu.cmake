# IBM Z, big-endian (s390x-linux-gnu), built with Debian's cross compiler and run under qemu-s390x.
set(AREA_TRIPLET s390x-linux-gnu)
set(AREA_PROCESSOR s390x)
set(AREA_QEMU qemu-s390x)
set(AREA_RELEASE_ARCH s390x)
set(AREA_MUSL_TRIPLET s390x-linux-musl)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
