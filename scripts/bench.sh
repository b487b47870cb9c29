#!/usr/bin/env bash
# Builds the library optimized with its benchmarks (build/bench) and runs them.
# Extra arguments go to the benchmark program, e.g. --benchmark_repetitions=5.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DLEVYCALC_BENCH=ON -DLEVYCALC_TESTS=OFF
cmake --build build/bench -j"${LEVYCALC_JOBS:-$(nproc)}" --target levycalc_bench
build/bench/bench/levycalc_bench "$@"
