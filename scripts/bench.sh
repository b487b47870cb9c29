#!/usr/bin/env bash
# Builds the library optimized with its benchmarks (build/bench) and runs them:
# the cost of each entry point (extra arguments go to that program, e.g.
# --benchmark_repetitions=5), then levycalc batch on a payroll of a million
# rows beside the combined calculation alone (LEVYCALC_BENCH_ROWS rows;
# LEVYCALC_BENCH_COMPARE: other levycalc programs run in alternation with it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DLEVYCALC_BENCH=ON -DLEVYCALC_TESTS=OFF
cmake --build build/bench -j"${LEVYCALC_JOBS:-$(nproc)}" --target levycalc_bench levycalc_cli levycalc_batch_bench
build/bench/bench/levycalc_bench "$@"
# shellcheck disable=SC2086  # a list of programs
build/bench/bench/levycalc_batch_bench build/bench/levycalc "${LEVYCALC_BENCH_ROWS:-1000000}" ${LEVYCALC_BENCH_COMPARE:-}
