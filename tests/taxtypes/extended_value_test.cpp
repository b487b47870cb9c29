// Extended against the x87 unit: every operation, comparison, store and
// rounding of the integer value gives the bits that long double gives on the
// same operands. The operands are the edges of each operation (built ties,
// powers of two, cancellation, sparse and full significands, payroll amounts
// and rates, exponent differences around 64, zeros, denormals, infinities and
// NaNs), then random pairs: 10^6 per operation, or LEVYCALC_RANDOM_CASES.
#include "taxtypes/extended_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "taxtypes/extended.h"
#include "taxtypes/real6.h"
#include "taxtypes/real6_parts.h"
#include "taxtypes/real6_reference.h"
#include "taxtypes/rounding.h"

namespace levycalc {
namespace {

enum class Op { Add, Sub, Mul, Div };
constexpr Op kOps[] = {Op::Add, Op::Sub, Op::Mul, Op::Div};
const char* Name(Op op) { return op == Op::Add ? "+" : op == Op::Sub ? "-" : op == Op::Mul ? "*" : "/"; }

// The x87 unit's result. The operands pass through volatile memory, so the
// compiler cannot work a constant case out itself.
[[gnu::noinline]] long double X87(Op op, long double a, long double b) {
    volatile long double x = a, y = b;
    switch (op) {
        case Op::Add: return x + y;
        case Op::Sub: return x - y;
        case Op::Mul: return x * y;
        case Op::Div: return x / y;
    }
    return 0;
}
Extended Apply(Op op, Extended a, Extended b) {
    switch (op) {
        case Op::Add: return a + b;
        case Op::Sub: return a - b;
        case Op::Mul: return a * b;
        case Op::Div: return a / b;
    }
    return {};
}

long double Ld(std::uint64_t significand, std::uint16_t signExponent) {
    return JoinExtended(significand, signExponent);
}

std::string Show(long double v) {
    const ExtendedParts p = SplitExtended(v);
    char text[64];
    std::snprintf(text, sizeof text, "%04x:%016llx", p.signExponent, static_cast<unsigned long long>(p.significand));
    return text;
}
std::string Show(Extended v) { return Show(LongDoubleOf(v)); }

bool SameBits(Extended got, long double want) {
    const ExtendedParts p = SplitExtended(want);
    return got.Significand() == p.significand && got.SignExponent() == p.signExponent;
}

// The x87 side of the stores: the byte-by-byte Real6 store of a long double
// (real6_reference.h), its value, word and parts.
std::uint64_t X87Word(long double v) {
    const reference::Real6 r(v);
    return ReadReal6Word(r.Bytes);
}
long double X87AsReal6(long double v) {
    const reference::Real6 r(v);
    return reference::LoadReal6(r.Bytes);
}
Real6 X87Real6(long double v) { return Real6::OfWord(X87Word(v)); }
Real6Parts X87Parts(long double v) { return SplitReal6(X87Real6(v)); }

// Everything one pair of operands is checked for; the text of each mismatch.
std::vector<std::string> Differences(long double a, long double b) {
    std::vector<std::string> out;
    const Extended x = ExtendedOf(a), y = ExtendedOf(b);
    for (Op op : kOps) {
        const long double want = X87(op, a, b);
        const Extended got = Apply(op, x, y);
        if (!SameBits(got, want))
            out.push_back(Show(a) + " " + Name(op) + " " + Show(b) + ": " + Show(got) + ", x87 " + Show(want));
        // The stores of the result: the Real6 word, its parts, and its cents.
        if (Real6WordOf(got) != X87Word(want) || !SameBits(AsReal6(got), X87AsReal6(want)))
            out.push_back(std::string("Real6 of ") + Show(want));
        const Real6Parts pg = StoreAsParts(got), pw = X87Parts(want);
        if (pg.Significand != pw.Significand ||
            (pg.Significand != 0 && (pg.Exponent != pw.Exponent || pg.Negative != pw.Negative)))
            out.push_back(std::string("parts of ") + Show(want));
        if (std::memcmp(RoundToCents(pg).Bytes, RoundToCents(pw).Bytes, 6) != 0)
            out.push_back(std::string("cents of ") + Show(want));
        if (std::bit_cast<std::uint64_t>(DoubleOf(got)) != std::bit_cast<std::uint64_t>(static_cast<double>(want)))
            out.push_back(std::string("double of ") + Show(want));
    }
    const bool cmp[6] = {x == y, x != y, x<y, x <= y, x> y, x >= y};
    const bool ref[6] = {a == b, a != b, a<b, a <= b, a> b, a >= b};
    for (int i = 0; i < 6; ++i)
        if (cmp[i] != ref[i]) out.push_back("comparison " + std::to_string(i) + " of " + Show(a) + ", " + Show(b));
    if (!SameBits(-x, -a)) out.push_back("negation of " + Show(a));
    return out;
}

void ExpectAgree(long double a, long double b) {
    for (const std::string& d : Differences(a, b)) ADD_FAILURE() << d;
}

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint16_t kOne = 16383;  // the exponent field of 1

// A payroll-sized value: an amount of cents or a rate, or full 64 bits.
long double RandomLike(std::mt19937_64& rng) {
    switch (rng() % 3) {
        case 0: return X87AsReal6(static_cast<long double>(rng() % 100000000) / 100);
        case 1: return X87AsReal6(static_cast<long double>(rng() % 100000) / 1000000);
        default: return Ld(rng() | (std::uint64_t{1} << 63), static_cast<std::uint16_t>(16383 + rng() % 40 - 20));
    }
}

// --- Named edges ----------------------------------------------------------

TEST(ExtendedValue, AgreesOnSignedZerosAndExactCancellation) {
    const long double values[] = {0.0L, -0.0L, 1.0L, -1.0L, 2.5L, -84900.0L, 0x1p-16382L};
    for (long double a : values)
        for (long double b : values) ExpectAgree(a, b);
    // x - x is +0, 0 x (-y) is -0, (-0) + (-0) is -0.
    EXPECT_FALSE((Extended(7) - Extended(7)).IsNegative());
    EXPECT_TRUE((Extended() * Extended(-3)).IsNegative());
    EXPECT_TRUE(((-Extended()) + (-Extended())).IsNegative());
    EXPECT_EQ(Real6WordOf(-Extended()), 0u);
}

// Sums whose exact value lies halfway between two 64-bit values, on an even
// and an odd last bit, at every exponent difference that can make one; and
// products of 65 significant bits, which lie halfway too.
TEST(ExtendedValue, AgreesOnBuiltTies) {
    for (int d = 1; d <= 64; ++d) {
        for (std::uint64_t last : {0u, 1u}) {
            const std::uint64_t sa = kTop | 0x123456789ABCDE0u | last;
            // b's bits below a's last unit are exactly one half.
            const std::uint64_t sb =
                d == 64 ? kTop : (kTop | 0x5A5A5A5A5A5A5A5Au) >> d << d | std::uint64_t{1} << (d - 1);
            const long double a = Ld(sa, kOne + 10), b = Ld(sb, static_cast<std::uint16_t>(kOne + 10 - d));
            ExpectAgree(a, b);
            ExpectAgree(a, -b);
            ExpectAgree(-a, b);
        }
    }
    std::mt19937_64 rng(21);
    for (int i = 0; i < 2000; ++i) {
        const int la = 2 + static_cast<int>(rng() % 63);  // odd factors of la and 65 - la + 1 bits
        const int lb = 66 - la > 64 ? 64 : 66 - la;
        const std::uint64_t p = (rng() >> (64 - la)) | std::uint64_t{1} << (la - 1) | 1u;
        const std::uint64_t q = (lb == 64 ? rng() : rng() >> (64 - lb)) | std::uint64_t{1} << (lb - 1) | 1u;
        ExpectAgree(Ld(p << (64 - la), kOne), Ld(q << (64 - lb), kOne + 3));
    }
}

TEST(ExtendedValue, AgreesNearPowersOfTwo) {
    const std::uint64_t sigs[] = {kTop, kTop | 1u, ~std::uint64_t{0}, ~std::uint64_t{0} - 1, kTop | 0x8000000000u};
    for (std::uint64_t sa : sigs)
        for (std::uint64_t sb : sigs)
            for (int d : {0, 1, 2, 40, 63}) {
                const long double a = Ld(sa, kOne), b = Ld(sb, static_cast<std::uint16_t>(kOne - d));
                ExpectAgree(a, b);
                ExpectAgree(a, -b);
                ExpectAgree(b, a);
            }
}

// Exponent differences around 64: the bits of the smaller operand shifted
// out are kept as one sticky bit, and from 66 on the larger is the result.
TEST(ExtendedValue, AgreesAcrossExponentDifferences62To67) {
    const std::uint64_t sigs[] = {kTop, kTop | 1u, ~std::uint64_t{0}, kTop | 0x4000000000000000u, 0xC000000000000001u};
    for (int d = 62; d <= 67; ++d)
        for (std::uint64_t sa : sigs)
            for (std::uint64_t sb : sigs) {
                const long double a = Ld(sa, kOne + 5), b = Ld(sb, static_cast<std::uint16_t>(kOne + 5 - d));
                ExpectAgree(a, b);
                ExpectAgree(a, -b);
                ExpectAgree(-b, a);
                ExpectAgree(b, -a);
            }
}

// The out-of-range cases: denormal results and operands, overflow to
// infinity, division by zero, infinities and NaNs, the invalid operations.
TEST(ExtendedValue, AgreesOutsideTheNormalRange) {
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double values[] = {
        0x1p-16382L,  // smallest normal
        0x1.8p-16382L,
        std::numeric_limits<long double>::denorm_min(),
        Ld(kTop - 1, 0),  // largest denormal
        Ld(0x123456789u, 0x8000),
        0x1p16383L,  // near the top
        std::numeric_limits<long double>::max(),
        Ld(kTop, 0x7FFE - 64),  // half the last unit of the largest: a sum that carries to infinity
        -std::numeric_limits<long double>::max(),
        inf,
        -inf,
        Ld(0xC000000000000000u, 0xFFFF),  // the real indefinite
        Ld(0xC000000000000123u, 0x7FFF),  // quiet NaN
        Ld(0x8000000000000456u, 0x7FFF),  // signalling NaN
        Ld(0xC000000000000456u, 0xFFFF),
        // A quiet NaN of the other sign. Not the same significand as the first:
        // which of two NaNs that differ only in their sign comes out is the
        // processor's choice (this one gives the positive), and no NaN reaches
        // a withholding result (every NaN is stored as a Real6 of 0).
        Ld(0xC000000000000124u, 0xFFFF),
        0x1p-8191L,
        0x1.000001p8191L,
        0x1p-40L,
        3.0L,
        -0.75L,
        0.0L,
        -0.0L,
    };
    for (long double a : values)
        for (long double b : values) ExpectAgree(a, b);
    // Products and quotients that land among the denormals, rounded there.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        const auto ea = static_cast<std::uint16_t>(1 + rng() % 200),
                   eb = static_cast<std::uint16_t>(kOne + rng() % 140 - 70);
        ExpectAgree(Ld(rng() | kTop, ea), Ld(rng() | kTop, eb));
        ExpectAgree(Ld(rng() | kTop, static_cast<std::uint16_t>(0x7FFE - rng() % 100)), Ld(rng() | kTop, eb));
    }
}

// Values a payroll works with: amounts in cents, rates, pay periods, 100.
TEST(ExtendedValue, AgreesOnPayrollAmountsAndRates) {
    const long double amounts[] = {1234.56L, 84900.0L, 0.01L, 152.865384615L, 1000000.0L, 97500.0L, 3.35L};
    const long double rates[] = {0.062L, 0.0145L, 0.0307L, 0.22L, 100.0L, 52.0L,
                                 26.0L,  24.0L,   12.0L,   1.0L,  365.0L, 0.5L};
    for (long double a : amounts)
        for (long double r : rates) {
            ExpectAgree(X87AsReal6(a), X87AsReal6(r));
            ExpectAgree(X87AsReal6(r), X87AsReal6(a));
            ExpectAgree(a, r);
        }
}

// --- Integers, patterns, doubles -----------------------------------------

TEST(ExtendedValue, IntegersAreExact) {
    const std::int64_t values[] = {0,         1,         -1,        100,       -52,
                                   INT32_MAX, INT32_MIN, INT64_MAX, INT64_MIN, (std::int64_t{1} << 53) + 1};
    for (std::int64_t v : values) EXPECT_TRUE(SameBits(Extended(v), static_cast<long double>(v))) << v;
    std::mt19937_64 rng(3);
    for (int i = 0; i < 100000; ++i) {
        const auto v = static_cast<std::int64_t>(rng() >> (rng() % 64));
        const auto w = static_cast<std::int32_t>(rng());
        const std::uint64_t u = rng();
        ASSERT_TRUE(SameBits(Extended(-v), static_cast<long double>(-v))) << v;
        ASSERT_TRUE(SameBits(Extended(w), static_cast<long double>(w))) << w;
        ASSERT_TRUE(SameBits(Extended(u), static_cast<long double>(u))) << u;
    }
}

// Any 80-bit pattern: the canonical ones load and write back unchanged, and
// every operation on any pattern gives what the x87 unit gives, the patterns
// it refuses (unnormals, pseudo-infinities, pseudo-NaNs) included.
TEST(ExtendedValue, X87PatternsLoadAsTheUnitReadsThem) {
    std::mt19937_64 rng(80);
    const std::uint16_t exponents[] = {0, 1, 0x7FFF, kOne, 0x7FFE, 0x8000, 0xFFFF, 0x8001};
    for (int i = 0; i < 50000; ++i) {
        std::uint64_t sig = rng();
        if (i % 3 == 0) sig &= ~kTop;
        if (i % 7 == 0) sig >>= rng() % 64;
        const auto se = i % 2 ? exponents[rng() % 8] : static_cast<std::uint16_t>(rng());
        const long double a = Ld(sig, se);
        const Extended x = Extended::OfX87Bits(sig, se);
        const unsigned e = se & 0x7FFF;
        if (e != 0 || (sig >> 63) == 0) {  // all but a pseudo-denormal, which loads as exponent 1
            unsigned char bytes[10], in[10];
            std::memcpy(in, &a, 10);
            x.WriteX87Bytes(bytes);
            ASSERT_EQ(std::memcmp(bytes, in, 10), 0) << Show(a);
            ASSERT_TRUE(SameBits(Extended::OfX87Bytes(in), a));
        }
        // Negation, comparison and the stores of the pattern itself.
        if (e != 0 || (sig >> 63) == 0) {
            ASSERT_TRUE(SameBits(-x, -a)) << Show(a);
        }
        ASSERT_EQ(x == x, a == a) << Show(a);
        ASSERT_EQ(x < Extended(1), a < 1.0L) << Show(a);
        ASSERT_EQ(Real6WordOf(x), X87Word(a)) << Show(a);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(DoubleOf(x)), std::bit_cast<std::uint64_t>(static_cast<double>(a)))
            << Show(a);
        // The other operand: a Real6, zero, or a pattern of the same kinds.
        const long double b = i % 5   ? X87AsReal6(static_cast<long double>(rng() % 100000) / 7)
                              : i % 2 ? 0.0L
                                      : Ld(rng() | kTop, exponents[rng() % 8]);
        for (Op op : kOps) {
            ASSERT_TRUE(SameBits(Apply(op, x, ExtendedOf(b)), X87(op, a, b))) << Show(a) << Name(op) << Show(b);
            ASSERT_TRUE(SameBits(Apply(op, ExtendedOf(b), x), X87(op, b, a))) << Show(b) << Name(op) << Show(a);
        }
    }
}

TEST(ExtendedValue, DoublesLoadExactlyAndStoreAsTheUnitRounds) {
    std::mt19937_64 rng(64);
    const double specials[] = {0.0,
                               -0.0,
                               1.0,
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::signaling_NaN(),
                               -0x1.8p-1070};
    for (double d : specials) EXPECT_TRUE(SameBits(Extended::OfDouble(d), static_cast<long double>(d))) << d;
    for (int i = 0; i < 200000; ++i) {
        const double d = std::bit_cast<double>(rng());
        ASSERT_TRUE(SameBits(Extended::OfDouble(d), static_cast<long double>(d))) << d;
        // Extended values around the double's range, its denormals and its
        // ties (the 11 bits below a double's last set to 10000000000).
        std::uint64_t sig = rng() | kTop;
        if (i % 4 == 0) sig = (sig & ~std::uint64_t{0x7FF}) | 0x400u;
        const auto se = static_cast<std::uint16_t>((rng() & 0x8000u) | (kOne - 1023 - 60 + rng() % 2200));
        const long double a = Ld(sig, se);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(DoubleOf(ExtendedOf(a))),
                  std::bit_cast<std::uint64_t>(static_cast<double>(a)))
            << Show(a);
    }
}

// The Real6 load is exact and agrees with the existing one; the store of any
// value agrees with the existing store, word and parts.
TEST(ExtendedValue, Real6LoadAndStoreAgree) {
    std::mt19937_64 rng(6);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t word = rng() & 0xFFFFFFFFFFFFu;
        ASSERT_TRUE(SameBits(Extended::OfReal6Word(word), LongDoubleOf(Real6WordValue(word)))) << word;
        std::uint8_t bytes[6];
        WriteReal6Word(word, bytes);
        ASSERT_TRUE(SameBits(Extended::OfReal6Bytes(bytes), reference::LoadReal6(bytes)));
        // Values around the Real6 exponents, with 40-bit ties.
        std::uint64_t sig = rng() | kTop;
        if (i % 3 == 0) sig = (sig & ~std::uint64_t{0xFFFFFF}) | 0x800000u;
        const auto se = static_cast<std::uint16_t>((rng() & 0x8000u) | (kOne - 140 + rng() % 280));
        const long double a = Ld(sig, se);
        std::uint8_t got[6];
        StoreReal6(ExtendedOf(a), got);
        ASSERT_EQ(std::memcmp(got, X87Real6(a).Bytes, 6), 0) << Show(a);
        const Real6Parts pg = StoreAsParts(ExtendedOf(a)), pw = X87Parts(a);
        ASSERT_EQ(pg.Significand, pw.Significand) << Show(a);
        if (pg.Significand != 0) {
            ASSERT_EQ(pg.Exponent, pw.Exponent);
            ASSERT_EQ(pg.Negative, pw.Negative);
            ASSERT_EQ(RoundToWhole(pg), reference::RoundToWhole(reference::Real6(a)));
            ASSERT_TRUE(SameBits(CentsValue(pg), reference::RoundToCents(reference::Real6(a))));
        }
    }
}

// A host that sets the x87 unit to 24-bit precision and rounding upward gets
// other long double results, and the same Extended results, handed over as
// long double values, as under the default control word.
TEST(ExtendedValue, ResultsIgnoreTheHostsControlWord) {
    std::mt19937_64 rng(24);
    std::vector<long double> a, b;
    for (int i = 0; i < 10000; ++i) {
        a.push_back(RandomLike(rng));
        b.push_back(RandomLike(rng));
    }
    const auto run = [&](std::vector<std::string>& extended, std::vector<std::string>& x87) {
        for (std::size_t i = 0; i < a.size(); ++i)
            for (Op op : kOps) {
                const long double v = LongDoubleOf(AsReal6(Apply(op, ExtendedOf(a[i]), ExtendedOf(b[i]))));
                extended.push_back(Show(v));
                x87.push_back(Show(X87(op, a[i], b[i])));
            }
    };
    std::vector<std::string> extendedDefault, x87Default, extendedHost, x87Host;
    run(extendedDefault, x87Default);
    std::uint16_t saved;
    __asm__ volatile("fnstcw %0" : "=m"(saved));
    const std::uint16_t host = static_cast<std::uint16_t>((saved & ~0x0F00u) | 0x0800u);  // 24 bits, upward
    __asm__ volatile("fldcw %0" : : "m"(host));
    run(extendedHost, x87Host);
    __asm__ volatile("fldcw %0" : : "m"(saved));
    std::size_t x87Moved = 0, extendedMoved = 0;
    for (std::size_t i = 0; i < x87Default.size(); ++i) {
        x87Moved += x87Host[i] != x87Default[i];
        extendedMoved += extendedHost[i] != extendedDefault[i];
    }
    EXPECT_GT(x87Moved, x87Default.size() / 2);  // the host's setting took effect
    EXPECT_EQ(extendedMoved, 0u);
}

// --- Wide arithmetic -------------------------------------------------------

TEST(ExtendedValue, PiecesAgreeWithWideIntegers) {
    using namespace extended_detail;
    std::mt19937_64 rng(128);
    const std::uint64_t edges[] = {0, 1, 0xFFFFFFFFu, 0x100000000u, kTop, ~std::uint64_t{0}, kTop | 0xFFFFFFFFu};
    auto check = [](std::uint64_t a, std::uint64_t b, std::uint64_t high, std::uint64_t d) {
        const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
        const Wide w = MulWidePieces(a, b);
        ASSERT_EQ(w.High, static_cast<std::uint64_t>(p >> 64));
        ASSERT_EQ(w.Low, static_cast<std::uint64_t>(p));
        d |= kTop;
        high %= d;
        const unsigned __int128 n = static_cast<unsigned __int128>(high) << 64 | a;
        const QuotientRemainder q = DivWidePieces(high, a, d), f = DivWide(high, a, d);
        ASSERT_EQ(q.Quotient, static_cast<std::uint64_t>(n / d)) << high << " " << a << " " << d;
        ASSERT_EQ(q.Remainder, static_cast<std::uint64_t>(n % d));
        ASSERT_EQ(f.Quotient, q.Quotient);
        ASSERT_EQ(f.Remainder, q.Remainder);
    };
    for (std::uint64_t a : edges)
        for (std::uint64_t b : edges)
            for (std::uint64_t h : edges) check(a, b, h, b);
    for (int i = 0; i < 1000000; ++i) {
        const std::uint64_t d = i % 2 ? rng() : rng() << 32;  // half of them whole divisors below 2^32
        check(rng(), rng() >> (rng() % 64), rng(), d);
    }
}

// --- Random pairs ----------------------------------------------------------

// The count of random pairs, 10^6 unless LEVYCALC_RANDOM_CASES says.
std::uint64_t RandomCases() {
    const char* text = std::getenv("LEVYCALC_RANDOM_CASES");
    return text != nullptr && *text != 0 ? std::strtoull(text, nullptr, 10) : 1000000;
}

// An operand of one of the kinds the edges name, at random.
long double RandomOperand(std::mt19937_64& rng, long double other) {
    const std::uint64_t r = rng();
    const auto sign = static_cast<std::uint16_t>(r & 0x8000u);
    const auto near = static_cast<std::uint16_t>(kOne + static_cast<int>(r >> 16 & 63) - 31);
    switch (r % 11) {
        case 0: return LongDoubleOf(Real6WordValue(rng() & 0xFFFFFFFFFFFFu));  // any Real6
        case 1: return Ld(rng() | kTop, sign | near);                          // full 64 bits
        case 2: {                                                              // sparse bits
            std::uint64_t s = kTop;
            for (int k = static_cast<int>(rng() % 4); k > 0; --k) s |= std::uint64_t{1} << (rng() % 63);
            return Ld(s, sign | near);
        }
        case 3: return Ld(rng() % 2 ? kTop + rng() % 4 : ~std::uint64_t{0} - rng() % 4, sign | near);  // powers of two
        case 4: {  // next to the other operand: cancellation
            const ExtendedParts p = SplitExtended(other);
            if ((p.significand >> 63) == 0) return other;
            const std::uint64_t step = std::uint64_t{1} << (rng() % 64);
            const std::uint64_t s = rng() % 2 ? p.significand ^ step : p.significand + rng() % 2;
            const bool lower = (p.signExponent & 0x7FFF) > 1 && rng() % 2;  // one exponent below
            return Ld(s | kTop, static_cast<std::uint16_t>(p.signExponent - lower));
        }
        case 5:
            return X87AsReal6(static_cast<long double>(static_cast<std::int64_t>(rng() % 20000000) - 1000000) /
                              100);                                                     // cents
        case 6: return X87AsReal6(static_cast<long double>(rng() % 100000) / 1000000);  // rates
        case 7: {                                                                       // 62 to 67 below the other
            const ExtendedParts p = SplitExtended(other);
            return Ld(rng() | kTop, static_cast<std::uint16_t>((p.signExponent & 0x7FFF) - 62 - rng() % 6) | sign);
        }
        case 8: return static_cast<long double>(static_cast<int>(rng() % 400));  // pay periods, 100, 0
        case 9: {  // the edges of the range: denormals, the top exponents, infinities, NaNs
            const std::uint16_t exponents[] = {0, 1, 2, 0x7FFE, 0x7FFD, 0x7FFF, kOne - 16000, kOne + 16000};
            const std::uint16_t e = exponents[rng() % 8];
            std::uint64_t s = rng();
            s = e == 0 ? s >> 1 >> (rng() % 63) : s | kTop;  // a denormal's integer bit is clear
            if (e == 0x7FFF && rng() % 2) s = kTop;          // infinity
            return Ld(s, static_cast<std::uint16_t>(e | sign));
        }
        default: return Ld(rng() | kTop, sign | static_cast<std::uint16_t>(kOne + static_cast<int>(rng() % 300) - 150));
    }
}

// The whole part toward zero, the nearest whole number (halves away from
// zero) and the whole part as a 64-bit integer, as truncl, roundl and the
// integer conversion give them: every exponent around the units, fractions of
// exactly a half, and values already whole.
TEST(ExtendedValue, WholePartsAsTheUnitGivesThem) {
    std::mt19937_64 rng(1040);
    for (int i = 0; i < 400000; ++i) {
        std::uint64_t sig = rng() | kTop;
        const int e = kOne - 3 + static_cast<int>(rng() % 72);  // from 1/8 to 2^68
        const int fractionBits = kOne + 63 - e;
        if (i % 3 == 0 && fractionBits > 0 && fractionBits < 64)  // a half exactly
            sig = (sig & ~((std::uint64_t{1} << fractionBits) - 1)) | std::uint64_t{1} << (fractionBits - 1);
        const long double a = Ld(sig, static_cast<std::uint16_t>(e | (rng() & 0x8000u)));
        const Extended x = ExtendedOf(a);
        ASSERT_TRUE(SameBits(Trunc(x), truncl(a))) << Show(a);
        ASSERT_TRUE(SameBits(NearestWhole(x), roundl(a))) << Show(a);
        if (fabsl(a) < 0x1p63L) {
            ASSERT_EQ(WholeInt64(x), static_cast<std::int64_t>(a)) << Show(a);
        }
    }
    for (long double a : {0.0L, -0.0L, 0.5L, -0.5L, 0.49999999999999999995L, 1.5L, 2.5L, -2.5L, 0x1p63L - 0.5L})
        EXPECT_TRUE(SameBits(NearestWhole(ExtendedOf(a)), roundl(a))) << Show(a);
}

// The entry points hand their result over as the 80 bits of the value, and
// the tests read the x87 unit's values back: both ways keep every pattern
// (a pseudo-denormal is read as the normal value of exponent 1 it equals).
TEST(ExtendedValue, LongDoubleBridgeKeepsEveryPattern) {
    std::mt19937_64 rng(80);
    for (int i = 0; i < 200000; ++i) {
        // Any pattern, or a value that is exactly a double (every Real6 is).
        const std::uint64_t sig = (rng() | (i % 7 ? kTop : 0)) & (i % 2 ? ~std::uint64_t{0x7FF} : ~std::uint64_t{0});
        const auto se =
            static_cast<std::uint16_t>(i % 4 < 2 ? rng() : (rng() & 0x8000u) | (kOne - 1030 + rng() % 2060));
        const long double a = i % 1000 == 0 ? -0.0L : Ld(sig, se);
        const Extended x = ExtendedOf(a);
        const long double back = LongDoubleOf(x);
        const ExtendedParts p = SplitExtended(a);
        if ((p.signExponent & 0x7FFF) == 0 && (p.significand >> 63) != 0) {
            ASSERT_TRUE(SameBits(x, Ld(p.significand, static_cast<std::uint16_t>(p.signExponent | 1)))) << Show(a);
        } else {
            ASSERT_EQ(std::memcmp(&back, &a, 10), 0) << Show(a);
        }
    }
}

#if defined(__SIZEOF_FLOAT128__)
// Where long double is IEEE binary128 (AArch64, wasm32) a constant of the
// rules is taken from it rounded to 64 bits, ties to even: here against the
// compiler's own conversion of __float128 to the x87 format, on values with
// bits below the 64 (ties and near ties built in), denormals and the limits.
TEST(ExtendedValue, Binary128RoundsAsTheCompilerDoes) {
    std::mt19937_64 rng(128);
    for (int i = 0; i < 400000; ++i) {
        const std::uint64_t high = (rng() & 0xFFFF000000000000u) | (rng() & 0xFFFFFFFFFFFFu);
        std::uint64_t low = rng();
        if (i % 4 == 0) low = (low & ~((std::uint64_t{1} << 49) - 1)) | std::uint64_t{1} << 48;  // a tie
        if (i % 4 == 1) low = (low & ~((std::uint64_t{1} << 49) - 1)) | ((std::uint64_t{1} << 48) - (rng() & 1));
        std::uint64_t bits[2] = {low, high};
        if (i % 16 == 2) bits[1] &= 0x8000FFFFFFFFFFFFu;                                               // a denormal
        if (i % 64 == 3) bits[1] |= 0x7FFF000000000000u, bits[1] &= 0xFFFF000000000000u, bits[0] = 0;  // infinity
        if (i % 64 == 4)
            bits[1] = (bits[1] & 0x8000000000000000u) | 0x7FFE000000000000u | 0xFFFFFFFFFFFFu,
            bits[0] = ~std::uint64_t{0};  // rounds up to an infinity
        __float128 q;
        std::memcpy(&q, bits, 16);
        const long double want = static_cast<long double>(q);
        ASSERT_TRUE(SameBits(extended_detail::OfBinary128(bits[1], bits[0]), want))
            << std::hex << bits[1] << ":" << bits[0] << " " << Show(want);
    }
}
#endif

TEST(ExtendedValue, AgreesOnRandomPairs) {
    const std::uint64_t n = RandomCases();
    std::mt19937_64 rng(20270103);
    std::uint64_t mismatches = 0;
    for (std::uint64_t i = 0; i < n; ++i) {
        const long double a = RandomOperand(rng, 1.0L);
        const long double b = RandomOperand(rng, a);
        for (const std::string& d : Differences(a, b))
            if (++mismatches <= 20) ADD_FAILURE() << d;
    }
    EXPECT_EQ(mismatches, 0u) << "of " << n << " pairs";
}

// The bracket lookups compare a threshold t (a Real6 value) with an amount v
// by their keys: t < v as the x87 comparison finds it exactly when t's key is
// below v's ceiling key, and v <= t otherwise. Thresholds are the zeros, the
// ends of the Real6 range and payroll thresholds, of both signs; amounts are
// the same values, their neighbours a unit of 64 bits and of the 24 bits
// below a Real6's last either side, a half of a Real6 unit, denormals and the
// infinities; then random pairs, the amount often a few units from the
// threshold.
bool KeysAgree(long double t, long double v) {
    const bool below = Real6Key(ExtendedOf(t)) < Real6CeilingKey(ExtendedOf(v));
    return below == (t < v) && !below == (v <= t);
}
std::vector<long double> AroundReal6(long double t) {
    const ExtendedParts p = SplitExtended(t);
    std::vector<long double> out = {t};
    if ((p.significand >> 63) == 0) return out;
    for (std::uint64_t step :
         {std::uint64_t{1}, std::uint64_t{1} << 23, std::uint64_t{0xFFFFFF}, std::uint64_t{1} << 24}) {
        if (p.significand + step > p.significand) out.push_back(Ld(p.significand + step, p.signExponent));
        if (((p.significand - step) >> 63) != 0) out.push_back(Ld(p.significand - step, p.signExponent));
    }
    return out;
}

TEST(ExtendedValue, Real6KeysOrderThresholdsAsTheUnitCompares) {
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double edges[] = {
        0.0L,
        -0.0L,
        0.01L,
        1.0L,
        84900.0L,
        102000.0L,
        2650.0L,
        0.5L,
        LongDoubleOf(Real6WordValue(1)),                // the smallest Real6
        LongDoubleOf(Real6WordValue(0x7FFFFFFFFFFFu)),  // the largest
        LongDoubleOf(Real6WordValue(0xFFFFFFFFFF01u)),  // a negative of the smallest exponent
    };
    std::vector<long double> thresholds;
    for (long double e : edges) {
        thresholds.push_back(X87AsReal6(e));
        thresholds.push_back(X87AsReal6(-e));
    }
    std::vector<long double> amounts = {inf,
                                        -inf,
                                        std::numeric_limits<long double>::denorm_min(),
                                        Ld(kTop - 1, 0),
                                        Ld(0x123456789u, 0x8000),
                                        std::numeric_limits<long double>::max(),
                                        0x1p-16382L,
                                        -0x1p-16382L};
    for (long double t : thresholds)
        for (long double v : AroundReal6(t)) {
            amounts.push_back(v);
            amounts.push_back(-v);
        }
    for (long double t : thresholds)
        for (long double v : amounts) EXPECT_TRUE(KeysAgree(t, v)) << Show(t) << " against " << Show(v);

    const std::uint64_t n = RandomCases();
    std::mt19937_64 rng(4012);
    std::uint64_t mismatches = 0;
    for (std::uint64_t i = 0; i < n; ++i) {
        const long double t = rng() % 2 ? LongDoubleOf(Real6WordValue(rng() & 0xFFFFFFFFFFFFu))
                                        : X87AsReal6(static_cast<long double>(rng() % 50000000) / 100);
        long double v = RandomOperand(rng, t);
        if (rng() % 3 == 0) {  // a few units of 64 bits from t, either side
            const std::vector<long double> near = AroundReal6(t);
            const ExtendedParts p = SplitExtended(near[rng() % near.size()]);
            if ((p.significand >> 63) != 0 && p.significand + 8 > p.significand)
                v = Ld((p.significand + rng() % 16 - 8) | kTop, p.signExponent);
        }
        if (std::isnan(v) || ExtendedOf(v).IsRefused()) continue;  // answered before the keys
        if (!KeysAgree(t, v) && ++mismatches <= 20) ADD_FAILURE() << Show(t) << " against " << Show(v);
    }
    EXPECT_EQ(mismatches, 0u) << "of " << n << " pairs";
}

// Ten bracket steps (x - threshold) x rate + base, stored as a Real6 after
// each, the tables' cells Real6 too: the six bytes agree after every step.
TEST(ExtendedValue, AgreesOnBracketChains) {
    const std::uint64_t n = RandomCases() / 10;
    std::mt19937_64 rng(10);
    std::uint64_t mismatches = 0;
    for (std::uint64_t i = 0; i < n; ++i) {
        reference::Real6 x87 = static_cast<long double>(rng() % 100000000) / 100;
        std::uint64_t word = ReadReal6Word(x87.Bytes);
        for (int step = 0; step < 10; ++step) {
            const reference::Real6 threshold = static_cast<long double>(rng() % 5000000) / 100;
            const reference::Real6 rate = static_cast<long double>(rng() % 400) / 1000;
            const reference::Real6 base = static_cast<long double>(rng() % 2000000) / 100;
            x87 = (static_cast<long double>(x87) - threshold) * rate + base;
            const Extended v = (Extended::OfReal6Word(word) - Extended::OfReal6Bytes(threshold.Bytes)) *
                                   Extended::OfReal6Bytes(rate.Bytes) +
                               Extended::OfReal6Bytes(base.Bytes);
            word = Real6WordOf(v);
            if (word != ReadReal6Word(x87.Bytes)) {
                if (++mismatches <= 20) ADD_FAILURE() << "chain " << i << " step " << step;
                break;
            }
        }
    }
    EXPECT_EQ(mismatches, 0u) << "of " << n << " chains";
}

}  // namespace
}  // namespace levycalc
