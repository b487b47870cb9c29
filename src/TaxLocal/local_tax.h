// Local income taxes: New York City, Yonkers, Philadelphia and the Maryland
// counties, and the local entry with its percentage override. The state blocks
// stand above them: Maryland's state withholding from 2002 takes the local tax
// of its Local1Code (CalculateLocalTax), a city's as well as a county's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "taxtypes/bracket_table.h"
#include "taxtypes/engine_state.h"
#include "taxtypes/records.h"
#include "taxtypes/trail.h"

namespace levycalc {

// The local tax of one pay period for a locality code, rounded to cents and
// above 0, or exactly 0: blank or unknown codes, annual wages not above 0, no
// positive number of pay periods. A Maryland county name is taxed only while
// the state code of the last state calculation is "MD".
Extended CalculateLocalTax(const EngineState& engine, const CountedString<10>& code, const CountedString<1>& status,
                           std::int32_t payPeriods, Real6 grossWages, Real6 pretaxDeductions,
                           std::int32_t exemptions) noexcept;

// The local entry: no annual wages gives 0; a positive LocalRate withholds
// that percent of GrossWages, unrounded, and writes the override name of the
// slot into LocalCode; otherwise the tax of the code, which is 0 for an
// employee in Maryland from 2002 on (the county tax is then withheld with the
// state tax). Writes LocalCode only for the override.
Extended CalculateOneLocalTax(const EngineState& engine, LocalTaxRecord& rec) noexcept;

// True when the code is one of the city codes (compared exactly).
bool IsCityCode(const CountedString<10>& code) noexcept;

// One row of a nonresident earnings tax: from just above Threshold up to and
// including the next row's, the tax is Rate x (the annual wages - Exclusion),
// the exclusion being the part of the wages that is not taxed.
struct ExclusionRow {
    Real6Cell Threshold;
    Real6Cell Exclusion;
    Real6Cell Rate;  // a decimal fraction
};
using ExclusionSet = std::span<const ExclusionRow>;

// What a local formula works on, in the notation of the state frame
// (taxtypes/state_frame.h): W the annual wages (a Real6, as stored), E the
// exemptions, the status letter. A local formula returns its annual tax and
// stores no working amount of its own: the bracket formulas' taxable amount
// (the wages less the standard deduction and the exemptions) stays in
// extended precision, so the frame has no A.
struct LocalFrame {
    static constexpr std::size_t kRows = 10;

    LocalFrame(const EngineState& engine, std::string_view code, char statusLetter, std::int32_t exemptions,
               Real6Local annualWages) noexcept
        : Engine(engine), Code(code), W(annualWages), statusLetter_(statusLetter), exemptions_(exemptions) {}

    const EngineState& Engine;
    std::string_view Code;
    const Real6Local W;  // the annual wages

    std::int32_t E() const noexcept { return exemptions_; }
    // The status's first letter, or 0 for an empty status: what chooses a
    // deduction and a table.
    char StatusLetter() const noexcept { return statusLetter_; }

    // E x amount in extended precision (exact for every 32-bit count), not stored.
    Extended PerExemption(Extended amount) const noexcept { return PerExemptionNoted(Engine, E(), amount); }

    // The row whose bracket holds x, as a table of kRows rows (unused rows at
    // 9,999,999.99) gives it.
    static const BracketRow& BracketRowOf(BracketSet rows, Extended x) noexcept;
    // BaseTax + (x - Threshold) x Rate of that row, for the caller to store.
    Extended BracketTaxOf(BracketSet rows, Extended x) const noexcept {
        const BracketRow& row = BracketRowOf(rows, x);
        const Extended tax = row.BaseTax + (x - row.Threshold) * row.Rate;
        NoteStep(Engine, StepKind::Amount, "taxable amount", x, ValueForm::Cents);
        NoteStep(Engine, StepKind::Row, "bracket tax", tax, ValueForm::Full, row.Threshold, row.BaseTax, row.Rate, 3);
        return tax;
    }

    // True when an exclusion table has 2 to kRows rows whose thresholds
    // ascend: ExclusionRowOf then finds the row BracketRowOf would find for
    // the same thresholds.
    static consteval bool ExclusionRowsAscend(ExclusionSet rows) {
        if (rows.size() < 2 || rows.size() > kRows) return false;
        for (std::size_t k = 1; k < rows.size(); ++k)
            if (!(rows[k - 1].Threshold < rows[k].Threshold)) return false;
        return true;
    }
    // The row whose bracket holds x: row 0 when x is at or below row 1's
    // threshold (or is no number), otherwise the last row whose threshold
    // lies below x; above every threshold the last row, as far as x goes.
    static const ExclusionRow& ExclusionRowOf(ExclusionSet rows, Extended x) noexcept;

 private:
    char statusLetter_;
    std::int32_t exemptions_;
};

inline constexpr Extended kLocalSentinel = 9999999.99L;

// Maryland's standard deduction, of both the state and the county tax: 15
// percent of the annual wages, at least 1,500 and at most 2,000 (in extended
// precision, not stored).
Extended MarylandStandardDeduction(Extended annualWages) noexcept;

namespace local {
// Each returns the annual tax of its locality.
Extended NewYorkCityResident(LocalFrame& f) noexcept;
Extended NewYorkCityNonresident(LocalFrame& f) noexcept;
Extended YonkersResident(LocalFrame& f) noexcept;
Extended YonkersNonresident(LocalFrame& f) noexcept;
Extended PhiladelphiaResident(LocalFrame& f) noexcept;
Extended PhiladelphiaNonresident(LocalFrame& f) noexcept;
// The county tax of a Maryland county name, or 0 for a name not in the list
// in force or a state code other than "MD".
Extended MarylandCounty(LocalFrame& f) noexcept;
// True when the text names a county of the list in force, by the lookup of
// MarylandCounty (ends trimmed, any case); the state code is not looked at.
bool IsMarylandCounty(const EngineState& engine, std::string_view code) noexcept;
}  // namespace local

}  // namespace levycalc
