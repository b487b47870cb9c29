// How a paycheck was figured, as the command shows it: calc --explain and
// its JSON, batch --explain, --rules both, and the departures from the
// published rules said with the warnings; each against the library's own
// statement of the same paycheck, read through its C interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "json.h"
#include "levycalc_engine.h"

namespace levycalc::cli {
namespace {

using testing::Lines;
using testing::ReadFile;
using testing::RunCli;
using testing::RunResult;
using testing::SplitCsv;
using testing::TempDir;
using testing::WriteFile;
namespace fs = std::filesystem;

// A paycheck as calc's options and as the library's plain values.
struct Paycheck {
    int year, month, day, periods;
    std::int64_t grossCents, deductionCents;
    const char* fedStatus;
    int fedExemptions;
    const char* state;
    const char* stateStatus;
    int stateExemptions;
    std::int64_t ytdCents = 0;

    std::string Date() const {
        char s[16];
        std::snprintf(s, sizeof s, "%02d/%02d/%04d", month, day, year);
        return s;
    }
    static std::string Amount(std::int64_t cents) {
        return std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
    }
    std::vector<std::string> Options() const {
        return {"--tax-date",
                Date(),
                "--pay-periods",
                std::to_string(periods),
                "--gross-wages",
                Amount(grossCents),
                "--income-tax-deductions",
                Amount(deductionCents),
                "--fed-status",
                fedStatus,
                "--fed-exemptions",
                std::to_string(fedExemptions),
                "--state-code",
                state,
                "--state-status",
                stateStatus,
                "--state-exemptions",
                std::to_string(stateExemptions),
                "--ytd-wages",
                Amount(ytdCents)};
    }
    std::string CsvRow() const {
        return Date() + "," + std::to_string(periods) + "," + Amount(grossCents) + "," + Amount(deductionCents) + "," +
               fedStatus + "," + std::to_string(fedExemptions) + "," + state + "," + stateStatus + "," +
               std::to_string(stateExemptions) + "," + Amount(ytdCents);
    }
    static constexpr const char* kCsvHeader =
        "TaxDate,PayPeriods,GrossWages,IncomeTaxDeductions,FedStatus,FedExemptions,StateCode,StateStatus,"
        "StateExemptions,YtdWages";
};

// The Michigan worked example of 2007 (the published rate gives 806.64 of
// state tax against 723.19), North Carolina's table of 2008 and Ohio's.
const Paycheck kMichigan{2007, 10, 6, 26, 1995884, 89232, "M", 0, "MI", "M", 4};
const Paycheck kNorthCarolina{2008, 6, 13, 26, 250000, 0, "S", 1, "NC", "S", 1};
const Paycheck kOhio{2008, 6, 13, 26, 300000, 0, "S", 1, "OH", "S", 1};
// Wages of 2008 that reach the Social Security wage base the rules keep
// from 2007.
const Paycheck kWageBase{2008, 6, 13, 26, 250000, 0, "M", 1, "TX", "", 0, 9600000};

// The library's engine, its statement kept, after the paycheck.
struct Figured {
    LevyEngine* engine = levy_engine_create();
    LevyPaycheckResult result{};
    Figured(const Paycheck& p, std::int32_t rules = LEVY_RULES_COMPATIBLE) {
        levy_engine_set_rules(engine, rules);
        levy_engine_set_trail(engine, 1);
        LevyPaycheck c;
        levy_paycheck_init(&c);
        c.year = p.year;
        c.month = p.month;
        c.day = p.day;
        c.pay_periods = p.periods;
        c.gross_wages_cents = p.grossCents;
        c.income_tax_deductions_cents = p.deductionCents;
        c.fed_status = p.fedStatus;
        c.fed_exemptions = p.fedExemptions;
        c.state_code = p.state;
        c.state_status = p.stateStatus;
        c.state_exemptions = p.stateExemptions;
        c.ytd_wages_cents = p.ytdCents;
        levy_paycheck_result_init(&result);
        levy_calculate_paycheck(engine, &c, &result);
    }
    ~Figured() { levy_engine_free(engine); }
    Figured(const Figured&) = delete;
    Figured& operator=(const Figured&) = delete;

    std::vector<LevyTrailStep> Steps() const {
        std::vector<LevyTrailStep> steps(static_cast<std::size_t>(levy_trail_count(engine)));
        for (std::size_t i = 0; i < steps.size(); ++i) {
            levy_trail_step_init(&steps[i]);
            EXPECT_EQ(levy_trail_step(engine, static_cast<std::int32_t>(i), &steps[i]), 0);
        }
        return steps;
    }
    std::string Json() const {
        std::string text(static_cast<std::size_t>(levy_trail_json(engine, nullptr, 0)) + 1, '\0');
        levy_trail_json(engine, text.data(), text.size());
        text.pop_back();
        return text;
    }
};

// A value of whole cents with thousands separators: 1209.35 is 1,209.35.
std::string Grouped(const std::string& text) {
    // Only a plain amount of two decimals: an optional minus, digits, a point, two digits.
    const std::size_t digitsFrom = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t dot = text.find('.');
    const auto allDigits = [&](std::size_t from, std::size_t to) {
        if (from >= to) return false;
        for (std::size_t i = from; i < to; ++i)
            if (text[i] < '0' || text[i] > '9') return false;
        return true;
    };
    if (dot == std::string::npos || dot + 3 != text.size() || !allDigits(digitsFrom, dot) ||
        !allDigits(dot + 1, text.size()))
        return text;
    const std::size_t start = text[0] == '-' ? 1 : 0, point = text.find('.');
    std::string out = text.substr(0, start);
    for (std::size_t i = start; i < point; ++i) {
        if (i > start && (point - i) % 3 == 0) out += ',';
        out += text[i];
    }
    return out + text.substr(point);
}

// What each step must show: its line (name and value) and the detail its
// kind gives.
std::vector<std::string> ExpectedLines(const LevyTrailStep& s) {
    // A rate reads as a percentage: its line ends in % (the value "%").
    std::string value = s.form == LEVY_FORM_NONE    ? ""
                        : s.form == LEVY_FORM_CENTS ? Grouped(s.value_text)
                        : s.form == LEVY_FORM_RATE  ? "%"
                                                    : s.value_text;
    std::vector<std::string> lines = {"  " + std::string(s.name)};
    if (!value.empty()) lines.back() += "|" + value;  // | : blanks between the two
    const auto operand = [&s](int i) { return std::string(s.operand_texts[i]); };
    const int needs = s.kind == LEVY_STEP_ROW ? 3 : s.kind == LEVY_STEP_ALLOWANCE || s.kind == LEVY_STEP_DIVIDE ? 2 : 1;
    if (s.kind != LEVY_STEP_PERIOD && s.operand_count < needs) return lines;
    switch (s.kind) {
        case LEVY_STEP_PERIOD:
            lines.push_back(std::string("      from ") + (s.from[0] ? s.from : "the oldest rules") +
                            (s.source ? ", " + std::string(s.source) : ""));
            break;
        case LEVY_STEP_ROW:
            lines.push_back("      over " + Grouped(operand(0)) + ": " + Grouped(operand(1)) + " + ");
            break;
        case LEVY_STEP_ALLOWANCE: lines.push_back("      " + operand(0) + " x " + Grouped(operand(1))); break;
        case LEVY_STEP_DIVIDE: lines.push_back("      " + Grouped(operand(0)) + " / " + operand(1)); break;
        case LEVY_STEP_ROUND: lines.push_back("      " + Grouped(operand(0)) + " rounded"); break;
        default: break;
    }
    return lines;
}

// True when the line is the expected one: a start, or a name and a value
// apart.
bool Shows(const std::string& line, const std::string& expected) {
    const std::size_t bar = expected.find('|');
    if (bar == std::string::npos) return line.rfind(expected, 0) == 0;
    const std::string name = expected.substr(0, bar), value = expected.substr(bar + 1);
    if (value == "%") return line.rfind(name, 0) == 0 && line.size() > name.size() && line.back() == '%';
    return line.rfind(name, 0) == 0 && line.size() >= name.size() + value.size() + 1 &&
           line.compare(line.size() - value.size(), value.size(), value) == 0 &&
           line.find_first_not_of(' ', name.size()) == line.size() - value.size();
}

std::string Heading(std::int32_t tax, const Paycheck& p) {
    switch (tax) {
        case LEVY_TAX_FEDERAL: return "federal income tax";
        case LEVY_TAX_SOCIAL_SECURITY: return "Social Security";
        case LEVY_TAX_MEDICARE: return "Medicare";
        case LEVY_TAX_STATE: return "state income tax " + std::string(p.state);
        case LEVY_TAX_DISABILITY: return "disability insurance " + std::string(p.state);
    }
    return {};
}

TEST(CliExplain, CalcShowsEveryStepTheLibraryTookTaxByTax) {
    for (const Paycheck* p : {&kNorthCarolina, &kMichigan, &kOhio}) {
        SCOPED_TRACE(p->state);
        std::vector<std::string> args = {"calc", "--explain"};
        for (const std::string& o : p->Options()) args.push_back(o);
        const RunResult r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const Figured f(*p);
        const std::vector<LevyTrailStep> steps = f.Steps();
        ASSERT_FALSE(steps.empty());
        // The table first, then the steps of each tax in the order the tax
        // first appears, each in the order taken.
        std::vector<std::int32_t> taxes;
        for (const LevyTrailStep& s : steps)
            if (std::find(taxes.begin(), taxes.end(), s.tax) == taxes.end()) taxes.push_back(s.tax);
        const std::vector<std::string> out = Lines(r.out);
        std::size_t at = 0;
        while (at < out.size() && out[at].rfind("NetPay ", 0) != 0) ++at;
        ASSERT_LT(at, out.size()) << r.out;
        for (std::int32_t tax : taxes) {
            const std::string heading = Heading(tax, *p);
            if (!heading.empty()) {
                while (at < out.size() && out[at] != heading) ++at;
                ASSERT_LT(at, out.size()) << "no section " << heading << "\n" << r.out;
            }
            for (const LevyTrailStep& s : steps) {
                if (s.tax != tax) continue;
                for (const std::string& expected : ExpectedLines(s)) {
                    while (at < out.size() && !Shows(out[at], expected)) ++at;
                    ASSERT_LT(at, out.size()) << "step " << s.name << ": no line " << expected << "\n" << r.out;
                }
            }
        }
    }
    // A row's rate as a percentage: Ohio's, a decimal fraction to the
    // library, and the federal table's, in percent.
    std::vector<std::string> args = {"calc", "--explain"};
    for (const std::string& o : kOhio.Options()) args.push_back(o);
    const std::string ohio = RunCli(args).out;
    EXPECT_NE(ohio.find("\n      over 40,000.00: 1,209.35 + 4.703% of the excess\n"), std::string::npos) << ohio;
    EXPECT_NE(ohio.find("\n      over 33,960.00: 4,314.00 + 25% of the excess\n"), std::string::npos) << ohio;
}

TEST(CliExplain, JsonCarriesTheLibrarysStatement) {
    for (const Paycheck* p : {&kNorthCarolina, &kMichigan}) {
        SCOPED_TRACE(p->state);
        std::vector<std::string> args = {"calc", "--json", "--explain"};
        for (const std::string& o : p->Options()) args.push_back(o);
        const RunResult r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<JsonMember> members;
        std::string why;
        std::size_t at = 0;
        ASSERT_TRUE(ParseJsonObject(r.out, members, why, at)) << why << " at " << at << "\n" << r.out;
        std::map<std::string, std::string> by;
        for (const JsonMember& m : members) by[m.name] = std::string(m.raw);
        const Figured f(*p);
        EXPECT_EQ(by["statement"], f.Json());
        EXPECT_EQ(by["StateTax"], Paycheck::Amount(f.result.state_tax.cents));
        std::vector<JsonMember> inner;
        EXPECT_TRUE(ParseJsonObject(by["statement"], inner, why, at));
        // Without --explain, no statement.
        args.erase(args.begin() + 2);
        EXPECT_EQ(RunCli(args).out.find("\"statement\""), std::string::npos);
    }
}

// The batch of the three paychecks, again and again, with empty lines that
// are no row between them: the row numbers are the lines of the input.
struct Payroll {
    std::string csv = std::string(Paycheck::kCsvHeader) + "\n";
    std::vector<const Paycheck*> rows;
    std::vector<std::uint64_t> lines;
    explicit Payroll(std::size_t n) {
        const Paycheck* all[] = {&kNorthCarolina, &kMichigan, &kOhio};
        std::uint64_t line = 2;
        for (std::size_t i = 0; i < n; ++i) {
            rows.push_back(all[i % 3]);
            lines.push_back(line);
            csv += all[i % 3]->CsvRow() + "\n";
            ++line;
            if (i % 7 == 3) {
                csv += "\n";
                ++line;
            }
        }
    }
};

TEST(CliExplain, BatchWritesOneStatementPerRowInRowOrderOnAnyNumberOfThreads) {
    TempDir dir;
    // More rows than one block of the batch holds: the second block's rows
    // come after the first's.
    const Payroll payroll(16384 + 500);
    WriteFile(dir / "payroll.csv", payroll.csv);
    std::string first;
    for (const char* threads : {"1", "4"}) {
        SCOPED_TRACE(threads);
        const std::string file = (dir / ("explain-" + std::string(threads) + ".jsonl")).string();
        const RunResult r = RunCli({"batch", "--threads", threads, "--explain", file, "-o", (dir / "out.csv").string(),
                                    (dir / "payroll.csv").string()});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string text = ReadFile(file);
        const std::vector<std::string> lines = Lines(text);
        ASSERT_EQ(lines.size(), payroll.rows.size());
        // Each line: the row's number, then the library's statement of it.
        std::map<const Paycheck*, std::string> statements;
        for (const Paycheck* p : {&kNorthCarolina, &kMichigan, &kOhio}) statements[p] = Figured(*p).Json();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& json = statements[payroll.rows[i]];
            ASSERT_EQ(lines[i], "{\"row\":" + std::to_string(payroll.lines[i]) + "," + json.substr(1)) << i;
        }
        if (first.empty()) first = text;
        else EXPECT_EQ(text, first);
        // The output is the same without --explain.
        const RunResult plain = RunCli({"batch", "--threads", threads, (dir / "payroll.csv").string()});
        EXPECT_EQ(plain.out, ReadFile(dir / "out.csv"));
    }
}

TEST(CliExplain, BatchKeepsABadRowInItsPlaceAndNamesAFileItCannotWrite) {
    TempDir dir;
    WriteFile(dir / "payroll.csv", std::string(Paycheck::kCsvHeader) + "\n" + kOhio.CsvRow() + "\n" +
                                       "06/13/2008,26,12;50,0,S,1,OH,S,1,0\n" + kMichigan.CsvRow() + "\n");
    const std::string file = (dir / "explain.jsonl").string();
    const RunResult kept = RunCli({"batch", "--keep-going", "--explain", file, (dir / "payroll.csv").string()});
    EXPECT_EQ(kept.status, 1);
    const std::vector<std::string> lines = Lines(ReadFile(file));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("{\"row\":2,\"rules\":\"COMPATIBLE\"", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("{\"row\":3,\"error\":\"line 3: column 3 (GrossWages): ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "{\"row\":4," + Figured(kMichigan).Json().substr(1));
    // Without --keep-going the batch fails and writes no statement either.
    fs::remove(file);
    EXPECT_EQ(RunCli({"batch", "--explain", file, (dir / "payroll.csv").string()}).status, 1);
    EXPECT_FALSE(fs::exists(file));

    const std::string nowhere = (dir / "no-such-directory" / "explain.jsonl").string();
    const RunResult unwritable = RunCli({"batch", "--explain", nowhere, (dir / "payroll.csv").string()});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find(nowhere + ": cannot create a file"), std::string::npos) << unwritable.err;
    const RunResult itself =
        RunCli({"batch", "--explain", (dir / "payroll.csv").string(), (dir / "payroll.csv").string()});
    EXPECT_EQ(itself.status, 2);
    EXPECT_NE(itself.err.find("is the input file itself"), std::string::npos) << itself.err;
}

TEST(CliRulesBoth, ThePublishedFigureAndTheDifferenceBesideWhatIsWithheld) {
    std::vector<std::string> args = {"calc", "--rules", "both"};
    for (const std::string& o : kMichigan.Options()) args.push_back(o);
    const RunResult table = RunCli(args);
    ASSERT_EQ(table.status, 0) << table.err;
    const std::vector<std::string> lines = Lines(table.out);
    const auto row = [&lines](const std::string& key) {
        for (const std::string& l : lines)
            if (l.rfind(key + " ", 0) == 0) {
                std::vector<std::string> words;
                std::istringstream in(l);
                for (std::string w; in >> w;) words.push_back(w);
                return std::vector<std::string>(words.end() - 3, words.end());
            }
        return std::vector<std::string>{};
    };
    EXPECT_EQ(row("StateTax"), (std::vector<std::string>{"723.19", "806.64", "83.45"})) << table.out;
    const std::string fed = Paycheck::Amount(Figured(kMichigan).result.fed_tax.cents);
    EXPECT_EQ(row("FedTax"), (std::vector<std::string>{fed, fed, "0.00"})) << table.out;

    args.push_back("--json");
    const std::string json = RunCli(args).out;
    EXPECT_NE(json.find("\"StateTax\":723.19"), std::string::npos) << json;
    EXPECT_NE(json.find("\"Published\":{\"FedTax\":" + fed + ","), std::string::npos) << json;
    EXPECT_NE(json.find("\"StateTax\":806.64"), std::string::npos) << json;
    EXPECT_NE(json.find("\"Difference\":{\"FedTax\":0.00,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"StateTax\":83.45"), std::string::npos) << json;

    TempDir dir;
    WriteFile(dir / "payroll.csv",
              std::string(Paycheck::kCsvHeader) + "\n" + kMichigan.CsvRow() + "\n" + kNorthCarolina.CsvRow() + "\n");
    const RunResult batch = RunCli({"batch", "--rules", "both", "--columns", "NetPay", (dir / "payroll.csv").string()});
    ASSERT_EQ(batch.status, 0) << batch.err;
    const auto rows = SplitCsv(batch.out);
    ASSERT_EQ(rows.size(), 3u);
    std::map<std::string, std::string> mi, nc;
    for (std::size_t j = 0; j < rows[0].size(); ++j) {
        mi[rows[0][j]] = rows[1][j];
        nc[rows[0][j]] = rows[2][j];
    }
    EXPECT_EQ(mi["StateTax"], "723.19");
    EXPECT_EQ(mi["StateTax_published"], "806.64");
    EXPECT_EQ(mi["StateTax_difference"], "83.45");
    EXPECT_EQ(mi["FedTax_difference"], "0.00");
    EXPECT_EQ(mi["NetPay_difference"], "-83.45");
    EXPECT_EQ(nc["StateTax_published"], nc["StateTax"]);
    EXPECT_EQ(nc["StateTax_difference"], "0.00");
    // The columns after the figures, in the order of the figures.
    const std::vector<std::string> tail(rows[0].end() - 16, rows[0].end());
    EXPECT_EQ(tail.front(), "FedTax_published");
    EXPECT_EQ(tail.back(), "NetPay_difference");
    // A batch's own output figured again: the columns of both dropped, and
    // the same bytes.
    WriteFile(dir / "again.csv", batch.out);
    EXPECT_EQ(
        RunCli({"batch", "--rules", "both", "--columns", "NetPay", "--replace-results", (dir / "again.csv").string()})
            .out,
        batch.out);

    for (const std::vector<std::string>& wrongArgs :
         {std::vector<std::string>{"calc", "--rules", "either", "--tax-date", "06/13/2008"},
          std::vector<std::string>{"batch", "--rules", "either", "-"}}) {
        const RunResult wrong = RunCli(wrongArgs);
        EXPECT_EQ(wrong.status, 2);
        EXPECT_NE(wrong.err.find("--rules takes compatible, published or both, not \"either\""), std::string::npos)
            << wrong.err;
    }
}

TEST(CliDepartures, ATakenDepartureIsSaidWithTheWarningsAndTalliedByTheBatch) {
    const Figured wageBase(kWageBase);
    ASSERT_GT(wageBase.result.departure_count, 0) << "the 2008 wage base departs from the published one";
    for (const Paycheck* p : {&kWageBase, &kMichigan}) {
        SCOPED_TRACE(p->state);
        // The departures the library takes for the paycheck, through its own
        // interface.
        const Figured f(*p);
        std::vector<std::string> args = {"calc"};
        for (const std::string& o : p->Options()) args.push_back(o);
        const RunResult calc = RunCli(args);
        ASSERT_EQ(calc.status, 0);
        TempDir dir;
        WriteFile(dir / "payroll.csv", std::string(Paycheck::kCsvHeader) + "\n" + kOhio.CsvRow() + "\n" + p->CsvRow() +
                                           "\n" + p->CsvRow() + "\n");
        const RunResult batch = RunCli({"batch", "--warnings", (dir / "payroll.csv").string()});
        ASSERT_EQ(batch.status, 0) << batch.err;
        const auto rows = SplitCsv(batch.out);
        ASSERT_EQ(rows.size(), 4u);
        std::size_t said = 0;
        for (const std::string& line : Lines(calc.err)) said += line.find("(DEPARTURE_") != std::string::npos;
        EXPECT_EQ(said, static_cast<std::size_t>(f.result.departure_count)) << calc.err;
        for (int i = 0; i < f.result.departure_count; ++i) {
            const LevyDepartureUse& use = f.result.departures[i];
            const std::string code = "DEPARTURE_" + std::string(levy_departure_name(use.code));
            SCOPED_TRACE(code);
            EXPECT_NE(calc.err.find("levycalc: warning: "), std::string::npos);
            EXPECT_NE(calc.err.find(std::string(levy_departure_text(use.code)) + " (" + code + "; "), std::string::npos)
                << calc.err;
            EXPECT_NE(rows[2].back().find(code + ":"), std::string::npos) << rows[2].back();
            EXPECT_EQ(rows[1].back().find(code), std::string::npos) << rows[1].back();
            EXPECT_NE(batch.err.find("levycalc:   " + code + " in 2 rows, the first on line 3"), std::string::npos)
                << batch.err;
        }
    }
    // The wage base is the Social Security figure's, and the published rules
    // correct it.
    EXPECT_EQ(wageBase.result.departures[0].code, LEVY_DEPARTURE_SS_WAGE_BASE_2008);
    EXPECT_EQ(wageBase.result.departures[0].tax, LEVY_TAX_SOCIAL_SECURITY);
    std::vector<std::string> args = {"batch", "--warnings", "-"};
    TempDir dir;
    WriteFile(dir / "one.csv", std::string(Paycheck::kCsvHeader) + "\n" + kWageBase.CsvRow() + "\n");
    EXPECT_NE(RunCli(args, dir / "one.csv").out.find("DEPARTURE_SS_WAGE_BASE_2008:FicaTax"), std::string::npos);
    args.insert(args.begin() + 1, {"--rules", "published"});
    EXPECT_EQ(RunCli(args, dir / "one.csv").out.find("DEPARTURE_SS_WAGE_BASE_2008"), std::string::npos);
}

}  // namespace
}  // namespace levycalc::cli
