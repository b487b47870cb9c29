// The Real6 store and load and the three roundings as first written: byte by
// byte through memory, with truncl and the compiler's truncating conversions.
// They are slow and plainly right; the library's register forms must give
// exactly what these give, bit for bit (real6_reference_test.cpp).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace levycalc::reference {

struct Parts {
    std::uint64_t significand;
    std::uint16_t signExponent;
};

inline Parts Split(long double v) {
    unsigned char raw[sizeof(long double)];
    std::memcpy(raw, &v, sizeof raw);
    Parts p;
    std::memcpy(&p.significand, raw, 8);
    std::memcpy(&p.signExponent, raw + 8, 2);
    return p;
}

inline long double Join(std::uint64_t significand, std::uint16_t signExponent) {
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &significand, 8);
    std::memcpy(raw + 8, &signExponent, 2);
    long double v;
    std::memcpy(&v, raw, sizeof v);
    return v;
}

inline void Clear(std::uint8_t out[6]) {
    for (int i = 0; i < 6; ++i) out[i] = 0;
}

inline void StoreReal6(long double v, std::uint8_t out[6]) {
    const Parts parts = Split(v);
    const bool negative = (parts.signExponent & 0x8000u) != 0;
    int exponent = parts.signExponent & 0x7FFF;
    std::uint64_t significand = parts.significand;

    std::uint64_t kept;
    int biased;
    if (exponent == 0x7FFF) {
        if ((significand << 1) != 0) {
            Clear(out);
            return;
        }
        biased = 256;
        kept = 0;
    } else {
        if (significand == 0) {
            Clear(out);
            return;
        }
        if ((significand >> 63) == 0) {
            if (exponent == 0) exponent = 1;
            const int shift = __builtin_clzll(significand);
            significand <<= shift;
            exponent -= shift;
        }
        kept = significand >> 24;
        if ((significand >> 23) & 1u) ++kept;
        biased = exponent - 16383 + 129;
        if (kept >> 40) {
            kept >>= 1;
            ++biased;
        }
    }
    if (biased <= 0) {
        Clear(out);
        return;
    }
    if (biased > 255) {
        biased = 255;
        kept = (std::uint64_t{1} << 40) - 1;
    }
    const std::uint64_t field = (kept & ((std::uint64_t{1} << 39) - 1)) | (negative ? (std::uint64_t{1} << 39) : 0);
    out[0] = static_cast<std::uint8_t>(biased);
    for (int i = 0; i < 5; ++i) out[1 + i] = static_cast<std::uint8_t>(field >> (8 * i));
}

inline long double LoadReal6(const std::uint8_t bytes[6]) {
    if (bytes[0] == 0) return 0.0L;
    std::uint64_t field = 0;
    for (int i = 0; i < 5; ++i) field |= std::uint64_t{bytes[1 + i]} << (8 * i);
    const std::uint64_t fraction = field & ((std::uint64_t{1} << 39) - 1);
    const bool negative = (field >> 39) != 0;
    const std::uint64_t significand = (std::uint64_t{1} << 63) | (fraction << 24);
    const auto signExponent = static_cast<std::uint16_t>((bytes[0] - 129 + 16383) | (negative ? 0x8000u : 0u));
    return Join(significand, signExponent);
}

struct Real6 {
    std::uint8_t Bytes[6];

    Real6() = default;
    Real6(long double v) { StoreReal6(v, Bytes); }
    operator long double() const { return LoadReal6(Bytes); }
};

inline long double RoundToCents(Real6 x) {
    const Real6 s = x * 100.0L;
    const Real6 f = s - std::truncl(s);
    Real6 result;
    if (s > 0.0L) result = f >= 0.5L ? (s - f + 1.0L) / 100.0L : (s - f) / 100.0L;
    else result = f <= -0.5L ? (s - f - 1.0L) / 100.0L : (s - f) / 100.0L;
    return result;
}

inline std::int64_t TruncTo64(long double v) {
    if (v >= 0x1p63L) return INT64_MAX;
    if (v < -0x1p63L) return INT64_MIN;
    return static_cast<std::int64_t>(v);
}

inline std::int64_t RoundToWhole(Real6 x) {
    const long double v = x;
    const Real6 f = v - std::truncl(v);
    std::int64_t whole = TruncTo64(v);
    if (v > 0.0L) {
        if (f >= 0.5L && whole < INT64_MAX) ++whole;
    } else {
        if (f <= -0.5L && whole > INT64_MIN) --whole;
    }
    const Real6 stored = static_cast<long double>(whole);
    return TruncTo64(stored);
}

inline std::int32_t RoundHalfAway(Real6 x) {
    const long double v = x;
    const Real6 f = v - std::truncl(v);
    if (v >= 0x1p31L) return INT32_MAX;
    if (v <= -0x1p31L) return INT32_MIN;
    std::int32_t whole = static_cast<std::int32_t>(v);
    if (v > 0.0L) {
        if (f >= 0.5L && whole < INT32_MAX) ++whole;
    } else {
        if (f <= -0.5L && whole > INT32_MIN) --whole;
    }
    return whole;
}

}  // namespace levycalc::reference
