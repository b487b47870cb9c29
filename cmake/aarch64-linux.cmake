# Cross-compiling for AArch64 Linux with Debian's cross compiler
# (g++-aarch64-linux-gnu), the tests run under qemu-user (qemu-user-static):
#   cmake -S . -B build/aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux.cmake
# There long double is IEEE binary128: the library computes in its own
# integer Extended, and the tests that compare it with the x87 unit are left
# out (LEVYCALC_HAS_X87_EXTENDED is not set).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(LEVYCALC_CROSS_PREFIX aarch64-linux-gnu)
set(LEVYCALC_CROSS_SYSROOT /usr/${LEVYCALC_CROSS_PREFIX})
set(CMAKE_C_COMPILER ${LEVYCALC_CROSS_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${LEVYCALC_CROSS_PREFIX}-g++)

set(CMAKE_FIND_ROOT_PATH ${LEVYCALC_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest, and gtest_discover_tests when the tests are built, run every program
# of the build under qemu, which loads the dynamic linker and the shared
# libraries (libstdc++, libc) from the cross compiler's tree.
find_program(LEVYCALC_QEMU qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${LEVYCALC_QEMU} -L ${LEVYCALC_CROSS_SYSROOT})
