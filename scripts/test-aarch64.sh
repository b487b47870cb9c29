#!/usr/bin/env bash
# The library, the levycalc command and their tests on AArch64 Linux, where
# long double is IEEE binary128: cross-built with Debian's cross compiler and
# GoogleTest built from Debian's sources (cmake/aarch64-linux.cmake), warnings
# as errors, and every test run by ctest under qemu-user. Left out there: the
# tests that take the x87 unit as their oracle (no x87 format), the Python
# module and package tests and the installed consumers (they run on the build
# machine, which cannot load or run the target's programs).
# Then the results of the 32-bit host cases (tests/windows/host_cases.c),
# written on AArch64 by HostCases.LinuxExpectations, must be byte for byte
# those of the x86-64 build. scripts/test-platforms.sh runs it; fails on any
# failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/install-deps.sh --platforms
jobs=${LEVYCALC_JOBS:-$(nproc)}  # LEVYCALC_JOBS caps the parallel builds and tests
dir=build/aarch64
linux=build/test

cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLEVYCALC_WERROR=ON
cmake --build "$dir" -j"$jobs"
rm -f "$dir/tests/windows/host-expected.txt"
ctest --test-dir "$dir" -j"$jobs" --output-on-failure

# The same results as on x86-64, from the Linux build (configured by
# scripts/test.sh; here too when this script runs alone).
[ -f "$linux/CMakeCache.txt" ] || cmake -S . -B "$linux" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEVYCALC_WERROR=ON
cmake --build "$linux" -j"$jobs" --target levycalc levycalc_host_expect
"$linux/tests/windows/levycalc_host_expect" "$linux/liblevycalc.so" "$dir/host-expected-x86-64.txt"
if ! cmp -s "$dir/host-expected-x86-64.txt" "$dir/tests/windows/host-expected.txt"; then
  echo "the host cases give other results on AArch64 than on x86-64:" >&2
  diff "$dir/host-expected-x86-64.txt" "$dir/tests/windows/host-expected.txt" | head -40 >&2 || true
  exit 1
fi
echo "AArch64: every test passed under qemu; the host cases' $(grep -c . "$dir/host-expected-x86-64.txt") lines as on x86-64"
