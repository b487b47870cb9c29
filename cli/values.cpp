#include "values.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "messages.h"

namespace levycalc::cli {

namespace {

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

int NumberOf(std::string_view digits) {
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool SameReal6(const LevyReal6& a, const LevyReal6& b) { return std::memcmp(a.Bytes, b.Bytes, 6) == 0; }

// The text as the library takes it: a C string.
bool ReadNumber(std::string_view text, LevyReal6& out) {
    char buffer[kMaxValueLength + 1];
    if (text.size() > kMaxValueLength || text.find('\0') != std::string_view::npos) return false;
    text.copy(buffer, text.size());
    buffer[text.size()] = '\0';
    return levy_real6_from_text(&out, buffer) == 1;
}

bool TooLong(std::string_view text, std::string& why) {
    if (text.size() <= kMaxValueLength) return false;
    why = "a field of " + std::to_string(text.size()) + " bytes, longer than any value (at most " +
          std::to_string(kMaxValueLength) + ")";
    return true;
}

}  // namespace

bool ParseDate(std::string_view text, Date& out, std::string& why) {
    out = Date{};
    if (text.empty()) return true;
    if (TooLong(text, why)) return false;
    std::string_view y, m, d;
    if (const std::size_t slash = text.find('/'); slash != std::string_view::npos) {
        const std::size_t second = text.find('/', slash + 1);
        if (second != std::string_view::npos) {
            m = text.substr(0, slash);
            d = text.substr(slash + 1, second - slash - 1);
            y = text.substr(second + 1);
            if (m.size() > 2 || d.size() > 2) m = {};
        }
    } else if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        y = text.substr(0, 4);
        m = text.substr(5, 2);
        d = text.substr(8, 2);
    }
    if (!AllDigits(m) || !AllDigits(d) || !AllDigits(y) || y.size() != 4) {
        why = "expected a date MM/DD/YYYY or YYYY-MM-DD, found " + Quoted(text);
        return false;
    }
    const Date date{NumberOf(y), NumberOf(m), NumberOf(d)};
    static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
    if (date.year < 1) {
        why = Quoted(text) + " is not a day of the calendar: there is no year 0";
        return false;
    }
    if (date.month < 1 || date.month > 12) {
        why = Quoted(text) + " is not a day of the calendar: there is no month " + std::to_string(date.month) +
              " (dates are MM/DD/YYYY or YYYY-MM-DD)";
        return false;
    }
    if (date.day < 1 || date.day > DaysInMonth(date.year, date.month)) {
        why = Quoted(text) + " is not a day of the calendar: " + kMonths[date.month - 1] + " " +
              std::to_string(date.year) + " has " + std::to_string(DaysInMonth(date.year, date.month)) + " days";
        return false;
    }
    out = date;
    return true;
}

bool ParseNumber(std::string_view text, LevyReal6& out, std::string& why) {
    out = LevyReal6{};
    if (text.empty()) return true;
    if (TooLong(text, why)) return false;
    if (!ReadNumber(text, out)) {
        why = "expected a number such as 1234.56, found " + Quoted(text);
        return false;
    }
    return true;
}

bool ParseCount(std::string_view text, std::int32_t& out, std::string& why) {
    out = 0;
    if (text.empty()) return true;
    if (TooLong(text, why)) return false;
    std::string_view digits = text;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    std::int64_t value = 0;
    bool fits = AllDigits(digits);
    for (char c : digits) {
        if (!fits) break;
        value = value * 10 + (c - '0');
        if (value > std::int64_t{INT32_MAX} + 1) fits = false;
    }
    if (negative) value = -value;
    if (!fits || value > INT32_MAX || value < INT32_MIN) {
        why = "expected a whole number, found " + Quoted(text);
        return false;
    }
    out = static_cast<std::int32_t>(value);
    return true;
}

bool ParsePayPeriods(std::string_view text, std::int32_t& out, std::string& why) {
    for (const Frequency& f : kFrequencies) {
        if (text.size() != f.name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < text.size() && same; ++i)
            same = (text[i] >= 'A' && text[i] <= 'Z' ? text[i] - 'A' + 'a' : text[i]) == f.name[i];
        if (same) {
            out = f.periods;
            return true;
        }
    }
    if (ParseCount(text, out, why)) return true;
    if (text.size() <= kMaxValueLength)
        why = "expected a number of pay periods or a pay frequency (weekly, biweekly, semimonthly, monthly, "
              "quarterly, semiannual, annual, daily), found " + Quoted(text);
    return false;
}

std::int64_t CentsOf(double value) {
    const long double hundredfold = std::roundl(static_cast<long double>(value) * 100.0L);
    if (!(hundredfold < 0x1p63L)) return INT64_MAX;
    if (hundredfold < -0x1p63L) return INT64_MIN;
    return static_cast<std::int64_t>(hundredfold);
}

void AppendCents(std::string& out, std::int64_t cents) {
    char text[32];
    char* const end = text + sizeof text;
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
    out.append(p, static_cast<std::size_t>(end - p));
}

void AppendAmount(std::string& out, double value) {
    // value x 100 is exact in extended precision for every LevyReal6 (a
    // 40-bit significand); roundl rounds halves away from zero.
    AppendWholeCents(out, std::roundl(static_cast<long double>(value) * 100.0L));
}

void AppendWholeCents(std::string& out, long double hundredfold) {
    if (hundredfold < 0x1p63L && hundredfold >= -0x1p63L) {
        AppendCents(out, static_cast<std::int64_t>(hundredfold));
        return;
    }
    // Beyond the 64-bit range (the library's largest values): the integer in
    // full, the point placed before its last two digits.
    char digits[64];
    const int n = std::snprintf(digits, sizeof digits, "%.0Lf", hundredfold);
    if (n < 3 || n >= static_cast<int>(sizeof digits)) {
        out += "0.00";
        return;
    }
    out.append(digits, static_cast<std::size_t>(n - 2));
    out += '.';
    out.append(digits + n - 2, 2);
}

std::string AmountText(double value) {
    std::string s;
    AppendAmount(s, value);
    return s;
}

std::string RateText(double value) {
    LevyReal6 target;
    levy_real6_from_double(&target, value);
    char text[400];
    for (int decimals = 0; decimals <= 40; ++decimals) {
        const int n = std::snprintf(text, sizeof text, "%.*f", decimals, value);
        LevyReal6 read;
        if (n > 0 && n < static_cast<int>(sizeof text) && ReadNumber({text, static_cast<std::size_t>(n)}, read) &&
            SameReal6(read, target))
            return std::string(text, static_cast<std::size_t>(n));
    }
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[u >> 4];
                    out += kHex[u & 15];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace levycalc::cli
