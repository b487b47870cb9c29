// New York ("NY"): a standard deduction of the filing status (7,475 married,
// 6,975 otherwise) and 1,000 per exemption come off the annual wages, then the
// annual withholding table of the period gives the tax. The New York City and
// Yonkers taxes are local taxes, withheld apart. The period's result is rounded
// to cents.
#include "STRunit/dates.h"
#include "TaxM2Z99/blocks.h"
#include "TaxShared/new_york_tables.h"

namespace levycalc::m2z {

void NewYork(M2ZFrame& f) noexcept {
    const Extended deduction = f.StatusIs("M") ? Extended(7475.0L) : 6975.0L;
    f.A = f.W - deduction - f.PerExemption(1000.0L);
    if (f.A < 1.0L) return;
    f.Tax = f.BracketTaxOfA(InForce<nys::kNewYorkTables>(f.Engine).For(f.StatusLetter()));
}

}  // namespace levycalc::m2z
