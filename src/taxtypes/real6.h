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
#include <type_traits>

#include "taxtypes/extended.h"
#include "taxtypes/real6_store.h"

namespace levycalc {

constexpr void ClearReal6(std::uint8_t out[6]) noexcept {
    for (int i = 0; i < 6; ++i) out[i] = 0;
}

// The Real6 nearest to v by the store rule (real6_store.h), as its word. A normal operand
// whose exponent lies inside the Real6 range (every amount, rate and table cell)
// is rounded here in registers: adding 1 at the first discarded bit and
// shifting it out keeps the 40-bit significand rounded to nearest with the tie
// away from zero; a carry out of it leaves the fraction 0 and raises the
// exponent by one.
constexpr Real6Word Real6WordOf(long double v) noexcept {
    const ExtendedParts parts = SplitExtended(v);
    const std::uint64_t significand = parts.significand;
    // The Real6 exponent less one, before rounding; wraps above 253 when outside.
    const unsigned biasedLess1 =
        static_cast<unsigned>(parts.signExponent & kExtendedMaxExponent) - (kExtendedBias - kReal6Bias + 1);
    if (biasedLess1 < 254u && (significand >> 63) != 0) {
        const std::uint64_t kept = ((significand >> 23) + 1) >> 1;  // 2^40 after a carry
        const std::uint64_t biased = biasedLess1 + 1 + (kept >> 40);
        return biased | (kept & kReal6FractionMask) << 8 |
               static_cast<std::uint64_t>(parts.signExponent & 0x8000u) << 32;
    }
    if ((significand | (parts.signExponent & kExtendedMaxExponent)) == 0) return 0;  // +0 and -0
    return real6_detail::StoreAnyOperand(parts.significand, parts.signExponent);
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
    const std::uint64_t keep = (word & 0xFFu) != 0 ? ~std::uint64_t{0} : 0;  // 0 for the value zero
    const std::uint64_t bits = ((word & 0xFFu) + (1023 - kReal6Bias)) << 52 |  // exponent
                               (word & kReal6FractionMask << 8) << 5 |          // 39 of the 52 fraction bits
                               (word & std::uint64_t{1} << 47) << 16;           // sign
    return std::bit_cast<double>(bits & keep);
}

// The exact extended value of a Real6 word: its double, which widens to
// extended exactly and which the x87 unit loads in one step.
constexpr long double Real6WordValue(Real6Word word) noexcept { return Real6WordDouble(word); }

// Writes the Real6 nearest to v (by the store rule above) into out[0..5].
constexpr void StoreReal6(long double v, std::uint8_t out[6]) noexcept { WriteReal6Word(Real6WordOf(v), out); }

// The exact extended value of the Real6 in bytes[0..5].
constexpr long double LoadReal6(const std::uint8_t bytes[6]) noexcept {
    return Real6WordValue(ReadReal6Word(bytes));
}

// A Real6 field or local. Assigning any arithmetic value performs the Real6
// store; using it in an expression reads it exactly into extended precision.
struct Real6 {
    std::uint8_t Bytes[6];

    Real6() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): assignment is the store
    constexpr Real6(long double v) noexcept { StoreReal6(v, Bytes); }
    constexpr operator long double() const noexcept { return LoadReal6(Bytes); }

    // The Real6 whose six bytes are the word (see Real6WordOf).
    static constexpr Real6 OfWord(Real6Word word) noexcept {
        Real6 r;
        WriteReal6Word(word, r.Bytes);
        return r;
    }

    // -1, 0 or 1 as the value is below, at or above zero, from the exponent
    // byte (0 is the value zero) and the sign bit alone.
    constexpr int SignOfValue() const noexcept {
        return Bytes[0] == 0 ? 0 : (Bytes[5] & 0x80u) != 0 ? -1 : 1;
    }

    // Compared with a constant zero, a Real6 answers by SignOfValue; with any
    // other value, as its extended value does.
    friend constexpr bool operator<(const Real6& a, long double b) noexcept {
        if (__builtin_constant_p(b) && b == 0.0L) return a.SignOfValue() < 0;
        return static_cast<long double>(a) < b;
    }
    friend constexpr bool operator>(const Real6& a, long double b) noexcept {
        if (__builtin_constant_p(b) && b == 0.0L) return a.SignOfValue() > 0;
        return static_cast<long double>(a) > b;
    }
    friend constexpr bool operator<=(const Real6& a, long double b) noexcept {
        if (__builtin_constant_p(b) && b == 0.0L) return a.SignOfValue() <= 0;
        return static_cast<long double>(a) <= b;
    }
    friend constexpr bool operator>=(const Real6& a, long double b) noexcept {
        if (__builtin_constant_p(b) && b == 0.0L) return a.SignOfValue() >= 0;
        return static_cast<long double>(a) >= b;
    }
};

static_assert(sizeof(Real6) == 6 && alignof(Real6) == 1, "Real6 is six unaligned bytes");


// The value v takes when stored as a Real6. A normal v inside the Real6 range
// that does not lie exactly halfway between two Real6 values has one nearest
// Real6, and Veltkamp's split of v at 40 bits (p = v x (2^24 + 1), then
// p - (p - v), each rounded to nearest in extended) is that value: it stays in
// the x87 unit, while the bits of v only decide whether it applies.
constexpr long double AsReal6(long double v) noexcept {
    if (!std::is_constant_evaluated()) {
        const ExtendedParts parts = SplitExtended(v);
        const unsigned biasedLess1 =
            static_cast<unsigned>(parts.signExponent & kExtendedMaxExponent) - (kExtendedBias - kReal6Bias + 1);
        if (biasedLess1 < 254u && (parts.significand >> 63) != 0 &&
            (parts.significand & 0xFFFFFFu) != 0x800000u) [[likely]] {
            const long double p = v * 0x1.000001p24L;
            return p - (p - v);
        }
    }
    return Real6WordValue(Real6WordOf(v));
}

// A Real6 kept as the value it reads as, for the values that are read far
// more often than they are stored and never cross the interface: table cells,
// the yearly amounts of the engine state, a frame's working amounts. Assigning
// rounds exactly as the Real6 store does; reading is one load. The value is
// held as an IEEE double, which every Real6 is exactly (see Real6WordValue):
// the x87 unit stores and loads a double in one step each, and widens it to
// extended exactly, so nothing computed with it changes.
struct Real6Cell {
    double Value;

    Real6Cell() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): assignment is the store
    constexpr Real6Cell(long double v) noexcept : Value(static_cast<double>(AsReal6(v))) {}
    // NOLINTNEXTLINE(google-explicit-constructor): a Real6 is already exact
    constexpr Real6Cell(Real6 r) noexcept : Value(Real6WordDouble(ReadReal6Word(r.Bytes))) {}
    constexpr operator long double() const noexcept { return Value; }
    // Where a Real6 is taken: the store of an exact value, which changes nothing.
    constexpr operator Real6() const noexcept { return Real6(static_cast<long double>(Value)); }

    // Compared as the value, not through a Real6 (which a cell also converts to).
    friend constexpr bool operator<(const Real6Cell& a, long double b) noexcept { return a.Value < b; }
    friend constexpr bool operator>(const Real6Cell& a, long double b) noexcept { return a.Value > b; }
    friend constexpr bool operator<=(const Real6Cell& a, long double b) noexcept { return a.Value <= b; }
    friend constexpr bool operator>=(const Real6Cell& a, long double b) noexcept { return a.Value >= b; }
};
static_assert(sizeof(Real6Cell) == 8, "a cell is a double");

// The same store for a value a function works on and keeps to itself: held in
// extended precision, which every Real6 is exactly, it stays in an x87
// register, and its store is the rounding alone, with no trip through memory.
struct Real6Local {
    long double Value;

    Real6Local() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): assignment is the store
    constexpr Real6Local(long double v) noexcept : Value(AsReal6(v)) {}
    // NOLINTNEXTLINE(google-explicit-constructor): a Real6 is already exact
    constexpr Real6Local(Real6 r) noexcept : Value(static_cast<long double>(r)) {}
    // NOLINTNEXTLINE(google-explicit-constructor): a cell is already exact
    constexpr Real6Local(Real6Cell c) noexcept : Value(c.Value) {}
    constexpr operator long double() const noexcept { return Value; }
    constexpr operator Real6() const noexcept { return Real6(Value); }

    friend constexpr bool operator<(const Real6Local& a, long double b) noexcept { return a.Value < b; }
    friend constexpr bool operator>(const Real6Local& a, long double b) noexcept { return a.Value > b; }
    friend constexpr bool operator<=(const Real6Local& a, long double b) noexcept { return a.Value <= b; }
    friend constexpr bool operator>=(const Real6Local& a, long double b) noexcept { return a.Value >= b; }
};

static_assert(Real6(84900.0L).Bytes[4] == 0xD2 && Real6(84900.0L).Bytes[5] == 0x25 &&
                  AsReal6(2.01L) == 2.00999999999839928932487964630126953125L,
              "the Real6 store works when the library is compiled");

}  // namespace levycalc
