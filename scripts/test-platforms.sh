#!/usr/bin/env bash
# The same bits on other machines. Two programs are built for x86-64 (GCC,
# and again with the 32-bit pieces), AArch64 Linux (Debian's cross compiler,
# run under qemu-user), wasm32-wasi (clang with wasi-libc, run under node's
# WASI) and, when given --windows, i686 Windows (MinGW-w64, run under Wine:
# the compiler of LEVYCALC.DLL, which has no unsigned __int128):
#   tests/platforms/extended_digest, the value layer alone;
#   tests/platforms/combined_digest with the whole library: 300,000 mixed
#   paychecks through the combined calculation, the engine interface and the
#   plain values, against the digest the x87 build recorded
#   (tests/platforms/combined_digest.txt).
# Each program checks its digest against the one it was written with; this
# script also fails when any two machines print different digests.
# Then the whole library, the command and their tests for AArch64, run under
# qemu-user (scripts/test-aarch64.sh).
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
mapfile -t library < <(find src -name '*.cpp' | sort)
combined=(tests/platforms/combined_digest.cpp "${library[@]}")
combinedFlags=("${flags[@]}" -Iinclude)
expected=$(grep -E '^[0-9a-f]{16}$' tests/platforms/combined_digest.txt)

g++ "${flags[@]}" "${sources[@]}" -o "$out/digest-x86-64"
g++ "${flags[@]}" -DLEVYCALC_EXTENDED_PIECES=1 "${sources[@]}" -o "$out/digest-x86-64-pieces"
aarch64-linux-gnu-g++ "${flags[@]}" -static "${sources[@]}" -o "$out/digest-aarch64"
clang++-14 --target=wasm32-wasi --sysroot=/usr -fno-exceptions "${flags[@]}" "${sources[@]}" -o "$out/digest.wasm"
# The whole library four times, side by side; each build must succeed.
pids=()
g++ "${combinedFlags[@]}" "${combined[@]}" -o "$out/combined-x86-64" & pids+=($!)
g++ "${combinedFlags[@]}" -DLEVYCALC_EXTENDED_PIECES=1 "${combined[@]}" -o "$out/combined-x86-64-pieces" & pids+=($!)
aarch64-linux-gnu-g++ "${combinedFlags[@]}" -static "${combined[@]}" -o "$out/combined-aarch64" & pids+=($!)
clang++-14 --target=wasm32-wasi --sysroot=/usr -fno-exceptions "${combinedFlags[@]}" "${combined[@]}" \
  -o "$out/combined.wasm" & pids+=($!)
for pid in "${pids[@]}"; do wait "$pid"; done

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
run combined-x86-64 "$out/combined-x86-64" "$expected"
run combined-x86-64-pieces "$out/combined-x86-64-pieces" "$expected"
run combined-aarch64 qemu-aarch64-static "$out/combined-aarch64" "$expected"
run combined-wasm32 node --no-warnings tests/platforms/run_wasi.mjs "$out/combined.wasm" "$expected"
if ((windows)); then
  i686-w64-mingw32-g++ "${flags[@]}" -static "${sources[@]}" -o "$out/digest-i686.exe"
  export WINEPREFIX=$PWD/$out/wineprefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  unset DISPLAY WAYLAND_DISPLAY
  run i686-windows wine "$out/digest-i686.exe"
  i686-w64-mingw32-g++ "${combinedFlags[@]}" -static "${combined[@]}" -o "$out/combined-i686.exe"
  run combined-i686-windows wine "$out/combined-i686.exe" "$expected"
fi

first=${digests[x86-64]}
for name in "${!digests[@]}"; do
  want=$first
  [[ $name == combined-* ]] && want=$expected
  if [ "${digests[$name]}" != "$want" ]; then
    echo "$name prints ${digests[$name]}, not $want" >&2
    exit 1
  fi
done
echo "the same digests on every build: value layer $first, combined calculation $expected"

scripts/test-aarch64.sh
