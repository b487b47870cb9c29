#!/usr/bin/env bash
# The shared library exports exactly the functions the public headers declare
# (LEVYCALC_API), no more and no fewer.
#   exported_symbols.sh <liblevycalc.so> <nm> <header>...
set -euo pipefail
lib=$1 nm=$2
shift 2
declared=$(sed -n 's/^LEVYCALC_API .*[ *]\([A-Za-z_][A-Za-z0-9_]*\)(.*/\1/p' "$@" | sort -u)
exported=$("$nm" -D --defined-only "$lib" | awk '$2 ~ /^[TDBRW]$/ {print $3}' | sort -u)
if [ "$declared" != "$exported" ]; then
  echo "declared but not exported:"; comm -23 <(echo "$declared") <(echo "$exported")
  echo "exported but not declared:"; comm -13 <(echo "$declared") <(echo "$exported")
  exit 1
fi
echo "$(echo "$exported" | wc -l) functions exported, each declared in the headers"
