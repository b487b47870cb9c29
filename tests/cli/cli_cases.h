// The mixed payroll of the library's tests as a payroll file writes it.
#pragma once

#include <cstdio>
#include <string>

#include "mixed_cases.h"
#include "payroll.h"

namespace levycalc::cli::testing {

using levycalc::testing::MixedCase;

inline std::size_t ColumnIndex(std::string_view name) {
    std::size_t i = kInputCount;
    KindOfName(name, i);
    return i;
}

// The texts of a case as a payroll file may write them, in the forms the
// command reads: dates both ways, pay periods by count or frequency name,
// amounts with and without their cents.
struct CaseTexts {
    std::string values[kInputCount];
    RowTexts Texts() const {
        RowTexts t{};
        for (std::size_t i = 0; i < kInputCount; ++i) t[i] = values[i];
        return t;
    }
};

inline std::string Cents(std::int64_t c, bool trimmed) {
    if (c == 0 && trimmed) return "";
    std::string s = std::to_string(c / 100);
    if (!trimmed || c % 100 != 0) s += "." + std::string(c % 100 < 10 ? "0" : "") + std::to_string(c % 100);
    return s;
}

inline CaseTexts TextsOf(const MixedCase& c, std::size_t variant) {
    CaseTexts t;
    const bool alt = variant % 2 == 1;
    const auto set = [&](std::string_view column, std::string value) {
        const std::size_t i = ColumnIndex(column);
        t.values[i] = std::move(value);
    };
    if (c.year || c.month || c.day) {
        char d[16];
        if (alt) std::snprintf(d, sizeof d, "%04d-%02d-%02d", c.year, c.month, c.day);
        else std::snprintf(d, sizeof d, "%d/%d/%04d", c.month, c.day, c.year);
        set("TaxDate", d);
    }
    set("GrossWages", Cents(c.grossCents, alt));
    set("YtdWages", Cents(c.ytdCents, alt));
    set("IncomeTaxDeductions", Cents(c.incomeTaxDeductionCents, alt));
    set("PretaxDeductions", Cents(c.pretaxCents, alt));
    set("FedExtraAmount", Cents(c.fedExtraCents, alt));
    set("StateExtraAmount", Cents(c.stateExtraCents, alt));
    set("StateFixedAmount", Cents(c.stateFixedCents, alt));
    set("FedExtraPercent", std::string(c.fedExtraPercent));
    set("StateFixedPercent", std::string(c.stateFixedPercent));
    set("Local1Rate", std::string(c.local1Rate));
    std::string periods = std::to_string(c.periods);
    if (alt && c.periods == 26) periods = "biweekly";
    if (alt && c.periods == 52) periods = "Weekly";
    set("PayPeriods", periods);
    set("FedExemptions", std::to_string(c.fedExemptions));
    set("StateExemptions", std::to_string(c.stateExemptions));
    set("FedStatus", std::string(c.fedStatus));
    set("StateStatus", std::string(c.stateStatus));
    set("StateCode", std::string(c.stateCode));
    set("SdiStateCode", std::string(c.sdiCode));
    set("Local1Code", std::string(c.local1));
    set("Local2Code", std::string(c.local2));
    return t;
}

inline bool IsCalendarDay(const MixedCase& c) {
    LevyString10 d;
    return (c.year == 0 && c.month == 0 && c.day == 0) || levy_date_set(&d, c.year, c.month, c.day) == 1;
}

// A case the command takes: a calendar day of 1900 to 2100 (or none), pay
// periods from 1 to 365, exemptions from 0 to 99. The others are errors of
// their row.
inline bool IsPaycheck(const MixedCase& c) {
    const bool dated = c.year || c.month || c.day;
    return IsCalendarDay(c) && (!dated || (c.year >= 1900 && c.year <= 2100)) && c.periods >= 1 && c.periods <= 365 &&
           c.fedExemptions >= 0 && c.fedExemptions <= 99 && c.stateExemptions >= 0 && c.stateExemptions <= 99;
}

}  // namespace levycalc::cli::testing
