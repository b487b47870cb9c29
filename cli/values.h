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

// The values a paycheck can have; a reader takes no other (an error of the
// field that names the range). Negative amounts stay: a reversal of wages
// is real, and the library warns about it.
inline constexpr int kFirstYear = 1900, kLastYear = 2100;
inline constexpr long double kLargestAmount = 1e12L;  // in magnitude, amounts and percentages alike
inline constexpr std::int32_t kMostExemptions = 99;   // 99 means exempt
inline constexpr std::int32_t kMostPayPeriods = 365;

struct Date {
    int year = 0, month = 0, day = 0;  // all 0: no date given
};

// MM/DD/YYYY (month and day of one or two digits) or YYYY-MM-DD, a day of the
// calendar from the year 1900 to 2100. The empty text is no date (all 0). On
// failure, why says what was expected.
bool ParseDate(std::string_view text, Date& out, std::string& why);

// A number as the library reads one (levy_real6_from_text): leading blanks, a
// sign, digits with a point, an exponent, nothing after; at most 10^12 in
// magnitude. The empty text is 0.
bool ParseNumber(std::string_view text, LevyReal6& out, std::string& why);

// A whole number in the 32-bit range, with an optional sign; the empty text
// is 0.
bool ParseCount(std::string_view text, std::int32_t& out, std::string& why);

// Exemptions (allowances): a whole number from 0 to 99; the empty text is 0.
bool ParseExemptions(std::string_view text, std::int32_t& out, std::string& why);

// Pay periods per year: a count from 1 to 365, or the name of a pay frequency
// (any case): weekly 52, biweekly 26, semimonthly 24, monthly 12, quarterly
// 4, semiannual 2, annual 1, daily 260. The empty text is none of them.
bool ParsePayPeriods(std::string_view text, std::int32_t& out, std::string& why);

struct Frequency {
    std::string_view name;
    std::int32_t periods;
};
inline constexpr Frequency kFrequencies[] = {
    {"weekly", 52},   {"biweekly", 26},  {"semimonthly", 24}, {"monthly", 12},
    {"quarterly", 4}, {"semiannual", 2}, {"annual", 1},       {"daily", 260},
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

// Appends a text as a JSON string, quoted and escaped. A byte that is no part
// of a UTF-8 character is written as the \u00XX of its value, so that the
// output stays JSON whatever the text holds.
void AppendJsonString(std::string& out, std::string_view text);

// The place (from 0) of the first byte of text that is no part of a valid
// UTF-8 character, or npos when text is UTF-8 throughout.
std::size_t InvalidUtf8At(std::string_view text);

// True when a field's text is UTF-8 throughout, as JSON output must hold it;
// otherwise why names the first byte that is not and where it stands.
bool Utf8Field(std::string_view text, std::string& why);

}  // namespace levycalc::cli
