// levycalc batch as a user runs it: the broken files of corpus/, what a
// failed batch leaves behind, --keep-going, the results of a whole payroll
// against the entry points, the same bytes on any number of threads, the
// progress on a terminal, the examples.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cli_cases.h"
#include "cli_test_support.h"

namespace levycalc::cli {
namespace {

using levycalc::testing::MixedCase;
using testing::fs::path;
using testing::Lines;
using testing::ReadFile;
using testing::RunCli;
using testing::RunResult;
using testing::SplitCsv;
using testing::TempDir;
using testing::WriteFile;

const path kCorpus = LEVYCALC_CLI_CORPUS;

const std::string kNoOutput = "; no output written (--keep-going writes every row, each bad one with its error)";

TEST(CliBatchCorpus, EachBrokenFileIsNamedByLineAndColumn) {
    const struct {
        const char* file;
        int status;
        std::vector<std::string> err;
    } cases[] = {
        {"bad-numbers.csv", 1,
         {"bad-numbers.csv:2: column 2 (GrossWages): expected a number such as 1234.56, found \"1,250.00\"",
          "bad-numbers.csv:3: column 3 (YtdWages): expected a number such as 1234.56, found \"12.5.0\"",
          "bad-numbers.csv:4: column 2 (GrossWages): expected a number such as 1234.56, found \"$1250\"",
          "bad-numbers.csv:5: column 4 (PayPeriods): expected a number of pay periods or a pay frequency (weekly, "
          "biweekly, semimonthly, monthly, quarterly, semiannual, annual, daily), found \"26.5\"",
          "levycalc: bad rows: 4 of 5" + kNoOutput}},
        {"impossible-dates.csv", 1,
         {"impossible-dates.csv:2: column 1 (TaxDate): \"02/30/2008\" is not a day of the calendar: February 2008 "
          "has 29 days",
          "impossible-dates.csv:3: column 1 (TaxDate): \"2007-02-29\" is not a day of the calendar: February 2007 "
          "has 28 days",
          "impossible-dates.csv:4: column 1 (TaxDate): \"13/01/2008\" is not a day of the calendar: there is no "
          "month 13 (dates are MM/DD/YYYY or YYYY-MM-DD)",
          "impossible-dates.csv:5: column 1 (TaxDate): \"2008-00-10\" is not a day of the calendar: there is no "
          "month 0 (dates are MM/DD/YYYY or YYYY-MM-DD)",
          "impossible-dates.csv:6: column 1 (TaxDate): expected a date MM/DD/YYYY or YYYY-MM-DD, found \"06/13/08\"",
          "levycalc: bad rows: 5 of 6" + kNoOutput}},
        {"field-counts.csv", 1,
         {"field-counts.csv:2: 3 fields, but the header has 4", "field-counts.csv:3: 5 fields, but the header has 4",
          "field-counts.csv:4: 1 field, but the header has 4", "levycalc: bad rows: 3 of 4" + kNoOutput}},
        {"open-quote.csv", 1,
         {"open-quote.csv:3: character 20: the quote that opens a field here is never closed, so the rows after it "
          "cannot be told apart",
          "levycalc: no output written"}},
        {"stray-quotes.csv", 1,
         {"stray-quotes.csv:2: column 3 (Local1Code), character 19: a quote inside a field that does not start with "
          "one (a quoted field starts with \" and doubles each quote inside)",
          "stray-quotes.csv:3: column 3 (Local1Code), character 22: 'X' after the closing quote of a field (expected "
          "a comma or the end of the line)",
          "levycalc: bad rows: 2 of 3" + kNoOutput}},
        {"empty.csv", 1,
         {"empty.csv: the file is empty: expected a header row of CSV, or JSON objects one per line"}},
        {"bad-header.csv", 1,
         {"bad-header.csv:1: column 2: \"GrossWage\" is no input field of AllTaxRecord (names are matched exactly; "
          "levycalc batch --help lists them)",
          "bad-header.csv:1: column 3: FedTax is a result of the calculation, not an input (the output adds it)",
          "bad-header.csv:1: column 5: Reserved2 is a reserved field of the record, not an input",
          "bad-header.csv:1: column 6: PayPeriods repeats column 4", "bad-header.csv:1: column 7 has no name",
          "bad-header.csv:1: column 8: \"Local1code\" is no input field of AllTaxRecord (names are matched exactly: "
          "Local1Code?)",
          "levycalc: the columns are the input fields of AllTaxRecord (levycalc batch --help); no output written"}},
        {"bad-lines.jsonl", 1,
         {"bad-lines.jsonl:2: character 49: expected ',' or '}'",
          "bad-lines.jsonl:3: \"Gross\" is no input field of AllTaxRecord (names are matched exactly)",
          "bad-lines.jsonl:4: column GrossWages: expected a number, a string or null, found \"[2500.00]\"",
          "bad-lines.jsonl:5: column GrossWages is given twice",
          "bad-lines.jsonl:6: column StateTax is a result of the calculation, not an input",
          "bad-lines.jsonl:9: column TaxDate: \"06/31/2008\" is not a day of the calendar: June 2008 has 30 days",
          "levycalc: bad rows: 6 of 8" + kNoOutput}},
        {"header-only.csv", 0, {}},
        {"bom-crlf.csv", 0, {}},
    };
    for (const auto& c : cases) {
        TempDir out;
        const RunResult r = RunCli({"batch", c.file, "--output", (out / "taxes").string()}, {}, kCorpus);
        EXPECT_EQ(r.status, c.status) << c.file;
        EXPECT_EQ(Lines(r.err), c.err) << c.file;
        EXPECT_EQ(r.out, "") << c.file;
        EXPECT_EQ(out.Names(), c.status == 0 ? std::vector<std::string>{"taxes"} : std::vector<std::string>{})
            << c.file << ": a failed batch leaves no file, not even a temporary one";
    }
}

TEST(CliBatchCorpus, TheListOfBadRowsStopsAtTheLimitAndCountsTheRest) {
    const RunResult r = RunCli({"batch", "impossible-dates.csv", "--max-errors", "2"}, {}, kCorpus);
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 4u) << r.err;
    EXPECT_EQ(lines[0].rfind("impossible-dates.csv:2:", 0), 0u);
    EXPECT_EQ(lines[1].rfind("impossible-dates.csv:3:", 0), 0u);
    EXPECT_EQ(lines[2], "levycalc: ... and 3 more bad rows");
    EXPECT_EQ(lines[3], "levycalc: bad rows: 5 of 6" + kNoOutput);
    EXPECT_EQ(r.out, "") << "nothing on standard output either";
}

TEST(CliBatch, AFailedBatchKeepsTheFileItWouldHaveReplaced) {
    TempDir dir;
    WriteFile(dir / "taxes.csv", "last week's taxes\n");
    const RunResult r = RunCli({"batch", (kCorpus / "bad-numbers.csv").string(), "-o", (dir / "taxes.csv").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(ReadFile(dir / "taxes.csv"), "last week's taxes\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"taxes.csv"});
    // A good batch replaces it.
    const RunResult ok = RunCli({"batch", (kCorpus / "bom-crlf.csv").string(), "-o", (dir / "taxes.csv").string()});
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(ReadFile(dir / "taxes.csv").rfind("TaxDate,GrossWages,", 0), 0u);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"taxes.csv"});
    // A directory that cannot be written is an error of the file.
    const RunResult bad = RunCli({"batch", (kCorpus / "bom-crlf.csv").string(), "-o", "/proc/levycalc/taxes.csv"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("/proc/levycalc/taxes.csv: cannot create a file"), std::string::npos) << bad.err;
}

TEST(CliBatch, KeepGoingWritesEveryRowInItsPlaceWithItsError) {
    const std::string input = ReadFile(kCorpus / "bad-numbers.csv");
    const RunResult r = RunCli({"batch", "--keep-going", "bad-numbers.csv"}, {}, kCorpus);
    EXPECT_EQ(r.status, 1) << "bad rows are bad data, written or not";
    const auto in = SplitCsv(input), out = SplitCsv(r.out);
    ASSERT_EQ(out.size(), in.size());
    ASSERT_EQ(out[0].size(), in[0].size() + 8);
    EXPECT_EQ(out[0].back(), "Error");
    for (std::size_t i = 1; i < in.size(); ++i) {
        ASSERT_EQ(out[i].size(), out[0].size()) << i;
        EXPECT_EQ(std::vector<std::string>(out[i].begin(), out[i].begin() + in[i].size()), in[i]) << "row " << i;
        const bool bad = i < 5;
        EXPECT_EQ(out[i].back().rfind("line " + std::to_string(i + 1) + ": column ", 0), bad ? 0u : std::string::npos)
            << out[i].back();
        for (std::size_t k = in[i].size(); k + 1 < out[i].size(); ++k)
            EXPECT_EQ(out[i][k].empty(), bad) << "row " << i << " result " << k;
    }
    // JSON Lines: a line that is no object keeps its text.
    const RunResult j = RunCli({"batch", "--keep-going", "bad-lines.jsonl"}, {}, kCorpus);
    EXPECT_EQ(j.status, 1);
    const std::vector<std::string> lines = Lines(j.out);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1].rfind("{\"Input\":\"{\\\"TaxDate\\\": \\\"06/13/2008\\\", \\\"GrossWages\\\": 2500.00 ", 0), 0u)
        << lines[1];
    EXPECT_NE(lines[1].find("\"FedTax\":null"), std::string::npos);
    EXPECT_NE(lines[6].find("\"Local1Code\":null,\"FedTax\":"), std::string::npos) << lines[6];
    EXPECT_NE(lines[6].find("\"Error\":null}"), std::string::npos) << lines[6];
}

TEST(CliBatch, AHugeFieldIsABadValueNamedInAShortMessage) {
    TempDir dir;
    // Fields as long as a row may hold (1 MiB, its other fields included).
    const std::size_t size = (std::size_t{1} << 20) - 64;
    WriteFile(dir / "huge.csv", "TaxDate,GrossWages,Local1Code\n06/13/2008,100,NYC\n06/13/2008," +
                                    std::string(size, '7') + ",NYC\n06/13/2008,1,\"" + std::string(size, 'x') +
                                    "\"\n");
    const RunResult r = RunCli({"batch", "huge.csv"}, {}, dir.Path());
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 3u) << r.err.substr(0, 2000);
    EXPECT_EQ(lines[0].rfind("huge.csv:3: column 2 (GrossWages): a field of " + std::to_string(size) + " bytes", 0), 0u)
        << lines[0];
    EXPECT_EQ(lines[1].rfind("huge.csv:4: column 3 (Local1Code): expected at most 10 characters, found \"xxx", 0), 0u)
        << lines[1];
    EXPECT_LT(r.err.size(), 1000u);
    // Kept going, the rows come back whole.
    const RunResult k = RunCli({"batch", "huge.csv", "--keep-going"}, {}, dir.Path());
    const auto rows = SplitCsv(k.out);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2][1].size(), size);
    EXPECT_EQ(rows[3][2].size(), size);
}

TEST(CliBatch, AByteOrderMarkAndCrlfReadAsPlainLines) {
    TempDir dir;
    std::string plain = ReadFile(kCorpus / "bom-crlf.csv").substr(3);
    std::erase(plain, '\r');
    WriteFile(dir / "plain.csv", plain);
    const RunResult a = RunCli({"batch", (kCorpus / "bom-crlf.csv").string()});
    const RunResult b = RunCli({"batch", (dir / "plain.csv").string()});
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(SplitCsv(a.out).size(), 4u) << "the empty line is no row";
    EXPECT_EQ(RunCli({"batch", "header-only.csv"}, {}, kCorpus).out,
              "TaxDate,GrossWages,PayPeriods,FedStatus,StateCode,FedTax,FicaTax,MedTax,StateTax,SdiTax,Local1Tax,"
              "Local2Tax\n");
}

// ---- A whole payroll ---------------------------------------------------------

std::string CsvLine(const std::vector<std::string>& fields) {
    std::string s;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) s += ',';
        if (fields[i].find_first_of(",\"\n") != std::string::npos) {
            s += '"';
            for (char c : fields[i]) s += c == '"' ? std::string("\"\"") : std::string(1, c);
            s += '"';
        } else {
            s += fields[i];
        }
    }
    return s + "\n";
}

struct Payroll {
    std::vector<MixedCase> cases;
    std::string csv, jsonl;
};

// The mixed payroll (cases with calendar dates) in CSV with every input
// column, and the same rows in JSON Lines.
Payroll MakePayroll(std::size_t copies = 1) {
    Payroll p;
    std::vector<std::string> header;
    for (const Column& c : kColumns) header.emplace_back(c.name);
    p.csv = CsvLine(header);
    std::size_t variant = 0;
    for (std::size_t k = 0; k < copies; ++k)
        for (const MixedCase& c : levycalc::testing::MixedCases()) {
            if (!testing::IsCalendarDay(c)) continue;
            const testing::CaseTexts t = testing::TextsOf(c, variant++);
            p.csv += CsvLine(std::vector<std::string>(std::begin(t.values), std::end(t.values)));
            std::string obj = "{";
            for (std::size_t i = 0; i < kInputCount; ++i) {
                if (i > 0) obj += ", ";
                obj += "\"" + std::string(kColumns[i].name) + "\": \"" + t.values[i] + "\"";
            }
            p.jsonl += obj + "}\n";
            p.cases.push_back(c);
        }
    return p;
}

std::string Text(long double value) {
    const long double cents = std::roundl(value * 100.0L);
    const long long m = static_cast<long long>(std::fabs(cents));
    char s[40];
    std::snprintf(s, sizeof s, "%s%lld.%02lld", cents < 0 ? "-" : "", m / 100, m % 100);
    return s;
}

std::string WarningsText(const LevyPaycheckResult& r) {
    static const char* const kNames[] = {"",
                                         "DATE_NOT_A_DAY",
                                         "DATE_BEFORE_RULES",
                                         "DATE_AFTER_RULES",
                                         "STATE_NO_FORMULA",
                                         "LOCAL_NO_FORMULA",
                                         "STATUS_UNKNOWN",
                                         "PAY_PERIODS",
                                         "OUT_OF_RANGE",
                                         "NOT_A_NUMBER",
                                         "TEXT_TOO_LONG"};
    static const char* const kFields[] = {"",
                                          "TaxDate",
                                          "PayPeriods",
                                          "FedExemptions",
                                          "StateExemptions",
                                          "GrossWages",
                                          "YtdWages",
                                          "IncomeTaxDeductions",
                                          "PretaxDeductions",
                                          "FedExtraAmount",
                                          "FedFixedAmount",
                                          "StateExtraAmount",
                                          "StateFixedAmount",
                                          "FedExtraPercent",
                                          "FedFixedPercent",
                                          "StateExtraPercent",
                                          "StateFixedPercent",
                                          "Local1Rate",
                                          "Local2Rate",
                                          "FedStatus",
                                          "StateStatus",
                                          "StateCode",
                                          "SdiStateCode",
                                          "Local1Code",
                                          "Local2Code"};
    std::string s;
    for (int i = 0; i < r.warning_count; ++i) {
        if (i > 0) s += ' ';
        s += std::string(kNames[r.warnings[i].code]) + ":" + kFields[r.warnings[i].field];
    }
    return s;
}

TEST(CliBatch, ResultsAreTheEntryPointsOnTheSameRecords) {
    TempDir dir;
    const Payroll p = MakePayroll();
    WriteFile(dir / "payroll.csv", p.csv);
    const RunResult r = RunCli({"batch", "--threads", "3", "--warnings", "payroll.csv"}, {}, dir.Path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto rows = SplitCsv(r.out);
    ASSERT_EQ(rows.size(), p.cases.size() + 1);
    ASSERT_EQ(rows[0].size(), kInputCount + 8);
    LevyEngine* engine = levy_engine_create();
    for (std::size_t i = 0; i < p.cases.size(); ++i) {
        AllTaxRecord rec = levycalc::testing::RecordOf(p.cases[i]);
        T1CalculateAllTax(&rec);
        const LevyReal6* results[] = {&rec.FedTax, &rec.FicaTax,   &rec.MedTax,   &rec.StateTax,
                                      &rec.SdiTax, &rec.Local1Tax, &rec.Local2Tax};
        const std::vector<std::string>& row = rows[i + 1];
        for (std::size_t k = 0; k < 7; ++k)
            EXPECT_EQ(row[kInputCount + k], Text(levy_real6_to_double(results[k])))
                << "row " << i + 1 << " " << rows[0][kInputCount + k] << " (" << p.cases[i].stateCode << ")";
        levycalc::testing::PaycheckTexts texts;
        const LevyPaycheck paycheck = levycalc::testing::PaycheckOf(p.cases[i], texts);
        LevyPaycheck withoutCredit = paycheck;
        withoutCredit.eic_status = "";
        LevyPaycheckResult warnings;
        levy_calculate_paycheck(engine, &withoutCredit, &warnings);
        EXPECT_EQ(row.back(), WarningsText(warnings)) << "row " << i + 1;
    }
    levy_engine_free(engine);

    // The same payroll as JSON Lines, written as CSV: the same bytes.
    WriteFile(dir / "payroll.jsonl", p.jsonl);
    const RunResult j = RunCli({"batch", "--format", "csv", "--warnings", "payroll.jsonl"}, {}, dir.Path());
    EXPECT_EQ(j.status, 0) << j.err;
    EXPECT_EQ(j.out, r.out);
    // And written as JSON Lines, each line the CSV row's results.
    const RunResult jj = RunCli({"batch", "payroll.jsonl"}, {}, dir.Path());
    const std::vector<std::string> lines = Lines(jj.out);
    ASSERT_EQ(lines.size(), p.cases.size());
    for (std::size_t i = 0; i < lines.size(); i += 97)
        for (std::size_t k = 0; k < 7; ++k)
            EXPECT_NE(lines[i].find("\"" + rows[0][kInputCount + k] + "\":" + rows[i + 1][kInputCount + k]),
                      std::string::npos)
                << lines[i];
}

TEST(CliBatch, TheSameBytesOnAnyNumberOfThreads) {
    TempDir dir;
    // More rows than one block of work, with bad rows here and there.
    const Payroll p = MakePayroll(40);
    std::vector<std::string> lines = Lines(p.csv);
    for (std::size_t i = 1500; i < lines.size(); i += 3001) lines[i] = "2008-02-30" + lines[i].substr(lines[i].find(','));
    std::string csv;
    for (const std::string& l : lines) csv += l + "\n";
    WriteFile(dir / "payroll.csv", csv);
    ASSERT_GT(lines.size(), 20000u);
    std::string first;
    for (const char* threads : {"1", "2", "7"}) {
        const RunResult r =
            RunCli({"batch", "-j", threads, "--keep-going", "--warnings", "payroll.csv"}, {}, dir.Path());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(Lines(r.out).size(), lines.size());
        if (first.empty())
            first = r.out;
        else
            EXPECT_TRUE(r.out == first) << threads << " threads";
    }
}

// What a child writes on a terminal for its standard error (and its
// standard output, when rowsToo).
std::string OnATerminal(const std::vector<std::string>& args, const path& cwd, bool rowsToo = false) {
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        if (::chdir(cwd.c_str()) != 0) ::_exit(127);
        const int out = ::open("/dev/null", O_WRONLY);
        if (!rowsToo) ::dup2(out, 1);
        std::vector<std::string> copies = args;
        std::string program = LEVYCALC_CLI;
        std::vector<char*> argv{program.data()};
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    std::string seen;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;  // EIO once the child has gone
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(master);
    int status;
    ::waitpid(pid, &status, 0);
    return seen;
}

TEST(CliBatch, ProgressOnlyOnATerminal) {
    TempDir dir;
    const Payroll p = MakePayroll(12);
    std::vector<std::string> lines = Lines(p.csv);
    lines.resize(6001);
    std::string csv;
    for (const std::string& l : lines) csv += l + "\n";
    WriteFile(dir / "payroll.csv", csv);
    const RunResult r = RunCli({"batch", "payroll.csv"}, {}, dir.Path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "") << "standard error is a file here";
    EXPECT_NE(OnATerminal({"batch", "payroll.csv"}, dir.Path()).find("levycalc: 6000 rows in "), std::string::npos);
    EXPECT_EQ(OnATerminal({"batch", "--no-progress", "payroll.csv"}, dir.Path()), "");
    const std::string rows = OnATerminal({"batch", "payroll.csv"}, dir.Path(), true);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 6001) << "the rows on the terminal";
    EXPECT_EQ(rows.find("levycalc: "), std::string::npos) << "and no progress between them";
    lines.resize(4001);
    csv.clear();
    for (const std::string& l : lines) csv += l + "\n";
    WriteFile(dir / "short.csv", csv);
    EXPECT_EQ(OnATerminal({"batch", "short.csv"}, dir.Path()), "") << "a short batch shows none";
}

TEST(CliBatch, TheExamplePayrollRunsCleanInBothFormats) {
    const path examples = path(LEVYCALC_SOURCE_DIR) / "examples";
    const RunResult csv = RunCli({"batch", "payroll-2008.csv", "--warnings"}, {}, examples);
    const RunResult jsonl = RunCli({"batch", "payroll-2008.jsonl", "--format", "csv", "--warnings"}, {}, examples);
    ASSERT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(jsonl.status, 0) << jsonl.err;
    EXPECT_EQ(csv.err, "");
    const auto a = SplitCsv(csv.out), b = SplitCsv(jsonl.out);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_GE(a.size(), 30u) << "a few dozen employees";
    // The CSV keeps its own columns, the JSON Lines' CSV has every input
    // column: the results and warnings, the last eight, agree.
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(std::vector<std::string>(a[i].end() - 8, a[i].end()),
                  std::vector<std::string>(b[i].end() - 8, b[i].end()))
            << "row " << i;
    for (std::size_t i = 1; i < a.size(); ++i) EXPECT_EQ(a[i].back(), "") << "row " << i << " has no warning";
}

}  // namespace
}  // namespace levycalc::cli
