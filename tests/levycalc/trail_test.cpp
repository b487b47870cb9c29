// The statement of a calculation: for paychecks that pass every kind of step,
// the steps and their values against the arithmetic worked by hand; over the
// mixed payroll, that keeping a statement changes no figure and that each
// tax's statement ends in the figure the record holds, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mixed_cases.h"  // the library's records, before the public header
#include "levycalc_engine.h"
#include "levycalc/engine.h"
#include "taxtypes/real6.h"
#include "test_support.h"

namespace levycalc::testing {
namespace {

struct EngineDeleter {
    void operator()(LevyEngine* e) const { levy_engine_free(e); }
};
using EnginePtr = std::unique_ptr<LevyEngine, EngineDeleter>;

EnginePtr TrailEngine() {
    EnginePtr engine(levy_engine_create());
    if (engine) {
        EXPECT_EQ(levy_engine_set_trail(engine.get(), 1), 0);
    }
    return engine;
}

std::vector<LevyTrailStep> StepsOf(const LevyEngine* engine, int32_t tax) {
    std::vector<LevyTrailStep> steps;
    for (int32_t i = 0; i < levy_trail_count(engine); ++i) {
        LevyTrailStep s;
        levy_trail_step_init(&s);
        EXPECT_EQ(levy_trail_step(engine, i, &s), 0);
        if (s.tax == tax) steps.push_back(s);
    }
    return steps;
}

// One expected step: its kind, its value as text ("" for none) and, for the
// kinds that have them, the operands' texts.
struct Step {
    int32_t kind;
    std::string value;
    std::vector<std::string> operands = {};
    std::string from = {};  // a period's first day
};

std::string Describe(const LevyTrailStep& s) {
    std::string text = std::string(levy_step_kind_name(s.kind)) + " " + s.name + " = " + s.value_text;
    for (int i = 0; i < s.operand_count; ++i) text += std::string(" [") + s.operand_texts[i] + "]";
    if (s.kind == LEVY_STEP_PERIOD) text += std::string(" from '") + s.from + "' " + (s.source ? s.source : "");
    return text;
}

void ExpectSteps(const LevyEngine* engine, int32_t tax, const std::vector<Step>& expected) {
    const std::vector<LevyTrailStep> steps = StepsOf(engine, tax);
    std::string all;
    for (const LevyTrailStep& s : steps) all += "\n  " + Describe(s);
    ASSERT_EQ(steps.size(), expected.size()) << levy_tax_name(tax) << ":" << all;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const LevyTrailStep& s = steps[i];
        const Step& e = expected[i];
        EXPECT_EQ(s.kind, e.kind) << "step " << i << all;
        EXPECT_EQ(std::string(s.value_text), e.value) << "step " << i << all;
        ASSERT_EQ(static_cast<std::size_t>(s.operand_count), e.operands.size()) << "step " << i << all;
        for (std::size_t k = 0; k < e.operands.size(); ++k)
            EXPECT_EQ(std::string(s.operand_texts[k]), e.operands[k]) << "step " << i << " operand " << k << all;
        if (s.kind == LEVY_STEP_PERIOD) {
            EXPECT_EQ(std::string(s.from), e.from) << "step " << i << all;
            EXPECT_TRUE(s.source && *s.source) << "step " << i << ": a period names its source";
        }
    }
}

struct PaycheckTextsHeld {
    std::string fedStatus, stateStatus, stateCode, local1;
};

LevyPaycheck Paycheck(int y, int m, int d, int32_t periods, const char* fedStatus, int32_t fedExemptions,
                      const char* stateCode, const char* stateStatus, int32_t stateExemptions, int64_t grossCents) {
    LevyPaycheck p;
    levy_paycheck_init(&p);
    p.year = y;
    p.month = m;
    p.day = d;
    p.pay_periods = periods;
    p.fed_status = fedStatus;
    p.fed_exemptions = fedExemptions;
    p.state_code = stateCode;
    p.state_status = stateStatus;
    p.state_exemptions = stateExemptions;
    p.gross_wages_cents = grossCents;
    return p;
}

// The figure of one field, in cents.
int64_t Figure(LevyEngine* engine, const LevyPaycheck& p, LevyAmount LevyPaycheckResult::*field) {
    LevyPaycheckResult r;
    levy_paycheck_result_init(&r);
    EXPECT_GE(levy_calculate_paycheck(engine, &p, &r), 0);
    return (r.*field).cents;
}

// The texts of the values a statement shows, from their exact binary value.
TEST(Statement, ValueTexts) {
    const struct {
        Extended value;
        ValueForm form;
        const char* text;
    } cases[] = {
        {AsReal6(1402.89L), ValueForm::Cents, "1402.89"},  // the Real6 nearest a cents amount
        {AsReal6(-5.0L), ValueForm::Cents, "-5.00"},
        {-Extended(0), ValueForm::Cents, "0.00"},  // minus zero reads as zero
        {AsReal6(0.05L), ValueForm::Cents, "0.05"},
        {AsReal6(53.95730769230769L), ValueForm::Cents, "53.9573076923"},  // no whole cents: its digits
        {AsReal6(0.0463L), ValueForm::Rate, "0.0463"},                     // the fewest digits that read back
        {Extended(0.0463L), ValueForm::Rate, "0.0463"},  // extended, not stored: 20 digits, the zeros left off
        {Extended(26), ValueForm::Count, "26"},
        {AsReal6(1.0e12L), ValueForm::Cents, "1000000000000.00"},
        {Extended(1.0L) / Extended(3), ValueForm::Full, "0.33333333333333333334"},
        {Extended::Indefinite(), ValueForm::Full, "NaN"},
        {Extended(1.0L) / Extended(0), ValueForm::Full, "Infinity"},
        {Extended(7), ValueForm::None, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(api::ValueText(c.value, c.form), c.text) << DoubleOf(c.value);
    // Far outside payroll amounts the text keeps to its room, in the exponent form.
    const std::string huge = api::ValueText(Extended(1.0e300L) * Extended(1.0e300L), ValueForm::Full);
    EXPECT_LT(huge.size(), static_cast<std::size_t>(LEVY_VALUE_TEXT_SIZE));
    EXPECT_NE(huge.find('e'), std::string::npos) << huge;
}

// Federal, 06/13/2008, biweekly, single, 2 allowances, 2,000.00, 25.00 extra:
// 2,000 x 26 = 52,000; 2 x 3,500 = 7,000 off: 45,000. Circular E 2008, Table 7,
// single, over 33,960: 4,314 + 25 % of 11,040 = 7,074; / 26 = 272.0769...,
// 272.08 to the cent; the extra amount added as it stands: 297.08.
TEST(Statement, FederalWithAnExtraAmount) {
    EnginePtr engine = TrailEngine();
    ASSERT_TRUE(engine);
    LevyPaycheck p = Paycheck(2008, 6, 13, 26, "S", 2, "", "", 0, 200000);
    p.fed_extra_amount_cents = 2500;
    EXPECT_EQ(Figure(engine.get(), p, &LevyPaycheckResult::fed_tax), 29708);
    ExpectSteps(engine.get(), LEVY_TAX_FEDERAL,
                {
                    {LEVY_STEP_AMOUNT, "52000.00"},
                    {LEVY_STEP_ALLOWANCE, "7000.00", {"2", "3500.00"}},
                    {LEVY_STEP_STORE, "45000.00"},
                    {LEVY_STEP_PERIOD, "", {}, "01/01/2008"},
                    {LEVY_STEP_RULE, ""},
                    {LEVY_STEP_ROW, "7074.00", {"33960.00", "4314.00", "25"}},
                    {LEVY_STEP_DIVIDE, "272.076923077", {"7074.00", "26"}},  // stored: a Real6 holds 12 digits
                    {LEVY_STEP_ROUND, "272.08"},
                    {LEVY_STEP_EXTRA, "297.08", {"25.00"}},
                    {LEVY_STEP_RESULT, "297.08"},
                });
}

// Colorado, 06/13/2007, biweekly, "S", 2 exemptions, 1,500.00: 39,000 a year,
// less 2 x 3,400 (DR 1098, 2007): 32,200; above the 1,900 of a single
// employee at 4.63 %: 30,300 x 0.0463 = 1,402.89; / 26 = 53.9573..., rounded
// to the dollar: 54.
TEST(Statement, StateRoundedToTheDollar) {
    EnginePtr engine = TrailEngine();
    ASSERT_TRUE(engine);
    const LevyPaycheck p = Paycheck(2007, 6, 13, 26, "S", 0, "CO", "S", 2, 150000);
    EXPECT_EQ(Figure(engine.get(), p, &LevyPaycheckResult::state_tax), 5400);
    ExpectSteps(engine.get(), LEVY_TAX_STATE,
                {
                    {LEVY_STEP_STORE, "39000.00"},  // the annual wages
                    {LEVY_STEP_PERIOD, "", {}, "01/01/2007"},
                    {LEVY_STEP_ALLOWANCE, "6800.00", {"2", "3400.00"}},
                    {LEVY_STEP_STORE, "32200.00"},  // A
                    {LEVY_STEP_STORE, "1402.89"},   // Tax
                    {LEVY_STEP_DIVIDE, "53.9573076923", {"1402.89", "26"}},
                    {LEVY_STEP_ROUND, "54.00", {"53.9573076923"}},
                    {LEVY_STEP_RESULT, "54.00"},
                });
}

// Ohio, 10/17/2008, weekly, 1 exemption, 1,159.17: 60,276.84 a year, less 650:
// 59,626.84; the 2008 table over 40,000: 1,209.35 + 4.703 % of 19,626.84 =
// 1,209.35 + 923.0502852 = 2,132.4002852; the block divides by the 52 periods
// itself, 41.00769779..., and the period's amount is not rounded.
TEST(Statement, OhioKeepsItsUnroundedAmount) {
    EnginePtr engine = TrailEngine();
    ASSERT_TRUE(engine);
    const LevyPaycheck p = Paycheck(2008, 10, 17, 52, "S", 0, "OH", "S", 1, 115917);
    LevyPaycheckResult r;
    levy_paycheck_result_init(&r);
    ASSERT_GE(levy_calculate_paycheck(engine.get(), &p, &r), 0);
    EXPECT_NEAR(r.state_tax.value, 2132.4002852 / 52, 1e-9);
    EXPECT_EQ(r.state_tax.whole_cents, 0);
    const std::vector<LevyTrailStep> steps = StepsOf(engine.get(), LEVY_TAX_STATE);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().kind, LEVY_STEP_RESULT);
    EXPECT_EQ(steps.back().value, r.state_tax.value);
    ExpectSteps(engine.get(), LEVY_TAX_STATE,
                {
                    {LEVY_STEP_STORE, "60276.84"},
                    {LEVY_STEP_ALLOWANCE, "650.00", {"1", "650.00"}},
                    {LEVY_STEP_STORE, "59626.84"},
                    {LEVY_STEP_PERIOD, "", {}, "01/01/2008"},
                    {LEVY_STEP_ROW, "2132.4002851985229408", {"40000.00", "1209.35", "0.04703"}},
                    {LEVY_STEP_STORE, "2132.4002852"},   // the annual tax
                    {LEVY_STEP_STORE, "41.0076977923"},  // divided by the 52 periods
                    {LEVY_STEP_STORE, "41.0076977923"},  // times the factor, 1 from 2006
                    {LEVY_STEP_RULE, ""},
                    {LEVY_STEP_RESULT, "41.0076977923"},
                });
}

// The result of the Maryland worked paycheck (10/17/2008, weekly, "M", one
// exemption, Caroline, 1,159.17; 138.62 under these rules): the state part
// 4.75 % above 5,000 of 60,276.84 less the 2,400 exemption and the standard
// deduction, and the county part figured inside it; the county's own slot
// withholds nothing from 2002.
TEST(Statement, MarylandCountyInsideTheStateTax) {
    EnginePtr engine = TrailEngine();
    ASSERT_TRUE(engine);
    LevyPaycheck p = Paycheck(2008, 10, 17, 52, "M", 1, "MD", "M", 1, 115917);
    p.local1_code = "CAROLINE";
    LevyPaycheckResult r;
    levy_paycheck_result_init(&r);
    ASSERT_GE(levy_calculate_paycheck(engine.get(), &p, &r), 0);
    EXPECT_EQ(r.state_tax.cents, 13862);
    EXPECT_EQ(r.local1_tax.cents, 0);
    const std::vector<LevyTrailStep> state = StepsOf(engine.get(), LEVY_TAX_STATE);
    // 60,276.84 less the standard deduction (15 %, at most 2,000) and 2,400:
    // 55,876.84; less 5,000 at 4.75 %: 2,416.6499 a year.
    bool stateRow = false, county = false;
    for (const LevyTrailStep& s : state) {
        if (s.kind == LEVY_STEP_ROW && std::string(s.operand_texts[0]) == "5000.00" &&
            std::string(s.operand_texts[2]) == "0.0475")
            stateRow = true;
        if (s.kind == LEVY_STEP_PERIOD && std::strstr(s.source, "local") != nullptr) county = true;
    }
    EXPECT_TRUE(stateRow) << "the state's 4.75 % row over 5,000";
    EXPECT_TRUE(county) << "the county list looked up inside the state tax";
    ASSERT_FALSE(state.empty());
    EXPECT_EQ(state.back().kind, LEVY_STEP_RESULT);
    EXPECT_EQ(std::string(state.back().value_text), "138.62");
    const std::vector<LevyTrailStep> local = StepsOf(engine.get(), LEVY_TAX_LOCAL1);
    ASSERT_FALSE(local.empty());
    EXPECT_EQ(local[local.size() - 2].kind, LEVY_STEP_RULE);  // part of the state withholding from 2002
    EXPECT_EQ(std::string(local.back().value_text), "0.00");
}

// New York City resident, 06/13/2008, biweekly, "S", 1 exemption, 2,000.00:
// 52,000 a year, less 5,000 (single) and 1,000 per exemption: 46,000; the 2006
// tables (in force in 2008), over 25,000: 736 + 3.9 % of 21,000 = 1,555 (in
// extended precision with the rate's Real6, a little below, 1,555.00 once
// stored); / 26 = 59.8076..., 59.81 to the cent.
TEST(Statement, NewYorkCity) {
    EnginePtr engine = TrailEngine();
    ASSERT_TRUE(engine);
    LevyPaycheck p = Paycheck(2008, 6, 13, 26, "S", 0, "NY", "S", 1, 200000);
    p.local1_code = "NYC";
    EXPECT_EQ(Figure(engine.get(), p, &LevyPaycheckResult::local1_tax), 5981);
    ExpectSteps(engine.get(), LEVY_TAX_LOCAL1,
                {
                    {LEVY_STEP_STORE, "52000.00"},
                    {LEVY_STEP_ALLOWANCE, "1000.00", {"1", "1000.00"}},
                    {LEVY_STEP_PERIOD, "", {}, "01/01/2006"},
                    {LEVY_STEP_AMOUNT, "46000.00"},
                    {LEVY_STEP_ROW, "1554.9999999997326086", {"25000.00", "736.00", "0.039"}},
                    {LEVY_STEP_STORE, "1555.00"},
                    {LEVY_STEP_DIVIDE, "59.8076923077", {"1555.00", "26"}},
                    {LEVY_STEP_ROUND, "59.81", {"59.8076923077"}},
                    {LEVY_STEP_RESULT, "59.81"},
                });
}

// Overrides: the state's fixed percent (5 % of 1,000.00 = 50.00, rounded to
// the cent) in place of the formula, and a local rate (1.5 % of the gross,
// not rounded: 15).
TEST(Statement, Overrides) {
    EnginePtr engine = TrailEngine();
    ASSERT_TRUE(engine);
    LevyPaycheck p = Paycheck(2008, 6, 13, 26, "S", 0, "CA", "S", 1, 100000);
    p.state_fixed_percent = "5";
    p.local1_rate = "1.5";
    EXPECT_EQ(Figure(engine.get(), p, &LevyPaycheckResult::state_tax), 5000);
    ExpectSteps(engine.get(), LEVY_TAX_STATE,
                {
                    {LEVY_STEP_OVERRIDE, "50.00", {"1000.00", "5"}},
                    {LEVY_STEP_ROUND, "50.00"},
                    {LEVY_STEP_RESULT, "50.00"},
                });
    ExpectSteps(engine.get(), LEVY_TAX_LOCAL1,
                {
                    {LEVY_STEP_OVERRIDE, "15", {"1000.00", "1.5"}},  // every digit: not rounded
                    {LEVY_STEP_RESULT, "15.00"},
                });
}

// The departures a paycheck took, in its result and in the statement: the
// 2008 wage base with the year's wages crossing 97,500.00, and nothing one
// day before 2008 or under the published rules (which correct it).
TEST(Statement, SocialSecurityWageBaseDeparture) {
    struct Case {
        int year, month, day;
        int32_t rules;
        int64_t ytdCents;
        bool departs;
    } cases[] = {
        {2008, 1, 1, LEVY_RULES_COMPATIBLE, 9700000, true},     // 97,000 + 1,000 crosses 97,500
        {2008, 12, 31, LEVY_RULES_COMPATIBLE, 10100000, true},  // within 97,500 to 102,000
        {2007, 12, 31, LEVY_RULES_COMPATIBLE, 9700000, false},  // 2007's base is 97,500 by law
        {2008, 1, 1, LEVY_RULES_PUBLISHED, 9700000, false},     // 102,000 applied
        {2008, 6, 13, LEVY_RULES_COMPATIBLE, 9600000, false},   // 97,000 after the period: below both
        {2008, 6, 13, LEVY_RULES_COMPATIBLE, 10200000, false},  // at 102,000: neither taxes it
    };
    for (const Case& c : cases) {
        for (int trail : {0, 1}) {
            EnginePtr engine(levy_engine_create());
            ASSERT_TRUE(engine);
            ASSERT_EQ(levy_engine_set_rules(engine.get(), c.rules), 0);
            ASSERT_EQ(levy_engine_set_trail(engine.get(), trail), 0);
            LevyPaycheck p = Paycheck(c.year, c.month, c.day, 52, "S", 0, "", "", 0, 100000);
            p.ytd_wages_cents = c.ytdCents;
            LevyPaycheckResult r;
            levy_paycheck_result_init(&r);
            ASSERT_GE(levy_calculate_paycheck(engine.get(), &p, &r), 0);
            const bool inResult = r.departure_count == 1 && r.departures[0].code == LEVY_DEPARTURE_SS_WAGE_BASE_2008 &&
                                  r.departures[0].tax == LEVY_TAX_SOCIAL_SECURITY;
            EXPECT_EQ(inResult, c.departs) << c.month << "/" << c.day << "/" << c.year << " ytd " << c.ytdCents;
            EXPECT_EQ(r.departure_count, c.departs ? 1 : 0);
            LevyDepartureUse taken[4];
            EXPECT_EQ(levy_departures_taken(engine.get(), taken, 4), c.departs ? 1 : 0);
            if (trail) {
                bool step = false;
                for (const LevyTrailStep& s : StepsOf(engine.get(), LEVY_TAX_SOCIAL_SECURITY))
                    if (s.kind == LEVY_STEP_DEPARTURE && s.departure == LEVY_DEPARTURE_SS_WAGE_BASE_2008)
                        step =
                            std::string(s.value_text) == "97500.00" && std::string(s.operand_texts[0]) == "102000.00";
                EXPECT_EQ(step, c.departs) << "the statement gives both bases";
            }
        }
    }
    EXPECT_STREQ(levy_departure_name(LEVY_DEPARTURE_SS_WAGE_BASE_2008), "SS_WAGE_BASE_2008");
    EXPECT_EQ(levy_departure_standing(LEVY_DEPARTURE_SS_WAGE_BASE_2008), LEVY_DEPARTURE_CORRECTED);
    EXPECT_STREQ(levy_departure_name(0), "");
}

// The federal rows whose base tax lies 0.50 above the amount the row below
// reaches: flagged where the row is used, under either rule set (both keep
// the base), silent a day outside the table's dates and in the other table.
TEST(Statement, FederalRowDepartures) {
    struct Case {
        int year, month, day;
        const char* status;
        int64_t annualCents;  // one pay period a year, no allowances
        int32_t departure;    // 0: none
    } cases[] = {
        {2007, 12, 31, "S", 40000000, LEVY_DEPARTURE_FED_SINGLE_ROW_2007},  // over 351,650
        {2008, 1, 1, "S", 40000000, 0},
        {2007, 12, 31, "S", 35000000, 0},  // the row below
        {2007, 12, 31, "M", 40000000, 0},
        {2005, 12, 31, "M", 7000000, LEVY_DEPARTURE_FED_MARRIED_ROW_BASES},  // over 66,200
        {2006, 1, 1, "M", 7000000, 0},
        {2005, 12, 31, "S", 7000000, 0},
        {2003, 6, 30, "M", 32000000, LEVY_DEPARTURE_FED_MARRIED_ROW_BASES},  // over 316,850
        {2003, 7, 1, "M", 32000000, 0},
        {2001, 7, 1, "M", 31000000, LEVY_DEPARTURE_FED_MARRIED_ROW_BASES},  // over 302,050
        {2001, 6, 30, "M", 31000000, 0},
    };
    for (const Case& c : cases) {
        for (int32_t rules : {LEVY_RULES_COMPATIBLE, LEVY_RULES_PUBLISHED}) {
            EnginePtr engine(levy_engine_create());
            ASSERT_TRUE(engine);
            ASSERT_EQ(levy_engine_set_rules(engine.get(), rules), 0);
            const LevyPaycheck p = Paycheck(c.year, c.month, c.day, 1, c.status, 0, "", "", 0, c.annualCents);
            LevyPaycheckResult r;
            levy_paycheck_result_init(&r);
            ASSERT_GE(levy_calculate_paycheck(engine.get(), &p, &r), 0);
            int32_t found = 0;
            for (int32_t i = 0; i < r.departure_count; ++i)
                if (r.departures[i].tax == LEVY_TAX_FEDERAL) found = r.departures[i].code;
            EXPECT_EQ(found, c.departure) << c.month << "/" << c.day << "/" << c.year << " " << c.status << " "
                                          << c.annualCents << " rules " << rules;
        }
    }
}

// Over the mixed payroll, played call by call as a host makes the calls: an
// engine that keeps the statement gives every figure and record of one that
// keeps none, to the bit; and the statement of each combined calculation
// ends, for each tax, in the figure the record holds.
TEST(Statement, KeepingItChangesNoFigureAndEndsInEachResult) {
    EnginePtr plain(levy_engine_create()), kept = TrailEngine();
    ASSERT_TRUE(plain && kept);
    int index = 0, checked = 0;
    for (const MixedCase& c : MixedCases()) {
        AllTaxRecord a = RecordOf(c), b = RecordOf(c);
        levy_calculate_all_tax(plain.get(), &a);
        levy_calculate_all_tax(kept.get(), &b);
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "case " << index;
        ASSERT_EQ(levy_trail_dropped(kept.get()), 0) << "case " << index;
        const struct {
            int32_t tax;
            const Real6& field;
        } results[] = {
            {LEVY_TAX_SOCIAL_SECURITY, b.FicaTax}, {LEVY_TAX_MEDICARE, b.MedTax},   {LEVY_TAX_FEDERAL, b.FedTax},
            {LEVY_TAX_STATE, b.StateTax},          {LEVY_TAX_DISABILITY, b.SdiTax}, {LEVY_TAX_LOCAL1, b.Local1Tax},
            {LEVY_TAX_LOCAL2, b.Local2Tax},
        };
        for (const auto& r : results) {
            const std::vector<LevyTrailStep> steps = StepsOf(kept.get(), r.tax);
            const double held = levy_real6_to_double(&r.field);
            if (steps.empty()) {  // a local slot with no code and no rate figures nothing
                EXPECT_EQ(held, 0.0) << "case " << index << " " << levy_tax_name(r.tax);
                continue;
            }
            // The last step of the tax's own calculation is its result (a
            // county figured inside Maryland's state tax notes its own result
            // before the state's).
            const LevyTrailStep& last = steps.back();
            EXPECT_EQ(last.kind, LEVY_STEP_RESULT) << "case " << index << " " << levy_tax_name(r.tax);
            EXPECT_EQ(last.value, held) << "case " << index << " " << levy_tax_name(r.tax);
            ++checked;
            // Every division by the pay periods is the stored quotient of the
            // amount and count it names.
            for (const LevyTrailStep& s : steps)
                if (s.kind == LEVY_STEP_DIVIDE && s.operands[1] > 0) {
                    Real6 quotient = Real6(Extended::OfDouble(s.operands[0]) / Extended::OfDouble(s.operands[1]));
                    EXPECT_EQ(s.value, levy_real6_to_double(&quotient)) << "case " << index << " " << Describe(s);
                }
        }
        ++index;
    }
    EXPECT_GT(checked, index * 4);
}

}  // namespace
}  // namespace levycalc::testing
