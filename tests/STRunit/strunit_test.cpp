#include "STRunit/strunit.h"

#include <gtest/gtest.h>

#include <string>

namespace levycalc {
namespace {

TEST(TextRoutines, Trimming) {
    EXPECT_EQ(TrimBlanks("  AB \t"), "AB");
    EXPECT_EQ(TrimBlanks("\tAB"), "\tAB");                   // a leading tab stays
    EXPECT_EQ(TrimTrailing("  A B\x7F\x01\xE9 "), "  A B");  // DEL, control and 8-bit go
    EXPECT_EQ(TrimTrailing("AB~"), "AB~");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks(""), "");
}

TEST(TextRoutines, Blankness) {
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank("   "));
    EXPECT_FALSE(IsBlank("\t"));
    EXPECT_FALSE(IsBlank(" a"));

    struct Case {
        const char* text;
        bool blankOrZero;
    } const cases[] = {
        {"", true},      {"  ", true}, {"0", true},   {"0.00", true}, {" -0 ", true},     {"0e5", true},
        {"1e-50", true},  // below the smallest Real6: stores as 0
        {"0.01", false}, {"A", false}, {"0A", false}, {"\t", false},  {"1e99999", false}, {"00/00", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsBlankOrZero(c.text), c.blankOrZero) << '"' << c.text << '"';
}

TEST(TextRoutines, ParseReal) {
    struct Case {
        const char* text;
        double value;
    } const cases[] = {
        {"12.5", 12.5}, {"  3", 3.0}, {"-4.25", -4.25}, {"+7", 7.0}, {"1e2", 100.0}, {"2.5E-1", 0.25},
        {"5.", 5.0},    {".5", 0.5},  {"3 ", 0.0},      {"", 0.0},   {"   ", 0.0},   {"1e", 0.0},
        {"-", 0.0},     {".", 0.0},   {"1.2.3", 0.0},   {"x1", 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseReal(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextRoutines, ParseInt) {
    struct Case {
        const char* text;
        std::int32_t value;
    } const cases[] = {
        {" 42", 42},
        {"42  ", 42},
        {"-7", -7},
        {"+9", 9},
        {"07", 7},
        {"4x", 0},
        {"", 0},
        {"-", 0},
        {"1.0", 0},
        {" 5", 5},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", 0},
        {"99999999999999999999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(NormalizeDate, Forms) {
    struct Case {
        std::string in;
        std::string out;
    } const cases[] = {
        {"01/15/2007", "2007/01/15"},
        {"01-15-2007", "2007/01/15"},  // separators are not examined
        {"011507", "2007/01/15"},
        {"01/15/07", "2007/01/15"},
        {"013030", "1930/01/30"},
        {"01/15/30", "1930/01/15"},
        {"01/15/29", "2029/01/15"},
        {"01/15/99", "1999/01/15"},
        {"01/15/ 5", "20 5/01/15"},  // the year is copied as it stands
        {"01/15/xx", "20xx/01/15"},  // not a number: read as 0, so 20xx
        {"1/15/2007", ""},           // nine characters: not a date
        {" 1/15/2007", "2007/ 1/15"},
        {"01/15/20071", ""},
        {"", "    /  /  "},
        {"0", "    /  /  "},
        {"0.00", "    /  /  "},
        {"00/00/0000", "    /  /  "},
        {"00/00/00", "    /  /  "},
        {"  /  /    ", "    /  /  "},
        {"  /  /  ", "    /  /  "},
        {" /  / ", "    /  /  "},
        {std::string("\0\0\0\0\0\0", 6), std::string("20\0\0/\0\0/\0\0", 10)},  // NUL year: not a number
    };
    for (const auto& c : cases) EXPECT_EQ(NormalizeDate(c.in).View(), c.out) << '"' << c.in << '"';
}

}  // namespace
}  // namespace levycalc

namespace levycalc {
namespace {

TEST(CalendarDay, FormsAndRealDays) {
    struct Case {
        const char* text;
        CalendarDay day;
    } const cases[] = {
        {"07/01/2001", DayOf(2001, 7, 1)},
        {"7/1/2001", DayOf(2001, 7, 1)},
        {"070101", DayOf(2001, 7, 1)},
        {"7/1/01", DayOf(2001, 7, 1)},
        {" 07/01/2001 ", DayOf(2001, 7, 1)},
        {"12/31/1998", DayOf(1998, 12, 31)},
        {"07/01/29", DayOf(2029, 7, 1)},
        {"07/01/30", DayOf(1930, 7, 1)},
        {"02/29/2000", DayOf(2000, 2, 29)},
        {"02/29/2004", DayOf(2004, 2, 29)},
        {"02/29/1900", kNoCalendarDay},
        {"02/29/2001", kNoCalendarDay},
        {"04/31/2001", kNoCalendarDay},
        {"13/01/2001", kNoCalendarDay},
        {"00/10/2001", kNoCalendarDay},
        {"07/00/2001", kNoCalendarDay},
        {"", kNoCalendarDay},
        {"    /  /  ", kNoCalendarDay},
        {"07-01-2001", kNoCalendarDay},
        {"7/1/201", kNoCalendarDay},
        {"071/01/2001", kNoCalendarDay},
        {"07/01/2001/", kNoCalendarDay},
        {"0701", kNoCalendarDay},
        {"07/+1/2001", kNoCalendarDay},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadCalendarDay(c.text), c.day) << '"' << c.text << '"';
    // Days order as numbers.
    EXPECT_LT(ReadCalendarDay("06/30/2001"), ReadCalendarDay("7/1/2001"));
    EXPECT_LT(ReadCalendarDay("12/31/1999"), ReadCalendarDay("01/01/2000"));
}

}  // namespace
}  // namespace levycalc
