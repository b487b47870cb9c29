// The paycheck of plain values: its figures are those of the combined record
// the same values make (filled with the helpers) to the last bit, whatever it
// warns about; the warnings name the right code and field; results in cents.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "mixed_cases.h"

namespace levycalc::testing {
namespace {

struct EngineDeleter {
    void operator()(LevyEngine* e) const { levy_engine_free(e); }
};
using EnginePtr = std::unique_ptr<LevyEngine, EngineDeleter>;

// What the entry points give for the record the paycheck's values make.
struct Expected {
    AllTaxRecord all;
    Extended eic = 0.0L;
};

Expected FromRecords(const LevyPaycheck& p) {
    Expected e;
    AllTaxRecord& r = e.all;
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
    T1CalculateAllTax(&r);
    if (p.eic_status && *p.eic_status) {
        EicRecord eic;
        std::memset(&eic, 0, sizeof eic);
        eic.GrossWages = r.GrossWages;
        eic.PayPeriods = r.PayPeriods;
        levy_string1_set(&eic.FilingStatus, p.eic_status);
        e.eic = ExtendedOf(T1CalculateEICTax(&eic));
    }
    return e;
}

std::vector<std::pair<const char*, const LevyAmount*>> AmountsOf(const LevyPaycheckResult& r) {
    return {{"fed", &r.fed_tax}, {"fica", &r.fica_tax},     {"med", &r.med_tax},       {"state", &r.state_tax},
            {"sdi", &r.sdi_tax}, {"local1", &r.local1_tax}, {"local2", &r.local2_tax}, {"eic", &r.eic_payment}};
}

void ExpectSameFigures(const LevyPaycheckResult& r, const Expected& e, const std::string& label) {
    const Extended expected[] = {e.all.FedTax, e.all.FicaTax,   e.all.MedTax,    e.all.StateTax,
                                 e.all.SdiTax, e.all.Local1Tax, e.all.Local2Tax, e.eic};
    const auto amounts = AmountsOf(r);
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        const LevyAmount& a = *amounts[i].second;
        EXPECT_EQ(Extended::OfDouble(a.value), expected[i]) << label << ": " << amounts[i].first;
        EXPECT_EQ(a.cents, WholeInt64(NearestWhole(expected[i] * 100.0L))) << label << ": " << amounts[i].first;
    }
}

TEST(Paycheck, FiguresAreThoseOfTheRecordsOverAMixedPayroll) {
    EnginePtr engine(levy_engine_create());
    int index = 0;
    for (const MixedCase& c : MixedCases()) {
        PaycheckTexts texts;
        const LevyPaycheck p = PaycheckOf(c, texts);
        LevyPaycheckResult r;
        levy_paycheck_result_init(&r);
        ASSERT_GE(levy_calculate_paycheck(engine.get(), &p, &r), 0);
        const std::string label = "case " + std::to_string(index++) + " '" + std::string(c.stateCode) + "'";
        ExpectSameFigures(r, FromRecords(p), label);

        // Every result is whole cents but where the header says it may not be.
        for (const auto& [name, a] : AmountsOf(r)) {
            if (a->whole_cents) continue;
            const std::string_view n = name;
            const bool override1 = n == "local1" && !c.local1Rate.empty() && c.grossCents > 0;
            const bool ohio = n == "state" && c.stateCode == "OH";
            const bool northDakotaBefore2002 = n == "state" && c.stateCode == "ND" && c.year < 2002;
            const bool extraAmount = (n == "fed" && c.fedExtraCents > 0) || (n == "state" && c.stateExtraCents > 0);
            EXPECT_TRUE(override1 || ohio || northDakotaBefore2002 || extraAmount)
                << label << ": " << name << " = " << a->value << " is not whole cents";
        }
    }
}

TEST(Paycheck, ResultsBelowTheCentSayTheyAre) {
    EnginePtr engine(levy_engine_create());
    LevyPaycheck p;
    levy_paycheck_init(&p);
    p.year = 2008, p.month = 6, p.day = 13;
    p.pay_periods = 26;
    p.gross_wages_cents = 250001;
    p.fed_status = "S";
    p.state_status = "S";
    p.fed_exemptions = p.state_exemptions = 1;

    LevyPaycheckResult r;

    levy_paycheck_result_init(&r);
    p.state_code = "CA";
    p.local1_rate = "1.5";  // 1.5 percent of 2,500.01 = 37.50015, kept unrounded
    levy_calculate_paycheck(engine.get(), &p, &r);
    EXPECT_EQ(r.local1_tax.whole_cents, 0);
    EXPECT_EQ(r.local1_tax.cents, 3750);
    EXPECT_NEAR(r.local1_tax.value, 37.50015, 1e-9);
    EXPECT_EQ(r.state_tax.whole_cents, 1);
    EXPECT_EQ(r.fed_tax.whole_cents, 1);

    p.local1_rate = nullptr;
    p.state_code = "OH";  // the period's amount of the annual table, not rounded
    levy_calculate_paycheck(engine.get(), &p, &r);
    EXPECT_EQ(r.state_tax.whole_cents, 0);
    EXPECT_EQ(r.state_tax.cents, std::llround(r.state_tax.value * 100.0));

    p.state_code = "ND";
    p.year = 2001;  // 14 percent of the federal tax
    levy_calculate_paycheck(engine.get(), &p, &r);
    EXPECT_EQ(r.state_tax.whole_cents, 0);
    EXPECT_EQ(Extended::OfDouble(r.state_tax.value), AsReal6(Extended::OfDouble(r.fed_tax.value) * 0.14L));
}

// The paycheck every warning row starts from: no warning at all.
LevyPaycheck Valid() {
    LevyPaycheck p;
    levy_paycheck_init(&p);
    p.year = 2008, p.month = 6, p.day = 13;
    p.pay_periods = 26;
    p.gross_wages_cents = 250000;
    p.ytd_wages_cents = 2500000;
    p.fed_status = "S";
    p.fed_exemptions = 1;
    p.state_code = "CA";
    p.state_status = "S";
    p.state_exemptions = 1;
    return p;
}

// A warning as (code, field).
using Warned = std::pair<int32_t, int32_t>;

struct WarningRow {
    const char* why;
    std::function<void(LevyPaycheck&)> change;
    std::vector<Warned> expected;
};

TEST(Paycheck, WarnsWithTheCodeAndFieldAndChangesNoFigure) {
    const WarningRow rows[] = {
        {"a valid paycheck", [](LevyPaycheck&) {}, {}},
        {"the last day of the rules", [](LevyPaycheck& p) { p.year = 2008, p.month = 12, p.day = 31; }, {}},
        {"the first day of 2001", [](LevyPaycheck& p) { p.year = 2001, p.month = 1, p.day = 1; }, {}},
        {"February 30",
         [](LevyPaycheck& p) { p.month = 2, p.day = 30; },
         {{LEVY_WARN_DATE_NOT_A_DAY, LEVY_FIELD_PAY_DATE}}},
        {"February 29 of a year that has none",
         [](LevyPaycheck& p) { p.year = 2007, p.month = 2, p.day = 29; },
         {{LEVY_WARN_DATE_NOT_A_DAY, LEVY_FIELD_PAY_DATE}}},
        {"month 13", [](LevyPaycheck& p) { p.month = 13; }, {{LEVY_WARN_DATE_NOT_A_DAY, LEVY_FIELD_PAY_DATE}}},
        {"a year that MM/DD/YYYY cannot hold",
         [](LevyPaycheck& p) { p.year = 20080; },
         {{LEVY_WARN_DATE_NOT_A_DAY, LEVY_FIELD_PAY_DATE}}},
        {"no date at all",
         [](LevyPaycheck& p) { p.year = p.month = p.day = 0; },
         {{LEVY_WARN_DATE_NOT_A_DAY, LEVY_FIELD_PAY_DATE}}},
        {"the last day of 2000",
         [](LevyPaycheck& p) { p.year = 2000, p.month = 12, p.day = 31; },
         {{LEVY_WARN_DATE_BEFORE_RULES, LEVY_FIELD_PAY_DATE}}},
        {"the first day of 2009",
         [](LevyPaycheck& p) { p.year = 2009, p.month = 1, p.day = 1; },
         {{LEVY_WARN_DATE_AFTER_RULES, LEVY_FIELD_PAY_DATE}}},
        {"a code of no state",
         [](LevyPaycheck& p) { p.state_code = "XX"; },
         {{LEVY_WARN_STATE_NO_FORMULA, LEVY_FIELD_STATE_CODE}}},
        {"a lowercase code",
         [](LevyPaycheck& p) { p.state_code = "ca"; },
         {{LEVY_WARN_STATE_NO_FORMULA, LEVY_FIELD_STATE_CODE}}},
        {"no state code",
         [](LevyPaycheck& p) { p.state_code = nullptr; },
         {{LEVY_WARN_STATE_NO_FORMULA, LEVY_FIELD_STATE_CODE}}},
        {"a state without income tax", [](LevyPaycheck& p) { p.state_code = "TX"; }, {}},
        {"FR, accepted without income tax", [](LevyPaycheck& p) { p.state_code = "FR"; }, {}},
        {"a three-letter code, cut to a known one",
         [](LevyPaycheck& p) { p.state_code = "CAL"; },
         {{LEVY_WARN_TEXT_TOO_LONG, LEVY_FIELD_STATE_CODE}}},
        {"a disability code of no state",
         [](LevyPaycheck& p) { p.sdi_state_code = "ZZ"; },
         {{LEVY_WARN_STATE_NO_FORMULA, LEVY_FIELD_SDI_STATE_CODE}}},
        {"a disability code of a state", [](LevyPaycheck& p) { p.sdi_state_code = "NY"; }, {}},
        {"a status California does not know",
         [](LevyPaycheck& p) { p.state_status = "X"; },
         {{LEVY_WARN_STATUS_UNKNOWN, LEVY_FIELD_STATE_STATUS}}},
        {"no status for California",
         [](LevyPaycheck& p) { p.state_status = ""; },
         {{LEVY_WARN_STATUS_UNKNOWN, LEVY_FIELD_STATE_STATUS}}},
        {"head of household in California", [](LevyPaycheck& p) { p.state_status = "H"; }, {}},
        {"head of household in Kansas, which has no rule for it",
         [](LevyPaycheck& p) { p.state_code = "KS", p.state_status = "H"; },
         {{LEVY_WARN_STATUS_UNKNOWN, LEVY_FIELD_STATE_STATUS}}},
        {"any status in Arizona, which reads none",
         [](LevyPaycheck& p) { p.state_code = "AZ", p.state_status = "X"; },
         {}},
        {"any status in Texas", [](LevyPaycheck& p) { p.state_code = "TX", p.state_status = "X"; }, {}},
        {"a federal status other than S and M",
         [](LevyPaycheck& p) { p.fed_status = "H"; },
         {{LEVY_WARN_STATUS_UNKNOWN, LEVY_FIELD_FED_STATUS}}},
        {"a federal status word, cut to its letter",
         [](LevyPaycheck& p) { p.fed_status = "Married"; },
         {{LEVY_WARN_TEXT_TOO_LONG, LEVY_FIELD_FED_STATUS}}},
        {"no pay periods",
         [](LevyPaycheck& p) { p.pay_periods = 0; },
         {{LEVY_WARN_PAY_PERIODS, LEVY_FIELD_PAY_PERIODS}}},
        {"negative pay periods",
         [](LevyPaycheck& p) { p.pay_periods = -12; },
         {{LEVY_WARN_PAY_PERIODS, LEVY_FIELD_PAY_PERIODS}}},
        {"daily pay", [](LevyPaycheck& p) { p.pay_periods = 365; }, {}},
        {"more periods than days",
         [](LevyPaycheck& p) { p.pay_periods = 366; },
         {{LEVY_WARN_OUT_OF_RANGE, LEVY_FIELD_PAY_PERIODS}}},
        {"exempt", [](LevyPaycheck& p) { p.fed_exemptions = p.state_exemptions = 99; }, {}},
        {"exemptions out of range",
         [](LevyPaycheck& p) {
             p.fed_exemptions = -1;
             p.state_exemptions = 100;
         },
         {{LEVY_WARN_OUT_OF_RANGE, LEVY_FIELD_FED_EXEMPTIONS}, {LEVY_WARN_OUT_OF_RANGE, LEVY_FIELD_STATE_EXEMPTIONS}}},
        {"negative wages",
         [](LevyPaycheck& p) { p.gross_wages_cents = -1; },
         {{LEVY_WARN_OUT_OF_RANGE, LEVY_FIELD_GROSS_WAGES}}},
        {"the largest amount", [](LevyPaycheck& p) { p.state_fixed_amount_cents = 100000000000; }, {}},
        {"an amount above it",
         [](LevyPaycheck& p) { p.state_fixed_amount_cents = 100000000001; },
         {{LEVY_WARN_OUT_OF_RANGE, LEVY_FIELD_STATE_FIXED_AMOUNT}}},
        {"a percentage that is no number",
         [](LevyPaycheck& p) { p.fed_extra_percent = "two"; },
         {{LEVY_WARN_NOT_A_NUMBER, LEVY_FIELD_FED_EXTRA_PERCENT}}},
        {"a trailing blank, which the reading does not take",
         [](LevyPaycheck& p) { p.state_extra_percent = "2.5 "; },
         {{LEVY_WARN_NOT_A_NUMBER, LEVY_FIELD_STATE_EXTRA_PERCENT}}},
        {"leading blanks and an exponent", [](LevyPaycheck& p) { p.state_extra_percent = "  25e-1"; }, {}},
        {"a negative percentage",
         [](LevyPaycheck& p) { p.fed_fixed_percent = "-1"; },
         {{LEVY_WARN_OUT_OF_RANGE, LEVY_FIELD_FED_FIXED_PERCENT}}},
        {"more than 100 percent",
         [](LevyPaycheck& p) { p.state_fixed_percent = "100.5"; },
         {{LEVY_WARN_OUT_OF_RANGE, LEVY_FIELD_STATE_FIXED_PERCENT}}},
        {"New York City", [](LevyPaycheck& p) { p.local1_code = "NYC"; }, {}},
        {"a city code in lowercase",
         [](LevyPaycheck& p) { p.local1_code = "nyc"; },
         {{LEVY_WARN_LOCAL_NO_FORMULA, LEVY_FIELD_LOCAL1_CODE}}},
        {"a Maryland county for an employee in California",
         [](LevyPaycheck& p) { p.local2_code = "ALLEGANY"; },
         {{LEVY_WARN_LOCAL_NO_FORMULA, LEVY_FIELD_LOCAL2_CODE}}},
        {"a Maryland county for an employee in Maryland",
         [](LevyPaycheck& p) { p.state_code = "MD", p.local1_code = " allegany "; },
         {}},
        {"a county no longer in the list (Howard, 2008)",
         [](LevyPaycheck& p) { p.state_code = "MD", p.local1_code = "HOWARD"; },
         {{LEVY_WARN_LOCAL_NO_FORMULA, LEVY_FIELD_LOCAL1_CODE}}},
        {"a Maryland county code before 2002",
         [](LevyPaycheck& p) { p.state_code = "MD", p.year = 2001, p.local1_code = "60"; },
         {}},
        {"a Maryland county code from 2002",
         [](LevyPaycheck& p) { p.state_code = "MD", p.local1_code = "60"; },
         {{LEVY_WARN_LOCAL_NO_FORMULA, LEVY_FIELD_LOCAL1_CODE}}},
        {"an unknown code under an override rate",
         [](LevyPaycheck& p) { p.local1_code = "NOPE", p.local1_rate = "1"; },
         {}},
        {"a code cut to no code",
         [](LevyPaycheck& p) { p.local1_code = "PHILADELPHIA"; },
         {{LEVY_WARN_LOCAL_NO_FORMULA, LEVY_FIELD_LOCAL1_CODE}}},
        {"an advance credit for a single employee", [](LevyPaycheck& p) { p.eic_status = "S"; }, {}},
        {"head of household before the credit had a row for it",
         [](LevyPaycheck& p) { p.eic_status = "H", p.year = 2003; },
         {{LEVY_WARN_STATUS_UNKNOWN, LEVY_FIELD_EIC_STATUS}}},
        {"head of household from 2004", [](LevyPaycheck& p) { p.eic_status = "H", p.year = 2004; }, {}},
        {"a spouse without a certificate before 2002",
         [](LevyPaycheck& p) { p.eic_status = "W", p.year = 2001; },
         {{LEVY_WARN_STATUS_UNKNOWN, LEVY_FIELD_EIC_STATUS}}},
        {"several at once, in the order of the fields",
         [](LevyPaycheck& p) {
             p.local2_code = "NOPE";
             p.state_code = "XX";
             p.year = 2010;
             p.fed_status = "Q";
         },
         {{LEVY_WARN_DATE_AFTER_RULES, LEVY_FIELD_PAY_DATE},
          {LEVY_WARN_STATUS_UNKNOWN, LEVY_FIELD_FED_STATUS},
          {LEVY_WARN_STATE_NO_FORMULA, LEVY_FIELD_STATE_CODE},
          {LEVY_WARN_LOCAL_NO_FORMULA, LEVY_FIELD_LOCAL2_CODE}}},
    };
    EnginePtr engine(levy_engine_create());
    for (const WarningRow& row : rows) {
        LevyPaycheck p = Valid();
        row.change(p);
        LevyPaycheckResult r;
        levy_paycheck_result_init(&r);
        const int32_t count = levy_calculate_paycheck(engine.get(), &p, &r);
        ASSERT_EQ(count, r.warning_count) << row.why;
        std::vector<Warned> got;
        for (int32_t i = 0; i < r.warning_count; ++i) got.emplace_back(r.warnings[i].code, r.warnings[i].field);
        EXPECT_EQ(got, row.expected) << row.why;
        uint32_t flags = 0;
        for (const Warned& w : row.expected) flags |= LEVY_WARNING_FLAG(w.first);
        EXPECT_EQ(r.warning_flags, flags) << row.why;
        ExpectSameFigures(r, FromRecords(p), row.why);
    }
}

TEST(Paycheck, TellsTheKindOfTheStateCode) {
    const struct {
        const char* code;
        int32_t kind;
    } rows[] = {
        {"CA", LEVY_STATE_FORMULA},       {"WI", LEVY_STATE_FORMULA},       {"PR", LEVY_STATE_FORMULA},
        {"DC", LEVY_STATE_FORMULA},       {"TX", LEVY_STATE_NO_INCOME_TAX}, {"FR", LEVY_STATE_NO_INCOME_TAX},
        {"NH", LEVY_STATE_NO_INCOME_TAX}, {"GU", LEVY_STATE_NO_FORMULA},    {"ca", LEVY_STATE_NO_FORMULA},
        {"C", LEVY_STATE_NO_FORMULA},     {"", LEVY_STATE_NO_FORMULA},      {nullptr, LEVY_STATE_NO_FORMULA},
        {"  ", LEVY_STATE_NO_FORMULA},
    };
    EnginePtr engine(levy_engine_create());
    for (const auto& row : rows) {
        EXPECT_EQ(levy_state_kind(row.code), row.kind) << (row.code ? row.code : "NULL");
        LevyPaycheck p = Valid();
        p.state_code = row.code;
        LevyPaycheckResult r;
        levy_paycheck_result_init(&r);
        levy_calculate_paycheck(engine.get(), &p, &r);
        EXPECT_EQ(r.state_kind, row.kind) << (row.code ? row.code : "NULL");
    }
    // Every code of the registries: a block is a formula, no block no income tax.
    for (const auto& e : a2l::StateEntries())
        EXPECT_EQ(levy_state_kind(std::string(e.Code).c_str()), e.Run ? LEVY_STATE_FORMULA : LEVY_STATE_NO_INCOME_TAX)
            << e.Code;
    for (const auto& e : m2z::StateEntries())
        EXPECT_EQ(levy_state_kind(std::string(e.Code).c_str()), e.Run ? LEVY_STATE_FORMULA : LEVY_STATE_NO_INCOME_TAX)
            << e.Code;
}

// As in the records: with no state code (and no disability code) the
// disability insurance is California's.
TEST(Paycheck, NoStateCodeIsCaliforniaDisabilityInsurance) {
    EnginePtr engine(levy_engine_create());
    LevyPaycheck p = Valid();
    LevyPaycheckResult california, none;
    levy_paycheck_result_init(&california);
    levy_paycheck_result_init(&none);
    levy_calculate_paycheck(engine.get(), &p, &california);
    p.state_code = "";
    levy_calculate_paycheck(engine.get(), &p, &none);
    EXPECT_GT(california.sdi_tax.cents, 0);
    EXPECT_EQ(none.sdi_tax.value, california.sdi_tax.value);
    EXPECT_EQ(none.state_tax.cents, 0);
}

TEST(Paycheck, EveryCodeAndFieldHasItsText) {
    for (int32_t code = LEVY_WARN_DATE_NOT_A_DAY; code <= LEVY_WARN_TEXT_TOO_LONG; ++code)
        EXPECT_STRNE(levy_warning_text(code), "") << code;
    for (int32_t field = LEVY_FIELD_PAY_DATE; field <= LEVY_FIELD_EIC_STATUS; ++field)
        EXPECT_STRNE(levy_field_name(field), "") << field;
    EXPECT_STREQ(levy_warning_text(0), "");
    EXPECT_STREQ(levy_warning_text(LEVY_WARN_TEXT_TOO_LONG + 1), "");
    EXPECT_STREQ(levy_warning_text(-1), "");
    EXPECT_STREQ(levy_field_name(LEVY_FIELD_EIC_STATUS + 1), "");
    EXPECT_STREQ(levy_field_name(LEVY_FIELD_GROSS_WAGES), "gross_wages_cents");
}

// The names the library gives are the header's own spellings, code by code,
// and the codes run from 1 without gaps up to the first without a name.
TEST(Paycheck, EveryCodeHasTheHeadersName) {
#define LEVY_NAMED(name) \
    { LEVY_WARN_##name, #name }
    const struct {
        int32_t code;
        const char* name;
    } header[] = {LEVY_NAMED(DATE_NOT_A_DAY),   LEVY_NAMED(DATE_BEFORE_RULES), LEVY_NAMED(DATE_AFTER_RULES),
                  LEVY_NAMED(STATE_NO_FORMULA), LEVY_NAMED(LOCAL_NO_FORMULA),  LEVY_NAMED(STATUS_UNKNOWN),
                  LEVY_NAMED(PAY_PERIODS),      LEVY_NAMED(OUT_OF_RANGE),      LEVY_NAMED(NOT_A_NUMBER),
                  LEVY_NAMED(TEXT_TOO_LONG)};
#undef LEVY_NAMED
    for (std::size_t i = 0; i < std::size(header); ++i) {
        EXPECT_EQ(header[i].code, static_cast<int32_t>(i + 1));
        EXPECT_STREQ(levy_warning_name(header[i].code), header[i].name);
    }
    EXPECT_STREQ(levy_warning_name(static_cast<int32_t>(std::size(header)) + 1), "");
    EXPECT_STREQ(levy_warning_name(0), "");
    EXPECT_STREQ(levy_warning_name(-1), "");
}

TEST(Paycheck, RefusesNullArguments) {
    EnginePtr engine(levy_engine_create());
    LevyPaycheck p = Valid();
    LevyPaycheckResult r;
    std::memset(&r, 0xA5, sizeof r);
    r.size = sizeof r;
    EXPECT_EQ(levy_calculate_paycheck(nullptr, &p, &r), -1);
    EXPECT_EQ(levy_calculate_paycheck(engine.get(), nullptr, &r), -1);
    EXPECT_EQ(levy_calculate_paycheck(engine.get(), &p, nullptr), -1);
    EXPECT_EQ(r.warning_count, static_cast<int32_t>(0xA5A5A5A5));
}

// The sizes the structures carry: the first layout is the least a program may
// pass; a program of a later header passes larger structures, whose newer
// paycheck fields the library takes only at their default 0, and whose newer
// result fields it writes as 0.
TEST(Paycheck, TakesTheSizesOfTheStructuresAsTheirRuleSays) {
    EnginePtr engine(levy_engine_create());
    LevyPaycheck p = Valid();
    LevyPaycheckResult expected;
    levy_paycheck_result_init(&expected);
    const int32_t count = levy_calculate_paycheck(engine.get(), &p, &expected);
    ASSERT_GE(count, 0);

    // Sizes refused: nothing is written.
    for (uint32_t size : {0u, 4u, static_cast<uint32_t>(sizeof p) - 1}) {
        LevyPaycheck small = p;
        small.size = size;
        LevyPaycheckResult r;
        std::memset(&r, 0xA5, sizeof r);
        r.size = sizeof r;
        EXPECT_EQ(levy_calculate_paycheck(engine.get(), &small, &r), -1) << size;
        EXPECT_EQ(r.warning_count, static_cast<int32_t>(0xA5A5A5A5)) << size;
        r.size = size;
        EXPECT_EQ(levy_calculate_paycheck(engine.get(), &p, &r), -1) << size;
        EXPECT_EQ(r.warning_count, static_cast<int32_t>(0xA5A5A5A5)) << size;
    }

    // A paycheck and a result of a later header: their own fields, then more.
    struct LaterPaycheck {
        LevyPaycheck known;
        int64_t later[3];
    } later{};
    later.known = p;
    later.known.size = sizeof later;
    struct LaterResult {
        LevyPaycheckResult known;
        int64_t later[3];
    } result;
    std::memset(&result, 0xA5, sizeof result);
    result.known.size = sizeof result;
    ASSERT_EQ(levy_calculate_paycheck(engine.get(), &later.known, &result.known), count);
    EXPECT_EQ(result.known.size, sizeof result);
    EXPECT_EQ(
        std::memcmp(&result.known.fed_tax, &expected.fed_tax, sizeof expected - offsetof(LevyPaycheckResult, fed_tax)),
        0);
    for (int64_t v : result.later) EXPECT_EQ(v, 0);

    // A later field the library does not know, set: refused, nothing written.
    later.later[2] = 1;
    std::memset(&result, 0xA5, sizeof result);
    result.known.size = sizeof result;
    EXPECT_EQ(levy_calculate_paycheck(engine.get(), &later.known, &result.known), -1);
    EXPECT_EQ(result.known.warning_count, static_cast<int32_t>(0xA5A5A5A5));
}

// The judgement of a record reads the record and the engine's rules alone:
// the warnings of a paycheck's values come from it whatever the engine figured
// before, the engine keeps its date, and a refused call writes nothing.
TEST(RecordWarnings, JudgeTheRecordAloneOnTheEnginesRules) {
    EnginePtr fresh(levy_engine_create()), used(levy_engine_create());
    LevyPaycheck p = Valid();
    p.year = 2009;
    p.state_code = "XX";
    p.eic_status = "H";
    AllTaxRecord rec{};
    levy_date_set(&rec.TaxDate, p.year, p.month, p.day);
    levy_real6_from_cents(&rec.GrossWages, p.gross_wages_cents);
    levy_real6_from_cents(&rec.YtdWages, -1);
    rec.PayPeriods = p.pay_periods;
    levy_string1_set(&rec.FedStatus, "S");
    levy_string2_set(&rec.StateCode, "XX");
    LevyString1 head;
    levy_string1_set(&head, "H");

    // The used engine has figured a paycheck of 2001, when H was no status of
    // the advance credit.
    LevyPaycheck before = Valid();
    before.year = 2001;
    before.eic_status = "H";
    LevyPaycheckResult r;
    levy_paycheck_result_init(&r);
    ASSERT_GT(levy_calculate_paycheck(used.get(), &before, &r), 0);

    LevyWarnings a, b;
    levy_warnings_init(&a);
    levy_warnings_init(&b);
    ASSERT_EQ(levy_record_warnings(fresh.get(), &rec, &head, &a), 3);
    ASSERT_EQ(levy_record_warnings(used.get(), &rec, &head, &b), 3);
    const LevyWarning expected[] = {{LEVY_WARN_DATE_AFTER_RULES, LEVY_FIELD_PAY_DATE},
                                    {LEVY_WARN_OUT_OF_RANGE, LEVY_FIELD_YTD_WAGES},
                                    {LEVY_WARN_STATE_NO_FORMULA, LEVY_FIELD_STATE_CODE}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.warnings[i].code, expected[i].code) << i;
        EXPECT_EQ(a.warnings[i].field, expected[i].field) << i;
        EXPECT_EQ(b.warnings[i].code, expected[i].code) << i;
        EXPECT_EQ(b.warnings[i].field, expected[i].field) << i;
    }
    // The used engine still holds 2001, when a head of household's credit
    // was none; on the record's date it is paid.
    EicRecord eic{};
    levy_real6_from_cents(&eic.GrossWages, 30000);
    eic.PayPeriods = rec.PayPeriods;
    eic.FilingStatus = head;
    EXPECT_EQ(levy_calculate_eic_tax(used.get(), &eic), 0.0);
    levy_set_date(used.get(), &rec.TaxDate);
    EXPECT_GT(levy_calculate_eic_tax(used.get(), &eic), 0.0);

    // The paycheck's own warnings, without figuring, and refusals.
    levy_warnings_init(&a);
    EXPECT_EQ(levy_paycheck_warnings(fresh.get(), &before, &a), r.warning_count);
    EXPECT_EQ(a.warning_flags, r.warning_flags);
    std::memset(&a, 0xA5, sizeof a);
    a.size = sizeof a;
    EXPECT_EQ(levy_record_warnings(nullptr, &rec, &head, &a), -1);
    EXPECT_EQ(levy_record_warnings(fresh.get(), nullptr, &head, &a), -1);
    EXPECT_EQ(levy_paycheck_warnings(fresh.get(), nullptr, &a), -1);
    a.size = sizeof a - 1;
    EXPECT_EQ(levy_record_warnings(fresh.get(), &rec, &head, &a), -1);
    EXPECT_EQ(a.warning_count, static_cast<int32_t>(0xA5A5A5A5));
}

}  // namespace
}  // namespace levycalc::testing
