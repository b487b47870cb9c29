#!/usr/bin/env bash
# LEVYCALC.DLL: cross-builds it from the same sources with MinGW-w64 for i686,
# checks that it needs nothing beyond the system DLLs, and runs the Windows test
# host under Wine against what the Linux build computes for the same cases.
# Fails on any difference. Last, levycalc_cw_host.exe runs a generated payroll
# under 53-bit and 24-bit precision and rounding upward and fails when a result
# differs from the default control word's or a call changes the control word
# (as a DLL that computed in the x87 unit did). scripts/test.sh runs it after
# the Linux suites.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/install-deps.sh --windows
jobs=${LEVYCALC_JOBS:-$(nproc)}  # LEVYCALC_JOBS caps the parallel builds and tests
linux=build/test
win=build/windows

cmake -S . -B "$win" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release -DLEVYCALC_WERROR=ON
cmake --build "$win" -j"$jobs"
bin=$win/bin

# The expectations, from the Linux build (configured by scripts/test.sh; here
# too when this script runs alone).
[ -f "$linux/CMakeCache.txt" ] || cmake -S . -B "$linux" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEVYCALC_WERROR=ON
cmake --build "$linux" -j"$jobs" --target levycalc levycalc_host_expect
"$linux/tests/windows/levycalc_host_expect" "$linux/liblevycalc.so" "$bin/host-expected.txt"

# A host has only the DLLs Windows ships: no libgcc_s, libstdc++ or winpthread.
allowed='^(KERNEL32\.dll|msvcrt\.dll)$'
imports=$(i686-w64-mingw32-objdump -p "$bin/LEVYCALC.DLL" | sed -n 's/^[[:space:]]*DLL Name: //p')
echo "LEVYCALC.DLL imports: $(echo $imports)"
if bad=$(grep -viE "$allowed" <<<"$imports"); then
  echo "LEVYCALC.DLL needs DLLs that Windows does not ship: $(echo $bad)" >&2
  exit 1
fi

# Wine without a display, in a prefix of its own inside the build directory;
# no Mono or Gecko installer may open.
export WINEPREFIX=$PWD/$win/wineprefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "creating the Wine prefix $WINEPREFIX"
  timeout 300 wineboot -i
fi
(
  cd "$bin"
  timeout 120 wine levycalc_host.exe LEVYCALC.DLL host-expected.txt
  timeout 60 wine levycalc_link_check.exe
  timeout 300 wine levycalc_real6_check.exe
)

# The same results whatever the host's x87 control word, and the control word
# left as the host set it: 20000 generated records, run under the default
# control word, then 53-bit precision, 24-bit precision and rounding upward
# (host_controlword.c). Exit status 1: results differ; 2: a call changed the
# control word or MXCSR; 4: the host could not run.
echo "LEVYCALC.DLL under the host's control word (levycalc_cw_host.exe):"
cw=0
(cd "$bin" && timeout 60 wine levycalc_cw_host.exe LEVYCALC.DLL 20000) || cw=$?
timeout 60 wineserver -w || true
if ((cw)); then
  echo "levycalc_cw_host.exe failed (exit status $cw): see its report above" >&2
  exit "$cw"
fi
