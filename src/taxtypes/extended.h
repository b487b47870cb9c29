// The one place that knows how an 80-bit x87 extended value is laid out in
// memory. Every amount is computed in this format; a build on a platform whose
// long double is anything else is stopped here (and in CMake) rather than
// producing results that differ in the last cent.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <limits>

#include "taxtypes/extended_value.h"

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "levycalc needs long double to be the 80-bit x87 extended format "
              "(64-bit significand); every withholding result depends on it");

namespace levycalc {

// Significand with its explicit integer bit (bit 63), and the word holding the
// sign (bit 15) and the exponent biased by 16383 (bits 0-14).
struct ExtendedParts {
    std::uint64_t significand;
    std::uint16_t signExponent;
};

inline constexpr int kExtendedBias = 16383;
inline constexpr std::uint16_t kExtendedMaxExponent = 0x7FFF;

struct ExtendedBytes {
    unsigned char Bytes[sizeof(long double)];
};

// constexpr through std::bit_cast, so that table cells can be stored as Real6
// values when the library is compiled.
constexpr ExtendedParts SplitExtended(long double v) noexcept {
    ExtendedParts parts{0, 0};
    if (!std::is_constant_evaluated()) {  // the fast form at run time
        unsigned char raw[sizeof(long double)];
        std::memcpy(raw, &v, sizeof raw);
        std::memcpy(&parts.significand, raw, 8);
        std::memcpy(&parts.signExponent, raw + 8, 2);
        return parts;
    }
    const auto raw = std::bit_cast<ExtendedBytes>(v);
    for (int i = 7; i >= 0; --i) parts.significand = (parts.significand << 8) | raw.Bytes[i];
    parts.signExponent = static_cast<std::uint16_t>(raw.Bytes[8] | (raw.Bytes[9] << 8));
    return parts;
}

constexpr long double JoinExtended(std::uint64_t significand, std::uint16_t signExponent) noexcept {
    if (!std::is_constant_evaluated()) {
        unsigned char raw[sizeof(long double)] = {};
        std::memcpy(raw, &significand, 8);
        std::memcpy(raw + 8, &signExponent, 2);
        long double v;
        std::memcpy(&v, raw, sizeof v);
        return v;
    }
    ExtendedBytes raw{};
    for (int i = 0; i < 8; ++i) raw.Bytes[i] = static_cast<unsigned char>(significand >> (8 * i));
    raw.Bytes[8] = static_cast<unsigned char>(signExponent);
    raw.Bytes[9] = static_cast<unsigned char>(signExponent >> 8);
    return std::bit_cast<long double>(raw);
}

// The long double of an Extended and back. Its 80 bits are made from the
// integers and loaded whole, with no x87 arithmetic, so no control word the
// host has set changes them.
inline long double LongDoubleOf(Extended v) noexcept { return JoinExtended(v.Significand(), v.SignExponent()); }
inline Extended ExtendedOf(long double v) noexcept {
    const ExtendedParts parts = SplitExtended(v);
    return Extended::OfX87Bits(parts.significand, parts.signExponent);
}

}  // namespace levycalc
