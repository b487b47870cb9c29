#!/usr/bin/env bash
# The main job: builds the levycalc command and liblevycalc.so and liblevycalc.a
# (optimized) into build/release.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DLEVYCALC_TESTS=OFF
cmake --build build/release -j"${LEVYCALC_JOBS:-$(nproc)}"
echo "built: build/release/levycalc (the command: build/release/levycalc --help)," \
  "build/release/liblevycalc.so, build/release/liblevycalc.a"
