#!/usr/bin/env bash
# The extended value on other machines: builds tests/platforms/extended_digest
# (the value layer alone, no long double) for x86-64 (GCC, and again with the
# 32-bit pieces), AArch64 Linux (Debian's cross compiler, run under
# qemu-user), wasm32-wasi (clang with wasi-libc, run under node's WASI) and,
# when given --windows, i686 Windows (MinGW-w64, run under Wine: the compiler
# of LEVYCALC.DLL, which has no unsigned __int128). Each program checks its
# digest against the one it was written with; this script also fails when any
# two machines print different digests. Then the whole library, the command
# and their tests for AArch64, run under qemu-user (scripts/test-aarch64.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
windows=0
[ "${1:-}" = --windows ] && windows=1
scripts/install-deps.sh --platforms
((windows)) && scripts/install-deps.sh --windows
out=build/platforms
mkdir -p "$out"
sources=(tests/platforms/extended_digest.cpp src/taxtypes/extended_value.cpp)
flags=(-std=c++20 -O2 -Wall -Wextra -Werror -fno-fast-math -ffp-contract=off -Isrc)

g++ "${flags[@]}" "${sources[@]}" -o "$out/digest-x86-64"
g++ "${flags[@]}" -DLEVYCALC_EXTENDED_PIECES=1 "${sources[@]}" -o "$out/digest-x86-64-pieces"
aarch64-linux-gnu-g++ "${flags[@]}" -static "${sources[@]}" -o "$out/digest-aarch64"
clang++-14 --target=wasm32-wasi --sysroot=/usr -fno-exceptions "${flags[@]}" "${sources[@]}" -o "$out/digest.wasm"

declare -A digests
run() {  # name, command...
  local name=$1 line
  shift
  line=$("$@") || { echo "$name: $line" >&2; exit 1; }
  echo "$name: $line"
  line=${line#digest }
  digests[$name]=${line%% over*}
}
run x86-64 "$out/digest-x86-64"
run x86-64-pieces "$out/digest-x86-64-pieces"
run aarch64 qemu-aarch64-static "$out/digest-aarch64"
run wasm32 node --no-warnings tests/platforms/run_wasi.mjs "$out/digest.wasm"
if ((windows)); then
  i686-w64-mingw32-g++ "${flags[@]}" -static "${sources[@]}" -o "$out/digest-i686.exe"
  export WINEPREFIX=$PWD/$out/wineprefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  unset DISPLAY WAYLAND_DISPLAY
  run i686-windows wine "$out/digest-i686.exe"
fi

first=${digests[x86-64]}
for name in "${!digests[@]}"; do
  if [ "${digests[$name]}" != "$first" ]; then
    echo "$name prints ${digests[$name]}, x86-64 $first" >&2
    exit 1
  fi
done
echo "the same digest on ${#digests[@]} builds: $first"

scripts/test-aarch64.sh
