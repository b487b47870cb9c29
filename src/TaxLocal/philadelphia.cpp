// Philadelphia wage tax ("PHR", "PHL", "3950" resident; "PHN", "3951"
// nonresident): one flat rate of the annual wages, changed each July until
// 2003 and each January from 2005.
#include "STRunit/dates.h"
#include "STRunit/strunit.h"
#include "TaxLocal/local_tax.h"

namespace levycalc::local {

namespace {

struct WageTaxRates {
    Extended Resident, Nonresident;
};

// City of Philadelphia wage tax rates from 07/01/2002 on, chosen as every other
// dated rule is (by the normalized date text). The last entry serves only dates
// on or after 07/01/2002: earlier ones take the calendar list below.
// clang-format off
constexpr Dated<WageTaxRates> kRates[] = {
    {"01/01/2008", "City of Philadelphia Department of Revenue, wage tax rates, 2008", {0.04219L, 0.037242L}},
    {"01/01/2007", "City of Philadelphia Department of Revenue, wage tax rates, 2007", {0.0426L, 0.037557L}},
    {"01/01/2006", "City of Philadelphia Department of Revenue, wage tax rates, 2006", {0.04301L, 0.037716L}},
    {"01/01/2005", "City of Philadelphia Department of Revenue, wage tax rates, 2005", {0.04331L, 0.038197L}},
    {"07/01/2003", "City of Philadelphia Department of Revenue, wage tax rates, July 2003", {0.044625L, 0.038801L}},
    {kEarliest, "City of Philadelphia Department of Revenue, wage tax rates, July 2002", {0.045L, 0.039127L}},
};
// clang-format on

struct CalendarRates {
    CalendarDay From;
    const char* Source;
    WageTaxRates Rates;
};

// The older rates, chosen by the calendar day of the effective date, newest
// first; a date that names no real day takes the oldest rates, as an
// unreadable date does everywhere else.
// clang-format off
constexpr CalendarRates kOlderRates[] = {
    {DayOf(2001, 7, 1), "Philadelphia wage tax rates, July 2001", {0.045385L, 0.039462L}},
    {DayOf(2000, 7, 1), "Philadelphia wage tax rates, July 2000", {0.045635L, 0.039672L}},
    {DayOf(1999, 7, 1), "Philadelphia wage tax rates, July 1999", {0.046135L, 0.040112L}},
    {DayOf(1998, 7, 1), "Philadelphia wage tax rates, July 1998", {0.046869L, 0.04075L}},
    {kNoCalendarDay, "Philadelphia wage tax rates before July 1998", {0.0479L, 0.041647L}},
};
// clang-format on

const WageTaxRates& RatesInForce(const EngineState& engine) noexcept {
    if (OnOrAfter(engine, "07/01/2002")) return InForce<kRates>(engine);
    const CalendarDay day = ReadCalendarDay(engine.EffectiveDate.View());
    for (const CalendarRates& r : kOlderRates)
        if (day >= r.From) return r.Rates;
    return kOlderRates[std::size(kOlderRates) - 1].Rates;
}

}  // namespace

Extended PhiladelphiaResident(LocalFrame& f) noexcept { return f.W * RatesInForce(f.Engine).Resident; }

Extended PhiladelphiaNonresident(LocalFrame& f) noexcept { return f.W * RatesInForce(f.Engine).Nonresident; }

}  // namespace levycalc::local
