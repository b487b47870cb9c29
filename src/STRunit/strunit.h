// Text, number and date routines shared by every calculation. Texts are views
// of at most 255 characters; the trimming routines return a view into their
// input, so nothing is allocated.
#pragma once

#include <cstdint>
#include <string_view>

#include "taxtypes/counted_string.h"
#include "taxtypes/real6.h"

namespace levycalc {

// The text without its trailing characters outside 33..126 (blanks, control
// characters, DEL and 8-bit characters). Leading and inner characters stay.
std::string_view TrimTrailing(std::string_view s) noexcept;
// Leading spaces (32 only) removed, then TrimTrailing.
std::string_view TrimBlanks(std::string_view s) noexcept;
// True for the empty text and for a text of spaces only (a tab is not blank).
bool IsBlank(std::string_view s) noexcept;
// True when IsBlank, or when the trimmed text reads as a number whose Real6 is 0.
bool IsBlankOrZero(std::string_view s) noexcept;
// The number the text holds, or 0 when it is not one: leading spaces, an
// optional sign, digits, optionally "." and digits, optionally an exponent;
// nothing may follow.
double ParseReal(std::string_view s) noexcept;
// True when the text is a number by the syntax of ParseReal (whose 0 is then
// the number's own).
bool IsNumber(std::string_view s) noexcept;
// The 32-bit integer the trimmed text holds, or 0 when it holds none.
std::int32_t ParseInt(std::string_view s) noexcept;

// A date text (MM/DD/YYYY, MM/DD/YY or MMDDYY) as YYYY/MM/DD; "    /  /  " for
// a blank or zero date; the empty text for any other length. Separators and
// digits are copied as they stand, unchecked.
CountedString<10> NormalizeDate(std::string_view d) noexcept;

// A calendar day as a number that orders as the days do (year x 10,000 +
// month x 100 + day).
using CalendarDay = std::int32_t;
inline constexpr CalendarDay kNoCalendarDay = -1;

// The calendar day a date text names, read as month, day and year: M/D/YYYY
// or M/D/YY with one or two digits for the month and the day (a two-digit
// year of 30 or more is 19YY, below 30 20YY, as NormalizeDate reads it), or
// MMDDYY without separators; leading and trailing blanks are ignored. A text
// that is not in one of these forms, or that names no real day (month 13,
// February 30, a non-leap February 29), gives kNoCalendarDay.
CalendarDay ReadCalendarDay(std::string_view text) noexcept;

// The calendar day of a year, month and day (which must be a real day).
constexpr CalendarDay DayOf(int year, int month, int day) noexcept { return year * 10000 + month * 100 + day; }

}  // namespace levycalc
