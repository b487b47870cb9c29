// The checks that tables make of themselves when the library is compiled.
#pragma once

namespace levycalc {

// Called where a table fails its check in a consteval function: it is not
// constexpr, so a failing table stops the build with the call (and its
// message) in the compiler's note, on compilers without exceptions as well.
inline void TableCheckFails(const char* /*why*/) noexcept {}

}  // namespace levycalc
