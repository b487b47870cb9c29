// One paycheck of plain C values through the combined calculation: the values
// become the combined record by the library's own readings (values.h), the
// results come back in cents with their exact value, and what the entry
// points pass over in silence comes back as warnings. The warnings are the
// judgement of the record's values (which a host may ask for a packed record
// of its own) and of the plain values the record was read from; they are
// decided from the values alone, never fed back into the calculation.
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "levycalc/engine.h"
#include "levycalc/values.h"

#include "STRunit/dates.h"
#include "STRunit/strunit.h"
#include "TaxLocal/local_tax.h"
#include "TaxM2Z99/blocks.h"
#include "taxcfunc/combined.h"
#include "taxcfunc/effective_date.h"
#include "taxcfunc/eic.h"
#include "taxcfunc/state_entry.h"

namespace levycalc::api {

namespace {

bool IsOneLetterOf(const CountedString<1>& status, std::string_view letters) noexcept {
    for (char letter : letters)
        if (status == std::string_view{&letter, 1}) return true;
    return false;
}

// The ranges outside of which a value is warned about.
constexpr std::int64_t kMaxAmountCents = 100000000000;  // 1,000,000,000.00
constexpr Extended kMaxPercent = 100.0L;
constexpr std::int32_t kMaxExemptions = 99;
constexpr std::int32_t kMaxPayPeriods = 365;
constexpr std::int32_t kFirstRulesYear = 2001;
constexpr std::int32_t kLastRulesYear = 2008;

constexpr int kFields = LEVY_FIELD_EIC_STATUS + 1;
static_assert(kFields - 1 <= LEVY_MAX_WARNINGS, "one warning per field always fits");

// The warnings of one paycheck, at most one per field: the first noted wins.
class Warnings {
 public:
    void Note(int code, int field) noexcept {
        if (codes_[field] == 0) codes_[field] = code;
    }
    bool Has(int field) const noexcept { return codes_[field] != 0; }
    // The warnings of later for each field that has none yet.
    void Add(const Warnings& later) noexcept {
        for (int field = 1; field < kFields; ++field)
            if (later.codes_[field] != 0) Note(later.codes_[field], field);
    }
    // Into a LevyPaycheckResult or a LevyWarnings.
    template <class Out>
    void WriteTo(Out& out) const noexcept {
        out.warning_flags = 0;
        out.warning_count = 0;
        for (int field = 1; field < kFields; ++field) {
            if (codes_[field] == 0) continue;
            out.warnings[out.warning_count++] = LevyWarning{codes_[field], field};
            out.warning_flags |= LEVY_WARNING_FLAG(codes_[field]);
        }
    }

 private:
    std::int32_t codes_[kFields] = {};
};

// An amount of a record, at its nearest cent (halves away from zero), below 0
// or above the most: the hundredfold of a Real6 is exact (47 bits at most),
// so it is compared with the halves around the range instead of rounded.
void CheckAmount(Warnings& w, Real6 amount, int field) noexcept {
    const Extended hundredfold = Extended(amount) * 100.0L;
    if (hundredfold <= -0.5L || hundredfold >= static_cast<Extended>(kMaxAmountCents) + 0.5L)
        w.Note(LEVY_WARN_OUT_OF_RANGE, field);
}

// A percentage text, read as the record reads it; an empty text is none, and
// a text that is no number is 0, noted among the plain values' warnings.
Real6 Percent(Warnings& plain, const char* text, int field) noexcept {
    const std::string_view view = TextOf(text);
    if (view.empty()) return 0.0L;
    if (!IsNumber(view)) {
        plain.Note(LEVY_WARN_NOT_A_NUMBER, field);
        return 0.0L;
    }
    return Real6OfText(view);
}

// A text cut to its field; a text too long is noted unless the field's own
// check notes something else first.
template <std::size_t N>
CountedString<N> Text(const char* text, bool& tooLong) noexcept {
    const std::string_view view = TextOf(text);
    tooLong = view.size() > N;
    CountedString<N> s{};
    s.Assign(view);
    return s;
}

// Whether a locality code has a formula for the employee the engine's state
// describes after the calculation (its date and the state code of the state
// calculation): a city code; for a Maryland employee a county of the list in
// force, and before 2002 also a county code of the state's county schedules.
bool HasLocalFormula(const EngineState& engine, const CountedString<10>& code) noexcept {
    if (IsCityCode(code)) return true;
    if (!(engine.CurrentStateCode == "MD")) return false;
    if (local::IsMarylandCounty(engine, code.View())) return true;
    return !OnOrAfter(engine, "01/01/2002") && m2z::IsMarylandCountyCode(code.View());
}

LevyAmount AmountOf(Real6 stored) noexcept {
    const Extended v = stored;
    LevyAmount a{};
    a.value = DoubleOf(v);                                  // exact: a Real6 fits a double
    const Extended hundredfold = NearestWhole(v * 100.0L);  // v x 100 is exact, 47 bits at most
    if (hundredfold >= 0x1p63L) {
        a.cents = INT64_MAX;
    } else if (hundredfold < -0x1p63L) {
        a.cents = INT64_MIN;
    } else {
        a.cents = WholeInt64(hundredfold);
        // Whole cents: the Real6 the rounding to cents stores, or the one the
        // amount's decimal text reads as.
        const Real6 rounded = static_cast<Extended>(a.cents) / 100.0L;
        a.whole_cents = (v == rounded || v == Real6OfCents(a.cents)) ? 1 : 0;
    }
    return a;
}

std::int32_t KindCode(StateCodeKind kind) noexcept {
    switch (kind) {
        case StateCodeKind::Formula: return LEVY_STATE_FORMULA;
        case StateCodeKind::NoIncomeTax: return LEVY_STATE_NO_INCOME_TAX;
        case StateCodeKind::NoFormula: break;
    }
    return LEVY_STATE_NO_FORMULA;
}

}  // namespace

namespace {

// The combined record of a paycheck's values, the status of its advance
// credit, and the warnings about the plain values themselves: a decimal text
// that is no number, a text longer than its field.
AllTaxRecord RecordOf(const LevyPaycheck& p, CountedString<1>& eicStatus, Warnings& plain) noexcept {
    AllTaxRecord rec{};
    WriteDate(rec.TaxDate, p.year, p.month, p.day);  // a date it cannot write stays blank
    rec.PayPeriods = p.pay_periods;
    rec.FedExemptions = p.fed_exemptions;
    rec.StateExemptions = p.state_exemptions;

    rec.GrossWages = Real6OfCents(p.gross_wages_cents);
    rec.YtdWages = Real6OfCents(p.ytd_wages_cents);
    rec.IncomeTaxDeductions = Real6OfCents(p.income_tax_deductions_cents);
    rec.PretaxDeductions = Real6OfCents(p.pretax_deductions_cents);
    rec.FedExtraAmount = Real6OfCents(p.fed_extra_amount_cents);
    rec.FedFixedAmount = Real6OfCents(p.fed_fixed_amount_cents);
    rec.StateExtraAmount = Real6OfCents(p.state_extra_amount_cents);
    rec.StateFixedAmount = Real6OfCents(p.state_fixed_amount_cents);

    rec.FedExtraPercent = Percent(plain, p.fed_extra_percent, LEVY_FIELD_FED_EXTRA_PERCENT);
    rec.FedFixedPercent = Percent(plain, p.fed_fixed_percent, LEVY_FIELD_FED_FIXED_PERCENT);
    rec.StateExtraPercent = Percent(plain, p.state_extra_percent, LEVY_FIELD_STATE_EXTRA_PERCENT);
    rec.StateFixedPercent = Percent(plain, p.state_fixed_percent, LEVY_FIELD_STATE_FIXED_PERCENT);
    rec.Local1Rate = Percent(plain, p.local1_rate, LEVY_FIELD_LOCAL1_RATE);
    rec.Local2Rate = Percent(plain, p.local2_rate, LEVY_FIELD_LOCAL2_RATE);

    bool fedStatusLong, stateStatusLong, stateCodeLong, sdiCodeLong, local1Long, local2Long, eicLong;
    rec.FedStatus = Text<1>(p.fed_status, fedStatusLong);
    rec.StateStatus = Text<1>(p.state_status, stateStatusLong);
    rec.StateCode = Text<2>(p.state_code, stateCodeLong);
    rec.SdiStateCode = Text<2>(p.sdi_state_code, sdiCodeLong);
    rec.Local1Code = Text<10>(p.local1_code, local1Long);
    rec.Local2Code = Text<10>(p.local2_code, local2Long);
    eicStatus = Text<1>(p.eic_status, eicLong);

    const struct {
        bool tooLong;
        int id;
    } texts[] = {{fedStatusLong, LEVY_FIELD_FED_STATUS}, {stateStatusLong, LEVY_FIELD_STATE_STATUS},
                 {stateCodeLong, LEVY_FIELD_STATE_CODE}, {sdiCodeLong, LEVY_FIELD_SDI_STATE_CODE},
                 {local1Long, LEVY_FIELD_LOCAL1_CODE},   {local2Long, LEVY_FIELD_LOCAL2_CODE},
                 {eicLong, LEVY_FIELD_EIC_STATUS}};
    for (const auto& t : texts)
        if (t.tooLong) plain.Note(LEVY_WARN_TEXT_TOO_LONG, t.id);
    return rec;
}

// The locality codes as the combined calculation of rec leaves them for the
// local taxes. The calculation changes a code only by trimming its blanks
// (Maryland's formula before 2002, once the wages reach its threshold): a code
// without blanks at its ends is as it stands, and where one has them the
// calculation of a copy tells what becomes of it.
void LocalCodesAsRead(const EngineState& engine, const AllTaxRecord& rec, CountedString<10>& local1,
                      CountedString<10>& local2) noexcept {
    local1 = rec.Local1Code;
    local2 = rec.Local2Code;
    if (TrimBlanks(local1.View()) == local1.View() && TrimBlanks(local2.View()) == local2.View()) return;
    EngineState copyEngine = engine;
    copyEngine.Notes = copyEngine.Taken = nullptr;  // a judgement, not the calculation: no statement
    AllTaxRecord copy = rec;
    CalculateAllTax(copyEngine, copy);
    local1 = copy.Local1Code;
    local2 = copy.Local2Code;
}

void JudgeRecord(const EngineState& engineIn, const AllTaxRecord& rec, const CountedString<1>& eicStatus,
                 Warnings& w) noexcept {
    // The engine as the combined calculation of rec leaves it: the record's
    // date and state code (as given, before any "CA"), the engine's rules.
    EngineState engine = engineIn;
    engine.Notes = engine.Taken = nullptr;  // a judgement, not the calculation: no statement
    SetDate(engine, rec.TaxDate.View());
    SetStateCode(engine, rec.StateCode.View());

    const CalendarDay day = ReadCalendarDay(rec.TaxDate.View());
    if (day == kNoCalendarDay) w.Note(LEVY_WARN_DATE_NOT_A_DAY, LEVY_FIELD_PAY_DATE);
    else if (day / 10000 < kFirstRulesYear) w.Note(LEVY_WARN_DATE_BEFORE_RULES, LEVY_FIELD_PAY_DATE);
    else if (day / 10000 > kLastRulesYear) w.Note(LEVY_WARN_DATE_AFTER_RULES, LEVY_FIELD_PAY_DATE);

    if (rec.PayPeriods <= 0) w.Note(LEVY_WARN_PAY_PERIODS, LEVY_FIELD_PAY_PERIODS);
    else if (rec.PayPeriods > kMaxPayPeriods) w.Note(LEVY_WARN_OUT_OF_RANGE, LEVY_FIELD_PAY_PERIODS);
    if (rec.FedExemptions < 0 || rec.FedExemptions > kMaxExemptions)
        w.Note(LEVY_WARN_OUT_OF_RANGE, LEVY_FIELD_FED_EXEMPTIONS);
    if (rec.StateExemptions < 0 || rec.StateExemptions > kMaxExemptions)
        w.Note(LEVY_WARN_OUT_OF_RANGE, LEVY_FIELD_STATE_EXEMPTIONS);

    const struct {
        Real6 value;
        int id;
    } amounts[] = {
        {rec.GrossWages, LEVY_FIELD_GROSS_WAGES},
        {rec.YtdWages, LEVY_FIELD_YTD_WAGES},
        {rec.IncomeTaxDeductions, LEVY_FIELD_INCOME_TAX_DEDUCTIONS},
        {rec.PretaxDeductions, LEVY_FIELD_PRETAX_DEDUCTIONS},
        {rec.FedExtraAmount, LEVY_FIELD_FED_EXTRA_AMOUNT},
        {rec.FedFixedAmount, LEVY_FIELD_FED_FIXED_AMOUNT},
        {rec.StateExtraAmount, LEVY_FIELD_STATE_EXTRA_AMOUNT},
        {rec.StateFixedAmount, LEVY_FIELD_STATE_FIXED_AMOUNT},
    };
    for (const auto& a : amounts) CheckAmount(w, a.value, a.id);

    const struct {
        Real6 value;
        int id;
    } percents[] = {
        {rec.FedExtraPercent, LEVY_FIELD_FED_EXTRA_PERCENT},
        {rec.FedFixedPercent, LEVY_FIELD_FED_FIXED_PERCENT},
        {rec.StateExtraPercent, LEVY_FIELD_STATE_EXTRA_PERCENT},
        {rec.StateFixedPercent, LEVY_FIELD_STATE_FIXED_PERCENT},
        {rec.Local1Rate, LEVY_FIELD_LOCAL1_RATE},
        {rec.Local2Rate, LEVY_FIELD_LOCAL2_RATE},
    };
    for (const auto& pc : percents)
        if (pc.value < 0.0L || pc.value > kMaxPercent) w.Note(LEVY_WARN_OUT_OF_RANGE, pc.id);

    // The codes and statuses as the calculation takes them.
    if (!(rec.FedStatus == "S" || rec.FedStatus == "M")) w.Note(LEVY_WARN_STATUS_UNKNOWN, LEVY_FIELD_FED_STATUS);
    const StateCodeKind kind = KindOfStateCode(rec.StateCode);
    if (kind == StateCodeKind::Formula) {
        // The letters of the code's registry row.
        const std::string_view letters = StatusesRead(rec.StateCode);
        if (!letters.empty() && !IsOneLetterOf(rec.StateStatus, letters))
            w.Note(LEVY_WARN_STATUS_UNKNOWN, LEVY_FIELD_STATE_STATUS);
    }
    if (kind == StateCodeKind::NoFormula) w.Note(LEVY_WARN_STATE_NO_FORMULA, LEVY_FIELD_STATE_CODE);
    if (rec.SdiStateCode.Length > 0 && KindOfStateCode(rec.SdiStateCode) == StateCodeKind::NoFormula)
        w.Note(LEVY_WARN_STATE_NO_FORMULA, LEVY_FIELD_SDI_STATE_CODE);

    // A slot whose override rate is used reads no code.
    CountedString<10> local1, local2;
    LocalCodesAsRead(engine, rec, local1, local2);
    const struct {
        const CountedString<10>& code;
        Real6 rate;
        int id;
    } slots[] = {{local1, rec.Local1Rate, LEVY_FIELD_LOCAL1_CODE}, {local2, rec.Local2Rate, LEVY_FIELD_LOCAL2_CODE}};
    for (const auto& slot : slots) {
        const bool overridden = slot.rate > 0.0L && rec.GrossWages > 0.0L;
        if (!overridden && !IsBlank(slot.code.View()) && !HasLocalFormula(engine, slot.code))
            w.Note(LEVY_WARN_LOCAL_NO_FORMULA, slot.id);
    }
    if (eicStatus.Length > 0 && !IsEicStatus(engine, eicStatus))
        w.Note(LEVY_WARN_STATUS_UNKNOWN, LEVY_FIELD_EIC_STATUS);
}

// The record of a paycheck's values and the status of its advance credit,
// with the paycheck's warnings noted in w: the judgement of the record, then
// those about the plain values.
AllTaxRecord JudgedRecordOf(const EngineState& engine, const LevyPaycheck& p, CountedString<1>& eicStatus,
                            Warnings& w) noexcept {
    Warnings plain;
    const AllTaxRecord rec = RecordOf(p, eicStatus, plain);
    JudgeRecord(engine, rec, eicStatus, w);
    w.Add(plain);
    return rec;
}

}  // namespace

std::int32_t CalculatePaycheck(EngineState& engine, const LevyPaycheck& p, LevyPaycheckResult& out) noexcept {
    CountedString<1> eicStatus;
    Warnings w;
    AllTaxRecord rec = JudgedRecordOf(engine, p, eicStatus, w);

    const StateCodeKind kind = KindOfStateCode(rec.StateCode);
    // The departures the figures take, kept for this call on an engine that
    // keeps none of its own.
    Trail departuresOnly;
    Trail* const kept = engine.Taken;
    if (!kept) engine.Taken = &departuresOnly;
    // An engine that keeps a statement figures it by the build of the
    // calculations that notes (engine.h).
    const bool noted = KeepsStatement(engine);
    if (noted) noted::AllTax(&engine, &rec);
    else CalculateAllTax(engine, rec);
    Real6 eic = 0.0L;
    if (eicStatus.Length > 0) {
        EicRecord e{};
        e.GrossWages = rec.GrossWages;
        e.PayPeriods = rec.PayPeriods;
        e.FilingStatus = eicStatus;
        eic = noted ? Real6(Extended::OfDouble(noted::EicTax(&engine, &e))) : Real6(CalculateEicTax(engine, e));
    }
    const Trail& taken = *engine.Taken;  // the engine's statement, or departuresOnly
    engine.Taken = kept;

    std::memset(&out, 0, sizeof out);
    out.size = sizeof out;
    out.fed_tax = AmountOf(rec.FedTax);
    out.fica_tax = AmountOf(rec.FicaTax);
    out.med_tax = AmountOf(rec.MedTax);
    out.state_tax = AmountOf(rec.StateTax);
    out.sdi_tax = AmountOf(rec.SdiTax);
    out.local1_tax = AmountOf(rec.Local1Tax);
    out.local2_tax = AmountOf(rec.Local2Tax);
    out.eic_payment = AmountOf(eic);
    out.state_kind = KindCode(kind);
    w.WriteTo(out);
    out.departure_count = DeparturesOf(taken, out.departures, LEVY_MAX_DEPARTURES);
    return out.warning_count;
}

}  // namespace levycalc::api

namespace {

// Each warning code's name, as the header spells it without LEVY_WARN_, and
// its message: the one list of both, by code.
struct WarningInfo {
    const char* Name;
    const char* Text;
};

// clang-format off
constexpr WarningInfo kWarnings[] = {
    {"", ""},
    {"DATE_NOT_A_DAY",
     "the pay date is not a calendar day: the rules are chosen by its text MM/DD/YYYY, or are the oldest when "
     "it cannot be written so"},
    {"DATE_BEFORE_RULES", "the pay date is before 2001: the oldest rules of the library apply"},
    {"DATE_AFTER_RULES", "the pay date is after 2008: the rules in force at the end of 2008 apply"},
    {"STATE_NO_FORMULA",
     "the state code has no formula and is no state without income tax: only an override or extra amount is "
     "withheld for it"},
    {"LOCAL_NO_FORMULA", "the locality code has no formula for this employee: no local tax is figured for it"},
    {"STATUS_UNKNOWN", "a filing status the tax does not tell apart: it is figured as the rules take any other status"},
    {"PAY_PERIODS",
     "pay periods of 0 or less: every tax figured through annual amounts is 0 (overrides and extra amounts still "
     "apply)"},
    {"OUT_OF_RANGE",
     "a value out of range: an amount below 0 or above 1,000,000,000.00, a percentage below 0 or above 100, "
     "exemptions below 0 or above 99, or more than 365 pay periods"},
    {"NOT_A_NUMBER", "a decimal text that is no number: read as 0"},
    {"TEXT_TOO_LONG", "a text longer than its field: only its first characters are used"},
};

constexpr const char* kFieldNames[] = {
    "",
    "year/month/day",
    "pay_periods",
    "fed_exemptions",
    "state_exemptions",
    "gross_wages_cents",
    "ytd_wages_cents",
    "income_tax_deductions_cents",
    "pretax_deductions_cents",
    "fed_extra_amount_cents",
    "fed_fixed_amount_cents",
    "state_extra_amount_cents",
    "state_fixed_amount_cents",
    "fed_extra_percent",
    "fed_fixed_percent",
    "state_extra_percent",
    "state_fixed_percent",
    "local1_rate",
    "local2_rate",
    "fed_status",
    "state_status",
    "state_code",
    "sdi_state_code",
    "local1_code",
    "local2_code",
    "eic_status",
};
static_assert(std::size(kWarnings) == LEVY_WARN_TEXT_TOO_LONG + 1, "a name and a text for every warning code");
static_assert(std::size(kFieldNames) == LEVY_FIELD_EIC_STATUS + 1, "a name for every field");
// clang-format on

// The sizes of the first layouts under this SONAME, the least a program may
// pass: the end of their last fields. A field added later comes after these
// and leaves them as they are.
constexpr std::uint32_t kFirstPaycheckSize = offsetof(LevyPaycheck, eic_status) + sizeof(LevyPaycheck::eic_status);
constexpr std::uint32_t kFirstResultSize =
    offsetof(LevyPaycheckResult, warnings) + sizeof(LevyPaycheckResult::warnings);
constexpr std::uint32_t kFirstWarningsSize = offsetof(LevyWarnings, warnings) + sizeof(LevyWarnings::warnings);

// A structure of the program's size as the library's: the fields it holds,
// every later one 0. False for a size below the first layout's, or a larger
// one with a byte past the library's fields that is not 0 (a newer field the
// library cannot honour).
template <class T>
bool ReadSized(const T& given, T& out, std::uint32_t firstSize) noexcept {
    const std::uint32_t size = given.size;
    if (size < firstSize) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&given);
    for (std::size_t i = sizeof(T); i < size; ++i)
        if (bytes[i] != 0) return false;
    std::memset(&out, 0, sizeof out);
    std::memcpy(&out, &given, size < sizeof(T) ? size : sizeof(T));
    out.size = static_cast<std::uint32_t>(sizeof(T));
    return true;
}

// A result into the program's structure of out.size bytes (checked to hold
// the first layout): the fields it holds, 0 in its bytes past the library's
// fields; out.size stays as the program set it.
template <class T>
void WriteSized(const T& figured, T& out) noexcept {
    const std::uint32_t size = out.size;
    auto* bytes = reinterpret_cast<unsigned char*>(&out);
    std::memcpy(bytes, &figured, size < sizeof(T) ? size : sizeof(T));
    if (size > sizeof(T)) std::memset(bytes + sizeof(T), 0, size - sizeof(T));
    out.size = size;
}

}  // namespace

extern "C" {

int32_t levy_calculate_paycheck(LevyEngine* engine, const LevyPaycheck* paycheck, LevyPaycheckResult* result) {
    if (!engine || !paycheck || !result) return -1;
    LevyPaycheck values;
    if (!ReadSized(*paycheck, values, kFirstPaycheckSize) || result->size < kFirstResultSize) return -1;
    LevyPaycheckResult figured;
    levycalc::api::BeginStatement(*engine);
    const std::int32_t count = levycalc::api::CalculatePaycheck(engine->State, values, figured);
    WriteSized(figured, *result);
    return count;
}

int32_t levy_record_warnings(const LevyEngine* engine, const AllTaxRecord* rec, const LevyString1* eic_status,
                             LevyWarnings* out) {
    if (!engine || !rec || !out || out->size < kFirstWarningsSize) return -1;
    levycalc::api::Warnings w;
    levycalc::api::JudgeRecord(engine->State, *rec, eic_status ? *eic_status : LevyString1{}, w);
    LevyWarnings judged{};
    judged.size = sizeof judged;
    w.WriteTo(judged);
    WriteSized(judged, *out);
    return judged.warning_count;
}

int32_t levy_paycheck_warnings(const LevyEngine* engine, const LevyPaycheck* paycheck, LevyWarnings* out) {
    if (!engine || !paycheck || !out || out->size < kFirstWarningsSize) return -1;
    LevyPaycheck values;
    if (!ReadSized(*paycheck, values, kFirstPaycheckSize)) return -1;
    levycalc::api::Warnings w;
    levycalc::CountedString<1> eicStatus;
    levycalc::api::JudgedRecordOf(engine->State, values, eicStatus, w);
    LevyWarnings judged{};
    judged.size = sizeof judged;
    w.WriteTo(judged);
    WriteSized(judged, *out);
    return judged.warning_count;
}

int32_t levy_state_kind(const char* code) {
    bool tooLong;
    const auto text = levycalc::api::Text<2>(code, tooLong);
    return levycalc::api::KindCode(levycalc::KindOfStateCode(text));
}

const char* levy_warning_text(int32_t code) {
    return code >= 0 && code < static_cast<int32_t>(std::size(kWarnings)) ? kWarnings[code].Text : "";
}

const char* levy_warning_name(int32_t code) {
    return code >= 0 && code < static_cast<int32_t>(std::size(kWarnings)) ? kWarnings[code].Name : "";
}

const char* levy_field_name(int32_t field) {
    return field >= 0 && field < static_cast<int32_t>(std::size(kFieldNames)) ? kFieldNames[field] : "";
}

}  // extern "C"
