# Every withholding result is computed in 80-bit x87 extended precision; stop
# the build with a clear message where long double is anything else.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
#include <limits>
static_assert(std::numeric_limits<long double>::digits == 64 &&
              std::numeric_limits<long double>::max_exponent == 16384, "x87");
int main() { return 0; }
]=] LEVYCALC_HAS_X87_EXTENDED)
if(NOT LEVYCALC_HAS_X87_EXTENDED)
  message(FATAL_ERROR
    "levycalc needs long double to be the 80-bit x87 extended format (64-bit significand), "
    "as on x86 and x86-64 with GCC or Clang. This compiler's long double is different; "
    "every tax result would differ in the last cent, so the build stops here.")
endif()
