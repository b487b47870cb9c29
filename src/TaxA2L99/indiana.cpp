// Indiana ("IN"): a flat 3.4 percent of the annual wages after 1,000 per
// exemption. County taxes are not part of the state withholding. The period's
// result is rounded to cents.
#include "TaxA2L99/blocks.h"

namespace levycalc::a2l {

void Indiana(A2LFrame& f) noexcept {
    f.A = f.A - f.PerExemption(1000.0L);
    if (f.A < 1.0L) return;
    f.Tax = f.A * 0.034L;
}

}  // namespace levycalc::a2l
