// The states' flat withholding rates for supplemental pay (bonuses,
// commissions); the host applies the rate itself.
#pragma once

#include "taxtypes/counted_string.h"
#include "taxtypes/extended_value.h"

namespace levycalc {

// The supplemental withholding rate of a state in percent, as a Real6 value
// (4.63 is the Real6 nearest to it); 0 for a state without one. The code must
// match exactly: a lowercase code, or one with a trailing blank, has no rate.
Extended StateSuppTaxRate(const CountedString<2>& code) noexcept;

}  // namespace levycalc
