# The library's arithmetic is its own (src/taxtypes/extended_value.h) and
# builds anywhere. Where long double is the 80-bit x87 format (x86, x86-64)
# the tests also compare it with the x87 unit, operation by operation:
# LEVYCALC_HAS_X87_EXTENDED says whether this compiler has that oracle.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
#include <limits>
static_assert(std::numeric_limits<long double>::digits == 64 &&
              std::numeric_limits<long double>::max_exponent == 16384, "x87");
int main() { return 0; }
]=] LEVYCALC_HAS_X87_EXTENDED)
