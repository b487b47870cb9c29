#include "values.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "levycalc/values.h"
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
    if (date.year < kFirstYear || date.year > kLastYear) {
        why = "expected a pay date in the years " + std::to_string(kFirstYear) + " to " + std::to_string(kLastYear) +
              ", found " + Quoted(text);
        return false;
    }
    static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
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
    // Twelve digits or fewer before the point, and no exponent: below 10^12.
    std::size_t digits = 0, k = text.find_first_not_of(" +-");
    for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) ++digits;
    if (digits <= 12 && text.find_first_of("eE") == std::string_view::npos) return true;
    const long double value = levy_real6_to_double(&out);
    if (!(value >= -kLargestAmount && value <= kLargestAmount)) {
        why = "expected a number from -1000000000000 to 1000000000000, found " + Quoted(text);
        out = LevyReal6{};
        return false;
    }
    return true;
}

bool ParseExemptions(std::string_view text, std::int32_t& out, std::string& why) {
    if (!ParseCount(text, out, why)) return false;
    if (out >= 0 && out <= kMostExemptions) return true;
    why = "expected exemptions from 0 to " + std::to_string(kMostExemptions) + " (" + std::to_string(kMostExemptions) +
          ": exempt), found " + Quoted(text);
    out = 0;
    return false;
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
    constexpr const char* kExpected =
        "expected a number of pay periods from 1 to 365 or a pay frequency (weekly, biweekly, semimonthly, "
        "monthly, quarterly, semiannual, annual, daily)";
    if (text.empty()) {
        out = 0;
        why = std::string(kExpected) + ", found none: every paycheck has its pay periods";
        return false;
    }
    if (ParseCount(text, out, why) && out >= 1 && out <= kMostPayPeriods) return true;
    if (text.size() <= kMaxValueLength) why = std::string(kExpected) + ", found " + Quoted(text);
    out = 0;
    return false;
}

std::int64_t CentsOf(double value) {
    const long double hundredfold = std::roundl(static_cast<long double>(value) * 100.0L);
    if (!(hundredfold < 0x1p63L)) return INT64_MAX;
    if (hundredfold < -0x1p63L) return INT64_MIN;
    return static_cast<std::int64_t>(hundredfold);
}

void AppendCents(std::string& out, std::int64_t cents) {
    char text[api::kCentsTextSize];
    out.append(api::CentsText(cents, text));
}

void AppendAmount(std::string& out, double value) {
    // value x 100 is exact in a double for every LevyReal6 (a 40-bit
    // significand times 25 x 4), as in extended precision; std::round rounds
    // halves away from zero as roundl does. Kept off the x87 unit, whose
    // control-word changes for a conversion stall the writing of every row.
    const double hundredfold = std::round(value * 100.0);
    if (hundredfold < 0x1p63 && hundredfold >= -0x1p63) {
        AppendCents(out, static_cast<std::int64_t>(hundredfold));
        return;
    }
    AppendWholeCents(out, static_cast<long double>(hundredfold));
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

namespace {

// The length of the UTF-8 character that starts at text[i] (1 to 4), or 0
// when the bytes there are none: a stray continuation byte, a sequence cut
// short, an overlong form, a surrogate, a value beyond U+10FFFF.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const unsigned b0 = byte(i);
    if (b0 < 0x80) return 1;
    const auto continuation = [&](std::size_t k, unsigned low = 0x80, unsigned high = 0xBF) {
        const unsigned b = byte(k);
        return k < text.size() && b >= low && b <= high;
    };
    if (b0 >= 0xC2 && b0 <= 0xDF) return continuation(i + 1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        const unsigned low = b0 == 0xE0 ? 0xA0 : 0x80, high = b0 == 0xED ? 0x9F : 0xBF;
        return continuation(i + 1, low, high) && continuation(i + 2) ? 3 : 0;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        const unsigned low = b0 == 0xF0 ? 0x90 : 0x80, high = b0 == 0xF4 ? 0x8F : 0xBF;
        return continuation(i + 1, low, high) && continuation(i + 2) && continuation(i + 3) ? 4 : 0;
    }
    return 0;
}

}  // namespace

std::size_t InvalidUtf8At(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Utf8Length(text, i);
        if (n == 0) return i;
        i += n;
    }
    return std::string_view::npos;
}

bool Utf8Field(std::string_view text, std::string& why) {
    const std::size_t at = InvalidUtf8At(text);
    if (at == std::string_view::npos) return true;
    static constexpr char kHex[] = "0123456789ABCDEF";
    const unsigned char u = static_cast<unsigned char>(text[at]);
    why = "character " + std::to_string(at + 1) + ": byte 0x" + kHex[u >> 4] + kHex[u & 15] +
          " is no part of a UTF-8 character (JSON Lines output holds UTF-8 text only)";
    return false;
}

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            const std::size_t n = Utf8Length(text, at);
            if (n == 0) {
                out += "\\u00";
                out += kHex[u >> 4];
                out += kHex[u & 15];
            } else {
                out.append(text.substr(at, n));
                at += n - 1;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (u < 0x20) {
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
