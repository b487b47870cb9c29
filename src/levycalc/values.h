// How plain C values become the values of the records: amounts in cents and
// decimal texts become Real6 values as the text routines read a number, a
// year, month and day become a date text. Shared by the helpers of the public
// interface and the paycheck calculation, so both write the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "taxtypes/counted_string.h"
#include "taxtypes/real6.h"

namespace levycalc::api {

// The number a decimal text holds, read as ParseReal reads it (a double) and
// stored as a Real6; 0 for a text that is no number.
Real6 Real6OfText(std::string_view text) noexcept;

// The decimal text of an amount in cents, with exactly two decimals:
// "-12.34", "0.05", "92233720368547758.07". Written at the end of text (19
// digits at most, a sign and a point), which the view returned looks into.
// The command writes its amounts in cents with it too.
inline constexpr std::size_t kCentsTextSize = 24;
inline std::string_view CentsText(std::int64_t cents, char (&text)[kCentsTextSize]) noexcept {
    // Written backwards from the last digit: two decimals, the point, then
    // the whole part.
    char* const end = text + kCentsTextSize;
    char* p = end;
    std::uint64_t magnitude =
        cents < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    for (int i = 0; i < 2; ++i, magnitude /= 10) *--p = static_cast<char>('0' + magnitude % 10);
    *--p = '.';
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (cents < 0) *--p = '-';
    return {p, static_cast<std::size_t>(end - p)};
}

// The Real6 of an amount in cents: the reading of its decimal text ("-12.34").
Real6 Real6OfCents(std::int64_t cents) noexcept;

// Writes MM/DD/YYYY into out, or leaves it empty (a blank date) when a month
// or day outside 0..99 or a year outside 0..9999 cannot be written so. Returns
// true when the date names a calendar day, as ReadCalendarDay reads the text.
bool WriteDate(CountedString<10>& out, std::int32_t year, std::int32_t month, std::int32_t day) noexcept;

// A C string as a view; NULL is the empty text.
std::string_view TextOf(const char* text) noexcept;

}  // namespace levycalc::api
