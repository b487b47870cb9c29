#!/usr/bin/env bash
# Installs, with apt-get, whatever this machine lacks to build and test levycalc.
#   scripts/install-deps.sh            the Linux build and its tests
#   scripts/install-deps.sh --windows  the LEVYCALC.DLL check: the MinGW-w64 cross
#                                      compiler for i686 and 32-bit Wine (which
#                                      needs the i386 architecture)
#   scripts/install-deps.sh --platforms  the other machines of the extended value
#                                      (scripts/test-platforms.sh): the AArch64
#                                      cross compiler, qemu-user and GoogleTest's
#                                      sources (the AArch64 build of the tests,
#                                      scripts/test-aarch64.sh), clang for
#                                      wasm32 with wasi-libc and its C++ library,
#                                      node for WASI
#   scripts/install-deps.sh --web      the web page's tests (scripts/test-web.sh):
#                                      clang for wasm32 as above, Chromium run
#                                      headless, node and npm for its client
# Installs nothing when everything is present; root or sudo otherwise.
set -euo pipefail

windows=0
platforms=0
web=0
case "${1:-}" in
  "") ;;
  --windows) windows=1 ;;
  --platforms) platforms=1 ;;
  --web) web=1 ;;
  *) echo "usage: $0 [--windows|--platforms|--web]" >&2; exit 2 ;;
esac

if ((windows)); then
  packages=(g++-mingw-w64-i686 binutils-mingw-w64-i686 wine wine32:i386)
elif ((platforms)); then
  packages=(g++-aarch64-linux-gnu qemu-user-static googletest
    clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32
    nodejs)
elif ((web)); then
  packages=(clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32
    chromium nodejs cmake make g++)
  # npm: Debian's package where the node installed brings none of its own.
  command -v npm >/dev/null 2>&1 || packages+=(npm)
else
  packages=(cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev
    python3                   # the reference-model check, the Python module's test
    python3-venv python3-pip python3-setuptools python3-wheel  # the Python package, built offline
    pkg-config                # the installed-package test
    groff-base man-db zsh fish  # the command's manual page and completions, read as man and the shells read them
    clang libclang-rt-14-dev  # the fuzzers: clang and its libFuzzer runtime
    clang-format-14)          # the layout of the sources (scripts/check-format.sh)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
((${#missing[@]})) || exit 0

echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
if ((windows)) && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
