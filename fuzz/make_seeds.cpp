// Writes the seed inputs of every fuzz harness into <corpus>/<harness>/, one
// small file per case: the published thresholds and examples, blank, damaged
// and malformed codes and dates, pay periods of 0 and below, and amounts near
// the largest Real6. Run it after changing a case:
//
//     levycalc_fuzz_seeds fuzz/corpus
//
// It rewrites the files it names and leaves every other file (the inputs of
// past findings) alone. The inputs follow the format of harness.h: a count
// byte, then per call a selector (0 T1SetDate, 1 the harness's export) and the
// bytes of the record.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "taxtypes/extended.h"
#include "taxtypes/real6.h"

#include "levycalc.h"

namespace {

namespace fs = std::filesystem;

// The largest Real6, (2 - 2^-39) x 2^126, and values around it.
constexpr long double kMax = 0x1.fffffffffep126L;
constexpr std::array<std::uint8_t, 6> kMaxBytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
constexpr std::array<std::uint8_t, 6> kZeroWithFraction = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr std::array<std::uint8_t, 6> kSmallest = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00};  // 2^-128

void Put(LevyReal6& field, long double v) { levycalc::StoreReal6(levycalc::ExtendedOf(v), field.Bytes); }
void Put(LevyReal6& field, const std::array<std::uint8_t, 6>& bytes) { std::memcpy(field.Bytes, bytes.data(), 6); }

// A counted string with its length byte as given (a damaged one too).
template <class Text>
void Put(Text& field, std::string_view chars, int length = -1) {
    std::memset(&field, 0, sizeof field);
    std::memcpy(field.Chars, chars.data(), std::min(chars.size(), sizeof field.Chars));
    field.Length = static_cast<unsigned char>(length < 0 ? chars.size() : length);
}

template <class Rec>
Rec Zero() {
    Rec r;
    std::memset(&r, 0, sizeof r);
    return r;
}

class Seed {
 public:
    Seed& Date(std::string_view date, int length = -1) {
        LevyString10 d;
        Put(d, date, length);
        return Call(0, d);
    }
    template <class Rec>
    Seed& Export(const Rec& rec) {
        return Call(1, rec);
    }
    // A harness's further step (selector 2 and up), such as the state call
    // between local ones.
    template <class Rec>
    Seed& Step(std::uint8_t selector, const Rec& rec) {
        return Call(selector, rec);
    }
    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> out{static_cast<std::uint8_t>(calls_ - 1)};
        out.insert(out.end(), bytes_.begin(), bytes_.end());
        return out;
    }

 private:
    template <class Rec>
    Seed& Call(std::uint8_t selector, const Rec& rec) {
        bytes_.push_back(selector);
        const auto* p = reinterpret_cast<const std::uint8_t*>(&rec);
        bytes_.insert(bytes_.end(), p, p + sizeof rec);
        ++calls_;
        return *this;
    }
    std::vector<std::uint8_t> bytes_;
    int calls_ = 0;
};

fs::path g_root;
int g_written = 0;

void Write(const char* harness, const char* name, const Seed& seed) {
    const fs::path dir = g_root / harness;
    fs::create_directories(dir);
    const std::vector<std::uint8_t> bytes = seed.Bytes();
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s/%s\n", harness, name);
        std::exit(1);
    }
    ++g_written;
}

void SetDateSeeds() {
    const char* h = "set_date_fuzz";
    const struct {
        const char* name;
        std::string_view date;
        int length;
    } dates[] = {
        {"2002-last-day", "12/31/2002", -1},
        {"2003-first-day", "01/01/2003", -1},
        {"2003-june-30", "06/30/2003", -1},
        {"2003-july-1", "07/01/2003", -1},
        {"2004-last-day", "12/31/2004", -1},
        {"2007-last-day", "12/31/2007", -1},
        {"2008-first-day", "01/01/2008", -1},
        {"eight-chars-07", "01/15/07", -1},
        {"eight-chars-99", "01/15/99", -1},
        {"eight-chars-29", "01/15/29", -1},
        {"six-chars", "011507", -1},
        {"six-chars-year-not-a-number", "0115x7", -1},
        {"empty", "", -1},
        {"zero", "0", -1},
        {"zero-decimal", "0.00", -1},
        {"zero-date", "00/00/0000", -1},
        {"zero-date-short", "00/00/00", -1},
        {"blank-slashes", "  /  /    ", -1},
        {"blank-slashes-trimmed", " /  / ", -1},
        {"nine-chars", "1/15/2007", -1},
        {"dashes", "01-15-2007", -1},
        {"space-for-zero", " 1/15/2007", -1},
        {"all-blank", "          ", -1},
        {"tab", "\t", -1},
        {"huge-exponent", "1e99999", -1},
        {"tiny-exponent", "1e-99999", -1},
        {"exponent-overflow-int", "9e9999999999", -1},
        {"length-11", "01/01/2008", 11},
        {"length-255", "12/31/2007", 255},
        {"length-0-with-chars", "01/01/2008", 0},
        {"control-and-8-bit", "\x01\x7f/\x80\xff/2008", -1},
    };
    for (const auto& d : dates) Write(h, d.name, Seed().Date(d.date, d.length));
    Write(h, "sequence-newest-to-oldest",
          Seed().Date("01/01/2008").Date("07/01/2003").Date("").Date("01/01/2001").Date("99/99/9999"));
}

AllTaxRecord StateRecord(std::string_view code, long double gross, std::int32_t periods) {
    auto r = Zero<AllTaxRecord>();
    Put(r.TaxDate, "03/15/2008");
    Put(r.StateCode, code);
    Put(r.StateStatus, "S");
    Put(r.FedStatus, "S");
    Put(r.GrossWages, gross);
    r.PayPeriods = periods;
    return r;
}

void StateTaxSeeds() {
    const char* h = "state_tax_fuzz";
    const auto one = [&](const char* name, const AllTaxRecord& r) { Write(h, name, Seed().Export(r)); };

    one("arkansas-weekly", StateRecord("AR", 1000.0L, 52));
    // Annual wages less the 2,000 standard deduction exactly at each threshold
    // of the Arkansas table, then one cent above (one pay period a year).
    {
        Seed at, above;
        for (long double threshold : {3000.0L, 6000.0L, 9000.0L, 15000.0L, 25000.0L}) {
            at.Export(StateRecord("AR", threshold + 2000.0L, 1));
            above.Export(StateRecord("AR", threshold + 2000.01L, 1));
        }
        Write(h, "arkansas-thresholds", at);
        Write(h, "arkansas-above-thresholds", above);
    }
    {
        auto r = StateRecord("AR", 300.0L, 52);
        r.StateExemptions = 3;  // credits larger than the tax
        one("arkansas-credits-exceed-tax", r);
    }
    {
        auto r = StateRecord("AR", 1000.0L, 52);
        r.StateExemptions = 99;
        Put(r.StateFixedAmount, 25.0L);
        Put(r.StateExtraAmount, 10.0L);
        one("exempt-with-overrides", r);
    }
    {
        auto r = StateRecord("AR", 0.0L, 52);
        Put(r.StateFixedAmount, 25.0L);
        one("no-wages-with-fixed-amount", r);
    }
    {
        auto r = StateRecord("AR", 1000.0L, 52);
        Put(r.StateFixedAmount, 25.0L);
        Put(r.StateExtraAmount, 10.0L);
        one("fixed-amount", r);
    }
    {
        auto r = StateRecord("AR", 333.33L, 52);
        Put(r.StateFixedPercent, 1.5L);
        one("fixed-percent", r);
    }
    {
        auto r = StateRecord("AR", 1000.0L, 52);
        Put(r.StateExtraPercent, 1.0L);
        one("extra-percent", r);
    }
    {
        auto r = StateRecord("AR", 1000.0L, 52);
        Put(r.StateExtraAmount, 10.0L);
        Put(r.StateExtraPercent, 50.0L);
        one("extra-amount-and-percent", r);
    }
    {
        auto r = StateRecord("AR", 1000.0L, 52);
        Put(r.PretaxDeductions, 600.0L);
        Put(r.IncomeTaxDeductions, 500.0L);
        one("deductions-exceed-wages", r);
    }

    // Every code of the M to Z family, with the federal amounts and year-to-date
    // wages that some of them read: one call per period of interest and per
    // status, in one input.
    for (const char* code :
         {"ME", "MD", "MA", "MI", "MN", "MO", "MS", "MT", "NE", "NJ", "NM", "NY", "NC", "ND", "NH", "NV", "OH",
          "OK", "OR", "PA", "PR", "RI", "SC", "UT", "VT", "VA", "WV", "WI", "SD", "TN", "TX", "WA", "WY"}) {
        Seed seed;
        const struct {
            const char* date;
            const char* status;
            long double gross;
            std::int32_t periods;
        } calls[] = {
            {"03/15/2008", "S", 1000.0L, 52}, {"12/31/2007", "M", 4000.0L, 12}, {"06/30/2005", "H", 2500.0L, 26},
            {"01/01/2002", "S", 90000.0L, 1}, {"12/31/2001", "M", 600.0L, 52},  {"07/01/1999", "S", 1500.0L, 24},
        };
        for (const auto& c : calls) {
            auto r = StateRecord(code, c.gross, c.periods);
            Put(r.TaxDate, c.date);
            Put(r.StateStatus, c.status);
            Put(r.FedTax, c.gross * 0.15L);
            Put(r.FicaTax, c.gross * 0.062L);
            Put(r.MedTax, c.gross * 0.0145L);
            Put(r.YtdWages, c.gross * 10.0L);
            r.StateExemptions = 2;
            seed.Export(r);
        }
        Write(h, (std::string("m2z-") + code).c_str(), seed);
    }

    // Codes: blank, damaged, unknown, lowercase, the other family.
    const struct {
        const char* name;
        std::string_view code;
        int length;
    } codes[] = {
        {"code-two-blanks", "  ", -1}, {"code-empty-chars-AR", "AR", 0},
        {"code-length-1", "A", -1},    {"code-length-255", "AR", 255},
        {"code-lowercase", "ar", -1},  {"code-alaska", "AK", -1},
        {"code-florida", "FL", -1},    {"code-FR", "FR", -1},
        {"code-california", "CA", -1}, {"code-new-york", "NY", -1},
        {"code-digit", "9X", -1},      {"code-8-bit", "\xc1R", -1},
    };
    for (const auto& c : codes) {
        auto r = StateRecord("", 1000.0L, 52);
        Put(r.StateCode, c.code, c.length);
        Put(r.StateExtraAmount, 5.0L);
        one(c.name, r);
    }
    {
        auto r = StateRecord("MD", 1000.0L, 26);
        Put(r.Local1Code, "  BALT  ");
        Put(r.Local2Code, " X\t", 255);
        one("maryland-local-codes-to-trim", r);
    }
    {
        auto r = StateRecord("AR", 1000.0L, 52);
        Put(r.Local1Code, "ABCDEFGHIJ", 255);
        Put(r.Local2Code, "ABCDEFGHIJ", 255);
        Put(r.StateStatus, "M", 200);
        Put(r.FedStatus, "M", 2);
        Put(r.SdiStateCode, "CA", 3);
        one("damaged-lengths-every-text", r);
    }

    // Pay periods.
    for (const auto& [name, periods] : {std::pair{"periods-zero", 0}, std::pair{"periods-minus-one", -1},
                                        std::pair{"periods-int-min", INT_MIN}, std::pair{"periods-int-max", INT_MAX}}) {
        auto r = StateRecord("AR", 1000.0L, periods);
        Put(r.StateExtraPercent, 2.0L);
        one(name, r);
    }

    // Amounts near the largest Real6.
    {
        auto r = StateRecord("AR", kMax, INT_MAX);
        one("max-wages-max-periods", r);
    }
    {
        auto r = StateRecord("AR", kMax, 52);
        Put(r.PretaxDeductions, -kMax);
        Put(r.IncomeTaxDeductions, -kMax);
        one("max-wages-negative-max-deductions", r);
    }
    {
        auto r = StateRecord("AR", kMax, 52);
        Put(r.StateFixedPercent, kMaxBytes);
        one("max-wages-max-fixed-percent", r);
    }
    {
        auto r = StateRecord("AR", kMax, 52);
        Put(r.StateExtraPercent, kMaxBytes);
        one("max-wages-max-extra-percent", r);
    }
    {
        auto r = StateRecord("AR", kMax, 1);
        Put(r.StateExtraAmount, kMaxBytes);
        one("max-wages-max-extra-amount", r);
    }
    {
        auto r = StateRecord("AR", -kMax, -1);
        Put(r.StateFixedAmount, -kMax);
        one("negative-max-wages", r);
    }
    {
        auto r = StateRecord("AR", 0.0L, 52);
        Put(r.GrossWages, kZeroWithFraction);
        Put(r.StateFixedAmount, 25.0L);
        one("wages-zero-exponent-with-fraction", r);
    }
    {
        auto r = StateRecord("AR", 0.0L, 1);
        Put(r.GrossWages, kSmallest);
        Put(r.StateExtraPercent, kMaxBytes);
        one("smallest-wages-max-extra-percent", r);
    }
    {
        AllTaxRecord r;
        std::memset(&r, 0xFF, sizeof r);
        one("all-bytes-ff", r);
    }

    // Dates.
    for (const auto& [name, date] :
         {std::pair{"date-blank", ""}, std::pair{"date-eight-chars", "03/15/08"}, std::pair{"date-six-chars", "031508"},
          std::pair{"date-nine-chars", "3/15/2008"}, std::pair{"date-2001", "03/15/2001"}}) {
        auto r = StateRecord("AR", 1000.0L, 52);
        Put(r.TaxDate, date);
        one(name, r);
    }
    {
        auto r = StateRecord("AR", 1000.0L, 52);
        Put(r.TaxDate, "03/15/2008", 255);
        one("date-length-255", r);
    }
    {
        auto later = StateRecord("AR", 1000.0L, 52);
        Put(later.TaxDate, "03/15/2001");
        Write(h, "sequence-dates-and-codes",
              Seed()
                  .Date("01/01/2008")
                  .Export(StateRecord("AR", 1000.0L, 52))
                  .Date("")
                  .Export(later)
                  .Export(StateRecord("  ", 1000.0L, 52)));
    }
}

void FicaSeeds() {
    const char* h = "fica_tax_fuzz";
    const auto rec = [](long double ytd, long double gross, long double pretax) {
        auto r = Zero<FicaTaxRecord>();
        Put(r.YtdWages, ytd);
        Put(r.GrossWages, gross);
        Put(r.PretaxDeductions, pretax);
        return r;
    };
    const auto in2007 = [&](const char* name, const FicaTaxRecord& r) {
        Write(h, name, Seed().Date("06/15/2007").Export(r));
    };
    in2007("at-wage-base", rec(97500.0L, 1000.0L, 0.0L));
    in2007("crosses-wage-base", rec(97000.0L, 1000.0L, 0.0L));
    in2007("reaches-wage-base-exactly", rec(96500.0L, 1000.0L, 0.0L));
    in2007("with-deductions", rec(0.0L, 1000.0L, 100.0L));
    in2007("deductions-exceed-wages", rec(0.0L, 100.0L, 1000.0L));
    in2007("max-wages", rec(0.0L, kMax, 0.0L));
    in2007("negative-max-ytd-max-wages", rec(-kMax, kMax, -kMax));
    Write(h, "without-a-date", Seed().Export(rec(0.0L, 1000.0L, 0.0L)));
    {
        auto r = rec(0.0L, 1000.0L, 0.0L);
        Put(r.TaxDate, "01/01/2008", 255);
        Write(h, "record-date-damaged", Seed().Date("").Export(r));
    }
    Write(h, "sequence-across-years",
          Seed()
              .Date("12/31/2001")
              .Export(rec(80000.0L, 1000.0L, 0.0L))
              .Date("01/01/2007")
              .Export(rec(80000.0L, 1000.0L, 0.0L)));
}

void MedSeeds() {
    const char* h = "med_tax_fuzz";
    const auto one = [&](const char* name, long double gross, long double pretax) {
        auto r = Zero<MedTaxRecord>();
        Put(r.GrossWages, gross);
        Put(r.PretaxDeductions, pretax);
        Write(h, name, Seed().Export(r));
    };
    one("with-deductions", 1000.0L, 100.0L);
    one("rounds-to-cents", 1234.56L, 0.0L);
    one("deductions-exceed-wages", 100.0L, 1000.0L);
    one("max-wages", kMax, 0.0L);
    one("max-wages-negative-max-deductions", kMax, -kMax);
    one("negative-max-wages", -kMax, 0.0L);
}

FedTaxRecord FedRecord(long double gross, std::int32_t periods, std::int32_t exemptions, std::string_view status) {
    auto r = Zero<FedTaxRecord>();
    Put(r.GrossWages, gross);
    r.PayPeriods = periods;
    r.Exemptions = exemptions;
    Put(r.FilingStatus, status);
    return r;
}

void FedSeeds() {
    const char* h = "fed_tax_fuzz";
    const auto in2008 = [&](const char* name, const FedTaxRecord& r) {
        Write(h, name, Seed().Date("03/15/2008").Export(r));
    };
    in2008("single-weekly", FedRecord(1000.0L, 52, 1, "S"));
    in2008("married-weekly", FedRecord(1000.0L, 52, 2, "M"));
    in2008("status-damaged", [] {
        auto r = FedRecord(1000.0L, 52, 2, "M");
        r.FilingStatus.Length = 255;
        return r;
    }());
    in2008("exempt-with-overrides", [] {
        auto r = FedRecord(1000.0L, 52, 99, "S");
        Put(r.FixedAmount, 50.0L);
        Put(r.ExtraAmount, 10.0L);
        return r;
    }());
    in2008("fixed-percent", [] {
        auto r = FedRecord(1000.0L, 52, 1, "S");
        Put(r.FixedPercent, 10.0L);
        Put(r.PretaxDeductions, 100.0L);
        return r;
    }());
    in2008("extra-percent", [] {
        auto r = FedRecord(1000.0L, 52, 1, "S");
        Put(r.ExtraPercent, 2.0L);
        return r;
    }());
    in2008("allowances-exceed-wages", FedRecord(100.0L, 52, 10, "S"));
    in2008("periods-zero", FedRecord(1000.0L, 0, 1, "S"));
    in2008("periods-minus-one", FedRecord(1000.0L, -1, 1, "S"));
    in2008("periods-int-min", FedRecord(1000.0L, INT_MIN, INT_MIN, "S"));
    in2008("exemptions-int-max", FedRecord(1000.0L, 52, INT_MAX, "M"));
    in2008("max-wages-max-periods", FedRecord(kMax, INT_MAX, 0, "M"));
    in2008("max-wages-max-extra-percent", [] {
        auto r = FedRecord(kMax, 1, 0, "S");
        Put(r.PretaxDeductions, -kMax);
        Put(r.ExtraPercent, kMaxBytes);
        return r;
    }());
    Write(h, "before-2002", Seed().Date("12/31/2001").Export(FedRecord(1000.0L, 52, 1, "S")));
    Write(h, "without-a-date", Seed().Export(FedRecord(1000.0L, 52, 1, "S")));
}

void EicSeeds() {
    const char* h = "eic_tax_fuzz";
    const auto rec = [](long double gross, std::int32_t periods, std::string_view status) {
        auto r = Zero<EicRecord>();
        Put(r.GrossWages, gross);
        r.PayPeriods = periods;
        Put(r.FilingStatus, status);
        return r;
    };
    const auto in2008 = [&](const char* name, const EicRecord& r) {
        Write(h, name, Seed().Date("06/15/2008").Export(r));
    };
    in2008("single-weekly", rec(100.0L, 52, "S"));
    in2008("both-spouses", rec(300.0L, 52, "W"));
    in2008("married", rec(400.0L, 26, "M"));
    in2008("head-of-household", rec(400.0L, 26, "H"));
    in2008("phase-out-negative", rec(700.0L, 52, "S"));
    in2008("unknown-status", rec(100.0L, 52, "X"));
    in2008("status-damaged", [&] {
        auto r = rec(100.0L, 52, "S");
        r.FilingStatus.Length = 200;
        return r;
    }());
    in2008("periods-zero", rec(100.0L, 0, "S"));
    in2008("negative-wages-negative-periods", rec(-1000.0L, -52, "S"));
    in2008("max-wages-max-periods", rec(kMax, INT_MAX, "S"));
    in2008("negative-max-wages-int-min-periods", rec(-kMax, INT_MIN, "W"));
    Write(h, "before-2002", Seed().Date("12/31/2001").Export(rec(100.0L, 52, "S")));
}

SdiTaxRecord SdiRecord(std::string_view sdiCode, std::string_view code, long double gross, std::int32_t periods) {
    auto r = Zero<SdiTaxRecord>();
    Put(r.SdiStateCode, sdiCode);
    Put(r.StateCode, code);
    Put(r.GrossWages, gross);
    r.PayPeriods = periods;
    return r;
}

void SdiSeeds() {
    const char* h = "sdi_tax_fuzz";
    const auto in2008 = [&](const char* name, const SdiTaxRecord& r) {
        Write(h, name, Seed().Date("06/15/2008").Export(r));
    };
    in2008("california-crosses-base", [] {
        auto r = SdiRecord("CA", "CA", 1000.0L, 52);
        Put(r.YtdWages, 86000.0L);
        Put(r.YtdSdiWages, 86000.0L);
        return r;
    }());
    in2008("california-at-base", [] {
        auto r = SdiRecord("CA", "CA", 1000.0L, 52);
        Put(r.YtdWages, 86698.0L);
        return r;
    }());
    in2008("new-york-below-cap", SdiRecord("NY", "NY", 100.0L, 52));
    in2008("new-york-at-cap", SdiRecord("NY", "NY", 500.0L, 52));
    in2008("new-york-periods-zero", SdiRecord("NY", "NY", 500.0L, 0));
    in2008("new-york-periods-negative", SdiRecord("NY", "NY", 500.0L, -52));
    in2008("hawaii-weekly", SdiRecord("HI", "HI", 1000.0L, 52));
    in2008("hawaii-periods-zero", SdiRecord("HI", "HI", 1000.0L, 0));
    in2008("pennsylvania", SdiRecord("PA", "PA", 1000.0L, 12));
    in2008("both-codes-blank", SdiRecord("  ", "", 1000.0L, 52));
    in2008("sdi-code-blank-state-new-jersey", SdiRecord("", "NJ", 1000.0L, 52));
    in2008("codes-damaged", [] {
        auto r = SdiRecord("RI", "NJ", 1000.0L, 52);
        r.SdiStateCode.Length = 255;
        r.StateCode.Length = 3;
        return r;
    }());
    in2008("sdi-blank-state-damaged", [] {
        auto r = SdiRecord("  ", "RI", 1000.0L, 52);
        r.StateCode.Length = 200;
        return r;
    }());
    in2008("deductions-exceed-wages", [] {
        auto r = SdiRecord("CA", "CA", 100.0L, 52);
        Put(r.PretaxDeductions, 1000.0L);
        return r;
    }());
    in2008("max-wages-negative-max-ytd", [] {
        auto r = SdiRecord("CA", "CA", kMax, 1);
        Put(r.YtdWages, -kMax);
        Put(r.YtdSdiWages, -kMax);
        Put(r.PretaxDeductions, -kMax);
        return r;
    }());
    in2008("negative-net-above-base", [] {
        auto r = SdiRecord("NJ", "NJ", -1e30L, 52);
        Put(r.YtdSdiWages, 26601.0L);
        return r;
    }());
    Write(h, "pennsylvania-before-2003", Seed().Date("12/31/2002").Export(SdiRecord("PA", "PA", 1000.0L, 12)));
}

void SuppRateSeeds() {
    const char* h = "state_supp_rate_fuzz";
    const struct {
        const char* name;
        std::string_view code;
        int length;
    } codes[] = {
        {"new-york", "NY", -1}, {"colorado", "CO", -1}, {"wisconsin", "WI", -1},
        {"texas", "TX", -1},    {"empty", "", -1},      {"lowercase", "ny", -1},
        {"length-1", "N", -1},  {"length-3", "NY", 3},  {"length-255", "NY", 255},
    };
    for (const auto& c : codes) {
        LevyString2 code;
        Put(code, c.code, c.length);
        Write(h, c.name, Seed().Export(code));
    }
}

LocalTaxRecord LocalRecord(std::string_view code, long double gross, std::int32_t periods,
                           std::int32_t exemptions = 1) {
    auto r = Zero<LocalTaxRecord>();
    Put(r.LocalCode, code);
    Put(r.GrossWages, gross);
    Put(r.FilingStatus, "S");
    r.PayPeriods = periods;
    r.Exemptions = exemptions;
    r.LocalIndex = 1;
    return r;
}

void LocalSeeds() {
    const char* h = "local_tax_fuzz";
    // Every locality code and synonym, in a recent and an old period.
    for (const char* code : {"NYC", "5999", "NYN", "5998", "YONKERS", "5996", "YONKERSNR", "YONKERSN", "5997", "PHR",
                             "PHL", "3950", "PHN", "3951"}) {
        Seed seed;
        seed.Date("03/15/2008").Export(LocalRecord(code, 1000.0L, 52));
        seed.Date("06/30/2004").Export(LocalRecord(code, 250000.0L, 1));
        seed.Date("05/31/2002").Export(LocalRecord(code, 15000.0L, 1, 0));
        seed.Date("7/15/2001").Export(LocalRecord(code, 100000.0L, 1));
        seed.Date("").Export(LocalRecord(code, 1000.0L, 26));
        Write(h, (std::string("code-") + code).c_str(), seed);
    }
    // Maryland counties: only after a state calculation for "MD", withheld on
    // their own before 2002.
    {
        auto md = StateRecord("MD", 1000.0L, 52);
        Seed seed;
        Put(md.TaxDate, "12/31/2001");
        seed.Step(2, md).Export(LocalRecord(" howard ", 1000.0L, 52, 0));
        Put(md.TaxDate, "01/01/2002");
        seed.Step(2, md).Export(LocalRecord("ALLEGANY", 1000.0L, 52, 0));
        seed.Date("12/31/2007").Export(LocalRecord("PRINCE GEO", 1000.0L, 52, 0));
        seed.Date("12/31/1999").Export(LocalRecord("ALLEG", 1000.0L, 52, 0));
        Write(h, "maryland-counties", seed);
    }
    // The override rate in each slot, and without annual wages.
    {
        Seed seed;
        seed.Date("03/15/2008");
        for (std::int32_t index : {0, 1, 2, 3, -1}) {
            auto r = LocalRecord("NYC", 1234.56L, 52);
            Put(r.LocalRate, 1.5L);
            r.LocalIndex = index;
            seed.Export(r);
        }
        auto none = LocalRecord("NYC", 1234.56L, 0);
        Put(none.LocalRate, 1.5L);
        seed.Export(none);
        Write(h, "override-rate", seed);
    }
    {
        auto r = LocalRecord("YONKERSNR", 1000.0L, 52);
        Put(r.LocalCode, "YONKERSNRX", 255);
        Put(r.FilingStatus, "M", 0);
        Write(h, "damaged-lengths", Seed().Date("03/15/2008").Export(r));
    }
    for (const auto& [name, periods] :
         {std::pair{"periods-zero", 0}, std::pair{"periods-int-min", INT_MIN}, std::pair{"periods-int-max", INT_MAX}}) {
        auto r = LocalRecord("PHL", -1000.0L, periods);
        Write(h, name, Seed().Date("03/15/2008").Export(r).Export(LocalRecord("NYC", kMax, periods)));
    }
}

void AllTaxSeeds() {
    const char* h = "all_tax_fuzz";
    const auto paycheck = [](std::string_view code, const char* date, long double gross) {
        auto r = StateRecord(code, gross, 26);
        Put(r.TaxDate, date);
        Put(r.YtdWages, gross * 10.0L);
        r.FedExemptions = 1;
        r.StateExemptions = 1;
        return r;
    };
    // Every state code of both families, with a local code beside it.
    Seed a2l, m2z;
    for (const char* code : {"AL", "AZ", "AK", "AR", "CA", "CO", "CT", "DE", "DC", "FL",
                             "FR", "GA", "HI", "ID", "IL", "IN", "IA", "KS", "KY", "LA"}) {
        auto r = paycheck(code, "03/15/2008", 2500.0L);
        Put(r.Local1Code, "NYC");
        a2l.Export(r);
    }
    for (const char* code :
         {"ME", "MD", "MA", "MI", "MN", "MO", "MS", "MT", "NE", "NJ", "NM", "NY", "NC", "ND", "NH", "NV", "OH",
          "OK", "OR", "PA", "PR", "RI", "SC", "UT", "VT", "VA", "WV", "WI", "SD", "TN", "TX", "WA", "WY"}) {
        auto r = paycheck(code, "06/30/2005", 1834.62L);
        Put(r.Local2Code, "PHL");
        m2z.Export(r);
    }
    Write(h, "every-code-a-to-l", a2l);
    Write(h, "every-code-m-to-z", m2z);
    {
        auto r = paycheck("MD", "11/30/2008", 3210.98L);
        Put(r.Local1Code, " PRINCE GE");
        Put(r.Local2Code, "HARFORD  ");
        Seed seed;
        seed.Export(r);
        Put(r.TaxDate, "12/31/2001");
        Put(r.Local1Code, " 58 ");
        Put(r.Local2Code, "60");
        seed.Export(r).Step(2, LocalRecord("HOWARD", 1000.0L, 52));
        Write(h, "maryland-before-and-from-2002", seed);
    }
    {
        auto r = paycheck("", "07/04/2004", 999.99L);
        Put(r.StateCode, "AR", 0);
        Put(r.Local1Rate, 1.5L);
        Put(r.Local1Code, "NYC");
        Put(r.SdiStateCode, "  ");
        Write(h, "blank-codes-and-override", Seed().Export(r));
    }
    {
        auto r = paycheck("NY", "01/01/2008", 1000.0L);
        r.FedExemptions = 99;
        r.StateExemptions = 99;
        Put(r.Local1Code, "NYC");
        Put(r.Local2Code, "PHL");
        Write(h, "exempt-markers", Seed().Export(r));
    }
    {
        auto r = paycheck("CA", "03/15/2008", kMax);
        r.PayPeriods = INT_MAX;
        Put(r.Local1Rate, kMaxBytes);
        Write(h, "max-amounts", Seed().Export(r));
    }
}

// The paycheck harness reads plain values (see paycheck_fuzz.cpp): six
// counts, eight amounts in cents, thirteen texts with a length byte each
// (255 for NULL).
struct PaycheckSeed {
    std::int32_t counts[6] = {2008, 6, 13, 26, 1, 1};  // date, periods, exemptions
    std::int64_t cents[8] = {250000};                  // gross wages first
    // fed extra %, fed fixed %, state extra %, state fixed %, local 1 and 2
    // rates, fed status, state status, state code, SDI code, local 1 and 2
    // codes, EIC status
    const char* texts[13] = {"", "", "", "", "", "", "S", "S", "CA", "", "", "", ""};

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> out;
        const auto append = [&out](const void* p, std::size_t n) {
            const auto* b = static_cast<const std::uint8_t*>(p);
            out.insert(out.end(), b, b + n);
        };
        for (std::int32_t c : counts) append(&c, sizeof c);
        for (std::int64_t c : cents) append(&c, sizeof c);
        for (const char* t : texts) {
            if (!t) {
                out.push_back(255);
                continue;
            }
            const std::size_t n = std::min<std::size_t>(std::strlen(t), 16);
            out.push_back(static_cast<std::uint8_t>(n));
            append(t, n);
        }
        return out;
    }
};

void WriteBytes(const char* harness, const char* name, const std::vector<std::uint8_t>& bytes) {
    const fs::path dir = g_root / harness;
    fs::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s/%s\n", harness, name);
        std::exit(1);
    }
    ++g_written;
}

void PaycheckSeeds() {
    const char* h = "paycheck_fuzz";
    const auto one = [h](const char* name, const PaycheckSeed& s) { WriteBytes(h, name, s.Bytes()); };
    one("california-2008", PaycheckSeed{});
    {
        PaycheckSeed s;
        s.texts[8] = "NY", s.texts[10] = "NYC", s.texts[11] = "YONKERS", s.texts[12] = "S";
        s.cents[1] = 9000000, s.cents[3] = 12345;
        one("new-york-city-and-yonkers", s);
    }
    {
        PaycheckSeed s;
        s.counts[0] = 2001, s.counts[1] = 11, s.counts[2] = 30;
        s.texts[8] = "MD", s.texts[10] = "60", s.texts[11] = " allegany ";
        one("maryland-county-code-2001", s);
    }
    {
        PaycheckSeed s;
        s.texts[8] = "OH", s.texts[4] = "1.75", s.texts[5] = "2.5e0";
        one("ohio-with-override-rates", s);
    }
    {
        PaycheckSeed s;
        s.counts[0] = 2001;
        s.texts[8] = "ND", s.texts[0] = "3";
        s.cents[4] = 2500;
        one("north-dakota-2001-with-extras", s);
    }
    {
        PaycheckSeed s;
        s.counts[0] = 2009, s.counts[1] = 2, s.counts[2] = 30, s.counts[3] = 0, s.counts[4] = -1, s.counts[5] = 100;
        s.cents[0] = -1, s.cents[7] = 100000000001;
        s.texts[0] = "x", s.texts[1] = "5 ", s.texts[2] = "-1", s.texts[3] = "101", s.texts[6] = "Married";
        s.texts[7] = "Q", s.texts[8] = "XX", s.texts[9] = "ZZ", s.texts[10] = "PHILADELPHIA", s.texts[12] = "H";
        one("every-warning", s);
    }
    {
        PaycheckSeed s;
        s.counts[0] = INT32_MIN, s.counts[1] = INT32_MAX, s.counts[2] = -1, s.counts[3] = INT32_MAX;
        s.counts[4] = INT32_MIN, s.counts[5] = INT32_MAX;
        for (std::int64_t& c : s.cents) c = INT64_MAX;
        s.cents[2] = INT64_MIN;
        s.texts[0] = "1e99999", s.texts[1] = "-1e-99999", s.texts[4] = "9e4931";
        one("extreme-values", s);
    }
    {
        PaycheckSeed s;
        for (const char*& t : s.texts) t = nullptr;
        one("null-texts", s);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
        return 2;
    }
    g_root = argv[1];
    SetDateSeeds();
    StateTaxSeeds();
    FicaSeeds();
    MedSeeds();
    FedSeeds();
    EicSeeds();
    SdiSeeds();
    SuppRateSeeds();
    LocalSeeds();
    AllTaxSeeds();
    PaycheckSeeds();
    std::printf("wrote %d seed inputs under %s\n", g_written, g_root.c_str());
    return 0;
}
