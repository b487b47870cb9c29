#!/usr/bin/env bash
# Builds the web page into build/web/site (or the folder given): the library
# (every src/**/*.cpp), the command's readers, row preparation and batch rows
# (cli/) and the page's exports (web/levycalc_web.cpp) compiled for wasm32 as
# a WASI reactor by Debian's clang-14 with wasi-libc, beside the page's HTML,
# scripts and worker (levycalc.wasm also as levycalc.wasm.js, the copy the
# page loads). Nothing is fetched: the compiler and its C++ library come from
# scripts/install-deps.sh --platforms.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/web/site}
scripts/install-deps.sh --platforms
mkdir -p "$out"
mapfile -t library < <(find src -name '*.cpp' | sort)
cli=(cli/batch_rows.cpp cli/payroll.cpp cli/statement.cpp cli/csv.cpp cli/values.cpp cli/json.cpp cli/messages.cpp)
flags=(-std=c++20 -O2 -Wall -Wextra -Werror -fno-fast-math -ffp-contract=off -fno-exceptions
  -Isrc -Iinclude -Icli)
# A reactor: no main; the page calls _initialize, then the exports.
clang++-14 --target=wasm32-wasi --sysroot=/usr -mexec-model=reactor "${flags[@]}" \
  "${library[@]}" "${cli[@]}" web/levycalc_web.cpp -o "$out/levycalc.wasm.tmp"
mv "$out/levycalc.wasm.tmp" "$out/levycalc.wasm"
# The module again as a script: a page opened from disk may fetch no file,
# but it loads its scripts.
{ printf 'self.LEVYCALC_WASM = "'; base64 -w0 "$out/levycalc.wasm"; printf '";\n'; } >"$out/levycalc.wasm.js"
cp web/index.html web/levycalc.js web/page.js web/worker.js web/style.css "$out/"
echo "web page in $out"
