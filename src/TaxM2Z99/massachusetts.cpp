// Massachusetts ("MA"): no withholding on annual wages of 8,000 or less when an
// exemption is claimed; otherwise the Social Security and Medicare tax comes off
// the wages while the year's estimate of that tax already paid is 2,000 or
// less, then the personal exemption, and a flat rate applies to the rest, with a
// reduction for a head of household. Before 2001 that tax is deducted per
// period and limited to what is left of the 2,000. The period's result is
// rounded to cents.
#include <algorithm>

#include "STRunit/dates.h"
#include "STRunit/rule_sets.h"
#include "TaxM2Z99/blocks.h"
#include "taxtypes/real6_parts.h"

namespace levycalc::m2z {

namespace {

struct MassachusettsYear;
using MassachusettsMethod = void (*)(M2ZFrame&, const MassachusettsYear&) noexcept;

struct MassachusettsYear {
    MassachusettsMethod Method;
    Extended ExemptionForOne;  // personal exemption when one exemption is claimed
    Extended AddedForMore;     // added to 1,000 per exemption when two or more are claimed
    Extended Rate;
    Extended HeadReduction;  // taken off the annual tax of a head of household
};

// The Social Security and Medicare tax paid this year, estimated from the
// year-to-date wages (Social Security only up to the wage base), stored.
Real6 PaidThisYear(Extended ytdWages, Extended wageBase) noexcept {
    if (ytdWages == 0.0L) return 0.0L;
    const Extended taxedForSocialSecurity = std::min(ytdWages, wageBase);
    return taxedForSocialSecurity * 0.062L + ytdWages * 0.0145L;
}

// From 2008 a payroll vendor codes exemptions of 4,400 and E x 1,000 + 3,400,
// where these rules keep 2007's.
constexpr Cutover kMassachusetts2008{"01/01/2008"};

// The personal exemption, only when an exemption is claimed.
void TakeExemptions(M2ZFrame& f, const MassachusettsYear& year) noexcept {
    if (f.E() <= 0) return;
    if (f.E() == 1) f.A = f.A - year.ExemptionForOne;
    else f.A = f.A - (f.PerExemption(1000.0L) + year.AddedForMore);
    Departing(f.Engine, [&] {
        if (OnOrAfter(f.Engine, kMassachusetts2008))
            NoteDeparture(f.Engine, DepartureCode::MassachusettsExemptions2008);
    });
}

// The most of the Social Security and Medicare tax Circular M subtracts.
constexpr Extended kMostSubtracted = 2000.0L;

// Massachusetts Circular M from 2001: the year's Social Security and Medicare
// tax, made annual from the period's, comes off in full while the estimate of
// that tax already paid is 2,000 or less. Limited, it comes off up to 2,000, as
// Circular M's percentage method publishes it ("The total amount subtracted
// may not exceed $2,000"); the rules deduct it in full.
template <bool Limited>
void MassachusettsFrom2001(M2ZFrame& f, const MassachusettsYear& year) noexcept {
    if (f.A <= 8000.0L && f.E() >= 1) return;
    const StoredAmount paid(f.Engine, "Social Security and Medicare paid this year",
                            PaidThisYear(f.Rec.YtdWages, f.Engine.SsWageBase));
    const StoredAmount periodTaxesAnnual(f.Engine, "the period's Social Security and Medicare, annual",
                                         (f.Rec.FicaTax + f.Rec.MedTax) * f.P());
    if constexpr (Limited) {
        if (paid <= 2000.0L) f.A = f.A - std::min<Extended>(periodTaxesAnnual, kMostSubtracted);
    } else {
        if (paid <= 2000.0L) f.A = f.A - periodTaxesAnnual;
        // In full, where more than Circular M's 2,000 is subtracted.
        Departing(f.Engine, [&] {
            if (paid <= 2000.0L && periodTaxesAnnual > kMostSubtracted)
                NoteDeparture(f.Engine, DepartureCode::MassachusettsFicaLimit, periodTaxesAnnual, kMostSubtracted,
                              ValueForm::Cents);
        });
    }
    TakeExemptions(f, year);
    if (f.A < 1.0L) return;
    f.Tax = f.A * year.Rate;
    if (f.StatusIs("H")) f.Tax = f.Tax - year.HeadReduction;
}

// Massachusetts Circular M, 2000: the period's Social Security and Medicare tax
// comes off the period's wages, up to what the estimate of that tax already
// paid leaves of 2,000; the estimate counts Social Security wages up to 61,000.
// A head of household is taxed at 5.85 percent less 140.40.
constexpr Extended kWageBase2000 = 61000.0L;
constexpr Extended kHeadRate2000 = 0.0585L;

void MassachusettsBefore2001(M2ZFrame& f, const MassachusettsYear& year) noexcept {
    if (f.A <= 8000.0L && f.E() >= 1) return;
    // The wages are taken to one period and back: without a positive count of
    // pay periods there is no period to withhold for.
    if (f.P() <= 0) return;
    const Extended p = f.P();
    const Real6Local paid = PaidThisYear(f.Rec.YtdWages, kWageBase2000);
    f.A = Real6PartsValue(StoredQuotientByCount(f.A, f.P()));  // A / P stored
    // The period's tax is taken off as added, in extended precision (the
    // annual figure of the newer method is stored; this one is not).
    const Extended periodTaxes = f.Rec.FicaTax + f.Rec.MedTax;
    if (paid == 0.0L) f.A = f.A - std::min<Extended>(periodTaxes, 2000.0L);
    else if (paid > 0.0L && paid <= 2000.0L) f.A = f.A - std::min<Extended>(periodTaxes, 2000.0L - paid);
    f.A = f.A * p;
    TakeExemptions(f, year);
    if (f.A < 1.0L) return;
    f.Tax = f.StatusIs("H") ? f.A * kHeadRate2000 - year.HeadReduction : f.A * year.Rate;
}

// 2005 and 2006 take the head-of-household reduction of 2007 (a payroll
// vendor's coding of those years' tables has 103.35 and 111.30); 2002 to 2004
// take none.
// clang-format off
constexpr Dated<MassachusettsYear> kMassachusettsYears[] = {
    {"01/01/2007", "Massachusetts Department of Revenue, Circular M, 2007",
     {MassachusettsFrom2001<false>, 4125.0L, 3125.0L, 0.053L, 119.25L}},
    {"01/01/2006", "Massachusetts Department of Revenue, Circular M, 2006; head-of-household reduction as in 2007",
     {MassachusettsFrom2001<false>, 3850.0L, 2850.0L, 0.053L, 119.25L}},
    {"01/01/2005", "Massachusetts Department of Revenue, Circular M, 2005; head-of-household reduction as in 2007",
     {MassachusettsFrom2001<false>, 3575.0L, 2575.0L, 0.053L, 119.25L}},
    {"01/01/2002", "Massachusetts Department of Revenue, Circular M, 2002; no head-of-household reduction applied",
     {MassachusettsFrom2001<false>, 3300.0L, 2300.0L, 0.053L, 0.0L}},
    {"01/01/2001", "Massachusetts Department of Revenue, Circular M, 2001",
     {MassachusettsFrom2001<false>, 4400.0L, 3400.0L, 0.056L, 134.40L}},
    {kEarliest, "Massachusetts Department of Revenue, Circular M, 2000",
     {MassachusettsBefore2001, 4400.0L, 3400.0L, 0.0595L, 140.40L}},
};

// The published method where it departs: from 2001 the deduction is limited
// to 2,000 (before 2001 the rules already limit it to what is left of 2,000).
constexpr Published<MassachusettsMethod> kMassachusettsMethodPublished[] = {
    {"01/01/2001", "Massachusetts Department of Revenue, Circular M, percentage method, as in the 2000 edition and "
                   "the edition for wages paid from 01/01/2012 (Rev. 11/11): the total amount subtracted may not "
                   "exceed $2,000",
     &MassachusettsFrom2001<true>},
    {kEarliest, kNoPublishedDeparture, kAsCompatible},
};
// clang-format on

}  // namespace

void Massachusetts(M2ZFrame& f) noexcept {
    const MassachusettsYear& year = InForce<kMassachusettsYears>(f.Engine);
    PublishedOr<kMassachusettsMethodPublished>(f.Engine, year.Method)(f, year);
}

}  // namespace levycalc::m2z
