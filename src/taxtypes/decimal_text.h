// The reading of a decimal number as the library reads every number: leading
// spaces, an optional sign, digits with an optional fraction, an optional
// exponent, and nothing after. The digits are accumulated and scaled by the
// power of ten in the working value's own arithmetic, step for step as the
// x87 unit reads a number (the tests compare the two).
#pragma once

#include <cstddef>
#include <cstdint>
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
    // The digits are gathered twice: in a 64-bit integer while they fit (19
    // significant digits), and in the working value's own arithmetic. While
    // m x 10 + digit stays below 2^64 every step of the latter is exact, so
    // the integer is the same value, made at once.
    const Value ten(10);
    Value mantissa(0);
    std::uint64_t whole = 0;
    int significant = 0;  // digits from the first that is not 0
    int digits = 0;
    int scale = 0;  // power of ten still to apply
    const auto take = [&](char c) {
        if (significant < 19) {
            whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
            significant += whole != 0;
        } else {
            if (significant == 19) mantissa = Value(whole);
            mantissa = mantissa * ten + Value(c - '0');
            significant = 20;
        }
    };
    for (; i < n && isDigit(s[i]); ++i, ++digits) take(s[i]);
    if (i < n && s[i] == '.') {
        ++i;
        for (; i < n && isDigit(s[i]); ++i, ++digits, --scale) take(s[i]);
    }
    if (digits == 0) return false;
    if (significant < 20) mantissa = Value(whole);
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
        // Up to 10^19 every power the squaring makes is exact, and is the
        // whole number 10^|scale|, made at once.
        Value power(1), base = ten;
        const unsigned magnitude = static_cast<unsigned>(scale < 0 ? -scale : scale);
        if (magnitude <= 19) {
            std::uint64_t exact = 1;
            for (unsigned k = 0; k < magnitude; ++k) exact *= 10;
            power = Value(exact);
        } else {
            for (unsigned e = magnitude; e != 0; e >>= 1) {
                if (e & 1u) power = power * base;
                base = base * base;
            }
        }
        mantissa = scale < 0 ? mantissa / power : mantissa * power;
    }
    value = negative ? -mantissa : mantissa;
    return true;
}

}  // namespace levycalc
