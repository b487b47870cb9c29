// levy_calculate_paycheck on any plain values: any counts and amounts, any
// texts (NULL, empty, too long, 8-bit, unreadable numbers). Every call is
// checked:
//
//   - the figures are those of T1CalculateAllTax (and T1CalculateEICTax) on the
//     record the helpers of levycalc_engine.h make from the same values, to the
//     last bit: no warning changes a figure;
//   - every amount is finite, not negative and exactly a Real6; cents is the
//     value rounded to cents; whole_cents only where the value is the Real6
//     of those cents;
//   - the warnings are at most one per field, in the order of the fields, with
//     known codes, texts and names, and the flags are theirs;
//   - a second engine gives the same results (a paycheck carries nothing over),
//     keeping the statement of its calculation, which reads whole;
//   - the warnings are the judgement of the record (levy_record_warnings, the
//     same before and after the record's calculation), and for a field with
//     none of those the warnings about its plain value: a decimal text that
//     is no number, a text longer than its field, each found here from the
//     text itself; levy_paycheck_warnings gives them without figuring.
//
// Input format, read front to back (bytes past the end read as 0): six 32-bit
// counts (year, month, day, pay periods, federal and state exemptions), eight
// 64-bit amounts in cents (the order of LevyPaycheck), then the thirteen texts
// of LevyPaycheck in its order, each a length byte (255: NULL, otherwise the
// byte modulo 17 characters) followed by its characters. make_seeds.cpp
// writes its seeds in this format.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "taxtypes/extended.h"
#include "taxtypes/real6.h"

#include "levycalc_engine.h"

namespace {

[[noreturn]] void Fail(const char* what, long long detail = 0) {
    std::fprintf(stderr, "levy_calculate_paycheck: %s (%lld)\n", what, detail);
    std::abort();
}

class Reader {
 public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    template <class T>
    T Value() {
        std::uint8_t raw[sizeof(T)];
        for (std::uint8_t& b : raw) b = Byte();
        T v;
        std::memcpy(&v, raw, sizeof v);
        return v;
    }
    // A text and whether it is NULL.
    bool Text(std::string& out) {
        const std::uint8_t length = Byte();
        out.clear();
        if (length == 255) return false;
        for (int i = 0; i < length % 17; ++i) out.push_back(static_cast<char>(Byte()));
        return true;
    }

 private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

constexpr int kTexts = 13;

struct Values {
    LevyPaycheck p;
    std::string texts[kTexts];  // p's texts point into them
};

void Read(Reader& in, Values& v) {
    LevyPaycheck& p = v.p;
    levy_paycheck_init(&p);
    int32_t* counts[] = {&p.year, &p.month, &p.day, &p.pay_periods, &p.fed_exemptions, &p.state_exemptions};
    for (int32_t* c : counts) *c = in.Value<int32_t>();
    int64_t* amounts[] = {&p.gross_wages_cents,        &p.ytd_wages_cents,         &p.income_tax_deductions_cents,
                          &p.pretax_deductions_cents,  &p.fed_extra_amount_cents,  &p.fed_fixed_amount_cents,
                          &p.state_extra_amount_cents, &p.state_fixed_amount_cents};
    for (int64_t* a : amounts) *a = in.Value<int64_t>();
    const char** texts[kTexts] = {
        &p.fed_extra_percent, &p.fed_fixed_percent, &p.state_extra_percent, &p.state_fixed_percent, &p.local1_rate,
        &p.local2_rate,       &p.fed_status,        &p.state_status,        &p.state_code,          &p.sdi_state_code,
        &p.local1_code,       &p.local2_code,       &p.eic_status};
    for (int i = 0; i < kTexts; ++i) *texts[i] = in.Text(v.texts[i]) ? v.texts[i].c_str() : nullptr;
}

// The record the helpers make of the values.
void RecordOf(const LevyPaycheck& p, AllTaxRecord& r) {
    std::memset(&r, 0, sizeof r);
    levy_date_set(&r.TaxDate, p.year, p.month, p.day);
    levy_real6_from_cents(&r.GrossWages, p.gross_wages_cents);
    levy_real6_from_cents(&r.YtdWages, p.ytd_wages_cents);
    levy_real6_from_cents(&r.IncomeTaxDeductions, p.income_tax_deductions_cents);
    levy_real6_from_cents(&r.PretaxDeductions, p.pretax_deductions_cents);
    levy_real6_from_cents(&r.FedExtraAmount, p.fed_extra_amount_cents);
    levy_real6_from_cents(&r.FedFixedAmount, p.fed_fixed_amount_cents);
    levy_real6_from_cents(&r.StateExtraAmount, p.state_extra_amount_cents);
    levy_real6_from_cents(&r.StateFixedAmount, p.state_fixed_amount_cents);
    levy_real6_from_text(&r.FedExtraPercent, p.fed_extra_percent);
    levy_real6_from_text(&r.FedFixedPercent, p.fed_fixed_percent);
    levy_real6_from_text(&r.StateExtraPercent, p.state_extra_percent);
    levy_real6_from_text(&r.StateFixedPercent, p.state_fixed_percent);
    levy_real6_from_text(&r.Local1Rate, p.local1_rate);
    levy_real6_from_text(&r.Local2Rate, p.local2_rate);
    levy_string1_set(&r.FedStatus, p.fed_status);
    levy_string1_set(&r.StateStatus, p.state_status);
    levy_string2_set(&r.StateCode, p.state_code);
    levy_string2_set(&r.SdiStateCode, p.sdi_state_code);
    levy_string10_set(&r.Local1Code, p.local1_code);
    levy_string10_set(&r.Local2Code, p.local2_code);
    r.PayPeriods = p.pay_periods;
    r.FedExemptions = p.fed_exemptions;
    r.StateExemptions = p.state_exemptions;
}

// The entry points' figures for that record.
void FromRecords(const LevyPaycheck& p, AllTaxRecord& r, long double& eic) {
    T1CalculateAllTax(&r);
    eic = 0.0L;
    if (p.eic_status && *p.eic_status) {
        EicRecord e;
        std::memset(&e, 0, sizeof e);
        e.GrossWages = r.GrossWages;
        e.PayPeriods = r.PayPeriods;
        levy_string1_set(&e.FilingStatus, p.eic_status);
        eic = T1CalculateEICTax(&e);
    }
}

void CheckAmount(const LevyAmount& a, long double expected, int which) {
    const long double v = a.value;
    if (v != expected) Fail("a figure differs from the entry points'", which);
    if (!std::isfinite(a.value) || !(v >= 0.0L)) Fail("a figure is not finite and not negative", which);
    if (!(levycalc::AsReal6(levycalc::ExtendedOf(v)) == levycalc::ExtendedOf(v)))
        Fail("a figure is no Real6 value", which);
    const long double hundredfold = std::roundl(v * 100.0L);
    const int64_t cents = hundredfold >= 0x1p63L ? INT64_MAX : static_cast<int64_t>(hundredfold);
    if (a.cents != cents) Fail("cents are not the value rounded to cents", which);
    if (a.whole_cents && !(levycalc::AsReal6(levycalc::ExtendedOf(static_cast<long double>(a.cents) / 100.0L)) ==
                           levycalc::ExtendedOf(v)))
        Fail("whole_cents for a value that is not the Real6 of its cents", which);
}

const LevyAmount* AmountAt(const LevyPaycheckResult& r, int i) {
    const LevyAmount* all[] = {&r.fed_tax, &r.fica_tax,   &r.med_tax,    &r.state_tax,
                               &r.sdi_tax, &r.local1_tax, &r.local2_tax, &r.eic_payment};
    return all[i];
}

// The code of the warning about a field, 0 for none.
int32_t CodeAt(const LevyWarning* warnings, int32_t count, int field) {
    for (int32_t i = 0; i < count; ++i)
        if (warnings[i].field == field) return warnings[i].code;
    return 0;
}

// The paycheck's warnings: the record's, then those of the plain values.
void CheckWarnings(const LevyPaycheck& p, const AllTaxRecord& rec, const LevyPaycheckResult& r) {
    LevyEngine* engine = levy_engine_create();
    LevyWarnings judged, alone;
    levy_warnings_init(&judged);
    levy_warnings_init(&alone);
    LevyString1 eicStatus;
    levy_string1_set(&eicStatus, p.eic_status);
    if (levy_record_warnings(engine, &rec, &eicStatus, &judged) != judged.warning_count) Fail("record warning count");
    if (levy_paycheck_warnings(engine, &p, &alone) != r.warning_count || alone.warning_flags != r.warning_flags ||
        std::memcmp(alone.warnings, r.warnings, sizeof(LevyWarning) * static_cast<std::size_t>(r.warning_count)) != 0)
        Fail("levy_paycheck_warnings differs from the paycheck's warnings", alone.warning_count);
    levy_engine_free(engine);

    const struct {
        const char* text;
        int field;
        std::size_t width;  // of a code or status; 0 for a decimal text
    } plain[] = {
        {p.fed_extra_percent, LEVY_FIELD_FED_EXTRA_PERCENT, 0},
        {p.fed_fixed_percent, LEVY_FIELD_FED_FIXED_PERCENT, 0},
        {p.state_extra_percent, LEVY_FIELD_STATE_EXTRA_PERCENT, 0},
        {p.state_fixed_percent, LEVY_FIELD_STATE_FIXED_PERCENT, 0},
        {p.local1_rate, LEVY_FIELD_LOCAL1_RATE, 0},
        {p.local2_rate, LEVY_FIELD_LOCAL2_RATE, 0},
        {p.fed_status, LEVY_FIELD_FED_STATUS, 1},
        {p.state_status, LEVY_FIELD_STATE_STATUS, 1},
        {p.state_code, LEVY_FIELD_STATE_CODE, 2},
        {p.sdi_state_code, LEVY_FIELD_SDI_STATE_CODE, 2},
        {p.local1_code, LEVY_FIELD_LOCAL1_CODE, 10},
        {p.local2_code, LEVY_FIELD_LOCAL2_CODE, 10},
        {p.eic_status, LEVY_FIELD_EIC_STATUS, 1},
    };
    for (int field = LEVY_FIELD_PAY_DATE; field <= LEVY_FIELD_EIC_STATUS; ++field) {
        int32_t expected = CodeAt(judged.warnings, judged.warning_count, field);
        for (const auto& t : plain) {
            if (t.field != field || expected != 0 || !t.text) continue;
            LevyReal6 ignored;
            if (t.width == 0 && *t.text && !levy_real6_from_text(&ignored, t.text)) expected = LEVY_WARN_NOT_A_NUMBER;
            if (t.width > 0 && std::strlen(t.text) > t.width) expected = LEVY_WARN_TEXT_TOO_LONG;
        }
        if (CodeAt(r.warnings, r.warning_count, field) != expected)
            Fail("a warning is neither the record's nor one about the plain value", field);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    Values v;
    Read(in, v);

    LevyEngine* engine = levy_engine_create();
    LevyPaycheckResult r;
    levy_paycheck_result_init(&r);
    const int32_t count = levy_calculate_paycheck(engine, &v.p, &r);
    levy_engine_free(engine);

    if (count != r.warning_count || count < 0 || count > LEVY_MAX_WARNINGS) Fail("warning count", count);
    uint32_t flags = 0;
    for (int32_t i = 0; i < count; ++i) {
        const LevyWarning& w = r.warnings[i];
        if (w.code < LEVY_WARN_DATE_NOT_A_DAY || w.code > LEVY_WARN_TEXT_TOO_LONG) Fail("unknown warning code", w.code);
        if (w.field < LEVY_FIELD_PAY_DATE || w.field > LEVY_FIELD_EIC_STATUS) Fail("unknown field", w.field);
        if (i > 0 && w.field <= r.warnings[i - 1].field) Fail("warnings out of the order of the fields", w.field);
        if (!*levy_warning_text(w.code) || !*levy_field_name(w.field)) Fail("a warning without its text", w.code);
        flags |= LEVY_WARNING_FLAG(w.code);
    }
    if (flags != r.warning_flags) Fail("warning flags", r.warning_flags);
    if (r.state_kind != levy_state_kind(v.p.state_code)) Fail("state kind", r.state_kind);

    AllTaxRecord rec;
    long double eic;
    RecordOf(v.p, rec);
    CheckWarnings(v.p, rec, r);
    FromRecords(v.p, rec, eic);
    LevyWarnings after;
    levy_warnings_init(&after);
    LevyString1 eicStatus;
    levy_string1_set(&eicStatus, v.p.eic_status);
    LevyEngine* judge = levy_engine_create();
    levy_record_warnings(judge, &rec, &eicStatus, &after);
    levy_engine_free(judge);
    for (int field = 1; field <= LEVY_FIELD_EIC_STATUS; ++field) {
        // Past the plain values' warnings, which a record cannot have.
        const int32_t code = CodeAt(r.warnings, r.warning_count, field);
        const int32_t judged = CodeAt(after.warnings, after.warning_count, field);
        if (judged != (code == LEVY_WARN_NOT_A_NUMBER || code == LEVY_WARN_TEXT_TOO_LONG ? 0 : code))
            Fail("the record figured is judged otherwise than before", field);
    }
    const LevyReal6* fields[] = {&rec.FedTax, &rec.FicaTax,   &rec.MedTax,   &rec.StateTax,
                                 &rec.SdiTax, &rec.Local1Tax, &rec.Local2Tax};
    long double expected[8];
    for (int i = 0; i < 7; ++i) expected[i] = levy_real6_to_double(fields[i]);
    expected[7] = eic;
    for (int i = 0; i < 8; ++i) CheckAmount(*AmountAt(r, i), expected[i], i);

    // The second engine keeps the statement of its calculation: the build of
    // the calculations that notes the steps gives the same figures and
    // departures, and its statement reads whole, as steps and as JSON.
    LevyEngine* again = levy_engine_create();
    if (levy_engine_set_trail(again, 1) != 0) Fail("no statement kept");
    LevyPaycheckResult r2;
    levy_paycheck_result_init(&r2);
    levy_calculate_paycheck(again, &v.p, &r2);
    if (r2.departure_count != r.departure_count ||
        std::memcmp(r.departures, r2.departures, sizeof(LevyDepartureUse) * r.departure_count) != 0)
        Fail("a statement kept changes the departures", r2.departure_count);
    for (int32_t i = 0; i < r.departure_count; ++i)
        if (!*levy_departure_name(r.departures[i].code) || !*levy_tax_name(r.departures[i].tax))
            Fail("a departure without its name", r.departures[i].code);
    const int32_t steps = levy_trail_count(again);
    if (steps <= 0 || levy_trail_dropped(again) != 0) Fail("statement steps", steps);
    for (int32_t i = 0; i < steps; ++i) {
        LevyTrailStep step;
        levy_trail_step_init(&step);
        if (levy_trail_step(again, i, &step) != 0) Fail("a step does not read", i);
        if (step.form != LEVY_FORM_NONE && !step.value_text[0]) Fail("a step's value without its text", i);
        if (!*levy_step_kind_name(step.kind) || !*levy_tax_name(step.tax)) Fail("a step without its kind", i);
    }
    const int64_t length = levy_trail_json(again, nullptr, 0);
    std::string json(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    if (length <= 0 || levy_trail_json(again, json.data(), json.size()) != length || json[0] != '{' ||
        json[static_cast<std::size_t>(length) - 1] != '}')
        Fail("the statement's JSON", length);
    levy_engine_free(again);
    for (int i = 0; i < 8; ++i) {
        const LevyAmount &a = *AmountAt(r, i), &b = *AmountAt(r2, i);
        if (a.cents != b.cents || std::memcmp(&a.value, &b.value, sizeof a.value) != 0 ||
            a.whole_cents != b.whole_cents)
            Fail("a second engine gives another figure", i);
    }
    if (r2.warning_count != count || std::memcmp(r.warnings, r2.warnings, sizeof(LevyWarning) * count) != 0)
        Fail("a second engine gives other warnings", r2.warning_count);
    return 0;
}
