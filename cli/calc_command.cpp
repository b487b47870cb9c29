// levycalc calc: one paycheck through the combined calculation, each tax,
// the total withheld and the net pay, as a table or one JSON object.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "command_options.h"
#include "command_support.h"
#include "commands.h"
#include "help.h"
#include "io.h"
#include "payroll.h"
#include "values.h"

namespace levycalc::cli {

namespace {

// The option of calc that gives a paycheck field, by its first name.
std::string_view CalcOptionOf(std::int32_t field) {
    if (field == LEVY_FIELD_EIC_STATUS) return "eic-status";
    const std::size_t c = ColumnOfField(field);
    return c < kInputCount ? kColumns[c].option : std::string_view{};
}

std::string CodeText(const char* chars, unsigned char length) { return std::string(chars, length); }

}  // namespace

std::string CalcHelp() {
    std::string s = R"(levycalc calc - one paycheck through the combined calculation

Usage:
)" + Usage("calc") + R"(
Prints each tax of the pay period, the total withheld and the net pay as a
table (or one JSON object with --json). The library's warnings about the values
(a pay date outside 2001 to 2008, a state or locality code without a formula, a
filing status the tax does not tell apart, values out of range...) go to
standard error, each named by the option as it was given; they never change
a figure.

The net pay is the gross wages less both deductions and every tax, plus the
advance earned income credit when --eic-status is given. The total and the net
pay are sums of the amounts as written, in cents.

Options, one per input field of the combined record (AllTaxRecord of
levycalc.h); each may also be spelled as the field, e.g. --GrossWages. An
option not given is 0 or blank (--gross-wages too: wages of 0.00), but for
--pay-periods, which every paycheck has:
)";
    const std::span<const OptionSpec> options = CalcOptions();
    s += OptionList(options.first(kInputCount), 34);
    s += "\nOther options:\n" + OptionList(options.subspan(kInputCount), 34);
    s += "\n" + std::string(kValues) + R"(
Example:
  $ levycalc calc --tax-date 06/13/2008 --gross-wages 2500 --pay-periods biweekly \
      --fed-status S --fed-exemptions 1 --state-code NY --state-status S \
      --state-exemptions 1 --local1-code NYC
  TaxDate              pay date                       06/13/2008
  GrossWages           gross wages                       2500.00
  FedTax               federal income tax                 430.73
  FicaTax              Social Security                    155.00
  MedTax               Medicare                            36.25
  StateTax             state income tax NY                134.97
  SdiTax               disability insurance NY              1.20
  Local1Tax            local tax 1 NYC                     79.31
  Local2Tax            local tax 2                          0.00
  TotalTax             total withheld                     837.46
  NetPay               net pay                           1662.54

)" + kExit;
    return s;
}

int CalcCommand(std::span<char* const> argv) {
    const Arguments args("calc", CalcOptions(), argv);
    if (args.Has("help")) {
        Print(CalcHelp());
        return 0;
    }
    NoOperands(args);
    const std::int32_t rules = RulesOf(args);
    if (!args.Has("tax-date")) throw UsageError("needs --tax-date DATE: the pay date selects every rule");

    std::vector<std::string> values(kInputCount);
    RowTexts texts{};
    for (std::size_t i = 0; i < kInputCount; ++i) {
        if (auto v = args.Value(kColumns[i].option)) values[i] = *v;
        texts[i] = values[i];
    }
    AllTaxRecord rec;
    RowError error;
    if (!PrepareRecord(texts, rec, error))
        throw UsageError(args.Spelling(kColumns[error.column].option) + ": " + error.message);
    const std::optional<std::string> eicStatus = args.Value("eic-status");
    std::string why;
    if (eicStatus && !CheckEicStatus(*eicStatus, why)) throw UsageError(args.Spelling("eic-status") + ": " + why);

    Engine engine(rules);
    levy_calculate_all_tax(engine.e, &rec);
    const std::array<double, kResultCount> taxes = ResultsOf(rec);
    const double eicPayment = eicStatus ? EicPaymentOf(engine.e, rec, eicStatus->c_str()) : 0;
    LevyWarnings warnings;
    WarningsOf(engine.e, rec, eicStatus ? eicStatus->c_str() : nullptr, warnings);
    SayWarnings(warnings, args, CalcOptionOf);

    const PayTotals totals = TotalsOf(rec, taxes, eicPayment);
    std::string totalText, netText;
    AppendWholeCents(totalText, totals.totalCents);
    AppendWholeCents(netText, totals.netCents);

    std::string out;
    if (args.Has("json")) {
        out = "{";
        std::string date;
        AppendJsonString(date, DateText(rec.TaxDate));
        AppendMember(out, "TaxDate", date);
        AppendMember(out, "GrossWages", AmountText(levy_real6_to_double(&rec.GrossWages)));
        for (std::size_t i = 0; i < kResultCount; ++i) AppendMember(out, kResultNames[i], AmountText(taxes[i]));
        AppendMember(out, "TotalTax", totalText);
        AppendMember(out, "EicPayment", AmountText(eicPayment));
        AppendMember(out, "NetPay", netText);
        AppendWarningsJson(out, warnings, nullptr);
        out += "}\n";
    } else {
        const std::string state = CodeText(rec.StateCode.Chars, rec.StateCode.Length);
        std::string sdi = CodeText(rec.SdiStateCode.Chars, rec.SdiStateCode.Length);
        if (sdi.find_first_not_of(' ') == std::string::npos) sdi = state;
        if (sdi.find_first_not_of(' ') == std::string::npos) sdi = "CA";
        const auto suffix = [](const std::string& code) { return code.empty() ? std::string() : " " + code; };
        const std::string local1 = CodeText(rec.Local1Code.Chars, rec.Local1Code.Length);
        const std::string local2 = CodeText(rec.Local2Code.Chars, rec.Local2Code.Length);
        Line(out, "TaxDate", "pay date", DateText(rec.TaxDate));
        Line(out, "GrossWages", "gross wages", AmountText(levy_real6_to_double(&rec.GrossWages)));
        if (CentsOf(levy_real6_to_double(&rec.PretaxDeductions)) != 0)
            Line(out, "PretaxDeductions", "pre-tax deductions",
                 AmountText(levy_real6_to_double(&rec.PretaxDeductions)));
        if (CentsOf(levy_real6_to_double(&rec.IncomeTaxDeductions)) != 0)
            Line(out, "IncomeTaxDeductions", "income tax deductions",
                 AmountText(levy_real6_to_double(&rec.IncomeTaxDeductions)));
        const std::string labels[kResultCount] = {"federal income tax",
                                                  "Social Security",
                                                  "Medicare",
                                                  "state income tax" + suffix(state),
                                                  "disability insurance" + suffix(sdi),
                                                  "local tax 1" + suffix(local1),
                                                  "local tax 2" + suffix(local2)};
        for (std::size_t i = 0; i < kResultCount; ++i) Line(out, kResultNames[i], labels[i], AmountText(taxes[i]));
        Line(out, "TotalTax", "total withheld", totalText);
        if (eicStatus) Line(out, "EicPayment", "advance earned income credit", AmountText(eicPayment));
        Line(out, "NetPay", "net pay", netText);
    }
    Print(out);
    return 0;
}

}  // namespace levycalc::cli
