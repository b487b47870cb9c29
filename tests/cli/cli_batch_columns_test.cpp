// The columns of a batch: header and member names as a spreadsheet writes
// them, the delimiters of CSV, the figures --columns adds, and a file of
// results figured again (--replace-results) or compared (--compare), each
// against calc's figures for the same paycheck.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "json.h"
#include "payroll.h"

namespace levycalc::cli {
namespace {

using testing::Lines;
using testing::ReadFile;
using testing::RunCli;
using testing::RunResult;
using testing::SplitCsv;
using testing::TempDir;
using testing::WriteFile;

using Row = std::map<std::string, std::string>;  // a column's name: its text

// calc --json for a paycheck of input fields (and EicStatus) by column name:
// its figures by name, as written.
Row CalcFigures(const Row& fields) {
    std::vector<std::string> args = {"calc", "--json"};
    for (const auto& [name, text] : fields) {
        if (text.empty()) continue;
        args.push_back("--" + name + "=" + text);  // calc takes the field names as options too
    }
    const RunResult r = RunCli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<JsonMember> members;
    std::string why;
    std::size_t at = 0;
    Row figures;
    if (!ParseJsonObject(r.out, members, why, at)) {
        ADD_FAILURE() << "calc wrote no JSON object: " << r.out;
        return figures;
    }
    for (const JsonMember& m : members) figures[m.name] = m.text;
    return figures;
}

// The rows of a CSV output by column name.
std::vector<Row> Named(const std::string& csv, char delimiter = ',') {
    const std::vector<std::vector<std::string>> rows = SplitCsv(csv, delimiter);
    std::vector<Row> named;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        Row r;
        for (std::size_t j = 0; j < rows[i].size() && j < rows[0].size(); ++j) r[rows[0][j]] = rows[i][j];
        named.push_back(r);
    }
    return named;
}

// Paychecks that set each of the added figures apart: the credit of each
// status (and none), deductions off the net pay, a local tax, a reversal.
const std::string kHeader =
    "TaxDate,GrossWages,PayPeriods,FedStatus,FedExemptions,StateCode,PretaxDeductions,"
    "IncomeTaxDeductions,Local1Code,EicStatus";
const std::vector<std::string> kRows = {
    "06/13/2008,400,weekly,S,1,NY,,,,S",
    "2008-03-14,612.50,biweekly,M,2,CA,25.00,40,,M",
    "06/13/2008,2500,biweekly,S,1,NY,120,230.77,NYC,",
    "2007-12-28,350.25,weekly,S,0,TX,,,,H",
    "2006-07-07,1923.08,26,M,3,PA,,,PHL,W",
    "06/13/2008,-100.00,weekly,S,0,NY,,,,S",
};

std::string Payroll() {
    std::string text = kHeader + "\n";
    for (const std::string& r : kRows) text += r + "\n";
    return text;
}

std::vector<Row> Paychecks() { return Named(Payroll()); }

TEST(CliBatchColumns, NamesAreMatchedInAnyCaseWithoutBlanksUnderscoresOrHyphensAndKeptAsGiven) {
    const std::string row = "06/13/2008,2500,biweekly,NY,NYC\n";
    TempDir dir;
    const auto run = [&](const std::string& header) {
        WriteFile(dir / "payroll.csv", header + "\n" + row);
        return RunCli({"batch", (dir / "payroll.csv").string()});
    };
    const RunResult plain = run("TaxDate,GrossWages,PayPeriods,StateCode,Local1Code");
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::string figures = Lines(plain.out).at(1).substr(row.size() - 1);
    const struct {
        std::string header;
        std::string error;  // "": read as the plain names
    } cases[] = {
        {"taxdate,grosswages,payperiods,statecode,local1code", ""},
        {" TaxDate,Gross Wages,pay_periods,state-code,LOCAL 1 CODE", ""},
        {"Tax Date,GROSS_WAGES,Pay-Periods,State_Code,local1_code", ""},
        {"\"tax date\",\" gross wages \",PayPeriods,StateCode,Local1Code", ""},
        {"TaxDate,GrossWages,PayPeriods,State,Local1Code",
         ":1: column 4: \"State\" is no input field of AllTaxRecord (StateCode?)"},
        {"TaxDate,Gross.Wages,PayPeriods,StateCode,Local1Code",
         ":1: column 2: \"Gross.Wages\" is no input field of AllTaxRecord (GrossWages?)"},
        {"TaxDate,GrossWages,PayPeriods,StateCode,tax date", ":1: column 5: tax date repeats column 1 (TaxDate)"},
        {"TaxDate,GrossWages,PayPeriods,StateCode,Local1", ":1: column 5: \"Local1\" is no input field"},
    };
    for (const auto& c : cases) {
        const RunResult r = run(c.header);
        if (c.error.empty()) {
            EXPECT_EQ(r.status, 0) << c.header << "\n" << r.err;
            const std::vector<std::string> lines = Lines(r.out);
            ASSERT_EQ(lines.size(), 2u) << c.header;
            std::string names = c.header;  // the names as given, quoted only where they must be
            std::erase(names, '"');
            EXPECT_EQ(lines[0].substr(0, names.size()), names) << "the header as given";
            EXPECT_EQ(lines[1].substr(row.size() - 1), figures) << c.header;
        } else {
            EXPECT_EQ(r.status, 1) << c.header;
            EXPECT_NE(r.err.find(c.error), std::string::npos) << c.header << "\n" << r.err;
            EXPECT_EQ(r.out, "");
        }
    }
    // Members of JSON Lines alike, each written back as given.
    WriteFile(dir / "payroll.jsonl",
              "{\"tax date\":\"06/13/2008\",\"gross_wages\":2500,\"PAYPERIODS\":\"biweekly\",\"State Code\":\"NY\","
              "\"local1-code\":\"NYC\"}\n{\"TaxDate\":\"06/13/2008\",\"PayPeriods\":26,\"State\":\"NY\"}\n");
    const RunResult j = RunCli({"batch", "--keep-going", (dir / "payroll.jsonl").string()});
    EXPECT_EQ(j.status, 1);
    const std::vector<std::string> lines = Lines(j.out);
    ASSERT_EQ(lines.size(), 2u) << j.out;
    EXPECT_EQ(lines[0].rfind("{\"tax date\":\"06/13/2008\",\"gross_wages\":2500,", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("\"FedTax\":" + figures.substr(1, figures.find(',', 1) - 1) + ","), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("\\\"State\\\" is no input field of AllTaxRecord (StateCode?)"), std::string::npos)
        << lines[1];
}

TEST(CliBatchColumns, EachDelimiterReadsAndWritesTheSamePayroll) {
    // A locality code that holds every delimiter, quoted where the file's own.
    const auto payroll = [](char d) {
        const std::string header = "TaxDate,GrossWages,PayPeriods,StateCode,Local1Code";
        const std::vector<std::vector<std::string>> rows = {{"06/13/2008", "2500", "biweekly", "NY", "NYC"},
                                                            {"06/13/2008", "900", "weekly", "CA", "X,;\t|"}};
        std::string text;
        for (char c : header) text += c == ',' ? d : c;
        text += '\n';
        for (const auto& r : rows) {
            for (std::size_t j = 0; j < r.size(); ++j) {
                if (j > 0) text += d;
                text += r[j].find(d) == std::string::npos ? r[j] : "\"" + r[j] + "\"";
            }
            text += '\n';
        }
        return text;
    };
    TempDir dir;
    WriteFile(dir / "comma.csv", payroll(','));
    const RunResult comma = RunCli({"batch", (dir / "comma.csv").string()});
    ASSERT_EQ(comma.status, 0) << comma.err;
    const auto expected = SplitCsv(comma.out);
    ASSERT_EQ(expected.size(), 3u);
    const struct {
        std::string option;
        char d;
    } cases[] = {{"comma", ','}, {",", ','},   {"semicolon", ';'}, {";", ';'},
                 {"tab", '\t'},  {"\t", '\t'}, {"pipe", '|'},      {"|", '|'}};
    for (const auto& c : cases) {
        WriteFile(dir / "payroll.csv", payroll(c.d));
        const RunResult r = RunCli({"batch", "--delimiter", c.option, (dir / "payroll.csv").string()});
        EXPECT_EQ(r.status, 0) << c.option << "\n" << r.err;
        EXPECT_EQ(SplitCsv(r.out, c.d), expected) << c.option << "\n" << r.out;
        // Into JSON Lines the fields go as they were read.
        const RunResult j = RunCli({"batch", "-d", c.option, "--format", "jsonl", (dir / "payroll.csv").string()});
        EXPECT_EQ(j.status, 0) << c.option << "\n" << j.err;
        EXPECT_NE(j.out.find("\"Local1Code\":\"X,;\\t|\""), std::string::npos) << c.option << "\n" << j.out;
    }
    // A header of one column that holds another delimiter, and none of the
    // batch's, names the option that reads it.
    const struct {
        char fileDelimiter;
        std::vector<std::string> options;
        std::string hint;
    } hints[] = {
        {';', {}, "the header holds a semicolon and no comma: --delimiter semicolon reads such a file"},
        {'\t', {}, "the header holds a tab and no comma: --delimiter tab reads such a file"},
        {'|', {}, "the header holds a pipe and no comma: --delimiter pipe reads such a file"},
        {',', {"--delimiter", "tab"}, "the header holds a comma and no tab: --delimiter comma reads such a file"},
    };
    for (const auto& h : hints) {
        WriteFile(dir / "payroll.csv", payroll(h.fileDelimiter));
        std::vector<std::string> args = {"batch", (dir / "payroll.csv").string()};
        args.insert(args.end(), h.options.begin(), h.options.end());
        const RunResult r = RunCli(args);
        EXPECT_EQ(r.status, 1);
        const std::vector<std::string> lines = Lines(r.err);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], (dir / "payroll.csv").string() + ":1: " + h.hint) << r.err;
    }
    const RunResult bad = RunCli({"batch", "--delimiter", "colon", (dir / "comma.csv").string()});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--delimiter takes comma, semicolon, tab or pipe"), std::string::npos) << bad.err;
}

TEST(CliBatchColumns, TheAddedFiguresAreCalcsInBothFormats) {
    TempDir dir;
    WriteFile(dir / "payroll.csv", Payroll());
    const std::vector<Row> paychecks = Paychecks();
    const RunResult csv = RunCli({"batch", "--columns", "TotalTax,EicPayment,NetPay", (dir / "payroll.csv").string()});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(Lines(csv.out).at(0), kHeader +
                                        ",FedTax,FicaTax,MedTax,StateTax,SdiTax,Local1Tax,Local2Tax,TotalTax,"
                                        "EicPayment,NetPay");
    const std::vector<Row> rows = Named(csv.out);
    const RunResult jsonl =
        RunCli({"batch", "--columns", "net pay,eic_payment", "--format", "jsonl", (dir / "payroll.csv").string()});
    ASSERT_EQ(jsonl.status, 0) << jsonl.err;
    const std::vector<std::string> lines = Lines(jsonl.out);
    ASSERT_EQ(rows.size(), paychecks.size());
    ASSERT_EQ(lines.size(), paychecks.size());
    bool credit = false, net = false;  // the figures the fixture must tell apart
    for (std::size_t i = 0; i < paychecks.size(); ++i) {
        const Row calc = CalcFigures(paychecks[i]);
        std::vector<JsonMember> members;
        std::string why;
        std::size_t at;
        ASSERT_TRUE(ParseJsonObject(lines[i], members, why, at)) << lines[i];
        Row json;
        std::vector<std::string> order;
        for (const JsonMember& m : members) {
            json[m.name] = m.text;
            order.push_back(m.name);
        }
        EXPECT_EQ(std::vector<std::string>(order.end() - 2, order.end()),
                  (std::vector<std::string>{"NetPay", "EicPayment"}))
            << "in the order --columns names them";
        for (std::string_view f : kFigureNames) {
            const std::string name(f);
            EXPECT_EQ(rows[i].at(name), calc.at(name)) << kRows[i] << ": " << name;
            if (name != "TotalTax") {
                EXPECT_EQ(json.at(name), calc.at(name)) << kRows[i] << ": " << name;
            }
        }
        credit = credit || calc.at("EicPayment") != "0.00";
        net = net || calc.at("NetPay") != paychecks[i].at("GrossWages");
    }
    EXPECT_TRUE(credit && net) << "the paychecks have a credit and deductions";
    // A figure of the seven, an unknown name, a name twice: the command line.
    for (const char* list : {"FedTax", "Total", "NetPay,net_pay", ""}) {
        const RunResult r = RunCli({"batch", "--columns", list, (dir / "payroll.csv").string()});
        EXPECT_EQ(r.status, 2) << list;
        EXPECT_EQ(r.out, "") << list;
    }
    // Without an EicStatus column no row has the credit, and the batch says so.
    WriteFile(dir / "nocredit.csv", "TaxDate,GrossWages,PayPeriods\n06/13/2008,400,weekly\n");
    const RunResult none = RunCli({"batch", "--columns", "EicPayment", (dir / "nocredit.csv").string()});
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(Named(none.out).at(0).at("EicPayment"), "0.00");
    EXPECT_NE(none.err.find("has no EicStatus column: no row has an advance earned income credit"), std::string::npos)
        << none.err;
    // A status the credit does not know gives none, and the library's
    // warning, named by its column.
    WriteFile(dir / "unknown.csv", "TaxDate,GrossWages,PayPeriods,EicStatus\n06/13/2008,400,weekly,X\n");
    const RunResult unknown =
        RunCli({"batch", "--warnings", "--columns", "EicPayment", (dir / "unknown.csv").string()});
    EXPECT_EQ(unknown.status, 0) << unknown.err;
    EXPECT_EQ(Named(unknown.out).at(0).at("EicPayment"), "0.00");
    EXPECT_NE(Named(unknown.out).at(0).at("Warnings").find("STATUS_UNKNOWN:EicStatus"), std::string::npos)
        << unknown.out;
    // A bad status is an error of its row.
    WriteFile(dir / "badstatus.csv", "TaxDate,GrossWages,PayPeriods,EicStatus\n06/13/2008,400,weekly,SM\n");
    const RunResult badStatus = RunCli({"batch", (dir / "badstatus.csv").string()});
    EXPECT_EQ(badStatus.status, 1);
    EXPECT_NE(badStatus.err.find(":2: column 4 (EicStatus): expected one character (S, M, W or H), found \"SM\""),
              std::string::npos)
        << badStatus.err;
}

TEST(CliBatchColumns, ReplaceResultsFiguresABatchsOwnOutputAgain) {
    TempDir dir;
    WriteFile(dir / "payroll.csv", Payroll());
    for (const std::string format : {"csv", "jsonl"}) {
        const std::vector<std::string> options = {"--columns", "TotalTax,NetPay", "--warnings", "--format", format};
        std::vector<std::string> args = {"batch", (dir / "payroll.csv").string()};
        args.insert(args.end(), options.begin(), options.end());
        const RunResult first = RunCli(args);
        ASSERT_EQ(first.status, 0) << first.err;
        // Last week's figures, all of them wrong.
        std::string old;
        if (format == "csv") {
            const auto rows = SplitCsv(first.out);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                for (std::size_t j = 0; j < rows[i].size(); ++j) {
                    if (j > 0) old += ',';
                    old += i == 0 || j < 10 ? rows[i][j] : j == rows[i].size() - 1 ? "OLD_WARNING" : "999.99";
                }
                old += '\n';
            }
        } else {
            for (std::string line : Lines(first.out)) {
                line.insert(line.find("\"FedTax\":") + 9, "1");
                old += line.substr(0, line.find("\"Warnings\":") + 11) + "\"OLD_WARNING\"}\n";
            }
        }
        ASSERT_NE(old, first.out);
        WriteFile(dir / "taxes", old);
        const RunResult refused = RunCli({"batch", (dir / "taxes").string()});
        EXPECT_EQ(refused.status, 1) << format;
        EXPECT_NE(refused.err.find("--replace-results figures a file of results again"), std::string::npos)
            << refused.err;
        args = {"batch", "--replace-results", (dir / "taxes").string()};
        args.insert(args.end(), options.begin(), options.end());
        const RunResult again = RunCli(args);
        EXPECT_EQ(again.status, 0) << format << "\n" << again.err;
        EXPECT_EQ(again.out, first.out) << format << ": every old figure replaced, the file's shape kept";
    }
}

TEST(CliBatchColumns, CompareWritesTheDifferenceOfEachFigureTheFileHolds) {
    // The file holds its own FedTax and NetPay: each row's differences are
    // calc's figure less the one it holds.
    const std::vector<Row> paychecks = Paychecks();
    const std::vector<std::string> oldFedTax = {"34.90", "0", "430.7", "", "-12.5", "1e1"};
    const std::vector<std::string> oldNetPay = {"336.41", "500", "1500.00", "350.25", "0.01", "-200"};
    std::string text = kHeader + ",FedTax,NetPay\n";
    for (std::size_t i = 0; i < kRows.size(); ++i) text += kRows[i] + "," + oldFedTax[i] + "," + oldNetPay[i] + "\n";
    TempDir dir;
    WriteFile(dir / "taxes.csv", text);
    const RunResult r = RunCli({"batch", "--compare", (dir / "taxes.csv").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out).at(0),
              kHeader + ",FedTax,NetPay,FicaTax,MedTax,StateTax,SdiTax,Local1Tax,Local2Tax,FedTaxDiff,NetPayDiff")
        << "the old figures kept, the others added, a difference for each held";
    const std::vector<Row> rows = Named(r.out);
    ASSERT_EQ(rows.size(), paychecks.size());
    const auto cents = [](const std::string& s) { return std::llround(std::stod(s.empty() ? "0" : s) * 100); };
    const auto text2 = [](long long c) {
        std::string s = std::to_string(std::llabs(c) / 100) + "." + (std::llabs(c) % 100 < 10 ? "0" : "") +
                        std::to_string(std::llabs(c) % 100);
        return c < 0 ? "-" + s : s;
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row calc = CalcFigures(paychecks[i]);
        EXPECT_EQ(rows[i].at("FedTax"), oldFedTax[i]) << "kept as given";
        EXPECT_EQ(rows[i].at("FicaTax"), calc.at("FicaTax"));
        EXPECT_EQ(rows[i].at("FedTaxDiff"), text2(cents(calc.at("FedTax")) - cents(oldFedTax[i]))) << kRows[i];
        EXPECT_EQ(rows[i].at("NetPayDiff"), text2(cents(calc.at("NetPay")) - cents(oldNetPay[i]))) << kRows[i];
    }
    EXPECT_EQ(rows[0].at("FedTaxDiff"), "0.00") << "a figure that agrees";
    // An old figure that is no amount is an error of its row; a file with no
    // figure has nothing to compare; both options at once are refused.
    WriteFile(dir / "bad.csv", kHeader + ",FedTax\n" + kRows[0] + ",45,00\n" + kRows[1] + ",$12\n");
    const RunResult bad = RunCli({"batch", "--compare", (dir / "bad.csv").string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("bad.csv:3: column 11 (FedTax): expected a number such as 1234.56, found \"$12\""),
              std::string::npos)
        << bad.err;
    WriteFile(dir / "payroll.csv", Payroll());
    const RunResult nothing = RunCli({"batch", "--compare", (dir / "payroll.csv").string()});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_NE(nothing.err.find("--compare: no column holds a figure to compare"), std::string::npos) << nothing.err;
    EXPECT_EQ(RunCli({"batch", "--compare", "--replace-results", (dir / "taxes.csv").string()}).status, 2);
    // JSON Lines: each line compared with the figures it holds.
    WriteFile(dir / "taxes.jsonl",
              "{\"TaxDate\":\"06/13/2008\",\"GrossWages\":400,\"PayPeriods\":\"weekly\",\"StateCode\":\"NY\","
              "\"FedStatus\":\"S\",\"FedExemptions\":1,\"EicStatus\":\"S\",\"fed tax\":44.5}\n"
              "{\"TaxDate\":\"06/13/2008\",\"GrossWages\":400,\"PayPeriods\":\"weekly\",\"NetPay\":\"300\"}\n");
    const RunResult j = RunCli({"batch", "--compare", (dir / "taxes.jsonl").string()});
    EXPECT_EQ(j.status, 0) << j.err;
    const std::vector<std::string> lines = Lines(j.out);
    ASSERT_EQ(lines.size(), 2u) << j.out;
    const Row calc = CalcFigures(paychecks[0]);
    EXPECT_NE(lines[0].find("\"fed tax\":44.5,\"FicaTax\":" + calc.at("FicaTax")), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"FedTaxDiff\":" + text2(cents(calc.at("FedTax")) - 4450) + "}"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find(",\"FedTax\":"), std::string::npos) << "a line without it gets the figure";
    EXPECT_NE(lines[1].find("\"NetPayDiff\":"), std::string::npos) << lines[1];
    WriteFile(dir / "array.jsonl", "{\"TaxDate\":\"06/13/2008\",\"PayPeriods\":52,\"FedTax\":[1]}\n");
    const RunResult array = RunCli({"batch", "--compare", (dir / "array.jsonl").string()});
    EXPECT_EQ(array.status, 1);
    EXPECT_NE(array.err.find(":1: column FedTax: expected a number, a string or null, found \"[1]\""),
              std::string::npos)
        << array.err;
}

}  // namespace
}  // namespace levycalc::cli
