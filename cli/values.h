// How the command reads the values of a payroll and writes its results: pay
// dates, amounts and rates by the library's own reading of a number, counts,
// pay frequencies; amounts written with exactly two decimals, rates in the
// fewest digits that read back as the same value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "levycalc_engine.h"

namespace levycalc::cli {

// No value of the record needs more: a field longer than this is an error
// (and never reaches the library).
inline constexpr std::size_t kMaxValueLength = 256;

struct Date {
    int year = 0, month = 0, day = 0;  // all 0: no date given
};

// MM/DD/YYYY (month and day of one or two digits) or YYYY-MM-DD, a day of the
// calendar from the year 1 to 9999. The empty text is no date (all 0). On
// failure, why says what was expected.
bool ParseDate(std::string_view text, Date& out, std::string& why);

// A number as the library reads one (levy_real6_from_text): leading blanks, a
// sign, digits with a point, an exponent, nothing after. The empty text is 0.
bool ParseNumber(std::string_view text, LevyReal6& out, std::string& why);

// A whole number in the 32-bit range, with an optional sign; the empty text
// is 0.
bool ParseCount(std::string_view text, std::int32_t& out, std::string& why);

// Pay periods per year: a count, or the name of a pay frequency (any case):
// weekly 52, biweekly 26, semimonthly 24, monthly 12, quarterly 4,
// semiannual 2, annual 1, daily 260.
bool ParsePayPeriods(std::string_view text, std::int32_t& out, std::string& why);

struct Frequency {
    std::string_view name;
    std::int32_t periods;
};
inline constexpr Frequency kFrequencies[] = {
    {"weekly", 52}, {"biweekly", 26}, {"semimonthly", 24}, {"monthly", 12},
    {"quarterly", 4}, {"semiannual", 2}, {"annual", 1}, {"daily", 260},
};

// A value in cents, rounded to the nearest cent with halves away from zero
// (the rounding of the library's results in cents), exactly for every
// LevyReal6; limited to the 64-bit range.
std::int64_t CentsOf(double value);

// Writes a value with exactly two decimals, rounded as CentsOf rounds but for
// any magnitude: "-12.34", "0.00", "1234567.80".
void AppendAmount(std::string& out, double value);
std::string AmountText(double value);
void AppendCents(std::string& out, std::int64_t cents);
// A whole number of cents of any magnitude, with two decimals.
void AppendWholeCents(std::string& out, long double cents);

// A rate in the fewest significant digits whose reading (ParseNumber) is the
// same LevyReal6: 4.63, not 4.6299999999.
std::string RateText(double value);

// Appends a text as a JSON string, quoted and escaped.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace levycalc::cli
