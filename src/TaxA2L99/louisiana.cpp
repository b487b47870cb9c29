// Louisiana ("LA"). From 2003 the withholding is worked out per pay period:
// 2.1 percent of the period's wages, 1.35 percent more above each of two annual
// limits (divided to the period), less 2.1 percent of the period's share of the
// personal exemption and dependent amounts and, when those exceed the first
// limit, 1.35 percent of that whole share as well. Before 2003 it is 2 percent
// of the annual wages after the exemption amounts plus a further 1 percent above
// a bracket of 5,000 (15,000 for a married employee with two or more
// exemptions). The period's result is rounded to cents.
#include <cstdint>

#include "STRunit/dates.h"
#include "TaxA2L99/blocks.h"
#include "taxtypes/real6_parts.h"

namespace levycalc::a2l {

namespace {

// Louisiana Department of Revenue, R-1306 Withholding Tables and Formulas,
// computer formula effective 01/01/2003. Every intermediate is kept as a Real6.
// The period's tax is multiplied back to a year here, for the frame to divide
// by the pay periods again.
void LouisianaFrom2003(A2LFrame& f) noexcept {
    const bool single = f.StatusIs("S");
    const Extended limit1 = single ? Extended(12500.0L) : 25000.0L;
    const Extended limit2 = single ? Extended(25000.0L) : 30000.0L;
    const Extended p = f.P();

    // The wages of one period: A / P stored, worked as StoredQuotientByCount works it.
    const StoredAmount w(f.Engine, "wages of one period", Real6PartsValue(StoredQuotientByCount(f.A, f.P())));
    const Real6Local t1 = w > 0.0L ? w * 0.021L : 0.0L;
    const Real6Local t2 = w > limit1 / p ? (w - limit1 / p) * 0.0135L : 0.0L;
    const Real6Local t3 = w > limit2 / p ? (w - limit2 / p) * 0.0135L : 0.0L;

    // Personal exemption and dependents, annual; 64-bit so that no exemption
    // count can overflow it.
    const std::int64_t exemptionAmount = std::int64_t{f.E()} * 1000 + (single ? 4500 : 9000);
    const Extended x = static_cast<Extended>(exemptionAmount);
    const Real6Local c1 = (x / p) * 0.021L;
    // Above the first limit the whole period share takes the upper rate too.
    const Real6Local c2 = x > limit1 ? (x / p) * 0.0135L : 0.0L;

    f.Tax = ((t1 + t2) + t3) - (c1 + c2);
    if (f.Tax < 0.0L) {
        f.Tax = 0.0L;
        return;
    }
    f.Tax = f.Tax * p;
}

// Louisiana R-1306 computer formula in force before 01/01/2003, on annual amounts:
// b is taxed at 2 percent, u at a further 1 percent.
void LouisianaBefore2003(A2LFrame& f) noexcept {
    const Extended a = f.A;
    const Extended e = f.E();
    Extended b;
    Extended u;
    if (f.StatusIs("M")) {
        if (e >= 2) {
            b = a - 9000.0L - (e - 2) * 1000.0L;
            u = a - 15000.0L - 9000.0L - (e - 2) * 1000.0L;
        } else {
            b = a - 4500.0L;
            u = a - 5000.0L - 4500.0L;
        }
    } else if (e == 0) {
        b = a;
        u = a - 5000.0L;
    } else {
        b = a - 4500.0L - (e - 1) * 1000.0L;
        u = a - 5000.0L - 4500.0L - (e - 1) * 1000.0L;
    }
    if (u < 1.0L) u = 0.0L;
    // b is not limited at 0: a negative total owes nothing.
    f.Tax = u * 0.01L + b * 0.02L;
}

// clang-format off
constexpr Dated<Block> kLouisianaFormulas[] = {
    {"01/01/2003", "Louisiana Department of Revenue, withholding tables, 2003", LouisianaFrom2003},
    {kEarliest, "Louisiana Department of Revenue, withholding formula in force before 2003", LouisianaBefore2003},
};
// clang-format on

}  // namespace

void Louisiana(A2LFrame& f) noexcept { InForce<kLouisianaFormulas>(f.Engine)(f); }

}  // namespace levycalc::a2l
