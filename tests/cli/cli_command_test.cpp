// The program's command lines: calc, eic and supp-rate against the library's
// own figures, warnings on standard error, exit statuses, help and version.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

// The library's mixed payroll first: it sees the records with the library's
// own value types.
#include "mixed_cases.h"

#include "cli_test_support.h"
#include "levycalc_engine.h"

namespace levycalc::cli {
namespace {

using testing::Lines;
using testing::RunCli;
using testing::RunResult;

// The text of a member of a flat JSON object as the command writes it.
std::string Member(const std::string& json, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const std::size_t at = json.find(key);
    if (at == std::string::npos) return "<none>";
    const std::size_t begin = at + key.size();
    return json.substr(begin, json.find_first_of(",}", begin) - begin);
}

// Cents as the command writes an amount.
std::string Text(std::int64_t cents) {
    const std::int64_t m = cents < 0 ? -cents : cents;
    char s[40];
    std::snprintf(s, sizeof s, "%s%lld.%02lld", cents < 0 ? "-" : "", static_cast<long long>(m / 100),
                  static_cast<long long>(m % 100));
    return s;
}

TEST(CliCalc, TheReadmePaycheckAsATable) {
    const RunResult r = RunCli({"calc", "--tax-date", "06/13/2008", "--gross-wages", "2500", "--pay-periods",
                                "biweekly", "--fed-status", "S", "--fed-exemptions", "1", "--state-code", "NY",
                                "--state-status", "S", "--state-exemptions", "1", "--local1-code", "NYC"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "TaxDate              pay date                       06/13/2008\n"
              "GrossWages           gross wages                       2500.00\n"
              "FedTax               federal income tax                 430.73\n"
              "FicaTax              Social Security                    155.00\n"
              "MedTax               Medicare                            36.25\n"
              "StateTax             state income tax NY                134.97\n"
              "SdiTax               disability insurance NY              1.20\n"
              "Local1Tax            local tax 1 NYC                     79.31\n"
              "Local2Tax            local tax 2                          0.00\n"
              "TotalTax             total withheld                     837.46\n"
              "NetPay               net pay                           1662.54\n");
    const std::string help = RunCli({"calc", "--help"}).out;
    for (const std::string& line : Lines(r.out))
        EXPECT_NE(help.find("\n  " + line + "\n"), std::string::npos) << "the example of calc --help: " << line;
}

// Paychecks given as options and as the library's plain values: the figures
// of calc --json are the paycheck's, the total and net pay their sums.
TEST(CliCalc, FiguresAreThoseOfTheLibrarysPaycheck) {
    struct Case {
        std::vector<std::string> args;
        LevyPaycheck p;
        std::int32_t rules;
    };
    const auto paycheck = [](int y, int m, int d, int periods, std::int64_t gross) {
        LevyPaycheck p;
        levy_paycheck_init(&p);
        p.year = y, p.month = m, p.day = d, p.pay_periods = periods, p.gross_wages_cents = gross;
        return p;
    };
    std::vector<Case> cases;
    {
        Case c{{"--tax-date",     "2008-06-13", "--gross-wages",      "2500.00", "--pay-periods", "26",
                "--fed-status",   "S",          "--fed-exemptions",   "1",       "--state-code",  "NY",
                "--state-status", "S",          "--state-exemptions", "1",       "--local1-code", "NYC",
                "--local2-code",  "YONKERS"},
               paycheck(2008, 6, 13, 26, 250000),
               LEVY_RULES_COMPATIBLE};
        c.p.fed_status = "S", c.p.fed_exemptions = 1, c.p.state_code = "NY", c.p.state_status = "S";
        c.p.state_exemptions = 1, c.p.local1_code = "NYC", c.p.local2_code = "YONKERS";
        cases.push_back(c);
    }
    {  // a Maryland county, deductions, an extra amount, the advance credit
        Case c{{"--date",
                "12/31/2008",
                "--GrossWages",
                "1923.08",
                "--frequency",
                "weekly",
                "--FedStatus",
                "M",
                "--fed-exemptions",
                "2",
                "--state",
                "MD",
                "--state-exemptions",
                "2",
                "--local1-code",
                "montgomery",
                "--pretax-deductions",
                "50",
                "--income-tax-deductions",
                "100.25",
                "--fed-extra-amount",
                "10",
                "--eic-status",
                "M"},
               paycheck(2008, 12, 31, 52, 192308),
               LEVY_RULES_COMPATIBLE};
        c.p.fed_status = "M", c.p.fed_exemptions = 2, c.p.state_code = "MD", c.p.state_exemptions = 2;
        c.p.local1_code = "montgomery", c.p.pretax_deductions_cents = 5000;
        c.p.income_tax_deductions_cents = 10025, c.p.fed_extra_amount_cents = 1000, c.p.eic_status = "M";
        cases.push_back(c);
    }
    {  // an override rate (a local tax below the cent), North Dakota's percentage before 2002
        Case c{
            {"--tax-date", "2001-03-15", "--gross-wages", "812.34", "--pay-periods", "semimonthly", "--fed-status", "S",
             "--state-code", "ND", "--state-status", "M", "--local1-rate", "1.37", "--state-extra-percent", "2.5"},
            paycheck(2001, 3, 15, 24, 81234),
            LEVY_RULES_COMPATIBLE};
        c.p.fed_status = "S", c.p.state_code = "ND", c.p.state_status = "M", c.p.local1_rate = "1.37";
        c.p.state_extra_percent = "2.5";
        cases.push_back(c);
    }
    for (std::int32_t rules : {LEVY_RULES_COMPATIBLE, LEVY_RULES_PUBLISHED}) {
        // 2008 wages between the two wage bases: the rule sets differ.
        Case c{{"--tax-date", "11/14/2008", "--gross-wages", "4000", "--ytd-wages", "98000", "--pay-periods", "monthly",
                "--fed-status", "S", "--state-code", "MT", "--rules",
                rules == LEVY_RULES_PUBLISHED ? "published" : "compatible"},
               paycheck(2008, 11, 14, 12, 400000),
               rules};
        c.p.ytd_wages_cents = 9800000, c.p.fed_status = "S", c.p.state_code = "MT";
        cases.push_back(c);
    }
    std::string fica[2];
    for (const Case& c : cases) {
        std::vector<std::string> args = {"calc", "--json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        LevyEngine* engine = levy_engine_create();
        levy_engine_set_rules(engine, c.rules);
        LevyPaycheckResult expected;
        levy_paycheck_result_init(&expected);
        levy_calculate_paycheck(engine, &c.p, &expected);
        levy_engine_free(engine);
        const struct {
            const char* name;
            const LevyAmount& amount;
        } taxes[] = {{"FedTax", expected.fed_tax},       {"FicaTax", expected.fica_tax},
                     {"MedTax", expected.med_tax},       {"StateTax", expected.state_tax},
                     {"SdiTax", expected.sdi_tax},       {"Local1Tax", expected.local1_tax},
                     {"Local2Tax", expected.local2_tax}, {"EicPayment", expected.eic_payment}};
        std::int64_t total = 0;
        for (const auto& t : taxes) {
            EXPECT_EQ(Member(r.out, t.name), Text(t.amount.cents)) << t.name << " of " << args[3];
            if (std::string(t.name) != "EicPayment") total += t.amount.cents;
        }
        EXPECT_EQ(Member(r.out, "TotalTax"), Text(total));
        EXPECT_EQ(Member(r.out, "NetPay"), Text(c.p.gross_wages_cents - c.p.pretax_deductions_cents -
                                                c.p.income_tax_deductions_cents - total + expected.eic_payment.cents));
        if (c.args[5] == "98000") fica[c.rules] = Member(r.out, "FicaTax");
    }
    EXPECT_NE(fica[0], fica[1]) << "--rules reaches the engine";
}

// Cents of an amount as written ("-12.34"), in 128 bits.
__int128 CentsOfText(const std::string& text) {
    __int128 v = 0;
    for (char c : text)
        if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
    return text.front() == '-' ? -v : v;
}

// Wages at the largest amount the command takes, 10^12: each amount, the
// total and the net pay written in full, the total the sum of the amounts as
// written. A dollar more is no paycheck's wages.
TEST(CliCalc, TotalsOfTheLargestAmounts) {
    const RunResult r =
        RunCli({"calc", "--json", "--tax-date", "06/13/2008", "--gross-wages", "1000000000000", "--pay-periods", "52",
                "--fed-status", "M", "--state-code", "CA", "--state-status", "M", "--pretax-deductions", "12.34"});
    ASSERT_EQ(r.status, 0) << r.err;
    __int128 total = 0;
    for (const char* tax : {"FedTax", "FicaTax", "MedTax", "StateTax", "SdiTax", "Local1Tax", "Local2Tax"})
        total += CentsOfText(Member(r.out, tax));
    EXPECT_TRUE(CentsOfText(Member(r.out, "GrossWages")) == static_cast<__int128>(100000000000000)) << r.out;
    EXPECT_TRUE(CentsOfText(Member(r.out, "TotalTax")) == total) << r.out;
    EXPECT_TRUE(CentsOfText(Member(r.out, "NetPay")) == CentsOfText(Member(r.out, "GrossWages")) - 1234 - total)
        << r.out;
    const RunResult more =
        RunCli({"calc", "--tax-date", "06/13/2008", "--gross-wages", "1000000000001", "--pay-periods", "52"});
    EXPECT_EQ(more.status, 2);
    EXPECT_EQ(more.out, "");
}

// A bonus above the top of New York City's table (annual taxable wages over
// 9,999,999.99) is taxed at the table's top rate, not at 0: 10,005,000 a year,
// 2,101 + .04 x 9,945,000 = 399,901, a 26th of it.
TEST(CliCalc, AboveTheTopOfTheCitysTable) {
    const RunResult r =
        RunCli({"calc", "--tax-date", "06/13/2008", "--gross-wages", "385000", "--pay-periods", "biweekly",
                "--fed-status", "S", "--state-code", "NY", "--state-status", "S", "--local1-code", "NYC"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\nLocal1Tax            local tax 1 NYC                  15380.81\n"), std::string::npos)
        << r.out;
}

TEST(CliCalc, WarningsGoToStandardErrorAndChangeNoFigure) {
    const std::vector<std::string> common = {"--gross-wages", "2500", "--pay-periods", "26",
                                             "--fed-status",  "S",    "--state-code"};
    std::vector<std::string> warned = {"calc", "--tax-date", "01/02/2009"},
                             plain = {"calc", "--tax-date", "12/31/2008"};
    for (auto* v : {&warned, &plain}) v->insert(v->end(), common.begin(), common.end());
    warned.push_back("XX");
    plain.push_back("TX");
    const RunResult w = RunCli(warned), p = RunCli(plain);
    EXPECT_EQ(w.status, 0);
    EXPECT_EQ(Lines(w.err),
              (std::vector<std::string>{
                  "levycalc: warning: --tax-date: the pay date is after 2008: the rules in force at the end of 2008 "
                  "apply (DATE_AFTER_RULES)",
                  "levycalc: warning: --state-code: the state code has no formula and is no state without income tax: "
                  "only an override or extra amount is withheld for it (STATE_NO_FORMULA)"}));
    EXPECT_EQ(p.err, "");
    // 2009 takes the rules in force at the end of 2008; XX and TX withhold no state tax.
    const std::vector<std::string> wl = Lines(w.out), pl = Lines(p.out);
    ASSERT_EQ(wl.size(), pl.size());
    for (std::size_t i = 1; i < wl.size(); ++i)
        EXPECT_EQ(wl[i].substr(wl[i].rfind(' ')), pl[i].substr(pl[i].rfind(' '))) << wl[i];
    // Each warning names the option as it was typed.
    const RunResult j = RunCli(
        {"calc", "--json", "--date", "2009-01-02", "--state", "XX", "--fed-status", "S", "--frequency", "weekly"});
    EXPECT_NE(j.out.find("\"Warnings\":[{\"code\":\"DATE_AFTER_RULES\",\"field\":\"TaxDate\""), std::string::npos)
        << j.out;
    EXPECT_EQ(Lines(j.err),
              (std::vector<std::string>{
                  "levycalc: warning: --date: the pay date is after 2008: the rules in force at the end of 2008 "
                  "apply (DATE_AFTER_RULES)",
                  "levycalc: warning: --state: the state code has no formula and is no state without income tax: "
                  "only an override or extra amount is withheld for it (STATE_NO_FORMULA)"}));
    const RunResult e = RunCli(
        {"eic", "--date", "2009-01-02", "--gross-wages", "400", "--frequency", "weekly", "--filing-status", "X"});
    EXPECT_EQ(e.status, 0) << e.err;
    EXPECT_NE(e.err.find("levycalc: warning: --date: "), std::string::npos) << e.err;
    EXPECT_NE(e.err.find("levycalc: warning: --filing-status: "), std::string::npos) << e.err;
}

TEST(CliCommand, ExitStatusOneForBadDataTwoForAWrongCommandLine) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* err;
    } cases[] = {
        {{}, 2, "usage: levycalc"},
        {{"pay"}, 2, "no command \"pay\""},
        {{"calc", "--tax-date", "06/13/2008", "--gross"}, 2, "unknown option --gross"},
        {{"calc", "--tax-date"}, 2, "--tax-date needs a value"},
        {{"calc", "--tax-date", "06/13/2008", "--json=yes"}, 2, "--json takes no value"},
        {{"calc", "--gross-wages", "100"}, 2, "needs --tax-date"},
        {{"calc", "--tax-date", "06/13/2008", "--rules", "newest"}, 2, "--rules takes compatible, published or both"},
        {{"calc", "--tax-date", "1/1/2008", "--date", "1/2/2008"}, 2, "given twice"},
        {{"calc", "--tax-date", "06/13/2008", "extra"}, 2, "takes no operands"},
        // A bad option value is a wrong command line, whichever spelling.
        {{"calc", "--tax-date", "06/31/2008"}, 2, "--tax-date: \"06/31/2008\" is not a day of the calendar"},
        {{"calc", "--tax-date", "06/13/08"}, 2, "--tax-date: expected a date MM/DD/YYYY"},
        {{"calc", "--date", "06/13/1899"}, 2, "--date: expected a pay date in the years 1900 to 2100"},
        {{"calc", "--tax-date", "06/13/2008", "--gross-wages", "1,000"}, 2, "--gross-wages: expected a number"},
        {{"calc", "--tax-date", "06/13/2008", "--gross-wages", "$2,500"}, 2, "--gross-wages: expected a number"},
        {{"calc", "--tax-date", "06/13/2008", "--GrossWages", "1e400"}, 2, "--GrossWages: expected a number from"},
        {{"calc", "--tax-date", "06/13/2008", "--pay-periods", "26", "--fed-exemptions", "-100"},
         2,
         "--fed-exemptions: expected exemptions from 0 to 99"},
        {{"calc", "--tax-date", "06/13/2008", "--gross-wages", "2500"}, 2, "--pay-periods: expected a number of pay"},
        {{"calc", "--tax-date", "06/13/2008", "--frequency", "0"}, 2, "--frequency: expected a number of pay periods"},
        {{"calc", "--tax-date", "06/13/2008", "--pay-periods", "26", "--state-code", "N.Y."},
         2,
         "--state-code: expected at most 2"},
        {{"calc", "--tax-date", "06/13/2008", "--pay-periods", "26", "--eic-status", "SM"},
         2,
         "--eic-status: expected one character"},
        {{"eic", "--tax-date", "06/13/2008"}, 2, "needs --status"},
        {{"eic", "--tax-date", "06/13/2008", "--status", "S", "--gross-wages", "400"}, 2, "needs --pay-periods"},
        {{"eic", "--tax-date", "2008-02-30", "--status", "S", "--pay-periods", "52"}, 2, "February 2008 has 29 days"},
        {{"supp-rate"}, 2, "needs a STATE"},
        {{"supp-rate", "CO", "NY"}, 2, "takes one STATE"},
        {{"supp-rate", "COL"}, 1, "expected a state code of two letters"},
        {{"supp-rate", "XX"}, 1, "\"XX\" is no state code the library knows (codes are compared exactly)"},
        {{"supp-rate", "co"}, 1, "\"co\" is no state code the library knows (codes are compared exactly: CO?)"},
        {{"batch", "--threads", "0", "-"}, 2, "--threads takes a whole number from 1"},
        {{"batch", "--format", "xml", "-"}, 2, "--format takes csv or jsonl"},
        {{"batch", "a.csv", "b.csv"}, 2, "takes one FILE"},
        {{"batch", "/nonexistent/payroll.csv"}, 1, "cannot open /nonexistent/payroll.csv"},
        {{"help", "taxes"}, 2, "knows no command"},
    };
    for (const auto& c : cases) {
        const RunResult r = RunCli(c.args);
        std::string line;
        for (const std::string& a : c.args) line += " " + a;
        EXPECT_EQ(r.status, c.status) << line << "\n" << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << line << "\n" << r.err;
        EXPECT_EQ(r.out, "") << line;
    }
}

TEST(CliCommand, HelpForTheCommandAndEachSubcommand) {
    const struct {
        std::vector<std::string> args;
        const char* first;
    } cases[] = {
        {{"--help"}, "levycalc - "},
        {{"help"}, "levycalc - "},
        {{"calc", "--help"}, "levycalc calc - "},
        {{"help", "calc"}, "levycalc calc - "},
        {{"batch", "-h"}, "levycalc batch - "},
        {{"eic", "--help"}, "levycalc eic - "},
        {{"supp-rate", "--help"}, "levycalc supp-rate - "},
    };
    for (const auto& c : cases) {
        const RunResult r = RunCli(c.args);
        EXPECT_EQ(r.status, 0) << c.args[0];
        EXPECT_EQ(r.out.rfind(c.first, 0), 0u) << r.out.substr(0, 80);
        EXPECT_NE(r.out.find("Exit status:"), std::string::npos) << c.first;
        // No piece of the source's string joins shows in the text.
        EXPECT_EQ(r.out.find("R\"("), std::string::npos) << c.first;
        EXPECT_EQ(r.err, "");
    }
    // The help of calc names each option, that of batch each column.
    const RunResult calc = RunCli({"calc", "--help"}), batch = RunCli({"batch", "--help"});
    const std::vector<std::string> fields = {
        "TaxDate",           "GrossWages",       "YtdWages",          "IncomeTaxDeductions", "PretaxDeductions",
        "FedExtraAmount",    "FedExtraPercent",  "FedFixedAmount",    "FedFixedPercent",     "StateExtraAmount",
        "StateExtraPercent", "StateFixedAmount", "StateFixedPercent", "Local1Rate",          "Local2Rate",
        "PayPeriods",        "FedExemptions",    "StateExemptions",   "FedStatus",           "StateStatus",
        "StateCode",         "SdiStateCode",     "Local1Code",        "Local2Code"};
    for (const std::string& f : fields) {
        EXPECT_NE(batch.out.find("\n  " + f + " "), std::string::npos) << f;
        std::string option = "--";
        for (char ch : f) {
            if (std::isupper(static_cast<unsigned char>(ch)) && option.size() > 2) option += '-';
            option += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
        EXPECT_NE(calc.out.find("\n  " + option + " "), std::string::npos) << option;
        if (f == "TaxDate") continue;
        // An empty value is 0 or blank; only the pay periods must be given.
        const RunResult taken = RunCli({"calc", "--tax-date", "06/13/2008", "--frequency", "weekly", option, ""});
        EXPECT_EQ(taken.status, f == "PayPeriods" ? 2 : 0) << option << " is an option of calc: " << taken.err;
    }
}

TEST(CliCommand, TheUsageMarksRequiredWhatIsRequiredAndTheReadmeCountsTheCommands) {
    const std::string help = RunCli({"--help"}).out;
    const std::vector<std::string> lines = Lines(help);
    // Each command's usage line names what it cannot do without, and no
    // more: the gross wages left out are 0.00.
    const struct {
        std::vector<std::string> args;  // a command line that leaves out --gross-wages
        std::string usage;
    } cases[] = {
        {{"calc", "--tax-date", "06/13/2008", "--pay-periods", "weekly"},
         "  levycalc calc --tax-date DATE --pay-periods N|FREQUENCY [OPTIONS]"},
        {{"eic", "--tax-date", "06/13/2008", "--pay-periods", "weekly", "--status", "S"},
         "  levycalc eic --tax-date DATE --pay-periods N|FREQUENCY --status S|M|W|H [OPTIONS]"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.usage), lines.end()) << c.usage << "\n" << help;
        const std::string own = RunCli({c.args[0], "--help"}).out;
        EXPECT_NE(own.find("\n" + c.usage + "\n"), std::string::npos) << c.args[0];
        const RunResult r = RunCli(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("gross wages                          0.00"), std::string::npos) << r.out;
        // Each thing the usage names is required.
        for (std::size_t drop = 1; drop < c.args.size(); drop += 2) {
            std::vector<std::string> args = c.args;
            const auto from = args.begin() + static_cast<std::ptrdiff_t>(drop);
            args.erase(from, from + 2);
            EXPECT_EQ(RunCli(args).status, 2) << c.args[0] << " without " << c.args[drop];
        }
    }
    // The README says what the help says of the commands.
    const auto collapsed = [](const std::string& text) {
        std::string s;
        for (char ch : text) {
            const bool blank = ch == ' ' || ch == '\n';
            if (blank && (s.empty() || s.back() == ' ')) continue;
            s += blank ? ' ' : ch;
        }
        return s;
    };
    const std::size_t at = help.find("levycalc has ");
    ASSERT_NE(at, std::string::npos) << help;
    const std::string sentence = help.substr(at + 9, help.find('\n', at) - at - 9);
    EXPECT_EQ(sentence, "has four commands: calc, batch, eic and supp-rate (and help).");
    const std::string readme = collapsed(testing::ReadFile(std::string(LEVYCALC_SOURCE_DIR) + "/README.md"));
    EXPECT_NE(readme.find(sentence.substr(0, sentence.size() - 1)), std::string::npos) << "README.md: " << sentence;
}

TEST(CliCommand, VersionOfTheCommandAndTheLibrary) {
    const RunResult r = RunCli({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind(std::string("levycalc ") + LEVYCALC_VERSION_STRING + " (liblevycalc " + levy_version(), 0),
              0u)
        << r.out;
}

TEST(CliEic, TheAdvanceCreditIsTheLibrarys) {
    const struct {
        const char* date;
        const char* wages;
        const char* periods;
        std::int32_t count;
        const char* status;
    } cases[] = {{"2008-03-14", "400", "weekly", 52, "S"},         {"2008-03-14", "1500", "biweekly", 26, "M"},
                 {"06/30/2004", "700.50", "semimonthly", 24, "H"}, {"2001-12-31", "350", "weekly", 52, "S"},
                 {"2002-01-04", "900", "biweekly", 26, "W"},       {"2003-05-05", "300", "weekly", 52, "H"},
                 {"2008-07-01", "20000", "monthly", 12, "S"},      {"2008-07-01", "500", "weekly", 52, "X"}};
    LevyEngine* engine = levy_engine_create();
    for (const auto& c : cases) {
        const RunResult r = RunCli({"eic", "--json", "--tax-date", c.date, "--gross-wages", c.wages, "--pay-periods",
                                    c.periods, "--status", c.status});
        ASSERT_EQ(r.status, 0) << r.err;
        int y, m, d;
        if (std::sscanf(c.date, "%d-%d-%d", &y, &m, &d) != 3) std::sscanf(c.date, "%d/%d/%d", &m, &d, &y);
        LevyString10 date;
        levy_date_set(&date, y, m, d);
        levy_set_date(engine, &date);
        EicRecord rec{};
        levy_real6_from_text(&rec.GrossWages, c.wages);
        rec.PayPeriods = c.count;
        levy_string1_set(&rec.FilingStatus, c.status);
        const double expected = levy_calculate_eic_tax(engine, &rec);
        EXPECT_EQ(Member(r.out, "EicPayment"), Text(static_cast<std::int64_t>(std::llround(expected * 100))))
            << c.date << " " << c.status;
        if (std::string(c.status) == "X") EXPECT_NE(r.err.find("(STATUS_UNKNOWN)"), std::string::npos) << r.err;
        else EXPECT_EQ(r.err.find("--fed-status"), std::string::npos) << "only the credit's own values: " << r.err;
    }
    levy_engine_free(engine);
}

TEST(CliSuppRate, EveryCodeReadsBackAsTheLibrarysRate) {
    for (std::string_view code : levycalc::testing::AllStateCodes()) {
        if (code.empty()) continue;
        const std::string c(code);
        const RunResult r = RunCli({"supp-rate", c});
        // A code the library does not know is an error, not a rate of 0.
        if (levy_state_kind(c.c_str()) == LEVY_STATE_NO_FORMULA) {
            EXPECT_EQ(r.status, 1) << c;
            EXPECT_EQ(r.out, "") << c;
            continue;
        }
        ASSERT_EQ(r.status, 0) << c << ": " << r.err;
        ASSERT_FALSE(r.out.empty());
        LevyString2 s;
        levy_string2_set(&s, c.c_str());
        LevyReal6 expected, got;
        levy_real6_from_double(&expected, static_cast<double>(T1CalculateStateSuppTaxRate(&s, 0, 0)));
        ASSERT_EQ(levy_real6_from_text(&got, r.out.substr(0, r.out.size() - 1).c_str()), 1) << r.out;
        EXPECT_EQ(std::memcmp(got.Bytes, expected.Bytes, 6), 0) << c << ": " << r.out;
    }
    EXPECT_EQ(RunCli({"supp-rate", "--json", "CO"}).out, "{\"StateCode\":\"CO\",\"SuppRate\":4.63}\n");
}

}  // namespace
}  // namespace levycalc::cli
