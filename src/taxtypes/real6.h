// Real6: the 6-byte floating value that holds every amount, rate and table cell.
//
//   byte 0     biased exponent e (bias 129); e = 0 is the value zero
//   bytes 1-5  40 bits, least significant byte first: a 39-bit fraction f and,
//              in the top bit of byte 5, the sign
//   value      (-1)^sign x 2^(e-129) x (1 + f / 2^39)
//
// Reading a Real6 into extended precision is exact, and both directions are
// constexpr, so constant tables hold their Real6 cells from compile time. Assigning an extended value
// to a Real6 is the store that moves cents: the 64-bit significand is cut to 40
// bits and the first discarded bit is added back (nearest, ties away from zero),
// a carry raising the exponent. Results too small for the format are stored as
// zero; results at or above 2^127 after rounding are stored as the largest
// Real6 of the same sign, and a value that is not a number is stored as zero, so
// that no input can trap the host process.
#pragma once

#include <cstdint>
#include <bit>
#include <cstring>
#include <concepts>
#include <type_traits>

#include "taxtypes/extended_value.h"
#include "taxtypes/real6_store.h"

namespace levycalc {

constexpr void ClearReal6(std::uint8_t out[6]) noexcept {
    for (int i = 0; i < 6; ++i) out[i] = 0;
}

constexpr void WriteReal6Word(Real6Word word, std::uint8_t out[6]) noexcept {
    if (std::is_constant_evaluated()) {
        for (int i = 0; i < 6; ++i) out[i] = static_cast<std::uint8_t>(word >> (8 * i));
        return;
    }
    const auto low = static_cast<std::uint32_t>(word);
    const auto high = static_cast<std::uint16_t>(word >> 32);
    std::memcpy(out, &low, 4);
    std::memcpy(out + 4, &high, 2);
}

constexpr Real6Word ReadReal6Word(const std::uint8_t bytes[6]) noexcept {
    if (std::is_constant_evaluated()) {
        Real6Word word = 0;
        for (int i = 0; i < 6; ++i) word |= Real6Word{bytes[i]} << (8 * i);
        return word;
    }
    std::uint32_t low;
    std::uint16_t high;
    std::memcpy(&low, bytes, 4);
    std::memcpy(&high, bytes + 4, 2);
    return low | Real6Word{high} << 32;
}

// The Real6 of a word as the IEEE double it equals: every Real6 is exactly a
// double (40 significant bits, exponents from -128 to 126). Exponent byte 0
// reads as +0 whatever the other bytes hold.
constexpr double Real6WordDouble(Real6Word word) noexcept {
    const std::uint64_t keep = (word & 0xFFu) != 0 ? ~std::uint64_t{0} : 0;    // 0 for the value zero
    const std::uint64_t bits = ((word & 0xFFu) + (1023 - kReal6Bias)) << 52 |  // exponent
                               (word & kReal6FractionMask << 8) << 5 |         // 39 of the 52 fraction bits
                               (word & std::uint64_t{1} << 47) << 16;          // sign
    return std::bit_cast<double>(bits & keep);
}

// The exact extended value of a Real6 word.
constexpr Extended Real6WordValue(Real6Word word) noexcept { return Extended::OfReal6Word(word); }

// The exact extended value of the Real6 in bytes[0..5].
constexpr Extended LoadReal6(const std::uint8_t bytes[6]) noexcept { return Extended::OfReal6Bytes(bytes); }

// A Real6 field or local. Assigning a value performs the Real6 store; using
// it in an expression reads it exactly as an Extended. A long double literal
// is a constant of the rules (see Extended), an integer is exact.
struct Real6 {
    std::uint8_t Bytes[6];

    Real6() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): assignment is the store
    constexpr Real6(Extended v) noexcept { StoreReal6(v, Bytes); }
    // NOLINTNEXTLINE(google-explicit-constructor): a constant of the rules
    consteval Real6(long double constant) noexcept { StoreReal6(Extended(constant), Bytes); }
    template <std::integral I>
    requires(!std::same_as<I, bool>)
        // NOLINTNEXTLINE(google-explicit-constructor): a count stored as an amount
        constexpr Real6(I v) noexcept {
        StoreReal6(Extended(v), Bytes);
    }
    constexpr operator Extended() const noexcept { return LoadReal6(Bytes); }

    // The Real6 whose six bytes are the word (see Real6WordOf).
    static constexpr Real6 OfWord(Real6Word word) noexcept {
        Real6 r;
        WriteReal6Word(word, r.Bytes);
        return r;
    }

    // -1, 0 or 1 as the value is below, at or above zero, from the exponent
    // byte (0 is the value zero) and the sign bit alone.
    constexpr int SignOfValue() const noexcept { return Bytes[0] == 0 ? 0 : (Bytes[5] & 0x80u) != 0 ? -1 : 1; }

    // Compared with zero, a Real6 answers by SignOfValue; with any other
    // value, as its extended value does.
    friend constexpr bool operator<(const Real6& a, Extended b) noexcept {
        return b.IsZero() ? a.SignOfValue() < 0 : Extended(a) < b;
    }
    friend constexpr bool operator>(const Real6& a, Extended b) noexcept {
        return b.IsZero() ? a.SignOfValue() > 0 : Extended(a) > b;
    }
    friend constexpr bool operator<=(const Real6& a, Extended b) noexcept {
        return b.IsZero() ? a.SignOfValue() <= 0 : Extended(a) <= b;
    }
    friend constexpr bool operator>=(const Real6& a, Extended b) noexcept {
        return b.IsZero() ? a.SignOfValue() >= 0 : Extended(a) >= b;
    }
};

static_assert(sizeof(Real6) == 6 && alignof(Real6) == 1, "Real6 is six unaligned bytes");

// A Real6 kept as the value it reads as, for the values that are read far
// more often than they are stored and never cross the interface: table cells,
// the yearly amounts of the engine state, the working amounts a function
// keeps to itself. Assigning rounds exactly as the Real6 store does; reading
// is a copy, with nothing to decode.
struct Real6Cell {
    Extended Value;

    Real6Cell() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): assignment is the store
    constexpr Real6Cell(Extended v) noexcept : Value(AsReal6(v)) {}
    // NOLINTNEXTLINE(google-explicit-constructor): a constant of the rules
    consteval Real6Cell(long double constant) noexcept : Value(AsReal6(Extended(constant))) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>)
        // NOLINTNEXTLINE(google-explicit-constructor): a count stored as an amount
        constexpr Real6Cell(I v) noexcept
        : Value(AsReal6(Extended(v))) {}
    // NOLINTNEXTLINE(google-explicit-constructor): a Real6 is already exact
    constexpr Real6Cell(Real6 r) noexcept : Value(LoadReal6(r.Bytes)) {}
    constexpr operator Extended() const noexcept { return Value; }
    // Where a Real6 is taken: the store of an exact value, which changes nothing.
    constexpr operator Real6() const noexcept { return Real6(Value); }

    // Compared as the value, not through a Real6 (which a cell also converts to).
    friend constexpr bool operator<(const Real6Cell& a, Extended b) noexcept { return a.Value < b; }
    friend constexpr bool operator>(const Real6Cell& a, Extended b) noexcept { return a.Value > b; }
    friend constexpr bool operator<=(const Real6Cell& a, Extended b) noexcept { return a.Value <= b; }
    friend constexpr bool operator>=(const Real6Cell& a, Extended b) noexcept { return a.Value >= b; }
};

// The same store for a value a function works on and keeps to itself.
using Real6Local = Real6Cell;

// The order of values against the Real6 values as signed integers, for the
// bracket lookups, which compare one amount with a row of thresholds: a
// magnitude's exponent field above the top 40 bits of its significand,
// negated for a negative value. The key of a Real6 value (a Real6Cell's, whose
// significand has 40 bits) is exact and orders the Real6 values as their
// values, both zeros 0. The ceiling key of an ordered value v (not a NaN or a
// refused pattern, which a caller answers first) lies above the key of every
// Real6 value below v and at or below the key of every Real6 value at or
// above it, so that for every Real6 value t
//   t < v  exactly when  Real6Key(t) < Real6CeilingKey(v)
// and v <= t otherwise: one integer compare per threshold.
constexpr std::int64_t Real6MagnitudeKey(Extended v) noexcept {
    return static_cast<std::int64_t>(std::uint64_t{v.SignExponent() & 0x7FFFu} << 40 | v.Significand() >> 24);
}
constexpr std::int64_t Real6Key(Extended t) noexcept {
    const std::int64_t magnitude = Real6MagnitudeKey(t);
    return t.IsNegative() ? -magnitude : magnitude;
}
constexpr std::int64_t Real6CeilingKey(Extended v) noexcept {
    const std::int64_t magnitude = Real6MagnitudeKey(v);
    // Bits below the 40 of a Real6 lift a positive value above its truncation;
    // a negative magnitude cut to 40 bits already lies at or above the value.
    return v.IsNegative() ? -magnitude : magnitude + ((v.Significand() & 0xFFFFFFu) != 0);
}

static_assert(Real6(84900.0L).Bytes[4] == 0xD2 && Real6(84900.0L).Bytes[5] == 0x25 &&
                  AsReal6(2.01L) == 2.00999999999839928932487964630126953125L,
              "the Real6 store works when the library is compiled");

}  // namespace levycalc
