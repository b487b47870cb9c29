#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (AddressSanitizer and UBSan),
# replays their corpora, then runs each fuzzer for LEVYCALC_FUZZ_SECONDS
# (default 60; 0 skips the runs), a few at a time. Fails on any finding.
# scripts/test.sh runs it after the other suites.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=${LEVYCALC_JOBS:-$(nproc)}  # LEVYCALC_JOBS caps the parallel builds and tests
# Each fuzzer works on a copy of its corpus, so nothing is written into the
# repository; a finding leaves its input in build/fuzz/findings/.
fuzz_seconds=${LEVYCALC_FUZZ_SECONDS:-60}
if ((fuzz_seconds > 0)); then
  fuzz_dir=build/fuzz
  cmake -S . -B "$fuzz_dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEVYCALC_WERROR=ON -DLEVYCALC_FUZZ=ON -DLEVYCALC_TESTS=OFF
  cmake --build "$fuzz_dir" -j"$jobs"
  ctest --test-dir "$fuzz_dir" -j"$jobs" --output-on-failure
  findings=$fuzz_dir/findings
  rm -rf "$findings" && mkdir -p "$findings"
  fuzz_one() {  # harness name
    local work
    work=$(mktemp -d)
    cp -R "fuzz/corpus/$1/." "$work/"
    local rc=0
    # A harness's own dictionary where it has one; the whole batch's messages
    # on standard error are closed (a finding's report still shows).
    local dict=fuzz/$1.dict
    [ -f "$dict" ] || dict=fuzz/levycalc.dict
    local quiet=()
    [ "$1" != batch_fuzz ] || quiet=(-close_fd_mask=2)
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$fuzz_dir/fuzz/$1" -max_total_time="$fuzz_seconds" -timeout=10 -max_len=2048 \
      -dict="$dict" "${quiet[@]}" -print_final_stats=1 -artifact_prefix="$findings/$1-" \
      "$work" >"$findings/$1.log" 2>&1 || rc=$?
    rm -rf "$work"
    echo "$rc" >"$findings/$1.rc"
  }
  parallel=$(( jobs / 2 > 0 ? jobs / 2 : 1 ))  # half the cores: the other half builds and serves the machine
  while read -r name; do
    [ -n "$name" ] || continue
    while (( $(jobs -rp | wc -l) >= parallel )); do sleep 1; done
    fuzz_one "$name" </dev/null &
  done <"$fuzz_dir/fuzz/fuzzers.txt"
  wait
  failed=0
  while read -r name; do
    [ -n "$name" ] || continue
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$findings/$name.log")
    if [ "$(cat "$findings/$name.rc")" = 0 ]; then
      echo "fuzz $name: ${runs:-?} executions, no finding"
    else
      echo "fuzz $name: FINDING (input and log in $findings/)"
      tail -n 40 "$findings/$name.log"
      failed=1
    fi
  done <"$fuzz_dir/fuzz/fuzzers.txt"
  ((failed == 0)) || exit 1
fi
