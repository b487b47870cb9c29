// The parameter records exchanged with the host, seen with the library's value
// types. The layout is defined once, in the public header; here the byte types
// of that header are given their arithmetic meaning (Real6, CountedString),
// which have the identical size and alignment.
#pragma once

#ifdef LEVYCALC_H
#error "include taxtypes/records.h before levycalc.h inside the library"
#endif

#include <cstdint>

#include "taxtypes/counted_string.h"
#include "taxtypes/real6.h"

#define LEVYCALC_VALUE_TYPES 1
using LevyReal6 = levycalc::Real6;
using LevyString1 = levycalc::CountedString<1>;
using LevyString2 = levycalc::CountedString<2>;
using LevyString10 = levycalc::CountedString<10>;

#include "levycalc.h"
