#!/usr/bin/env bash
# Installs the build tree into a prefix of its own and builds small hosts
# against it, in C and C++, shared and static: with CMake (find_package) and
# with pkg-config. Each host must run and print the same line.
#   installed_consumers.sh <build dir> <cmake> <cc> <c++> <consumer sources> <work dir>
set -euo pipefail
build=$1 cmake=$2 cc=$3 cxx=$4 src=$5 work=$6
rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"

# What the tree holds.
libdir=$(cd "$prefix" && ls -d lib*/pkgconfig | head -n1 | xargs dirname)
# No Python lives in the prefix: the package is in lib/python3.X/site-packages
# (dist-packages for Debian's Python), for PYTHONPATH.
pydir=$(cd "$prefix" && ls -d lib/python3.*/*-packages | head -n1)
for f in include/levycalc.h include/levycalc_engine.h "$libdir/liblevycalc.a" "$libdir/liblevycalc.so" \
         "$libdir/cmake/levycalc/levycalcConfig.cmake" "$libdir/pkgconfig/levycalc.pc" \
         "$pydir/levycalc/__init__.py" "$pydir/levycalc/py.typed" share/doc/levycalc/LICENSE bin/levycalc \
         share/man/man1/levycalc.1 share/bash-completion/completions/levycalc share/zsh/site-functions/_levycalc \
         share/fish/vendor_completions.d/levycalc.fish; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
soname=$(objdump -p "$prefix/$libdir/liblevycalc.so" | awk '$1 == "SONAME" {print $2}')
[ "$soname" = liblevycalc.so.3 ] || { echo "SONAME is '$soname'"; exit 1; }
[ -e "$prefix/$libdir/$soname" ] || { echo "no $soname link"; exit 1; }

expected=""
check() {  # label, command...
  local label=$1 out
  shift
  out=$("$@")
  [ -n "$expected" ] || expected=$out
  if [ "$out" != "$expected" ]; then
    echo "$label printed '$out', the first host '$expected'"
    exit 1
  fi
  echo "ok: $label: $out"
}

# CMake: a C and C++ project, and a project with no C++ at all.
"$cmake" -S "$src" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_CXX_COMPILER="$cxx" >"$work/cmake.log"
"$cmake" --build "$work/cmake" >>"$work/cmake.log"
"$cmake" -S "$src/c-only" -B "$work/cmake-c" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_COMPILER="$cc" >"$work/cmake-c.log"
"$cmake" --build "$work/cmake-c" >>"$work/cmake-c.log"
for p in consumer_c_shared consumer_c_static consumer_cxx_shared consumer_cxx_static; do
  check "cmake $p" "$work/cmake/$p"
done
check "cmake consumer_c_only" "$work/cmake-c/consumer_c_only"
# Installed elsewhere, the shared programs still find the library, with no
# LD_LIBRARY_PATH: the package sets their install RUNPATH.
"$cmake" --install "$work/cmake" --prefix "$work/apps" >>"$work/cmake.log"
for p in consumer_c_shared consumer_cxx_shared; do
  check "installed $p" env -u LD_LIBRARY_PATH "$work/apps/bin/$p"
done
# The static programs need no liblevycalc.so at run time.
if objdump -p "$work/cmake/consumer_c_static" | grep -q 'NEEDED.*liblevycalc'; then
  echo "consumer_c_static needs liblevycalc.so"; exit 1
fi

# pkg-config: shared by default, static with --static.
export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
pc() { pkg-config "$@" levycalc; }
[ "$(pc --modversion)" = "$(sed -n 's/^#define LEVYCALC_VERSION_STRING "\(.*\)"/\1/p' "$prefix/include/levycalc.h")" ]
mkdir -p "$work/pc"
# shellcheck disable=SC2046
"$cc" -std=c99 -o "$work/pc/c_shared" "$src/consumer.c" $(pc --cflags --libs)
# shellcheck disable=SC2046
"$cxx" -std=c++11 -o "$work/pc/cxx_shared" "$src/consumer.cpp" $(pc --cflags --libs)
# shellcheck disable=SC2046
"$cc" -std=c99 -static -o "$work/pc/c_static" "$src/consumer.c" $(pc --static --cflags --libs)
# shellcheck disable=SC2046
"$cxx" -std=c++11 -static -o "$work/pc/cxx_static" "$src/consumer.cpp" $(pc --static --cflags --libs)
LD_LIBRARY_PATH=$prefix/$libdir check "pkg-config c_shared" "$work/pc/c_shared"
LD_LIBRARY_PATH=$prefix/$libdir check "pkg-config cxx_shared" "$work/pc/cxx_shared"
# Without LD_LIBRARY_PATH it does not start, the prefix being outside the
# system's library path; with the rpath the README gives, it does.
if env -u LD_LIBRARY_PATH "$work/pc/c_shared" >/dev/null 2>&1; then
  echo "pkg-config c_shared started without the library's directory"; exit 1
fi
# shellcheck disable=SC2046
"$cc" -std=c99 -o "$work/pc/c_rpath" "$src/consumer.c" $(pc --cflags --libs) -Wl,-rpath,"$(pc --variable=libdir)"
check "pkg-config c_shared with -Wl,-rpath" env -u LD_LIBRARY_PATH "$work/pc/c_rpath"
check "pkg-config c_static" "$work/pc/c_static"
check "pkg-config cxx_static" "$work/pc/cxx_static"

# The installed Python module finds the installed library by itself.
python=$(command -v python3 || true)
if [ -n "$python" ]; then
  check "installed Python module" env -u LEVYCALC_LIBRARY "$python" -B -c '
import sys
sys.path.insert(0, sys.argv[1])
import levycalc
assert levycalc._library_path().startswith(sys.argv[2]), levycalc._library_path()
with levycalc.Engine() as e:
    r = e.paycheck(year=2008, month=6, day=13, pay_periods=26, gross_wages_cents=250000, fed_status="S",
                   fed_exemptions=1, state_code="CA", state_status="S", state_exemptions=1)
    print(e.library_version, "fed", r.fed_tax.cents, "state", r.state_tax.cents)
' "$prefix/$pydir" "$prefix"
fi

# The installed command runs where it lies, with no library beside it.
rate=$(env -u LD_LIBRARY_PATH "$prefix/bin/levycalc" supp-rate CO)
[ "$rate" = 4.63 ] || { echo "the installed levycalc printed '$rate'"; exit 1; }
echo "ok: installed levycalc: supp-rate CO $rate"
