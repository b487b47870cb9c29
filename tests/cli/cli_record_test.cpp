// The combined record of a row: each column in its own field, read as the
// library reads it; the results and warnings of the command's path those of
// the library for the same record, to the bit.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "cli_cases.h"
#include "mixed_cases.h"
#include "payroll.h"

namespace levycalc::cli {
namespace {

using levycalc::testing::MixedCase;
using testing::CaseTexts;
using testing::IsPaycheck;
using testing::TextsOf;

std::size_t Index(std::string_view name) {
    std::size_t i = kInputCount;
    EXPECT_EQ(KindOfName(name, i), NameKind::Input) << name;
    return i;
}

bool SameBytes(const AllTaxRecord& a, const AllTaxRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Which bytes of two records differ, for a readable failure.
std::string Difference(const AllTaxRecord& a, const AllTaxRecord& b) {
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    std::string d;
    for (std::size_t i = 0; i < sizeof a; ++i)
        if (x[i] != y[i]) d += " byte " + std::to_string(i);
    return d;
}

TEST(CliRecord, EachColumnFillsItsOwnField) {
    const struct {
        const char* column;
        const char* text;
        std::function<void(AllTaxRecord&)> expect;
    } cases[] = {
        {"TaxDate", "2008-06-13", [](AllTaxRecord& r) { levy_date_set(&r.TaxDate, 2008, 6, 13); }},
        {"GrossWages", "2500.01", [](AllTaxRecord& r) { levy_real6_from_text(&r.GrossWages, "2500.01"); }},
        {"YtdWages", "1.02", [](AllTaxRecord& r) { levy_real6_from_text(&r.YtdWages, "1.02"); }},
        {"IncomeTaxDeductions", "1.03", [](AllTaxRecord& r) { levy_real6_from_text(&r.IncomeTaxDeductions, "1.03"); }},
        {"PretaxDeductions", "1.04", [](AllTaxRecord& r) { levy_real6_from_text(&r.PretaxDeductions, "1.04"); }},
        {"FedExtraAmount", "1.05", [](AllTaxRecord& r) { levy_real6_from_text(&r.FedExtraAmount, "1.05"); }},
        {"FedExtraPercent", "1.06", [](AllTaxRecord& r) { levy_real6_from_text(&r.FedExtraPercent, "1.06"); }},
        {"FedFixedAmount", "1.07", [](AllTaxRecord& r) { levy_real6_from_text(&r.FedFixedAmount, "1.07"); }},
        {"FedFixedPercent", "1.08", [](AllTaxRecord& r) { levy_real6_from_text(&r.FedFixedPercent, "1.08"); }},
        {"StateExtraAmount", "1.09", [](AllTaxRecord& r) { levy_real6_from_text(&r.StateExtraAmount, "1.09"); }},
        {"StateExtraPercent", "1.10", [](AllTaxRecord& r) { levy_real6_from_text(&r.StateExtraPercent, "1.10"); }},
        {"StateFixedAmount", "1.11", [](AllTaxRecord& r) { levy_real6_from_text(&r.StateFixedAmount, "1.11"); }},
        {"StateFixedPercent", "1.12", [](AllTaxRecord& r) { levy_real6_from_text(&r.StateFixedPercent, "1.12"); }},
        {"Local1Rate", "1.13", [](AllTaxRecord& r) { levy_real6_from_text(&r.Local1Rate, "1.13"); }},
        {"Local2Rate", "1.14", [](AllTaxRecord& r) { levy_real6_from_text(&r.Local2Rate, "1.14"); }},
        {"PayPeriods", "biweekly", [](AllTaxRecord& r) { r.PayPeriods = 26; }},
        {"FedExemptions", "3", [](AllTaxRecord& r) { r.FedExemptions = 3; }},
        {"StateExemptions", "99", [](AllTaxRecord& r) { r.StateExemptions = 99; }},
        {"FedStatus", "M", [](AllTaxRecord& r) { levy_string1_set(&r.FedStatus, "M"); }},
        {"StateStatus", "H", [](AllTaxRecord& r) { levy_string1_set(&r.StateStatus, "H"); }},
        {"StateCode", "NY", [](AllTaxRecord& r) { levy_string2_set(&r.StateCode, "NY"); }},
        {"SdiStateCode", "NJ", [](AllTaxRecord& r) { levy_string2_set(&r.SdiStateCode, "NJ"); }},
        {"Local1Code", "  kent ", [](AllTaxRecord& r) { levy_string10_set(&r.Local1Code, "  kent "); }},
        {"Local2Code", "YONKERSNR", [](AllTaxRecord& r) { levy_string10_set(&r.Local2Code, "YONKERSNR"); }},
    };
    ASSERT_EQ(std::size(cases), kInputCount) << "every input column has a case";
    for (const auto& c : cases) {
        // Every paycheck has its pay periods.
        RowTexts texts{};
        texts[Index("PayPeriods")] = "1";
        texts[Index(c.column)] = c.text;
        AllTaxRecord got, expected;
        std::memset(&expected, 0, sizeof expected);
        expected.PayPeriods = 1;
        c.expect(expected);
        RowError error;
        ASSERT_TRUE(PrepareRecord(texts, got, error)) << c.column << ": " << error.message;
        EXPECT_TRUE(SameBytes(got, expected)) << c.column << ":" << Difference(got, expected);
    }
}

TEST(CliRecord, ABadValueNamesItsColumnAndWhatWasExpected) {
    const struct {
        const char* column;
        std::string text;
        const char* why;
    } cases[] = {
        {"TaxDate", "02/30/2008", "February 2008 has 29 days"},
        {"TaxDate", "2008/06/13", "expected a date MM/DD/YYYY or YYYY-MM-DD"},
        {"GrossWages", "1,000.00", "expected a number"},
        {"Local2Rate", "3%", "expected a number"},
        {"PayPeriods", "fortnightly", "pay frequency"},
        {"FedExemptions", "1.5", "expected a whole number"},
        {"FedStatus", "Single", "at most 1 character"},
        {"StateCode", "CAL", "at most 2 characters"},
        {"Local1Code", "PHILADELPHIA", "at most 10 characters"},
        {"Local1Code", std::string("NY\0C", 4), "a NUL byte"},
        {"YtdWages", std::string(100000, '9'), "a field of 100000 bytes"},
    };
    for (const auto& c : cases) {
        RowTexts texts{};
        texts[Index("GrossWages")] = "100";
        texts[Index("PayPeriods")] = "26";
        texts[Index(c.column)] = c.text;
        AllTaxRecord rec;
        RowError error;
        ASSERT_FALSE(PrepareRecord(texts, rec, error)) << c.column;
        EXPECT_EQ(kColumns[error.column].name, c.column);
        EXPECT_NE(error.message.find(c.why), std::string::npos) << c.column << ": " << error.message;
    }
}

// Every case of the mixed payroll, through the command's path and through the
// entry point on the record filled with the helpers: the same 205 bytes
// after the combined calculation, under both rule sets.
TEST(CliRecord, TheRowsPathGivesTheEntryPointsRecordToTheBit) {
    LevyEngine* compatible = levy_engine_create();
    LevyEngine* published = levy_engine_create();
    LevyEngine* reference = levy_engine_create();
    levy_engine_set_rules(published, LEVY_RULES_PUBLISHED);
    levy_engine_set_rules(reference, LEVY_RULES_PUBLISHED);
    std::size_t figured = 0, variant = 0;
    for (const MixedCase& c : levycalc::testing::MixedCases()) {
        if (!IsPaycheck(c)) continue;
        const CaseTexts t = TextsOf(c, variant++);
        AllTaxRecord mine;
        RowError error;
        ASSERT_TRUE(PrepareRecord(t.Texts(), mine, error)) << kColumns[error.column].name << ": " << error.message;
        const AllTaxRecord given = levycalc::testing::RecordOf(c);
        ASSERT_TRUE(SameBytes(mine, given)) << c.stateCode << Difference(mine, given);

        AllTaxRecord viaEngine = mine, viaEntryPoint = given;
        levy_calculate_all_tax(compatible, &viaEngine);
        T1CalculateAllTax(&viaEntryPoint);
        EXPECT_TRUE(SameBytes(viaEngine, viaEntryPoint)) << c.stateCode << Difference(viaEngine, viaEntryPoint);

        AllTaxRecord mineByPublished = mine, givenByPublished = given;
        levy_calculate_all_tax(published, &mineByPublished);
        levy_calculate_all_tax(reference, &givenByPublished);
        EXPECT_TRUE(SameBytes(mineByPublished, givenByPublished)) << c.stateCode;
        ++figured;
    }
    EXPECT_GT(figured, 400u) << "the mixed payroll has a case of every code";
    levy_engine_free(compatible);
    levy_engine_free(published);
    levy_engine_free(reference);
}

// The command's warnings (a LevyWarnings) against those of a paycheck (a
// LevyPaycheckResult) or of another judgement.
template <class Want>
void ExpectSameWarnings(const LevyWarnings& got, const Want& want, const std::string& what) {
    ASSERT_EQ(got.warning_count, want.warning_count) << what;
    EXPECT_EQ(got.warning_flags, want.warning_flags) << what;
    for (int i = 0; i < want.warning_count; ++i) {
        EXPECT_EQ(got.warnings[i].code, want.warnings[i].code) << what;
        EXPECT_EQ(got.warnings[i].field, want.warnings[i].field) << what;
    }
}

// The warnings of a row, the judgement of its record, are the paycheck's for
// the same values, and the same before and after the record is figured.
TEST(CliRecord, WarningsAreThePaychecksOfTheSameValues) {
    LevyEngine* engine = levy_engine_create();
    std::size_t variant = 0, warned = 0;
    for (const MixedCase& c : levycalc::testing::MixedCases()) {
        if (!IsPaycheck(c)) continue;
        const CaseTexts t = TextsOf(c, variant++);
        AllTaxRecord rec;
        RowError error;
        ASSERT_TRUE(PrepareRecord(t.Texts(), rec, error));
        const std::string eic(c.eicStatus);
        LevyWarnings before, after;
        LevyPaycheckResult expected;
        WarningsOf(engine, rec, eic.c_str(), before);
        levy_calculate_all_tax(engine, &rec);
        WarningsOf(engine, rec, eic.c_str(), after);
        levycalc::testing::PaycheckTexts pt;
        const LevyPaycheck p = levycalc::testing::PaycheckOf(c, pt);
        levy_paycheck_result_init(&expected);
        levy_calculate_paycheck(engine, &p, &expected);
        ExpectSameWarnings(before, expected, std::string(c.stateCode) + " before its calculation");
        ExpectSameWarnings(after, expected, std::string(c.stateCode) + " after its calculation");
        warned += before.warning_count > 0;
    }
    EXPECT_GT(warned, 100u) << "the mixed payroll has values the library warns about";
    levy_engine_free(engine);
}

// A row figured once: the results of the combined calculation of its record,
// and the warnings of the paycheck of its values, an amount with digits below
// the cent taken at its nearest cent (halves away from zero). Rows that differ
// only in what a warning turns on: the year of the pay date (the spans of the
// rules, the county lists of Maryland, the statuses of the advance credit),
// an amount at the edges of its range, an override rate that takes the place
// of the code only for wages above 0, and a Maryland employee's locality code
// with blanks at its ends, which the state's formula before 2002 trims once
// the wages reach its threshold.
TEST(CliRecord, FigureRowGivesTheRecordsResultsAndThePaychecksWarnings) {
    const struct {
        const char* date;
        const char* gross;
        std::int64_t grossCents;  // of the paycheck: the nearest cent
        const char* state;
        const char* local;
        const char* rate = "";
        const char* eic = nullptr;
        const char* ytd = "0";
        std::int64_t ytdCents = 0;
        int localTaxed = -1;  // 1: a local tax figured and no warning about its code; 0: none and a warning
    } rows[] = {
        {"12/31/2001", "1000", 100000, "MD", "60"},
        {"01/01/2002", "1000", 100000, "MD", "60"},
        {"12/31/2007", "1000", 100000, "MD", "HOWARD"},
        {"01/01/2008", "1000", 100000, "MD", "HOWARD"},
        {"12/31/2007", "1000", 100000, "MD", "NON-RES"},
        {"01/01/2008", "1000", 100000, "MD", "NON-RES"},
        {"06/13/2001", "1000", 100000, "MD", " NYC", "", nullptr, "0", 0, 1},
        {"06/13/2001", "50", 5000, "MD", " NYC", "", nullptr, "0", 0, 0},
        {"06/13/2001", "1000", 100000, "MD", "NYC ", "", nullptr, "0", 0, 1},
        {"06/13/2002", "1000", 100000, "MD", " NYC", "", nullptr, "0", 0, 0},
        {"06/13/2008", "1000", 100000, "NY", "NYC"},
        {"06/13/2008", "1000.004", 100000, "NY", "NYC"},
        {"06/13/2008", "-1000", -100000, "NY", "NYC"},
        {"06/13/2008", "-0.004", 0, "NY", "NYC"},
        {"06/13/2008", "-0.005", -1, "NY", "NYC"},
        {"06/13/2008", "1000000000", 100000000000, "NY", "NYC"},
        {"06/13/2008", "1000000000.004", 100000000000, "NY", "NYC"},
        // No Real6 is 1,000,000,000.005: the record holds a value below it,
        // whose nearest cent is in the range.
        {"06/13/2008", "1000000000.005", 100000000000, "NY", "NYC"},
        {"06/13/2008", "1000000000.006", 100000000001, "NY", "NYC"},
        {"06/13/2008", "1000", 100000, "NY", "NYC", "", nullptr, "1000000000.01", 100000000001},
        {"12/31/2000", "1000", 100000, "NY", ""},
        {"01/01/2001", "1000", 100000, "NY", ""},
        {"12/31/2008", "1000", 100000, "NY", ""},
        {"01/01/2009", "1000", 100000, "NY", ""},
        {"06/13/2008", "1000", 100000, "NY", "NOPE", "2"},
        {"06/13/2008", "0", 0, "NY", "NOPE", "2"},
        {"05/05/2001", "300", 30000, "", "", "", "W"},
        {"05/05/2002", "300", 30000, "", "", "", "W"},
        {"05/05/2003", "300", 30000, "", "", "", "H"},
        {"05/05/2004", "300", 30000, "", "", "", "H"},
        {"05/05/2004", "300", 30000, "", "", "", "X"},
    };
    LevyEngine* engine = levy_engine_create();
    LevyEngine* reference = levy_engine_create();
    for (const auto& r : rows) {
        const std::string what = std::string(r.date) + " " + r.gross + " " + r.state + " '" + r.local + "'";
        RowTexts texts{};
        texts[Index("TaxDate")] = r.date;
        texts[Index("GrossWages")] = r.gross;
        texts[Index("YtdWages")] = r.ytd;
        texts[Index("PayPeriods")] = "52";
        texts[Index("StateCode")] = r.state;
        texts[Index("FedStatus")] = "S";
        texts[Index("Local1Code")] = r.local;
        texts[Index("Local1Rate")] = r.rate;
        AllTaxRecord rec, expected;
        RowError error;
        ASSERT_TRUE(PrepareRecord(texts, rec, error)) << error.message;
        expected = rec;
        std::array<double, kResultCount> results;
        LevyWarnings got;
        FigureRow(engine, rec, results, got, r.eic);
        levy_calculate_all_tax(reference, &expected);
        const std::array<double, kResultCount> want = ResultsOf(expected);
        for (std::size_t k = 0; k < kResultCount; ++k)
            EXPECT_EQ(std::memcmp(&results[k], &want[k], sizeof(double)), 0) << kResultNames[k] << " of " << what;

        LevyPaycheck p;
        levy_paycheck_init(&p);
        unsigned month, day, year;
        ASSERT_EQ(std::sscanf(r.date, "%u/%u/%u", &month, &day, &year), 3);
        p.year = static_cast<std::int32_t>(year), p.month = static_cast<std::int32_t>(month);
        p.day = static_cast<std::int32_t>(day);
        p.gross_wages_cents = r.grossCents;
        p.ytd_wages_cents = r.ytdCents;
        p.pay_periods = 52;
        p.state_code = r.state;
        p.fed_status = "S";
        p.local1_code = r.local;
        p.local1_rate = r.rate;
        p.eic_status = r.eic;
        LevyPaycheckResult paycheck;
        levy_paycheck_result_init(&paycheck);
        levy_calculate_paycheck(reference, &p, &paycheck);
        ExpectSameWarnings(got, paycheck, what);

        // No local tax is figured for a code the warning names.
        bool localWarned = false;
        for (int i = 0; i < got.warning_count; ++i)
            localWarned |=
                got.warnings[i].field == LEVY_FIELD_LOCAL1_CODE && got.warnings[i].code == LEVY_WARN_LOCAL_NO_FORMULA;
        const double localTax = results[5];
        if (localWarned) {
            EXPECT_EQ(localTax, 0.0) << what;
        }
        if (r.localTaxed >= 0) {
            EXPECT_EQ(localWarned, r.localTaxed == 0) << what;
            EXPECT_EQ(localTax > 0.0, r.localTaxed == 1) << what;
        }
    }
    levy_engine_free(engine);
    levy_engine_free(reference);
}

TEST(CliRecord, ColumnNamesMatchInAnyCaseWithoutBlanksUnderscoresOrHyphens) {
    const struct {
        std::string_view given;
        NameKind kind;
        std::string_view name;  // what it matches
    } cases[] = {
        {"TaxDate", NameKind::Input, "TaxDate"},
        {"taxdate", NameKind::Input, "TaxDate"},   // case
        {" TaxDate", NameKind::Input, "TaxDate"},  // a blank a spreadsheet left before it
        {"Tax Date", NameKind::Input, "TaxDate"},
        {"tax_date", NameKind::Input, "TaxDate"},
        {"TAX-DATE\t", NameKind::Input, "TaxDate"},
        {"local 1 code", NameKind::Input, "Local1Code"},
        {"Sdi_State_Code", NameKind::Input, "SdiStateCode"},
        {"eic status", NameKind::EicStatus, "EicStatus"},
        {"fed_tax", NameKind::Result, "FedTax"},
        {"Net Pay", NameKind::Result, "NetPay"},
        {"FedTaxDiff", NameKind::Diff, "FedTaxDiff"},
        {"warnings", NameKind::Written, "Warnings"},
        {"reserved 3", NameKind::Reserved, "Reserved3"},
        // Nothing else is left out: another punctuation, a letter more or
        // less, calc's other option names are no column.
        {"Tax.Date", NameKind::Unknown, ""},
        {"GrossWage", NameKind::Unknown, ""},
        {"State", NameKind::Unknown, ""},
        {"Local1", NameKind::Unknown, ""},
        {"", NameKind::Unknown, ""},
        {" _-", NameKind::Unknown, ""},
    };
    for (const auto& c : cases) {
        std::size_t index = kInputCount;
        std::string_view match;
        EXPECT_EQ(KindOfName(c.given, index, &match), c.kind) << '"' << c.given << '"';
        if (c.kind == NameKind::Unknown) continue;
        EXPECT_EQ(match, c.name) << '"' << c.given << '"';
        if (c.kind == NameKind::Input) {
            EXPECT_EQ(kColumns[index].name, c.name) << c.given;
        }
        if (c.kind == NameKind::Result) {
            EXPECT_EQ(kFigureNames[index], c.name) << c.given;
        }
    }
    // Every name of the record's table matches itself alone.
    for (const Column& col : kColumns) {
        std::size_t index = kInputCount;
        EXPECT_EQ(KindOfName(NameKey(col.name), index), NameKind::Input) << col.name;
        EXPECT_EQ(kColumns[index].name, col.name);
    }
    for (std::int32_t field = LEVY_FIELD_PAY_DATE; field < LEVY_FIELD_EIC_STATUS; ++field)
        EXPECT_LT(ColumnOfField(field), kInputCount) << "a warning's field has its column: " << field;
}

TEST(CliRecord, ANameThatMatchesTwoColumnsIsAmbiguousUnlessOneIsExact) {
    // Two names that differ only in what the matching leaves out.
    const std::string_view names[] = {"StateCode", "State_Code", "GrossWages"};
    const struct {
        std::string_view given;
        std::size_t first, second;
    } cases[] = {
        {"statecode", 0, 1},  // either: refused
        {"State Code", 0, 1},
        {"StateCode", 0, std::string_view::npos},  // spelled as one of them: that one
        {"State_Code", 1, std::string_view::npos},
        {"gross wages", 2, std::string_view::npos},
        {"Wages", std::string_view::npos, std::string_view::npos},
    };
    for (const auto& c : cases) {
        const NameMatch m = MatchName(names, c.given);
        EXPECT_EQ(m.first, c.first) << c.given;
        EXPECT_EQ(m.second, c.second) << c.given;
    }
}

TEST(CliRecord, ARefusedNameIsGivenTheColumnItMayMean) {
    const struct {
        std::string_view given, suggested;
    } cases[] = {
        {"State", "StateCode"},
        {"state", "StateCode"},
        {"SdiState", "SdiStateCode"},
        {"Date", "TaxDate"},
        {"Frequency", "PayPeriods"},
        {"Gross.Wages", "GrossWages"},
        {"(Local1Code)", "Local1Code"},
        {"GrossWage", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SuggestedName(c.given), c.suggested) << c.given;
}

}  // namespace
}  // namespace levycalc::cli
