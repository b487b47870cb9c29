// Illinois ("IL"): a flat 3 percent of the annual wages after the exemption
// amounts. The period's result is rounded to cents.
#include "TaxA2L99/blocks.h"

namespace levycalc::a2l {

void Illinois(A2LFrame& f) noexcept {
    const Extended e = f.E();  // exact for any count; the products cannot overflow
    // Single and head of household: 2,000 for the first exemption and 1,000 for
    // each further one. Married: 2,000 for one exemption, 4,000 for two and
    // 1,000 for each further one. No exemptions, or any other status: nothing.
    if ((f.StatusIs("S") || f.StatusIs("H")) && e >= 1) f.A = f.A - 2000.0L - (e - 1) * 1000.0L;
    else if (f.StatusIs("M") && e == 1) f.A = f.A - 2000.0L;
    else if (f.StatusIs("M") && e >= 2) f.A = f.A - 4000.0L - (e - 2) * 1000.0L;
    if (f.A < 1.0L) return;
    f.Tax = f.A * 0.03L;
}

}  // namespace levycalc::a2l
