#include "STRunit/strunit.h"

#include "taxtypes/decimal_text.h"

namespace levycalc {

std::string_view TrimTrailing(std::string_view s) noexcept {
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        if (c >= 33 && c <= 126) break;
        s.remove_suffix(1);
    }
    return s;
}

std::string_view TrimBlanks(std::string_view s) noexcept {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return TrimTrailing(s);
}

bool IsBlank(std::string_view s) noexcept {
    for (char c : s)
        if (c != ' ') return false;
    return true;
}

namespace {

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Reads a number by the syntax of ParseReal; false when the text is not one.
bool ReadReal(std::string_view s, Extended& value) noexcept { return ReadDecimalAs(s, value); }

}  // namespace

double ParseReal(std::string_view s) noexcept {
    Extended value;
    if (!ReadReal(s, value)) return 0;
    return DoubleOf(value);
}

bool IsNumber(std::string_view s) noexcept {
    Extended value;
    return ReadReal(s, value);
}

bool IsBlankOrZero(std::string_view s) noexcept {
    if (IsBlank(s)) return true;
    Extended value;
    if (!ReadReal(TrimBlanks(s), value)) return false;
    const Real6 stored = Extended::OfDouble(DoubleOf(value));
    return stored == 0.0L;
}

std::int32_t ParseInt(std::string_view s) noexcept {
    s = TrimBlanks(s);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return 0;
    std::int64_t value = 0;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i])) return 0;
        value = value * 10 + (s[i] - '0');
        if (value > std::int64_t{INT32_MAX} + 1) return 0;  // out of the 32-bit range
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return 0;
    return static_cast<std::int32_t>(value);
}

CountedString<10> NormalizeDate(std::string_view d) noexcept {
    CountedString<10> out{};
    // MM/DD/YYYY in digits, the form hosts send: a text with a '/' is no number
    // and does not trim to "/  /", so of the blank forms only the zero date
    // applies to it.
    if (d.size() == 10 && d[2] == '/' && d[5] == '/' && IsDigit(d[0]) && IsDigit(d[1]) && IsDigit(d[3]) &&
        IsDigit(d[4]) && IsDigit(d[6]) && IsDigit(d[7]) && IsDigit(d[8]) && IsDigit(d[9]) && d != "00/00/0000") {
        const char text[10] = {d[6], d[7], d[8], d[9], '/', d[0], d[1], '/', d[3], d[4]};
        out.Assign({text, 10});
        return out;
    }
    if (IsBlankOrZero(d) || TrimBlanks(d) == "/  /" || d == "00/00/00" || d == "00/00/0000" || d == "  /  /    " ||
        d == "  /  /  ") {
        out.Assign("    /  /  ");
        return out;
    }
    std::string_view year2, month, day;
    switch (d.size()) {
        case 6: year2 = d.substr(4, 2), month = d.substr(0, 2), day = d.substr(2, 2); break;
        case 8: year2 = d.substr(6, 2), month = d.substr(0, 2), day = d.substr(3, 2); break;
        case 10: {
            char text[10] = {d[6], d[7], d[8], d[9], '/', d[0], d[1], '/', d[3], d[4]};
            out.Assign({text, 10});
            return out;
        }
        default: return out;
    }
    const char* century = ParseInt(year2) >= 30 ? "19" : "20";
    char text[10] = {century[0], century[1], year2[0], year2[1], '/', month[0], month[1], '/', day[0], day[1]};
    out.Assign({text, 10});
    return out;
}

namespace {

// The value of one to four decimal digits, or -1.
int Digits(std::string_view s) noexcept {
    if (s.empty() || s.size() > 4) return -1;
    int v = 0;
    for (char c : s) {
        if (!IsDigit(c)) return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

bool IsLeapYear(int y) noexcept { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) noexcept {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

}  // namespace

CalendarDay ReadCalendarDay(std::string_view text) noexcept {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int month, day, year;
    std::size_t yearDigits;
    const std::size_t first = text.find('/');
    if (first == std::string_view::npos) {
        if (text.size() != 6) return kNoCalendarDay;  // MMDDYY
        month = Digits(text.substr(0, 2));
        day = Digits(text.substr(2, 2));
        year = Digits(text.substr(4, 2));
        yearDigits = 2;
    } else {
        const std::size_t second = text.find('/', first + 1);
        if (second == std::string_view::npos || first > 2 || second - first - 1 > 2) return kNoCalendarDay;
        const std::string_view y = text.substr(second + 1);
        yearDigits = y.size();
        if (yearDigits != 2 && yearDigits != 4) return kNoCalendarDay;
        month = Digits(text.substr(0, first));
        day = Digits(text.substr(first + 1, second - first - 1));
        year = Digits(y);
    }
    if (month < 0 || day < 0 || year < 0) return kNoCalendarDay;
    if (yearDigits == 2) year += year >= 30 ? 1900 : 2000;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return kNoCalendarDay;
    return DayOf(year, month, day);
}

}  // namespace levycalc
