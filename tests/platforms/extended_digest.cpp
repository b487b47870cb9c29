// Works the extended value's operations on a fixed list of operand pairs and
// texts, without long double, and prints one digest of every result's bits:
// the same program built for x86-64, AArch64 and wasm32 must print the same
// digest, and the x86-64 one is checked against the x87 unit by the value's
// differential tests. Exits 1 when the digest is not kExpected, so that a
// change that moves any bit of any result shows here on every machine.
//   extended_digest [pairs]   (default 1,000,000; kExpected is for the default)
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "splitmix.h"
#include "taxtypes/extended_value.h"

namespace {

using levycalc::Extended;

constexpr std::uint64_t kExpected = 0xEBC50A4068C2098Au;  // the digest of the default count
constexpr std::uint64_t kDefaultPairs = 1000000;

using Sequence = levycalc::platforms::SplitMix64;

// FNV-1a over 64-bit words.
struct Digest {
    std::uint64_t Value = 0xCBF29CE484222325u;
    void Add(std::uint64_t word) {
        for (int i = 0; i < 8; ++i) {
            Value ^= (word >> (8 * i)) & 0xFFu;
            Value *= 0x100000001B3u;
        }
    }
    void Add(Extended v) {
        Add(v.Significand());
        Add(v.SignExponent());
    }
};

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// An operand of the kinds the differential tests use: Real6 values, full and
// sparse significands, powers of two, cents and rates, whole numbers, values
// near the other operand, and now and then a zero, denormal, huge value,
// infinity or NaN.
Extended Operand(Sequence& s, Extended other) {
    const std::uint64_t r = s.Next();
    const auto sign = static_cast<std::uint16_t>(r & 0x8000u);
    const auto near = static_cast<std::uint16_t>(16383 + static_cast<int>(r >> 16 & 63) - 31);
    switch (r % 12) {
        case 0: return Extended::OfReal6Word(s.Next() & 0xFFFFFFFFFFFFu);
        case 1: return Extended::OfX87Bits(s.Next() | kTop, sign | near);
        case 2: {
            std::uint64_t m = kTop;
            for (int k = static_cast<int>(s.Next() % 4); k > 0; --k) m |= std::uint64_t{1} << (s.Next() % 63);
            return Extended::OfX87Bits(m, sign | near);
        }
        case 3:
            return Extended::OfX87Bits(s.Next() % 2 ? kTop + s.Next() % 4 : ~std::uint64_t{0} - s.Next() % 4,
                                       sign | near);
        case 4:
            return levycalc::AsReal6(Extended(static_cast<std::int64_t>(s.Next() % 20000000) - 1000000) /
                                     Extended(100));
        case 5: return levycalc::AsReal6(Extended(static_cast<std::int64_t>(s.Next() % 100000)) / Extended(1000000));
        case 6: return Extended(static_cast<int>(s.Next() % 400));
        case 7: {
            const std::uint64_t step = std::uint64_t{1} << (s.Next() % 64);
            return Extended::OfX87Bits((other.Significand() ^ step) | kTop, other.SignExponent());
        }
        case 8: {  // 62 to 67 below the other
            const int e = (other.SignExponent() & 0x7FFF) - 62 - static_cast<int>(s.Next() % 6);
            return Extended::OfX87Bits(s.Next() | kTop, static_cast<std::uint16_t>((e > 0 ? e : 1) | sign));
        }
        case 9: {  // the edges of the range
            const std::uint16_t exponents[] = {0, 1, 2, 0x7FFE, 0x7FFD, 0x7FFF, 16383 - 16000, 16383 + 16000};
            const std::uint16_t e = exponents[s.Next() % 8];
            std::uint64_t m = s.Next();
            m = e == 0 ? m >> (s.Next() % 64) : m | kTop;
            if (e == 0x7FFF && s.Next() % 2) m = kTop;  // infinity
            return Extended::OfX87Bits(m, static_cast<std::uint16_t>(e | sign));
        }
        case 10: return s.Next() % 2 ? Extended() : -Extended();
        default: {
            const std::uint64_t m = s.Next() | kTop;  // drawn one at a time: an argument list has no order
            return Extended::OfX87Bits(
                m, static_cast<std::uint16_t>(sign | (16383 + static_cast<int>(s.Next() % 300) - 150)));
        }
    }
}

void AddResult(Digest& d, Extended v) {
    d.Add(v);
    d.Add(levycalc::Real6WordOf(v));
    double x = levycalc::DoubleOf(v);
    std::uint64_t bits;
    __builtin_memcpy(&bits, &x, 8);
    d.Add(bits);
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t pairs = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : kDefaultPairs;
    Sequence s{20270103};
    Digest d;
    for (std::uint64_t i = 0; i < pairs; ++i) {
        const Extended a = Operand(s, Extended(1));
        const Extended b = Operand(s, a);
        AddResult(d, a + b);
        AddResult(d, a - b);
        AddResult(d, a * b);
        AddResult(d, a / b);
        d.Add(static_cast<std::uint64_t>((a == b) | (a != b) << 1 | (a < b) << 2 | (a <= b) << 3 | (a > b) << 4 |
                                         (a >= b) << 5));
        // A bracket step stored as a Real6, as the rules make one.
        AddResult(d, levycalc::AsReal6((a - b) * levycalc::AsReal6(b) + a));
    }
    // Decimal texts: digits around a point, exponents up to the extended range.
    for (std::uint64_t i = 0; i < pairs / 10; ++i) {
        std::string t;
        if (s.Next() % 3 == 0) t += "+-"[s.Next() % 2];
        for (int k = static_cast<int>(s.Next() % 20); k > 0; --k) t += static_cast<char>('0' + s.Next() % 10);
        if (s.Next() % 2) {
            t += '.';
            for (int k = static_cast<int>(s.Next() % 20); k > 0; --k) t += static_cast<char>('0' + s.Next() % 10);
        }
        if (s.Next() % 3 == 0) t += "e" + std::to_string(static_cast<int>(s.Next() % 10000) - 5000);
        Extended v;
        d.Add(levycalc::ReadDecimal(t, v));
        AddResult(d, v);
        AddResult(d, levycalc::DecimalValue(t));
    }
    std::printf("digest %016" PRIx64 " over %" PRIu64 " pairs\n", d.Value, pairs);
    if (pairs == kDefaultPairs && d.Value != kExpected) {
        std::printf("expected %016" PRIx64 "\n", kExpected);
        return 1;
    }
    return 0;
}
