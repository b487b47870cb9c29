// The reading of a decimal number as the library reads every number: leading
// spaces, an optional sign, digits with an optional fraction, an optional
// exponent, and nothing after. The digits are accumulated and scaled by the
// power of ten in the working value's own arithmetic, so the same reading
// serves the x87 extended value and its integer form, step for step.
#pragma once

#include <cstddef>
#include <string_view>

namespace levycalc {

// False when the text is not a number; value is then left as it was.
template <class Value>
bool ReadDecimalAs(std::string_view s, Value& value) noexcept {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && s[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const Value ten(10);
    Value mantissa(0);
    int digits = 0;
    int scale = 0;  // power of ten still to apply
    for (; i < n && isDigit(s[i]); ++i, ++digits) mantissa = mantissa * ten + Value(s[i] - '0');
    if (i < n && s[i] == '.') {
        ++i;
        for (; i < n && isDigit(s[i]); ++i, ++digits, --scale) mantissa = mantissa * ten + Value(s[i] - '0');
    }
    if (digits == 0) return false;
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        if (i >= n || !isDigit(s[i])) return false;
        int exponent = 0;
        for (; i < n && isDigit(s[i]); ++i)
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        scale += expNegative ? -exponent : exponent;
    }
    if (i != n) return false;
    if (!(mantissa == Value(0)) && scale != 0) {
        // 10^|scale| by squaring; beyond the extended range it becomes infinite
        // (or the quotient zero), which the later stores turn into a bound.
        Value power(1), base = ten;
        for (unsigned e = static_cast<unsigned>(scale < 0 ? -scale : scale); e != 0; e >>= 1) {
            if (e & 1u) power = power * base;
            base = base * base;
        }
        mantissa = scale < 0 ? mantissa / power : mantissa * power;
    }
    value = negative ? -mantissa : mantissa;
    return true;
}

}  // namespace levycalc
