#!/usr/bin/env bash
# Runs every test: the layout of the sources (scripts/check-format.sh); the
# library and its tests built normally, and again under
# AddressSanitizer and UndefinedBehaviorSanitizer (both replay the fuzz
# corpora); engines and the batch on many threads under ThreadSanitizer; then
# LEVYCALC.DLL, cross-built and run under Wine against the Linux build
# (scripts/test-windows.sh); then the extended value's digest on x86-64,
# AArch64, wasm32 and i686 Windows, and the library, the command and their
# tests on AArch64 under qemu-user (scripts/test-platforms.sh); then the web
# page, the library in WebAssembly, in headless Chromium against the native
# command (scripts/test-web.sh); then the libFuzzer harnesses, each for
# LEVYCALC_FUZZ_SECONDS (scripts/test-fuzz.sh). Fails when any test fails or
# any fuzzer reports a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=${LEVYCALC_JOBS:-$(nproc)}  # LEVYCALC_JOBS caps the parallel builds and tests
scripts/check-format.sh

run_suite() {  # name, extra cmake arguments...
  local dir=build/$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEVYCALC_WERROR=ON "$@"
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" -j"$jobs" --output-on-failure
}

run_suite test
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite sanitize -DLEVYCALC_SANITIZE=address,undefined

# Engines on many threads under ThreadSanitizer, and levycalc batch on its
# pool of threads (with its writes failing part way): only the library, the
# command and these tests are built, which keeps this step to a few minutes
# on a machine of two cores.
tsan=build/tsan
cmake -S . -B "$tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEVYCALC_WERROR=ON -DLEVYCALC_SANITIZE=thread
cmake --build "$tsan" -j"$jobs" --target levycalc_thread_tests levycalc_cli levycalc_cli_tests levycalc_fault_inject
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir "$tsan" -R '^(EngineThreads|CliBatch.*)$' --output-on-failure
scripts/test-windows.sh
scripts/test-platforms.sh --windows
LEVYCALC_CLI=build/test/levycalc scripts/test-web.sh
scripts/test-fuzz.sh
echo "all tests passed"
