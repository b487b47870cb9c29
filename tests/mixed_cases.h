// A mixed payroll for the tests that compare whole sequences of calls: every
// code of both state registries and codes without a formula, pay dates in
// every year of the rules and around their cutovers (also blank, short,
// impossible and after 2008), every status letter and some that are none,
// locality codes of every kind, overrides and extra amounts. Each case is
// played as the sequence a host makes for one employee: the date, then every
// single calculation, the state one before the local one it feeds, then the
// combined one. What each call returns and leaves in its record goes into a
// trace, so two ways of making the calls can be compared byte for byte.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "TaxA2L99/blocks.h"
#include "TaxM2Z99/blocks.h"
#include "levycalc_engine.h"
#include "taxtypes/extended.h"

namespace levycalc::testing {

// Plain text of a case, for building the records and the paycheck alike.
struct MixedCase {
    int year, month, day;  // 0/0/0: a blank date
    std::string_view stateCode, sdiCode, stateStatus, fedStatus, eicStatus, local1, local2;
    std::int64_t grossCents, ytdCents, incomeTaxDeductionCents, pretaxCents;
    std::int32_t periods, fedExemptions, stateExemptions;
    std::int64_t fedExtraCents, stateExtraCents, stateFixedCents;
    std::string_view fedExtraPercent, stateFixedPercent, local1Rate;
};

inline std::vector<std::string_view> AllStateCodes() {
    std::vector<std::string_view> codes;
    for (const auto& e : a2l::StateEntries()) codes.push_back(e.Code);
    for (const auto& e : m2z::StateEntries()) codes.push_back(e.Code);
    for (std::string_view extra : {"XX", "GU", "ca", "", "  "}) codes.push_back(extra);
    return codes;
}

// Several variants of every code, chosen by a fixed sequence so that the set
// is the same at every run.
inline std::vector<MixedCase> MixedCases(int variantsPerCode = 12) {
    struct Date {
        int y, m, d;
    };
    static constexpr Date kDates[] = {
        {2000, 6, 15}, {2001, 6, 30}, {2001, 7, 1},  {2002, 3, 15},  {2003, 6, 30}, {2003, 7, 1},
        {2004, 5, 14}, {2005, 9, 1},  {2006, 2, 28}, {2007, 12, 31}, {2008, 6, 13}, {2009, 1, 15},
        {2008, 2, 30}, {0, 0, 0},     {2002, 1, 1},  {2005, 8, 31},  {2008, 1, 1},  {2004, 12, 31},
    };
    static constexpr std::string_view kStatuses[] = {"S", "M", "H", "W", "X", "", "m"};
    static constexpr std::string_view kLocals[] = {"",    "NYC",  "5998",     "YONKERS", "YONKERSNR",
                                                   "PHL", "PHN",  "ALLEGANY", "  kent ", "60",
                                                   "35",  "NOPE", "BALT CITY"};
    static constexpr std::int64_t kGross[] = {0, 15000, 48075, 125000, 250000, 399999, 1000000, 2500000};
    static constexpr std::int32_t kPeriods[] = {52, 26, 24, 12, 1, 0, -4};
    static constexpr std::int32_t kExemptions[] = {0, 1, 2, 3, 5, 99};

    std::vector<MixedCase> cases;
    std::uint32_t seed = 20080613;
    auto pick = [&seed](std::size_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (std::string_view code : AllStateCodes()) {
        for (int v = 0; v < variantsPerCode; ++v) {
            const Date& d = kDates[pick(std::size(kDates))];
            MixedCase c{};
            c.year = d.y, c.month = d.m, c.day = d.d;
            c.stateCode = code;
            c.sdiCode = pick(4) == 0 ? std::string_view{"NY"} : std::string_view{};
            c.stateStatus = kStatuses[pick(std::size(kStatuses))];
            c.fedStatus = kStatuses[pick(3)];
            c.eicStatus = pick(3) == 0 ? kStatuses[pick(std::size(kStatuses))] : std::string_view{};
            c.local1 = kLocals[pick(std::size(kLocals))];
            c.local2 = pick(3) == 0 ? kLocals[pick(std::size(kLocals))] : std::string_view{};
            c.grossCents = kGross[pick(std::size(kGross))] + static_cast<std::int64_t>(pick(100));
            c.ytdCents = static_cast<std::int64_t>(pick(12)) * 900000;
            c.incomeTaxDeductionCents = pick(4) == 0 ? 5000 : 0;
            c.pretaxCents = pick(4) == 0 ? 12345 : 0;
            c.periods = kPeriods[pick(std::size(kPeriods))];
            c.fedExemptions = kExemptions[pick(std::size(kExemptions))];
            c.stateExemptions = kExemptions[pick(std::size(kExemptions))];
            const std::size_t extra = pick(10);
            if (extra == 0) c.fedExtraCents = 2500;
            if (extra == 1) c.stateExtraCents = 1001;
            if (extra == 2) c.stateFixedCents = 4321;
            if (extra == 3) c.fedExtraPercent = "1.5";
            if (extra == 4) c.stateFixedPercent = "3.07";
            if (extra == 5) c.local1Rate = "1.25";
            cases.push_back(c);
        }
    }
    return cases;
}

// The combined record of a case, filled with the helpers of levycalc_engine.h.
inline AllTaxRecord RecordOf(const MixedCase& c) {
    AllTaxRecord r;
    std::memset(&r, 0, sizeof r);
    if (c.year || c.month || c.day) levy_date_set(&r.TaxDate, c.year, c.month, c.day);
    const std::string state(c.stateCode), sdi(c.sdiCode), stateStatus(c.stateStatus), fedStatus(c.fedStatus),
        local1(c.local1), local2(c.local2), fedExtraPercent(c.fedExtraPercent), stateFixedPercent(c.stateFixedPercent),
        local1Rate(c.local1Rate);
    levy_string2_set(&r.StateCode, state.c_str());
    levy_string2_set(&r.SdiStateCode, sdi.c_str());
    levy_string1_set(&r.StateStatus, stateStatus.c_str());
    levy_string1_set(&r.FedStatus, fedStatus.c_str());
    levy_string10_set(&r.Local1Code, local1.c_str());
    levy_string10_set(&r.Local2Code, local2.c_str());
    levy_real6_from_cents(&r.GrossWages, c.grossCents);
    levy_real6_from_cents(&r.YtdWages, c.ytdCents);
    levy_real6_from_cents(&r.IncomeTaxDeductions, c.incomeTaxDeductionCents);
    levy_real6_from_cents(&r.PretaxDeductions, c.pretaxCents);
    levy_real6_from_cents(&r.FedExtraAmount, c.fedExtraCents);
    levy_real6_from_cents(&r.StateExtraAmount, c.stateExtraCents);
    levy_real6_from_cents(&r.StateFixedAmount, c.stateFixedCents);
    levy_real6_from_text(&r.FedExtraPercent, fedExtraPercent.c_str());
    levy_real6_from_text(&r.StateFixedPercent, stateFixedPercent.c_str());
    levy_real6_from_text(&r.Local1Rate, local1Rate.c_str());
    r.PayPeriods = c.periods;
    r.FedExemptions = c.fedExemptions;
    r.StateExemptions = c.stateExemptions;
    return r;
}

// The records of the single calculations, taken from the combined record as
// a host fills them for the same employee.
struct SingleRecords {
    FicaTaxRecord fica;
    MedTaxRecord med;
    FedTaxRecord fed;
    SdiTaxRecord sdi;
    LocalTaxRecord local;
    EicRecord eic;
};

inline SingleRecords SinglesOf(const MixedCase& c, const AllTaxRecord& r) {
    SingleRecords s;
    std::memset(&s, 0, sizeof s);
    s.fica.TaxDate = r.TaxDate;
    s.fica.YtdWages = r.YtdWages;
    s.fica.GrossWages = r.GrossWages;
    s.fica.PretaxDeductions = r.PretaxDeductions;
    s.med.GrossWages = r.GrossWages;
    s.med.PretaxDeductions = r.PretaxDeductions;
    s.fed.GrossWages = r.GrossWages;
    s.fed.IncomeTaxDeductions = r.IncomeTaxDeductions;
    s.fed.PretaxDeductions = r.PretaxDeductions;
    s.fed.ExtraAmount = r.FedExtraAmount;
    s.fed.ExtraPercent = r.FedExtraPercent;
    s.fed.FilingStatus = r.FedStatus;
    s.fed.Exemptions = r.FedExemptions;
    s.fed.PayPeriods = r.PayPeriods;
    s.sdi.SdiStateCode = r.SdiStateCode;
    s.sdi.StateCode = r.StateCode;
    s.sdi.YtdWages = r.YtdWages;
    s.sdi.YtdSdiWages = r.YtdWages;
    s.sdi.GrossWages = r.GrossWages;
    s.sdi.PretaxDeductions = r.PretaxDeductions;
    s.sdi.PayPeriods = r.PayPeriods;
    s.local.LocalCode = r.Local1Code;
    s.local.LocalRate = r.Local1Rate;
    s.local.GrossWages = r.GrossWages;
    s.local.PretaxDeductions = r.PretaxDeductions;
    s.local.PayPeriods = r.PayPeriods;
    s.local.Exemptions = r.StateExemptions;
    s.local.LocalIndex = 1;
    s.local.FilingStatus = r.StateStatus;
    s.eic.GrossWages = r.GrossWages;
    s.eic.PayPeriods = r.PayPeriods;
    const std::string eic(c.eicStatus.empty() ? c.fedStatus : c.eicStatus);
    levy_string1_set(&s.eic.FilingStatus, eic.c_str());
    return s;
}

// The paycheck of a case; its texts point into t, which must outlive it.
struct PaycheckTexts {
    std::string stateCode, sdiCode, stateStatus, fedStatus, eicStatus, local1, local2, fedExtraPercent,
        stateFixedPercent, local1Rate;
};

inline LevyPaycheck PaycheckOf(const MixedCase& c, PaycheckTexts& t) {
    t = {std::string(c.stateCode), std::string(c.sdiCode),         std::string(c.stateStatus),
         std::string(c.fedStatus), std::string(c.eicStatus),       std::string(c.local1),
         std::string(c.local2),    std::string(c.fedExtraPercent), std::string(c.stateFixedPercent),
         std::string(c.local1Rate)};
    LevyPaycheck p;
    levy_paycheck_init(&p);
    p.year = c.year, p.month = c.month, p.day = c.day;
    p.pay_periods = c.periods;
    p.fed_exemptions = c.fedExemptions;
    p.state_exemptions = c.stateExemptions;
    p.gross_wages_cents = c.grossCents;
    p.ytd_wages_cents = c.ytdCents;
    p.income_tax_deductions_cents = c.incomeTaxDeductionCents;
    p.pretax_deductions_cents = c.pretaxCents;
    p.fed_extra_amount_cents = c.fedExtraCents;
    p.state_extra_amount_cents = c.stateExtraCents;
    p.state_fixed_amount_cents = c.stateFixedCents;
    p.fed_extra_percent = t.fedExtraPercent.c_str();
    p.state_fixed_percent = t.stateFixedPercent.c_str();
    p.local1_rate = t.local1Rate.c_str();
    p.state_code = t.stateCode.c_str();
    p.sdi_state_code = t.sdiCode.c_str();
    p.state_status = t.stateStatus.c_str();
    p.fed_status = t.fedStatus.c_str();
    p.eic_status = t.eicStatus.c_str();
    p.local1_code = t.local1.c_str();
    p.local2_code = t.local2.c_str();
    return p;
}

// What a sequence of calls returned and left in its records.
class Trace {
 public:
    void Result(Extended v) {
        unsigned char raw[sizeof v] = {};
        std::memcpy(raw, &v, sizeof v);
        bytes_.append(reinterpret_cast<const char*>(raw), 10);
    }
    template <class T>
    void Record(const T& r) {
        bytes_.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    // A paycheck's results field by field (the struct has padding).
    void Paycheck(const LevyPaycheckResult& r) {
        for (const LevyAmount* a : {&r.fed_tax, &r.fica_tax, &r.med_tax, &r.state_tax, &r.sdi_tax, &r.local1_tax,
                                    &r.local2_tax, &r.eic_payment}) {
            Record(a->cents);
            Record(a->value);
            Record(a->whole_cents);
        }
        Record(r.state_kind);
        Record(r.warning_flags);
        for (int32_t i = 0; i < r.warning_count; ++i) Record(r.warnings[i]);
    }
    const std::string& Bytes() const { return bytes_; }

 private:
    std::string bytes_;
};

// The calls of one case, made through Calls (the entry points, or an engine).
// Calls provides SetDate, Fica, Med, Fed, Eic, Supp, Sdi, State, Local, All.
template <class Calls>
void PlayCase(Calls& calls, const MixedCase& c, Trace& trace) {
    AllTaxRecord rec = RecordOf(c);
    SingleRecords s = SinglesOf(c, rec);
    calls.SetDate(rec.TaxDate);
    trace.Result(calls.Fica(s.fica));
    trace.Result(calls.Med(s.med));
    const Extended fedTax = calls.Fed(s.fed);
    trace.Result(fedTax);
    trace.Result(calls.Eic(s.eic));
    trace.Result(calls.Supp(rec.StateCode));
    trace.Result(calls.Sdi(s.sdi));
    trace.Record(s.sdi);
    AllTaxRecord state = rec;
    state.FedTax = fedTax;  // as a host passes it to the states that read it
    trace.Result(calls.State(state));
    trace.Record(state);
    trace.Result(calls.Local(s.local));  // reads the date and state code the state call left
    trace.Record(s.local);
    AllTaxRecord all = rec;
    calls.All(all);
    trace.Record(all);
}

// The entry points of levycalc.h (the library-wide engine).
struct EntryPointCalls {
    void SetDate(const LevyString10& d) { T1SetDate(&d); }
    Extended Fica(const FicaTaxRecord& r) { return ExtendedOf(T1CalculateFICATax(&r)); }
    Extended Med(const MedTaxRecord& r) { return ExtendedOf(T1CalculateMEDTax(&r)); }
    Extended Fed(const FedTaxRecord& r) { return ExtendedOf(T1CalculateFEDTax(&r)); }
    Extended Eic(const EicRecord& r) { return ExtendedOf(T1CalculateEICTax(&r)); }
    Extended Supp(const LevyString2& code) { return ExtendedOf(T1CalculateStateSuppTaxRate(&code, 0, 0)); }
    Extended Sdi(SdiTaxRecord& r) { return ExtendedOf(T1CalculateSDITax(&r)); }
    Extended State(AllTaxRecord& r) { return ExtendedOf(T1CalculateStateTax(&r)); }
    Extended Local(LocalTaxRecord& r) { return ExtendedOf(T1CalculateOneLocalTax(&r)); }
    void All(AllTaxRecord& r) { T1CalculateAllTax(&r); }
};

// The same calls on an engine of levycalc_engine.h.
struct EngineCalls {
    LevyEngine* engine;
    void SetDate(const LevyString10& d) { levy_set_date(engine, &d); }
    Extended Fica(const FicaTaxRecord& r) { return Extended::OfDouble(levy_calculate_fica_tax(engine, &r)); }
    Extended Med(const MedTaxRecord& r) { return Extended::OfDouble(levy_calculate_med_tax(engine, &r)); }
    Extended Fed(const FedTaxRecord& r) { return Extended::OfDouble(levy_calculate_fed_tax(engine, &r)); }
    Extended Eic(const EicRecord& r) { return Extended::OfDouble(levy_calculate_eic_tax(engine, &r)); }
    Extended Supp(const LevyString2& code) {
        return Extended::OfDouble(levy_calculate_state_supp_tax_rate(engine, &code));
    }
    Extended Sdi(SdiTaxRecord& r) { return Extended::OfDouble(levy_calculate_sdi_tax(engine, &r)); }
    Extended State(AllTaxRecord& r) { return Extended::OfDouble(levy_calculate_state_tax(engine, &r)); }
    Extended Local(LocalTaxRecord& r) { return Extended::OfDouble(levy_calculate_one_local_tax(engine, &r)); }
    void All(AllTaxRecord& r) { levy_calculate_all_tax(engine, &r); }
};

}  // namespace levycalc::testing
