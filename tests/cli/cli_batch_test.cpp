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
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_cases.h"
#include "cli_test_support.h"
#include "json.h"
#include "values.h"

namespace levycalc::cli {
namespace {

using levycalc::testing::MixedCase;
using testing::ExecCli;
using testing::Lines;
using testing::ReadFile;
using testing::RunCli;
using testing::RunResult;
using testing::SplitCsv;
using testing::TempDir;
using testing::WriteFile;
using testing::fs::path;

const path kCorpus = LEVYCALC_CLI_CORPUS;

const std::string kNoOutput = "; no output written (--keep-going writes every row, each bad one with its error)";

TEST(CliBatchCorpus, EachBrokenFileIsNamedByLineAndColumn) {
    const struct {
        const char* file;
        int status;
        std::vector<std::string> err;
    } cases[] = {
        {"bad-numbers.csv",
         1,
         {"bad-numbers.csv:2: column 2 (GrossWages): expected a number such as 1234.56, found \"1,250.00\"",
          "bad-numbers.csv:3: column 3 (YtdWages): expected a number such as 1234.56, found \"12.5.0\"",
          "bad-numbers.csv:4: column 2 (GrossWages): expected a number such as 1234.56, found \"$1250\"",
          "bad-numbers.csv:5: column 4 (PayPeriods): expected a number of pay periods from 1 to 365 or a pay "
          "frequency (weekly, "
          "biweekly, semimonthly, monthly, quarterly, semiannual, annual, daily), found \"26.5\"",
          "levycalc: bad rows: 4 of 5" + kNoOutput}},
        {"impossible-dates.csv",
         1,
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
        {"field-counts.csv",
         1,
         {"field-counts.csv:2: 3 fields, but the header has 4", "field-counts.csv:3: 5 fields, but the header has 4",
          "field-counts.csv:4: 1 field, but the header has 4", "levycalc: bad rows: 3 of 4" + kNoOutput}},
        {"open-quote.csv",
         1,
         {"open-quote.csv:3: character 20: the quote that opens a field here is never closed, so the rows after it "
          "cannot be told apart",
          "levycalc: no output written"}},
        {"stray-quotes.csv",
         1,
         {"stray-quotes.csv:2: column 3 (Local1Code), character 19: a quote inside a field that does not start with "
          "one (a quoted field starts with \" and doubles each quote inside)",
          "stray-quotes.csv:3: column 3 (Local1Code), character 22: 'X' after the closing quote of a field (expected "
          "a comma or the end of the line)",
          "levycalc: bad rows: 2 of 3" + kNoOutput}},
        {"empty.csv", 1, {"empty.csv: the file is empty: expected a header row of CSV, or JSON objects one per line"}},
        {"bad-header.csv",
         1,
         {"bad-header.csv:1: column 2: \"GrossWage\" is no input field of AllTaxRecord (names are matched in any "
          "case, without blanks, underscores or hyphens; levycalc batch --help lists them)",
          "bad-header.csv:1: column 3: FedTax is a result of the calculation, not an input (the output adds it; "
          "--replace-results figures a file of results again, --compare compares)",
          "bad-header.csv:1: column 5: Reserved2 is a reserved field of the record, not an input",
          "bad-header.csv:1: column 6: PayPeriods repeats column 4", "bad-header.csv:1: column 7 has no name",
          "bad-header.csv:1: column 8: \"State\" is no input field of AllTaxRecord (StateCode?)",
          "levycalc: the columns are the input fields of AllTaxRecord (levycalc batch --help); no output written"}},
        {"bad-lines.jsonl",
         1,
         {"bad-lines.jsonl:2: character 49: expected ',' or '}'",
          "bad-lines.jsonl:3: \"Gross\" is no input field of AllTaxRecord (names are matched in any case, without "
          "blanks, underscores or hyphens; levycalc batch --help lists them)",
          "bad-lines.jsonl:4: column GrossWages: expected a number, a string or null, found \"[2500.00]\"",
          "bad-lines.jsonl:5: column GrossWages is given twice",
          "bad-lines.jsonl:6: column StateTax is a result of the calculation, not an input (--replace-results "
          "figures a file of results again, --compare compares)",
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
    ASSERT_EQ(out[0].size(), in[0].size() + 9);
    EXPECT_EQ(out[0][out[0].size() - 2], "Error");
    EXPECT_EQ(out[0].back(), "Input");
    const std::vector<std::string> inputLines = Lines(input);
    for (std::size_t i = 1; i < in.size(); ++i) {
        ASSERT_EQ(out[i].size(), out[0].size()) << i;
        EXPECT_EQ(std::vector<std::string>(out[i].begin(), out[i].begin() + in[i].size()), in[i]) << "row " << i;
        const bool bad = i < 5;
        const std::string& error = out[i][out[i].size() - 2];
        EXPECT_EQ(error.rfind("line " + std::to_string(i + 1) + ": column ", 0), bad ? 0u : std::string::npos) << error;
        EXPECT_EQ(out[i].back(), bad ? inputLines[i] : "") << "a bad row keeps its line as read";
        for (std::size_t k = in[i].size(); k + 2 < out[i].size(); ++k)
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

// The members of a JSON line, decoded: name to text (a string decoded, any
// other value as written).
std::map<std::string, std::string> MembersOf(const std::string& line) {
    std::vector<JsonMember> members;
    std::string why;
    std::size_t at = 0;
    EXPECT_TRUE(ParseJsonObject(line, members, why, at)) << why << " at " << at << ": " << line;
    std::map<std::string, std::string> byName;
    for (const JsonMember& m : members) byName[m.name] = m.kind == JsonKind::String ? m.text : std::string(m.raw);
    return byName;
}

// A payroll of good and bad rows through --keep-going, into either format: a
// good row comes back with its results; a bad row with every byte of its input
// (its line as read in Input, the fields as read in their columns), and every
// JSON line of the output is valid JSON.
TEST(CliBatch, KeepGoingLosesNoByteOfABadRow) {
    TempDir dir;
    const std::vector<std::string> csvRows = {
        "TaxDate,GrossWages,PayPeriods,StateCode",
        "06/13/2008,2500,26,NY",
        "06/13/2008,2500,26,NY,extra,\"x,y\"",  // fields past the header's
        "06/13/2008,\"25\"00,26,NY",            // text after a closing quote
        "06/13/2008,25\"00,26,NY",              // a quote inside a field
        "06/13/2008,1e400,26,NY",               // a value no paycheck has
        "06/13/2008,2500",                      // fields missing
        "06/13/2008,\"12\n34\",26,NY",          // a bad value over two lines
        "06/13/2008,1000,weekly,CA",
    };
    std::string csv;
    for (const std::string& r : csvRows) csv += r + "\n";
    WriteFile(dir / "mixed.csv", csv);
    const std::vector<bool> bad = {false, false, true, true, true, true, true, true, false};

    const RunResult c = RunCli({"batch", "--keep-going", "mixed.csv"}, {}, dir.Path());
    EXPECT_EQ(c.status, 1);
    const auto rows = SplitCsv(c.out);
    ASSERT_EQ(rows.size(), csvRows.size());
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 4u + 7u + 2u) << i;
        EXPECT_EQ(rows[i].back(), bad[i] ? csvRows[i] : "") << "row " << i;
        EXPECT_EQ(rows[i][4].empty(), bad[i]) << "row " << i << ": FedTax";
    }
    EXPECT_EQ(rows[3][1], "\"25\"00") << "the broken field as its bytes stand";
    EXPECT_EQ(rows[4][1], "25\"00");
    EXPECT_EQ(rows[5][1], "1e400");
    EXPECT_EQ(rows[7][1], "12\n34");

    const RunResult cj = RunCli({"batch", "--keep-going", "--format", "jsonl", "mixed.csv"}, {}, dir.Path());
    EXPECT_EQ(cj.status, 1);
    const std::vector<std::string> fromCsv = Lines(cj.out);
    ASSERT_EQ(fromCsv.size(), csvRows.size() - 1);
    for (std::size_t i = 1; i < csvRows.size(); ++i) {
        const auto m = MembersOf(fromCsv[i - 1]);
        EXPECT_EQ(m.count("Input"), bad[i] ? 1u : 0u) << fromCsv[i - 1];
        if (bad[i]) {
            EXPECT_EQ(m.at("Input"), csvRows[i]);
        }
    }

    const std::vector<std::string> jsonRows = {
        R"({"TaxDate": "06/13/2008", "GrossWages": 2500, "PayPeriods": 26, "StateCode": "NY"})",
        R"({"TaxDate": "06/13/2008", "GrossWages": 2500 "PayPeriods": 26})",  // no JSON
        R"({"TaxDate": "06/13/2008", "Gross": 1, "GrossWages": 2500, "PayPeriods": 26, "StateCode": "NY"})",
        R"({"TaxDate": "06/13/2008", "GrossWages": [1], "PayPeriods": 26, "StateCode": "NY"})",
        R"({"TaxDate": "06/13/2008", "GrossWages": 2500, "PayPeriods": 0, "StateCode": "NY"})",
    };
    std::string jsonl;
    for (const std::string& r : jsonRows) jsonl += r + "\n";
    WriteFile(dir / "mixed.jsonl", jsonl);
    const std::vector<bool> jsonBad = {false, true, true, true, true};

    const RunResult jc = RunCli({"batch", "--keep-going", "--format", "csv", "mixed.jsonl"}, {}, dir.Path());
    EXPECT_EQ(jc.status, 1);
    const auto jrows = SplitCsv(jc.out);
    ASSERT_EQ(jrows.size(), jsonRows.size() + 1);
    const std::size_t gross = 1, periods = 15, code = 20;
    ASSERT_EQ(jrows[0][gross], "GrossWages");
    ASSERT_EQ(jrows[0][periods], "PayPeriods");
    ASSERT_EQ(jrows[0][code], "StateCode");
    for (std::size_t i = 0; i < jsonRows.size(); ++i)
        EXPECT_EQ(jrows[i + 1].back(), jsonBad[i] ? jsonRows[i] : "") << "line " << i + 1;
    // The members after an unknown one keep their columns.
    EXPECT_EQ(jrows[3][gross], "2500");
    EXPECT_EQ(jrows[3][periods], "26");
    EXPECT_EQ(jrows[3][code], "NY");

    const RunResult jj = RunCli({"batch", "--keep-going", "mixed.jsonl"}, {}, dir.Path());
    EXPECT_EQ(jj.status, 1);
    const std::vector<std::string> lines = Lines(jj.out);
    ASSERT_EQ(lines.size(), jsonRows.size());
    for (std::size_t i = 0; i < jsonRows.size(); ++i) {
        const auto m = MembersOf(lines[i]);
        EXPECT_EQ(m.count("Input"), jsonBad[i] ? 1u : 0u) << lines[i];
        if (jsonBad[i]) {
            EXPECT_EQ(m.at("Input"), jsonRows[i]) << lines[i];
        }
    }
}

// Invalid UTF-8 in a CSV field cannot go into JSON: an error of its field,
// and under --keep-going the row with its bytes escaped, valid JSON. CSV
// output takes the bytes as they are.
TEST(CliBatch, InvalidUtf8IsAnErrorOfItsFieldInJsonOutput) {
    TempDir dir;
    WriteFile(dir / "names.csv",
              "TaxDate,PayPeriods,StateCode,Local1Code\n06/13/2008,26,NY,NYC\n"
              "06/13/2008,26,NY,N\xff"
              "C\n06/13/2008,26,NY,\xc3\xa9t\xc3\xa9\n");
    const RunResult r = RunCli({"batch", "--format", "jsonl", "names.csv"}, {}, dir.Path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Lines(r.err).at(0),
              "names.csv:3: column 4 (Local1Code): character 2: byte 0xFF is no part of a UTF-8 character (JSON Lines "
              "output holds UTF-8 text only)");
    const RunResult k = RunCli({"batch", "--format", "jsonl", "--keep-going", "names.csv"}, {}, dir.Path());
    EXPECT_EQ(k.status, 1);
    const std::vector<std::string> lines = Lines(k.out);
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& l : lines) EXPECT_EQ(InvalidUtf8At(l), std::string::npos) << l;
    EXPECT_EQ(MembersOf(lines[1]).at("Local1Code"),
              "N\u00ff"
              "C");
    EXPECT_NE(MembersOf(lines[1]).at("Error").find("column 4 (Local1Code)"), std::string::npos);
    EXPECT_EQ(MembersOf(lines[2]).at("Local1Code"), "\xc3\xa9t\xc3\xa9") << "UTF-8 text passes as it is";
    EXPECT_EQ(MembersOf(lines[2]).at("Error"), "null");
    const RunResult c = RunCli({"batch", "names.csv"}, {}, dir.Path());
    EXPECT_EQ(c.status, 0) << c.err;
    EXPECT_NE(c.out.find(",N\xff"
                         "C,"),
              std::string::npos);
    // A JSON line's members are copied as written: its bytes too must be UTF-8.
    WriteFile(dir / "names.jsonl",
              "{\"TaxDate\": \"06/13/2008\", \"PayPeriods\": 26, \"Local1Code\": \"N\xff"
              "C\"}\n");
    const RunResult j = RunCli({"batch", "names.jsonl"}, {}, dir.Path());
    EXPECT_EQ(j.status, 1);
    EXPECT_EQ(Lines(j.err).at(0),
              "names.jsonl:1: character 61: byte 0xFF is no part of a UTF-8 character (JSON Lines output holds UTF-8 "
              "text only)");
    const RunResult jk = RunCli({"batch", "--keep-going", "names.jsonl"}, {}, dir.Path());
    ASSERT_EQ(Lines(jk.out).size(), 1u);
    EXPECT_EQ(InvalidUtf8At(jk.out), std::string::npos) << jk.out;
    EXPECT_NE(MembersOf(Lines(jk.out)[0])
                  .at("Input")
                  .find("N\u00ff"
                        "C"),
              std::string::npos);
}

// Values no paycheck can have are errors of their row, each named by line and
// column with the range it must lie in; a reversal of wages is no error, and
// the library's warning about it is summed up.
TEST(CliBatch, ValuesNoPaycheckCanHaveAreErrorsOfTheirRow) {
    const struct {
        const char* row;  // TaxDate,GrossWages,PayPeriods,FedExemptions,StateExemptions
        const char* error;
    } cases[] = {
        {"06/13/2008,2500,26,-100,0",
         "column 4 (FedExemptions): expected exemptions from 0 to 99 (99: exempt), found \"-100\""},
        {"06/13/2008,2500,26,0,100", "column 5 (StateExemptions): expected exemptions from 0 to 99"},
        {"06/13/2008,2500,26,-2147483648,0", "column 4 (FedExemptions): expected exemptions from 0 to 99"},
        {"06/13/2008,2500,0,0,0", "column 3 (PayPeriods): expected a number of pay periods from 1 to 365"},
        {"06/13/2008,2500,-26,0,0", "column 3 (PayPeriods): expected a number of pay periods from 1 to 365"},
        {"06/13/2008,2500,366,0,0", "column 3 (PayPeriods): expected a number of pay periods from 1 to 365"},
        {"06/13/2008,2500,,0,0", "column 3 (PayPeriods): expected a number of pay periods from 1 to 365"},
        {"06/13/2008,1e400,26,0,0", "column 2 (GrossWages): expected a number from -1000000000000 to 1000000000000"},
        {"06/13/2008,-1000000000001,26,0,0", "column 2 (GrossWages): expected a number from -1000000000000 to"},
        {"12/31/1899,2500,26,0,0", "column 1 (TaxDate): expected a pay date in the years 1900 to 2100"},
        {"2101-01-01,2500,26,0,0", "column 1 (TaxDate): expected a pay date in the years 1900 to 2100"},
        {"06/13/2008,-2500,26,0,0", nullptr},
        {"06/13/2008,1000000000000,365,99,99", nullptr},
    };
    TempDir dir;
    std::string csv = "TaxDate,GrossWages,PayPeriods,FedExemptions,StateExemptions\n";
    for (const auto& c : cases) csv += std::string(c.row) + "\n";
    WriteFile(dir / "values.csv", csv);
    const RunResult r = RunCli({"batch", "--keep-going", "values.csv"}, {}, dir.Path());
    EXPECT_EQ(r.status, 1);
    const auto rows = SplitCsv(r.out);
    ASSERT_EQ(rows.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string& error = rows[i + 1][rows[i + 1].size() - 2];
        const std::string line = "line " + std::to_string(i + 2) + ": ";
        if (cases[i].error) EXPECT_EQ(error.rfind(line + cases[i].error, 0), 0u) << cases[i].row << ": " << error;
        else EXPECT_EQ(error, "") << cases[i].row;
        EXPECT_NE(r.err.find("values.csv:" + std::to_string(i + 2) + ": "), cases[i].error ? std::string::npos : 0)
            << cases[i].row;
    }
    EXPECT_NE(r.err.find("levycalc:   OUT_OF_RANGE in 2 rows, the first on line 13"), std::string::npos) << r.err;
}

// --max-errors caps the messages of a header as it does those of the rows.
TEST(CliBatch, TheHeaderMessagesStopAtTheLimit) {
    TempDir dir;
    std::string header = "TaxDate,PayPeriods";
    for (int i = 0; i < 9998; ++i) header += ",Column" + std::to_string(i);
    WriteFile(dir / "wide.csv", header + "\n06/13/2008,26\n");
    const RunResult r = RunCli({"batch", "wide.csv"}, {}, dir.Path());
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 22u) << r.err.substr(0, 3000);
    EXPECT_EQ(lines[20], "levycalc: ... and 9978 more in the header");
    const RunResult two = RunCli({"batch", "--max-errors", "2", "wide.csv"}, {}, dir.Path());
    EXPECT_EQ(Lines(two.err).size(), 4u) << two.err.substr(0, 3000);
}

TEST(CliBatch, AHugeFieldIsABadValueNamedInAShortMessage) {
    TempDir dir;
    // Fields as long as a row may hold (1 MiB, its other fields included).
    const std::size_t size = (std::size_t{1} << 20) - 64;
    WriteFile(dir / "huge.csv", "TaxDate,GrossWages,Local1Code,PayPeriods\n06/13/2008,100,NYC,26\n06/13/2008," +
                                    std::string(size, '7') + ",NYC,26\n06/13/2008,1,\"" + std::string(size, 'x') +
                                    "\",26\n");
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
            if (!testing::IsPaycheck(c)) continue;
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
    // Then the departures from the published rules the figures took, each
    // with the column of its figure.
    static const std::map<std::int32_t, std::string> kColumnOfTax = {
        {LEVY_TAX_FEDERAL, "FedTax"},  {LEVY_TAX_SOCIAL_SECURITY, "FicaTax"}, {LEVY_TAX_MEDICARE, "MedTax"},
        {LEVY_TAX_STATE, "StateTax"},  {LEVY_TAX_DISABILITY, "SdiTax"},       {LEVY_TAX_LOCAL1, "Local1Tax"},
        {LEVY_TAX_LOCAL2, "Local2Tax"}};
    for (int i = 0; i < r.departure_count; ++i) {
        if (!s.empty()) s += ' ';
        s += "DEPARTURE_" + std::string(levy_departure_name(r.departures[i].code)) + ":" +
             kColumnOfTax.at(r.departures[i].tax);
    }
    return s;
}

TEST(CliBatch, ResultsAreTheEntryPointsOnTheSameRecords) {
    TempDir dir;
    const Payroll p = MakePayroll();
    WriteFile(dir / "payroll.csv", p.csv);
    const RunResult r = RunCli({"batch", "--threads", "3", "--warnings", "payroll.csv"}, {}, dir.Path());
    ASSERT_EQ(r.status, 0) << r.err;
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
        levy_paycheck_result_init(&warnings);
        levy_calculate_paycheck(engine, &withoutCredit, &warnings);
        EXPECT_EQ(row.back(), WarningsText(warnings)) << "row " << i + 1;
    }
    levy_engine_free(engine);

    // Standard error sums the Warnings column up: each code, its rows and the
    // first line that has it.
    std::map<std::string, std::pair<std::size_t, std::size_t>> byCode;  // rows, first line
    for (std::size_t i = 1; i < rows.size(); ++i) {
        std::set<std::string> codes;
        std::istringstream words(rows[i].back());
        for (std::string w; words >> w;) codes.insert(w.substr(0, w.find(':')));
        for (const std::string& code : codes) {
            auto& [count, first] = byCode[code];
            if (count++ == 0) first = i + 1;
        }
    }
    ASSERT_GT(byCode.size(), 3u) << "the mixed payroll has values of several warnings";
    std::vector<std::string> summary = {
        "levycalc: the library warned about these values (the figures stand; the Warnings column lists them row "
        "by row):"};
    // The values' warnings, then the rules' departures, each in the order of
    // its number.
    std::vector<std::string> codes = {"DATE_NOT_A_DAY",   "DATE_BEFORE_RULES", "DATE_AFTER_RULES", "STATE_NO_FORMULA",
                                      "LOCAL_NO_FORMULA", "STATUS_UNKNOWN",    "PAY_PERIODS",      "OUT_OF_RANGE",
                                      "NOT_A_NUMBER",     "TEXT_TOO_LONG"};
    for (std::int32_t d = 1; *levy_departure_name(d); ++d)
        codes.push_back("DEPARTURE_" + std::string(levy_departure_name(d)));
    for (const std::string& code : codes)
        if (const auto it = byCode.find(code); it != byCode.end())
            summary.push_back("levycalc:   " + it->first + " in " + std::to_string(it->second.first) +
                              (it->second.first == 1 ? " row" : " rows") + ", the first on line " +
                              std::to_string(it->second.second));
    EXPECT_EQ(Lines(r.err), summary);
    // Without the column, the summary says how to list them.
    const RunResult plain = RunCli({"batch", "payroll.csv"}, {}, dir.Path());
    EXPECT_EQ(plain.status, 0);
    summary[0] =
        "levycalc: the library warned about these values (the figures stand; --warnings lists them row by "
        "row):";
    EXPECT_EQ(Lines(plain.err), summary);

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
    for (std::size_t i = 1500; i < lines.size(); i += 3001)
        lines[i] = "2008-02-30" + lines[i].substr(lines[i].find(','));
    std::string csv;
    for (const std::string& l : lines) csv += l + "\n";
    WriteFile(dir / "payroll.csv", csv);
    ASSERT_GT(lines.size(), 18000u);
    std::string first;
    for (const char* threads : {"1", "2", "7"}) {
        const RunResult r =
            RunCli({"batch", "-j", threads, "--keep-going", "--warnings", "payroll.csv"}, {}, dir.Path());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(Lines(r.out).size(), lines.size());
        if (first.empty()) first = r.out;
        else EXPECT_TRUE(r.out == first) << threads << " threads";
    }
}

// A batch that fails after rows have gone to standard output says how many
// stay there; to a file, that none was written. The fault is in the second
// block of rows: the first went out while the second was figured. A bad row
// stops the output at the block before it; a quote never closed only ends the
// rows, and those before it go out.
TEST(CliBatch, AFailureAfterRowsWentOutSaysHowManyStay) {
    constexpr std::size_t kBlock = 16384, kRows = 20000, kFaultAt = 17000;
    const std::string kKeepGoing = " (--keep-going writes every row, each bad one with its error)";
    const std::string line = std::to_string(kFaultAt + 2);  // the header is line 1
    const struct {
        const char* fault;  // the row at kFaultAt
        std::vector<std::string> options;
        bool toFile;  // --output FILE, not standard output
        std::size_t rowsOut;
        std::vector<std::string> err;
    } cases[] = {
        {"06/13/2008,abc,26",
         {},
         false,
         kBlock,
         {"payroll.csv:" + line + ": column 2 (GrossWages): expected a number such as 1234.56, found \"abc\"",
          "levycalc: bad rows: 1 of 20000; the output stops after its first 16384 rows" + kKeepGoing}},
        {"06/13/2008,abc,26",
         {},
         true,
         0,
         {"payroll.csv:" + line + ": column 2 (GrossWages): expected a number such as 1234.56, found \"abc\"",
          "levycalc: bad rows: 1 of 20000; no output written" + kKeepGoing}},
        {"06/13/2008,\"1000,26",
         {"--keep-going"},
         false,
         kFaultAt,
         {"payroll.csv:" + line +
              ": character 12: the quote that opens a field here is never closed, so the rows "
              "after it cannot be told apart",
          "levycalc: the output stops after its first 17000 rows"}},
        {"06/13/2008,\"1000,26",
         {},
         true,
         0,
         {"payroll.csv:" + line +
              ": character 12: the quote that opens a field here is never closed, so the rows "
              "after it cannot be told apart",
          "levycalc: no output written"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::string csv = "TaxDate,GrossWages,PayPeriods\n";
        for (std::size_t i = 0; i < kRows; ++i)
            csv += i == kFaultAt ? std::string(c.fault) + "\n" : "06/13/2008,1000.00,26\n";
        WriteFile(dir / "payroll.csv", csv);
        std::vector<std::string> args = {"batch", "-j", "3", "payroll.csv"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        if (c.toFile) args.insert(args.end(), {"-o", "taxes.csv"});
        const RunResult r = RunCli(args, {}, dir.Path());
        EXPECT_EQ(r.status, 1) << c.fault;
        EXPECT_EQ(Lines(r.err), c.err) << c.fault;
        // The header and the rows said, each whole.
        EXPECT_EQ(Lines(r.out).size(), c.toFile ? 0u : c.rowsOut + 1) << c.fault;
        EXPECT_TRUE(r.out.empty() || r.out.back() == '\n') << c.fault;
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"payroll.csv"}) << c.fault;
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
        ExecCli(args);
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
    const Payroll p = MakePayroll(14);
    std::vector<std::string> lines = Lines(p.csv);
    lines.resize(6001);
    std::string csv;
    for (const std::string& l : lines) csv += l + "\n";
    WriteFile(dir / "payroll.csv", csv);
    const RunResult r = RunCli({"batch", "payroll.csv"}, {}, dir.Path());
    EXPECT_EQ(r.status, 0);
    // Standard error holds the summary of the warnings only: no progress.
    const std::string summary = r.err;
    EXPECT_EQ(summary.rfind("levycalc: the library warned", 0), 0u) << summary;
    const auto onTerminal = [&](std::string text) {  // the summary as a terminal shows it, taken out
        std::string lf;
        for (char c : text)
            if (c != '\r') lf += c;
        const std::size_t at = lf.find("levycalc: the library warned");
        return at == std::string::npos ? lf : lf.substr(0, at);
    };
    EXPECT_NE(onTerminal(OnATerminal({"batch", "payroll.csv"}, dir.Path())).find("levycalc: 6000 rows in "),
              std::string::npos);
    EXPECT_EQ(onTerminal(OnATerminal({"batch", "--no-progress", "payroll.csv"}, dir.Path())), "");
    const std::string rows = onTerminal(OnATerminal({"batch", "payroll.csv"}, dir.Path(), true));
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 6001) << "the rows on the terminal";
    EXPECT_EQ(rows.find("levycalc: "), std::string::npos) << "and no progress between them";
    lines.resize(4001);
    csv.clear();
    for (const std::string& l : lines) csv += l + "\n";
    WriteFile(dir / "short.csv", csv);
    EXPECT_EQ(onTerminal(OnATerminal({"batch", "short.csv"}, dir.Path())), "") << "a short batch shows none";
}

TEST(CliBatch, TheExamplePayrollRunsCleanInBothFormats) {
    const path examples = path(LEVYCALC_SOURCE_DIR) / "examples";
    const RunResult csv = RunCli({"batch", "payroll-2008.csv", "--warnings"}, {}, examples);
    const RunResult jsonl = RunCli({"batch", "payroll-2008.jsonl", "--format", "csv", "--warnings"}, {}, examples);
    ASSERT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(jsonl.status, 0) << jsonl.err;
    // No value warned about; the departures the rules take are counted.
    EXPECT_EQ(testing::WithoutDepartureTally(csv.err), "");
    EXPECT_NE(csv.err.find("levycalc:   DEPARTURE_"), std::string::npos) << csv.err;
    const auto a = SplitCsv(csv.out), b = SplitCsv(jsonl.out);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_GE(a.size(), 30u) << "a few dozen employees";
    // The CSV keeps its own columns, the JSON Lines' CSV has every input
    // column: the results and warnings, the last eight, agree.
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(std::vector<std::string>(a[i].end() - 8, a[i].end()),
                  std::vector<std::string>(b[i].end() - 8, b[i].end()))
            << "row " << i;
    for (std::size_t i = 1; i < a.size(); ++i) {
        std::istringstream words(a[i].back());
        for (std::string w; words >> w;)
            EXPECT_EQ(w.rfind("DEPARTURE_", 0), 0u) << "row " << i << " has a warning about its values: " << w;
    }
}

}  // namespace
}  // namespace levycalc::cli
