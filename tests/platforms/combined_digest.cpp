// Figures a fixed, mixed payroll through the combined calculation and prints
// one digest of every byte that comes back, so that the same program built for
// x86-64, AArch64 and wasm32 can show that every machine withholds the same
// amounts to the bit. Only the public C interface is used (levycalc.h and
// levycalc_engine.h), and no long double: the inputs are made here from
// integers, the results are read as the bytes of their records and the bits
// of the doubles the engine functions return.
//
// Every paycheck is figured three times: by T1CalculateAllTax (the library's
// own engine), by levy_calculate_all_tax on an engine under the published
// rules, and as plain values by levy_calculate_paycheck (with the advance
// earned income credit and the results in cents). The digest is FNV-1a over
// the whole record after each combined calculation, every field of each
// paycheck result, and the kind and supplemental rate of every two-letter
// state code.
//
// The payroll, drawn from a fixed splitmix64 sequence:
//   - every state code the library knows (each two-letter code that
//     levy_state_kind takes, found at run time) and codes it does not, on
//     every pay date below;
//   - every locality code: New York City, Yonkers and Philadelphia with their
//     synonyms, each Maryland county of the Comptroller's lists and the
//     two-digit county codes of the Maryland withholding before 2002, in
//     other cases and with blanks, and codes that are none; with rate
//     overrides such as Ohio cities' flat rates;
//   - the day before, the day of and the day after each date on which a
//     rule changes, the two-digit forms of those dates, blank, zero,
//     impossible and unreadable dates, and dates before 2001 and after 2008;
//   - every pay frequency and counts no payroll has (0, negative, huge);
//   - year-to-date wages around each Social Security and disability
//     insurance wage base;
//   - wages whose tax at a flat rate (Medicare, Social Security, disability
//     insurance, the flat state rates, percentage overrides) is exactly half
//     a cent, and the neighbouring values a unit of the last place away;
//   - statuses, allowances, deductions, extra and override amounts and
//     percentages, and now and then a field no host should send (a length
//     byte past its field, a raw or out-of-range amount).
//
//   combined_digest [expected]
// prints "digest <16 hex digits> over <N> records"; given the expected
// digest (tests/platforms/combined_digest.txt), exits 1 when it differs.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "levycalc.h"
#include "levycalc_engine.h"
#include "splitmix.h"

namespace {

constexpr int kRecords = 300000;

// The same sequence on every machine, with the draws the payroll is made of.
struct Sequence : levycalc::platforms::SplitMix64 {
    // 0 to n - 1 (the small bias of the remainder does not matter here).
    std::uint64_t Below(std::uint64_t n) { return Next() % n; }
    std::int64_t Between(std::int64_t lo, std::int64_t hi) {  // lo to hi, both included
        return lo + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(hi - lo) + 1));
    }
    bool Chance(int percent) { return Below(1000) < static_cast<std::uint64_t>(percent) * 10; }
    bool PerMille(int perMille) { return Below(1000) < static_cast<std::uint64_t>(perMille); }
    template <class T, std::size_t N>
    const T& Pick(const T (&list)[N]) {
        return list[Below(N)];
    }
    template <class T>
    const T& Pick(const std::vector<T>& list) {
        return list[Below(list.size())];
    }
};

// FNV-1a, 64 bits.
struct Digest {
    std::uint64_t Value = 0xCBF29CE484222325u;
    void Byte(unsigned char b) {
        Value ^= b;
        Value *= 0x100000001B3u;
    }
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) Byte(b[i]);
    }
    void Word(std::uint64_t w) {  // least significant byte first
        for (int i = 0; i < 8; ++i) Byte(static_cast<unsigned char>(w >> (8 * i)));
    }
    void Double(double d) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        Word(bits);
    }
};

// ---- Amounts -------------------------------------------------------------

constexpr std::uint64_t kHidden = std::uint64_t{1} << 39;  // the Real6 significand's leading bit

LevyReal6 Real6OfParts(unsigned exponent, std::uint64_t fraction, bool negative) {
    LevyReal6 r;
    r.Bytes[0] = static_cast<unsigned char>(exponent);
    for (int i = 0; i < 5; ++i) r.Bytes[1 + i] = static_cast<unsigned char>(fraction >> (8 * i));
    r.Bytes[5] = static_cast<unsigned char>((r.Bytes[5] & 0x7F) | (negative ? 0x80 : 0));
    return r;
}

// The Real6 nearest to num / den (den > 0), halves away from zero, worked out
// in integers: the significand M of [2^39, 2^40) and the scale s with
// num / den = M x 2^-s, so the exponent byte is 168 - s.
LevyReal6 Real6OfRatio(std::int64_t num, std::int64_t den) {
    if (num == 0) return Real6OfParts(0, 0, false);
    const bool negative = num < 0;
    const std::uint64_t n = negative ? 0 - static_cast<std::uint64_t>(num) : static_cast<std::uint64_t>(num);
    const std::uint64_t d = static_cast<std::uint64_t>(den);
    int s = 0;
    while (n / (d << -s) >= 2 * kHidden) --s;      // d << -s stays small: n / 2^39 at most
    while (s >= 0 && (n << s) / d < kHidden) ++s;  // n << s stays below den x 2^40
    const std::uint64_t numer = s >= 0 ? n << s : n;
    const std::uint64_t denom = s >= 0 ? d : d << -s;
    std::uint64_t m = numer / denom;
    if (2 * (numer % denom) >= denom) ++m;
    if (m == 2 * kHidden) m = kHidden, --s;
    const int exponent = 168 - s;
    if (exponent > 255) return Real6OfParts(255, kHidden - 1, negative);
    return Real6OfParts(static_cast<unsigned>(exponent), m - kHidden, negative);
}

LevyReal6 Cents(std::int64_t cents) { return Real6OfRatio(cents, 100); }
// A percentage given in ten-thousandths of a percent point: 25000 is 2.5
// percent.
LevyReal6 Percent(std::int64_t tenThousandths) { return Real6OfRatio(tenThousandths, 10000); }

// The Real6 `steps` units of the last place away from a nonzero value, in
// magnitude (exponent and fraction read as one ordered number).
LevyReal6 Nudged(LevyReal6 r, int steps) {
    if (r.Bytes[0] == 0) return r;
    std::uint64_t key = 0;
    for (int i = 4; i >= 0; --i) key = key << 8 | r.Bytes[1 + i];
    const bool negative = key >> 39 & 1;
    key = (key & (kHidden - 1)) | std::uint64_t{r.Bytes[0]} << 39;
    const std::uint64_t lowest = kHidden, highest = (std::uint64_t{256} << 39) - 1;
    if (steps < 0 && key - lowest < static_cast<std::uint64_t>(-steps)) key = lowest;
    else if (steps > 0 && highest - key < static_cast<std::uint64_t>(steps)) key = highest;
    else key += static_cast<std::uint64_t>(static_cast<std::int64_t>(steps));
    return Real6OfParts(static_cast<unsigned>(key >> 39), key & (kHidden - 1), negative);
}

// Any bytes at all: a Real6 no amount of cents gives (huge, tiny, a zero
// exponent with a fraction, the largest value).
LevyReal6 RawReal6(Sequence& s) {
    const std::uint64_t fraction = s.Next() & (kHidden - 1);
    const bool negative = s.Chance(20);
    switch (s.Below(5)) {
        case 0: return Real6OfParts(static_cast<unsigned>(s.Below(256)), fraction, negative);
        case 1: return Real6OfParts(0, fraction, negative);       // zero, whatever the fraction
        case 2: return Real6OfParts(255, kHidden - 1, negative);  // the largest
        case 3: return Real6OfParts(static_cast<unsigned>(s.Between(1, 100)), fraction, negative);  // tiny
        default: return Real6OfParts(static_cast<unsigned>(s.Between(129, 175)), fraction, negative);
    }
}

// ---- Dates ---------------------------------------------------------------

struct Day {
    int Y, M, D;
};

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}
Day Before(Day d) {
    if (d.D > 1) return {d.Y, d.M, d.D - 1};
    if (d.M > 1) return {d.Y, d.M - 1, DaysIn(d.Y, d.M - 1)};
    return {d.Y - 1, 12, 31};
}
Day After(Day d) {
    if (d.D < DaysIn(d.Y, d.M)) return {d.Y, d.M, d.D + 1};
    if (d.M < 12) return {d.Y, d.M + 1, 1};
    return {d.Y + 1, 1, 1};
}

std::string Formatted(const char* format, int a, int b, int c) {
    char text[32];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// A pay date as the record carries it, and as year, month and day for the
// paycheck (0, 0, 0 where the text names none a paycheck can write).
struct PayDate {
    std::string Text;
    Day Ymd;
};

// The dates on which a rule changes: federal withholding tables and
// allowances, wage bases, the states' tables and rates, the local tables;
// Philadelphia's older July rates are chosen by calendar day.
constexpr Day kCutovers[] = {
    {1998, 7, 1}, {1999, 7, 1}, {2000, 7, 1}, {2001, 1, 1},  {2001, 7, 1}, {2001, 10, 1}, {2002, 1, 1}, {2002, 6, 1},
    {2002, 7, 1}, {2003, 1, 1}, {2003, 3, 1}, {2003, 7, 1},  {2004, 1, 1}, {2004, 7, 1},  {2005, 1, 1}, {2005, 9, 1},
    {2006, 1, 1}, {2006, 4, 1}, {2007, 1, 1}, {2007, 10, 1}, {2008, 1, 1}, {2008, 2, 1},
};

std::vector<PayDate> PayDates() {
    std::vector<PayDate> dates;
    auto add = [&dates](Day d) { dates.push_back({Formatted("%02d/%02d/%04d", d.M, d.D, d.Y), d}); };
    for (Day c : kCutovers) {
        add(Before(c));
        add(c);
        add(After(c));
        // The two-digit year forms the library also reads.
        dates.push_back({Formatted("%02d/%02d/%02d", c.M, c.D, c.Y % 100), c});
        dates.push_back({Formatted("%02d%02d%02d", c.M, c.D, c.Y % 100), c});
    }
    for (int y = 1999; y <= 2010; ++y) add({y, 6, 15});
    for (Day d :
         {Day{2000, 12, 31}, Day{2008, 12, 31}, Day{2009, 1, 1}, Day{2004, 2, 29}, Day{2008, 2, 29}, Day{1995, 3, 3}})
        add(d);
    // Texts a paycheck cannot write: blank, zero, impossible and unreadable.
    for (const char* text : {"", "          ", "00/00/0000", "  /  /    ", "00/00/00", "000000", "02/29/2005",
                             "02/30/2008", "13/01/2005", "00/15/2004", "2008/06/13", "6/13/2008", "06-13-2008",
                             "ab/cd/efgh", "06/13/2O08", "  06/13/08", "6/1/2003", "06/13/08\xA0\xA0",
                             "\xB0"
                             "06/13/08"})
        dates.push_back({text, {0, 0, 0}});
    return dates;
}

// ---- Codes ---------------------------------------------------------------

// Every two-letter code the library takes (with a formula or accepted without
// income tax), found through the public interface, then codes it does not.
std::vector<std::string> StateCodes() {
    std::vector<std::string> codes;
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'Z'; ++b) {
            const char code[3] = {a, b, '\0'};
            if (levy_state_kind(code) != LEVY_STATE_NO_FORMULA) codes.push_back(code);
        }
    for (const char* other : {"", "  ", "ca", "Ny", "XX", "GU", "C", "M", " Y", "0H", "N\xD9",
                              "\xC3"
                              "A",
                              "A\xA0"})
        codes.push_back(other);
    return codes;
}

// New York City, Yonkers and Philadelphia with their synonyms; every county of
// the Maryland county rate lists; the two-digit Maryland county codes of the
// withholding before 2002; the same in other cases and with blanks; codes
// that are none.
constexpr const char* kLocalCodes[] = {
    "NYC",
    "5999",
    "NYN",
    "5998",
    "YONKERS",
    "5996",
    "YONKERSNR",
    "YONKERSN",
    "5997",
    "PHR",
    "PHL",
    "3950",
    "PHN",
    "3951",
    "ALLEGANY",
    "ANNE ARUND",
    "BALT CITY",
    "BALTIMORE",
    "CALVERT",
    "CAROLINE",
    "CARROLL",
    "CECIL",
    "CHARLES",
    "DORCHESTER",
    "FREDERICK",
    "GARRETT",
    "HARFORD",
    "HOWARD",
    "KENT",
    "MONTGOMERY",
    "PRINCE GEO",
    "QUEEN ANNE",
    "ST. MARYS",
    "SOMERSET",
    "TALBOT",
    "WASHINGTON",
    "WICOMICO",
    "WORCESTER",
    "NON-RES",
    "DELAWARE",
    "60",
    "58",
    "56",
    "55",
    "50",
    "48",
    "40",
    "35",
    "20",
    "nyc",
    " NYC",
    "NYC ",
    "phl",
    "  kent ",
    "balt city",
    "Prince Geo",
    "howard\t",
    "DELAWARES",
    "ANNE ARUNDEL",
    "OV LOC 1",
    "NOPE",
    "99",
    "5",
    " ",
    "",
    // 8-bit characters, which a signed and an unsigned char see differently.
    "NYC\xA0",
    "\xA0KENT",
    "KENT\xFF",
    "PH\xC9",
    "\xE9",
};

enum class LocalPlace { Elsewhere, NewYork, Philadelphia, Maryland };
LocalPlace PlaceOf(std::string_view code) {
    if (code == "NYC" || code == "5999" || code == "NYN" || code == "5998" || code == "nyc" || code == " NYC" ||
        code == "NYC " || code.substr(0, 7) == "YONKERS" || code == "5996" || code == "5997")
        return LocalPlace::NewYork;
    if (code.substr(0, 2) == "PH" || code == "phl" || code == "3950" || code == "3951") return LocalPlace::Philadelphia;
    if (code.size() >= 2 && code != "OV LOC 1" && code != "NOPE" && code != "99") return LocalPlace::Maryland;
    return LocalPlace::Elsewhere;
}

// Flat city rates in ten-thousandths of a percent, as an Ohio city's (1.5 to
// 2.85 percent) is given in the local rate override.
constexpr std::int64_t kCityRates[] = {15000, 17500, 18500, 20000, 21000, 22500, 25000, 28500, 10000, 5000};

constexpr const char* kFedStatuses[] = {"S", "M", "S", "M", "S", "M", "H", "", "m", "X", " "};
constexpr const char* kStateStatuses[] = {"S", "M", "H", "S", "M", "H", "S", "M", "W", "X", "", "m", "s", " ", "1"};
constexpr const char* kEicStatuses[] = {"S", "M", "W", "H", "X", "s"};
constexpr const char* kSdiCodes[] = {"CA", "NJ", "NY", "HI", "RI", "PR", "PA", "AK", "TX", "ca", "  "};
constexpr std::int32_t kFrequencies[] = {52, 26, 24, 12, 4, 2, 1, 260};
constexpr std::int32_t kOddPeriods[] = {0, -1, -26, 3, 6, 13, 53, 365, 1000, 100000, INT32_MAX, INT32_MIN};

// ---- One paycheck ----------------------------------------------------------

// A paycheck as plain values: amounts in cents, percentages in ten-thousandths
// of a percent point (25000 is 2.5 percent).
struct Plain {
    PayDate Date;
    std::int32_t Periods = 26, FedExemptions = 0, StateExemptions = 0;
    std::int64_t Gross = 0, Ytd = 0, IncomeTaxDeductions = 0, Pretax = 0;
    std::int64_t FedExtra = 0, FedFixed = 0, StateExtra = 0, StateFixed = 0;
    std::int64_t FedExtraPercent = 0, FedFixedPercent = 0, StateExtraPercent = 0, StateFixedPercent = 0;
    std::int64_t Local1Rate = 0, Local2Rate = 0;
    std::string FedStatus, StateStatus, StateCode, SdiCode, Local1, Local2, Eic;
};

std::int64_t RandomWages(Sequence& s) {
    switch (s.Below(20)) {
        case 0: return 0;
        case 1: return s.Between(1, 99);                           // cents
        case 2: return s.Between(100, 10000);                      // a few dollars
        case 3: return s.Between(10000000, 100000000);             // 100,000 to 1,000,000 a period
        case 4: return s.Between(100000000, 100000000000);         // up to 1,000,000,000
        case 5: return s.Between(100000000000, 1000000000000000);  // beyond any payroll
        case 6: return -s.Between(1, 500000);                      // a correction below 0
        case 7: return s.Between(1, 2000) * 100;                   // whole dollars
        case 8: return s.Between(1, 400) * 2500;                   // whole quarters
        default: return s.Between(10000, 1500000);                 // 100 to 15,000
    }
}

std::int32_t RandomExemptions(Sequence& s) {
    switch (s.Below(30)) {
        case 0: return 99;  // exempt
        case 1: return -1;
        case 2: return static_cast<std::int32_t>(s.Between(10, 40));
        case 3: return s.Chance(50) ? 98 : 100;
        case 4: return s.Chance(80) ? 1000000 : (s.Chance(50) ? INT32_MAX : INT32_MIN);
        default: return static_cast<std::int32_t>(s.Below(s.Chance(70) ? 4 : 10));
    }
}

std::int64_t RandomOverrideCents(Sequence& s) {
    if (s.Chance(10)) return -s.Between(1, 10000);
    return s.Chance(50) ? s.Between(1, 50000) : s.Between(1, 2000) * 100;
}

std::int64_t RandomPercent(Sequence& s) {
    switch (s.Below(10)) {
        case 0: return -s.Between(1, 50000);
        case 1: return s.Between(1000000, 2000000);  // 100 to 200 percent
        case 2: return s.Between(1, 99);             // a hundredth of a percent and less
        default: return s.Chance(50) ? s.Between(1, 40) * 2500 : s.Between(1, 300000);
    }
}

Plain RandomPlain(Sequence& s, const std::vector<PayDate>& dates, const std::vector<std::string>& states) {
    Plain p;
    if (s.Chance(90)) {
        p.Date = s.Pick(dates);
    } else {  // any day of 1999 to 2009
        const int y = static_cast<int>(s.Between(1999, 2009)), m = static_cast<int>(s.Between(1, 12));
        const Day d{y, m, static_cast<int>(s.Between(1, DaysIn(y, m)))};
        p.Date = {Formatted("%02d/%02d/%04d", d.M, d.D, d.Y), d};
    }
    p.Periods = s.Chance(92) ? s.Pick(kFrequencies) : s.Pick(kOddPeriods);
    p.FedExemptions = RandomExemptions(s);
    p.StateExemptions = s.Chance(60) ? p.FedExemptions : RandomExemptions(s);
    p.Gross = RandomWages(s);
    if (s.Chance(30)) {
        p.Ytd = p.Gross > 0 && p.Gross < 100000000
                    ? p.Gross * s.Between(0, static_cast<std::int64_t>(p.Periods > 0 ? p.Periods : 1))
                    : 0;
    } else if (s.Chance(30)) {
        p.Ytd = s.Between(0, 25000000);
    }
    if (s.Chance(20))
        p.IncomeTaxDeductions = s.Chance(90) ? s.Between(0, p.Gross > 4 ? p.Gross / 4 : 100) : s.Between(0, 2000000);
    if (s.Chance(30)) {
        p.Pretax = s.Chance(85) ? s.Between(0, p.Gross > 3 ? p.Gross / 3 : 100) : s.Between(-5000, 2000000);
    }
    if (s.Chance(4)) p.FedExtra = RandomOverrideCents(s);
    if (s.Chance(3)) p.FedFixed = RandomOverrideCents(s);
    if (s.Chance(4)) p.StateExtra = RandomOverrideCents(s);
    if (s.Chance(3)) p.StateFixed = RandomOverrideCents(s);
    if (s.Chance(3)) p.FedExtraPercent = RandomPercent(s);
    if (s.Chance(3)) p.FedFixedPercent = RandomPercent(s);
    if (s.Chance(3)) p.StateExtraPercent = RandomPercent(s);
    if (s.Chance(3)) p.StateFixedPercent = RandomPercent(s);
    if (s.Chance(5)) p.Local1Rate = s.Chance(70) ? s.Pick(kCityRates) : RandomPercent(s);
    if (s.Chance(3)) p.Local2Rate = s.Chance(70) ? s.Pick(kCityRates) : RandomPercent(s);
    p.FedStatus = s.Pick(kFedStatuses);
    p.StateStatus = s.Chance(70) ? p.FedStatus : s.Pick(kStateStatuses);
    p.StateCode = s.Pick(states);
    if (s.Chance(20)) p.SdiCode = s.Chance(70) ? s.Pick(kSdiCodes) : s.Pick(states);
    if (s.Chance(25)) p.Local1 = s.Pick(kLocalCodes);
    if (s.Chance(10)) p.Local2 = s.Pick(kLocalCodes);
    if (s.Chance(40)) p.Eic = s.Pick(kEicStatuses);
    return p;
}

template <class Field>
void SetText(Field& field, std::string_view text) {
    const std::size_t n = text.size() < sizeof field.Chars ? text.size() : sizeof field.Chars;
    field.Length = static_cast<unsigned char>(n);
    std::memcpy(field.Chars, text.data(), n);
}

AllTaxRecord RecordOf(const Plain& p) {
    AllTaxRecord r;
    std::memset(&r, 0, sizeof r);
    SetText(r.TaxDate, p.Date.Text);
    r.GrossWages = Cents(p.Gross);
    r.YtdWages = Cents(p.Ytd);
    r.IncomeTaxDeductions = Cents(p.IncomeTaxDeductions);
    r.PretaxDeductions = Cents(p.Pretax);
    r.FedExtraAmount = Cents(p.FedExtra);
    r.FedExtraPercent = Percent(p.FedExtraPercent);
    r.FedFixedAmount = Cents(p.FedFixed);
    r.FedFixedPercent = Percent(p.FedFixedPercent);
    r.StateExtraAmount = Cents(p.StateExtra);
    r.StateExtraPercent = Percent(p.StateExtraPercent);
    r.StateFixedAmount = Cents(p.StateFixed);
    r.StateFixedPercent = Percent(p.StateFixedPercent);
    r.Local1Rate = Percent(p.Local1Rate);
    r.Local2Rate = Percent(p.Local2Rate);
    r.PayPeriods = p.Periods;
    r.FedExemptions = p.FedExemptions;
    r.StateExemptions = p.StateExemptions;
    SetText(r.FedStatus, p.FedStatus);
    SetText(r.StateStatus, p.StateStatus);
    SetText(r.StateCode, p.StateCode);
    SetText(r.SdiStateCode, p.SdiCode);
    SetText(r.Local1Code, p.Local1);
    SetText(r.Local2Code, p.Local2);
    return r;
}

// What only the record can carry: amounts a unit of the last place off the
// cents, raw amounts, length bytes past their field, characters after the
// length, and results and reserved fields left filled by an earlier paycheck.
void Disturb(Sequence& s, AllTaxRecord& r) {
    if (s.Chance(4)) r.GrossWages = Nudged(r.GrossWages, s.Chance(50) ? 1 : -1);
    if (s.Chance(1)) r.GrossWages = RawReal6(s);
    if (s.Chance(2)) r.YtdWages = Nudged(r.YtdWages, s.Chance(50) ? 1 : -1);
    if (s.PerMille(5)) r.YtdWages = RawReal6(s);
    if (s.PerMille(5)) r.PretaxDeductions = RawReal6(s);
    if (s.PerMille(3)) r.IncomeTaxDeductions = RawReal6(s);
    if (s.PerMille(3)) r.StateFixedPercent = RawReal6(s);
    if (s.PerMille(3)) r.Local1Rate = RawReal6(s);
    if (s.PerMille(3)) r.FedExtraAmount = RawReal6(s);
    if (s.PerMille(5)) {
        unsigned char* lengths[] = {&r.TaxDate.Length,   &r.FedStatus.Length,    &r.StateStatus.Length,
                                    &r.StateCode.Length, &r.SdiStateCode.Length, &r.Local1Code.Length,
                                    &r.Local2Code.Length};
        *s.Pick(lengths) = static_cast<unsigned char>(s.Between(0, 255));
    }
    if (s.PerMille(5)) {  // a shorter length with the rest of the text behind it
        if (r.StateCode.Length == 2) r.StateCode.Length = 1;
        if (r.Local1Code.Length > 1) --r.Local1Code.Length;
    }
    if (s.Chance(1)) {
        LevyReal6* fields[] = {&r.FedTax,    &r.FicaTax,   &r.StateTax,  &r.SdiTax,    &r.MedTax,   &r.Local1Tax,
                               &r.Local2Tax, &r.Reserved1, &r.Reserved2, &r.Reserved3, &r.Reserved4};
        for (LevyReal6* f : fields) *f = Cents(s.Between(-100000, 1000000));
    }
}

struct Engines {
    LevyEngine* Published;
    LevyEngine* Plain;
};

void AddAmount(Digest& d, const LevyAmount& a) {
    d.Word(static_cast<std::uint64_t>(a.cents));
    d.Double(a.value);
    d.Word(static_cast<std::uint32_t>(a.whole_cents));
}

std::string PercentText(std::int64_t tenThousandths) {
    if (tenThousandths == 0) return "";
    const std::int64_t a = tenThousandths < 0 ? -tenThousandths : tenThousandths;
    char text[40];
    std::snprintf(text, sizeof text, "%s%" PRId64 ".%04" PRId64, tenThousandths < 0 ? "-" : "", a / 10000, a % 10000);
    return text;
}

// Figures one paycheck three ways and adds everything that comes back.
void Figure(Digest& d, Sequence& s, const Engines& engines, const Plain& p) {
    AllTaxRecord rec = RecordOf(p);
    Disturb(s, rec);
    AllTaxRecord published = rec;

    T1CalculateAllTax(&rec);
    d.Bytes(&rec, sizeof rec);

    levy_calculate_all_tax(engines.Published, &published);
    d.Bytes(&published, sizeof published);

    const std::string percents[] = {PercentText(p.FedExtraPercent),   PercentText(p.FedFixedPercent),
                                    PercentText(p.StateExtraPercent), PercentText(p.StateFixedPercent),
                                    PercentText(p.Local1Rate),        PercentText(p.Local2Rate)};
    LevyPaycheck pc;
    levy_paycheck_init(&pc);
    pc.year = p.Date.Ymd.Y, pc.month = p.Date.Ymd.M, pc.day = p.Date.Ymd.D;
    pc.pay_periods = p.Periods;
    pc.fed_exemptions = p.FedExemptions;
    pc.state_exemptions = p.StateExemptions;
    pc.gross_wages_cents = p.Gross;
    pc.ytd_wages_cents = p.Ytd;
    pc.income_tax_deductions_cents = p.IncomeTaxDeductions;
    pc.pretax_deductions_cents = p.Pretax;
    pc.fed_extra_amount_cents = p.FedExtra;
    pc.fed_fixed_amount_cents = p.FedFixed;
    pc.state_extra_amount_cents = p.StateExtra;
    pc.state_fixed_amount_cents = p.StateFixed;
    pc.fed_extra_percent = percents[0].c_str();
    pc.fed_fixed_percent = percents[1].c_str();
    pc.state_extra_percent = percents[2].c_str();
    pc.state_fixed_percent = percents[3].c_str();
    pc.local1_rate = percents[4].c_str();
    pc.local2_rate = percents[5].c_str();
    pc.fed_status = p.FedStatus.c_str();
    pc.state_status = p.StateStatus.c_str();
    pc.state_code = p.StateCode.c_str();
    pc.sdi_state_code = p.SdiCode.c_str();
    pc.local1_code = p.Local1.c_str();
    pc.local2_code = p.Local2.c_str();
    pc.eic_status = p.Eic.c_str();
    LevyPaycheckResult result;
    levy_paycheck_result_init(&result);
    const std::int32_t warnings = levy_calculate_paycheck(engines.Plain, &pc, &result);
    d.Word(static_cast<std::uint32_t>(warnings));
    for (const LevyAmount* a : {&result.fed_tax, &result.fica_tax, &result.med_tax, &result.state_tax, &result.sdi_tax,
                                &result.local1_tax, &result.local2_tax, &result.eic_payment})
        AddAmount(d, *a);
    d.Word(static_cast<std::uint32_t>(result.state_kind));
    d.Word(result.warning_flags);
    d.Word(static_cast<std::uint32_t>(result.warning_count));
    for (std::int32_t i = 0; i < result.warning_count && i < LEVY_MAX_WARNINGS; ++i) {
        d.Word(static_cast<std::uint32_t>(result.warnings[i].code));
        d.Word(static_cast<std::uint32_t>(result.warnings[i].field));
    }
}

// ---- The payroll -----------------------------------------------------------

// A flat rate as a fraction num / den, and a pay date on which it applies.
struct FlatRate {
    const char* What;
    std::int64_t Num, Den;
    Day On;
    const char* StateCode;  // the employee's state, "" for any
    const char* SdiCode;
};

// The rates the withholding rules apply to the period's wages as they stand
// (or nearly: the flat state rates go through the annual wages and back).
constexpr FlatRate kFlatRates[] = {
    {"Medicare", 145, 10000, {2005, 6, 15}, "", ""},
    {"Social Security", 62, 1000, {2003, 6, 15}, "", ""},
    {"California SDI", 9, 1000, {2002, 6, 15}, "CA", ""},
    {"California SDI", 118, 10000, {2004, 6, 15}, "CA", ""},
    {"California SDI", 108, 10000, {2005, 6, 15}, "CA", ""},
    {"California SDI", 6, 1000, {2007, 6, 15}, "CA", ""},
    {"New Jersey", 925, 100000, {2006, 6, 15}, "NJ", ""},
    {"Rhode Island TDI", 12, 1000, {2004, 6, 15}, "RI", ""},
    {"Rhode Island TDI", 15, 1000, {2005, 6, 15}, "RI", ""},
    {"Rhode Island TDI", 14, 1000, {2006, 6, 15}, "RI", ""},
    {"Rhode Island TDI", 13, 1000, {2008, 6, 15}, "RI", ""},
    {"Pennsylvania unemployment", 2, 10000, {2003, 6, 15}, "PA", ""},
    {"Pennsylvania unemployment", 9, 10000, {2007, 6, 15}, "PA", ""},
    {"Puerto Rico disability", 3, 1000, {2006, 6, 15}, "TX", "PR"},
    {"Alaska unemployment", 5, 1000, {2008, 6, 15}, "AK", ""},
    {"New York disability", 5, 1000, {2004, 6, 15}, "NY", ""},
    {"Pennsylvania", 28, 1000, {2003, 6, 15}, "PA", ""},
    {"Pennsylvania", 307, 10000, {2008, 6, 15}, "PA", ""},
    {"Illinois", 3, 100, {2005, 6, 15}, "IL", ""},
    {"Philadelphia", 4219, 100000, {2008, 6, 15}, "PA", ""},
    {"Philadelphia", 4301, 100000, {2006, 6, 15}, "PA", ""},
    {"Philadelphia", 45, 1000, {2002, 12, 15}, "PA", ""},
};

// Percentage overrides of the state and federal tax (of the gross wages, and
// of the wages less deductions), in ten-thousandths of a percent point.
constexpr std::int64_t kOverridePercents[] = {25000, 15000, 30700, 42500, 12500, 50000, 75000, 3000, 62000};

std::int64_t Gcd(std::int64_t a, std::int64_t b) {
    while (b != 0) {
        const std::int64_t t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// The least number of cents w > 0 whose w x num / den is exactly half a cent
// past a whole one; 0 when there is none (an odd denominator in lowest terms).
std::int64_t FirstTie(std::int64_t num, std::int64_t den) {
    const std::int64_t g = Gcd(num, den);
    num /= g, den /= g;
    if (den % 2 != 0) return 0;
    for (std::int64_t w = 1; w <= den; ++w)
        if (w * num % den == den / 2) return w;
    return 0;
}

// Each Social Security and disability insurance wage base of the rules, with
// the disability insurance state it belongs to ("" for Social Security).
struct WageBase {
    std::int64_t Dollars;
    const char* SdiCode;
};
constexpr WageBase kWageBases[] = {
    {80400, ""},   {84900, ""},   {87000, ""},   {87900, ""},   {90000, ""},   {94200, ""},   {97500, ""},
    {102000, ""},  {23200, "AK"}, {46327, "CA"}, {56916, "CA"}, {68829, "CA"}, {79418, "CA"}, {83389, "CA"},
    {86698, "CA"}, {22100, "NJ"}, {23500, "NJ"}, {23900, "NJ"}, {24300, "NJ"}, {24900, "NJ"}, {25800, "NJ"},
    {26600, "NJ"}, {38000, "RI"}, {49000, "RI"}, {50600, "RI"}, {52100, "RI"}, {9000, "PR"},  {31500, "HI"},
};

bool ParseDigest(const char* text, std::uint64_t& out) {
    if (std::strlen(text) != 16) return false;
    out = 0;
    for (const char* c = text; *c; ++c) {
        int v;
        if (*c >= '0' && *c <= '9') v = *c - '0';
        else if (*c >= 'a' && *c <= 'f') v = *c - 'a' + 10;
        else if (*c >= 'A' && *c <= 'F') v = *c - 'A' + 10;
        else return false;
        out = out << 4 | static_cast<std::uint64_t>(v);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t expected = 0;
    if (argc > 2 || (argc == 2 && !ParseDigest(argv[1], expected))) {
        std::fprintf(stderr, "usage: combined_digest [expected digest, 16 hex digits]\n");
        return 2;
    }

    Sequence s{20080613};
    Digest d;
    Engines engines{levy_engine_create(), levy_engine_create()};
    if (!engines.Published || !engines.Plain || levy_engine_set_rules(engines.Published, LEVY_RULES_PUBLISHED) != 0) {
        std::fprintf(stderr, "combined_digest: no engine\n");
        return 2;
    }
    const std::vector<PayDate> dates = PayDates();
    const std::vector<std::string> states = StateCodes();

    // How each state code is taken, and its supplemental rate.
    for (char a = ' '; a <= 'Z'; a = a == ' ' ? 'A' : static_cast<char>(a + 1))
        for (char b = ' '; b <= 'Z'; b = b == ' ' ? 'A' : static_cast<char>(b + 1)) {
            const char code[3] = {a, b, '\0'};
            LevyString2 field;
            SetText(field, code);
            d.Word(static_cast<std::uint32_t>(levy_state_kind(code)));
            d.Double(levy_calculate_state_supp_tax_rate(engines.Plain, &field));
        }

    std::uint64_t records = 0;
    auto figure = [&](const Plain& p) {
        Figure(d, s, engines, p);
        ++records;
    };

    // Every state code on every pay date.
    for (const std::string& code : states)
        for (const PayDate& date : dates)
            for (int v = 0; v < 6; ++v) {
                Plain p = RandomPlain(s, dates, states);
                p.StateCode = code;
                p.Date = date;
                figure(p);
            }

    // Every locality code on every pay date, mostly in its own state.
    for (const char* local : kLocalCodes)
        for (const PayDate& date : dates)
            for (int v = 0; v < 2; ++v) {
                Plain p = RandomPlain(s, dates, states);
                p.Date = date;
                if (s.Chance(50)) p.Local1 = local;
                else p.Local2 = local;
                if (s.Chance(70)) {
                    switch (PlaceOf(local)) {
                        case LocalPlace::NewYork: p.StateCode = "NY"; break;
                        case LocalPlace::Philadelphia: p.StateCode = "PA"; break;
                        case LocalPlace::Maryland: p.StateCode = "MD"; break;
                        case LocalPlace::Elsewhere: break;
                    }
                }
                if (s.Chance(70)) p.Local1Rate = p.Local2Rate = 0;
                if (p.Gross <= 0 && s.Chance(80)) p.Gross = s.Between(10000, 1500000);
                figure(p);
            }

    // Year-to-date wages around each wage base, in every year of the rules.
    for (const WageBase& base : kWageBases)
        for (int year = 2000; year <= 2009; ++year)
            for (int v = 0; v < 24; ++v) {
                Plain p = RandomPlain(s, dates, states);
                const Day day = s.Chance(50) ? Day{year, 1, 1} : Day{year, static_cast<int>(s.Between(1, 12)), 28};
                p.Date = {Formatted("%02d/%02d/%04d", day.M, day.D, day.Y), day};
                p.Gross = s.Chance(80) ? s.Between(1, 1000000) : s.Between(1000000, 20000000);
                p.Pretax = s.Chance(70) ? 0 : s.Between(0, p.Gross / 4);
                const std::int64_t net = p.Gross - p.Pretax, cents = base.Dollars * 100;
                switch (s.Below(6)) {
                    case 0: p.Ytd = cents; break;
                    case 1: p.Ytd = cents - 1; break;
                    case 2: p.Ytd = cents + s.Between(1, 100); break;
                    case 3: p.Ytd = cents - net; break;  // the period reaches the base exactly
                    case 4: p.Ytd = cents - net + s.Between(-3, 3); break;
                    default: p.Ytd = cents - s.Between(0, net); break;  // the period crosses the base
                }
                if (*base.SdiCode) {
                    if (s.Chance(50)) p.StateCode = base.SdiCode;
                    else p.SdiCode = base.SdiCode;
                }
                figure(p);
            }

    // Wages whose tax at a flat rate lands on half a cent, and their
    // neighbours a unit of the last place away (Disturb nudges some more).
    for (const FlatRate& rate : kFlatRates) {
        const std::int64_t tie = FirstTie(rate.Num, rate.Den);
        const std::int64_t step = rate.Den / Gcd(rate.Num, rate.Den);
        for (int v = 0; v < 400; ++v) {
            Plain p = RandomPlain(s, dates, states);
            const Day day = rate.On;
            p.Date = {Formatted("%02d/%02d/%04d", day.M, day.D, day.Y), day};
            p.Pretax = s.Chance(60) ? 0 : s.Between(0, 50000);
            p.IncomeTaxDeductions = 0;
            p.Ytd = s.Chance(80) ? 0 : s.Between(0, 500000);
            p.Gross = tie + step * s.Between(0, 2000000 / step + 1) + p.Pretax;
            p.FedExtra = p.FedFixed = p.StateExtra = p.StateFixed = 0;
            p.FedExtraPercent = p.FedFixedPercent = p.StateExtraPercent = p.StateFixedPercent = 0;
            p.Local1Rate = p.Local2Rate = 0;
            if (*rate.StateCode) p.StateCode = rate.StateCode;
            if (*rate.SdiCode) p.SdiCode = rate.SdiCode;
            if (std::string_view(rate.What) == "Philadelphia") p.Local1 = s.Chance(50) ? "PHL" : "PHN";
            if (std::string_view(rate.What) == "Illinois" || std::string_view(rate.What) == "Pennsylvania")
                p.StateExemptions = 0;
            if (s.Chance(20)) p.Periods = s.Pick(kFrequencies);
            figure(p);
        }
    }
    // The percentage overrides, on wages whose share lands on half a cent.
    for (std::int64_t percent : kOverridePercents) {
        const std::int64_t num = percent, den = 1000000;  // of one: percent / 100 / 10000
        const std::int64_t tie = FirstTie(num, den), step = den / Gcd(num, den);
        if (tie == 0) continue;
        for (int v = 0; v < 300; ++v) {
            Plain p = RandomPlain(s, dates, states);
            p.FedFixed = p.StateFixed = 0;
            const std::int64_t wages = tie + step * s.Between(0, 5000000 / step + 1);
            switch (s.Below(4)) {
                case 0: p.StateFixedPercent = percent, p.Gross = wages; break;
                case 1: p.StateExtraPercent = percent, p.StateExtra = 0, p.Gross = wages; break;
                case 2:
                    p.FedFixedPercent = percent;
                    p.Gross = wages + p.Pretax + p.IncomeTaxDeductions;
                    break;
                default:
                    p.FedExtraPercent = percent, p.FedExtra = 0;
                    p.Gross = wages + p.Pretax + p.IncomeTaxDeductions;
                    break;
            }
            figure(p);
        }
    }

    // The rest: anything at all.
    while (records < kRecords) figure(RandomPlain(s, dates, states));

    levy_engine_free(engines.Published);
    levy_engine_free(engines.Plain);
    std::printf("digest %016" PRIx64 " over %" PRIu64 " records\n", d.Value, records);
    if (argc == 2 && d.Value != expected) {
        std::printf("expected %016" PRIx64 "\n", expected);
        return 1;
    }
    return 0;
}
