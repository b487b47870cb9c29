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
#include "messages.h"
#include "payroll.h"
#include "statement.h"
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

// What the table calls each of the seven taxes, in the order of
// kResultNames.
struct TaxLabels {
    std::array<std::string, kResultCount> names;
};

std::string TaxLabelOf(std::int32_t tax, const void* context) {
    const TaxLabels& labels = *static_cast<const TaxLabels*>(context);
    switch (tax) {
        case LEVY_TAX_FEDERAL: return labels.names[0];
        case LEVY_TAX_SOCIAL_SECURITY: return labels.names[1];
        case LEVY_TAX_MEDICARE: return labels.names[2];
        case LEVY_TAX_STATE: return labels.names[3];
        case LEVY_TAX_DISABILITY: return labels.names[4];
        case LEVY_TAX_LOCAL1: return labels.names[5];
        case LEVY_TAX_LOCAL2: return labels.names[6];
        case LEVY_TAX_PAY_DATE: return "pay date: the yearly amounts";
        case LEVY_TAX_EIC: return "advance earned income credit";
        case LEVY_TAX_SUPPLEMENTAL_RATE: return "supplemental rate";
    }
    return levy_tax_name(tax);
}

// Each departure a figure took, on standard error with the warnings: the
// figure stands, but the published rules may give another.
void SayDepartures(const Departures& departures, const TaxLabels& labels) {
    for (std::int32_t i = 0; i < departures.count; ++i) {
        const LevyDepartureUse& use = departures.uses[static_cast<std::size_t>(i)];
        Say("levycalc: warning: " + TaxLabelOf(use.tax, &labels) +
            ": departs from the published rules: " + levy_departure_text(use.code) + " (" + DepartureCode(use.code) +
            "; " + std::string(StandingText(levy_departure_standing(use.code))) + ")");
    }
}

// The figures of a paycheck under one rule set.
struct Figured {
    std::array<double, kResultCount> taxes{};
    double eicPayment = 0;
    PayTotals totals;
};

long double FigureCents(const Figured& f, std::size_t figure) {
    if (figure < kResultCount) return static_cast<long double>(CentsOf(f.taxes[figure]));
    if (figure == kEicPayment) return static_cast<long double>(CentsOf(f.eicPayment));
    return figure == kTotalTax ? f.totals.totalCents : f.totals.netCents;
}

std::string FigureText(const Figured& f, std::size_t figure) {
    if (figure < kResultCount) return AmountText(f.taxes[figure]);
    if (figure == kEicPayment) return AmountText(f.eicPayment);
    std::string s;
    AppendWholeCents(s, FigureCents(f, figure));
    return s;
}

// The published figure less the one withheld, in cents as written.
std::string DifferenceText(const Figured& withheld, const Figured& published, std::size_t figure) {
    std::string s;
    AppendWholeCents(s, FigureCents(published, figure) - FigureCents(withheld, figure));
    return s;
}

// A row of the table of both rule sets: withheld, published, difference.
void BothLine(std::string& out, std::string_view key, std::string_view label, std::string_view withheld,
              std::string_view published, std::string_view difference) {
    std::string s(key);
    s.resize(21, ' ');
    s += label;
    constexpr std::size_t kLabelEnd = 50, kColumn = 12;
    s.append(s.size() < kLabelEnd ? kLabelEnd - s.size() : 1, ' ');
    for (std::string_view v : {withheld, published, difference}) {
        s.append(v.size() < kColumn ? kColumn - v.size() : 1, ' ');
        s += v;
    }
    out += s;
    out += '\n';
}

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
a figure. So does each departure from the published rules a figure took (a
place where the compatible rules, the default, withhold otherwise than the
government or the state published for the pay date), named by its code
(DEPARTURE_MI_RATE_2007) and its standing: corrected by --rules published, or
still open (no publication confirms it, or only a payroll vendor's coding
gives the published value).

--explain adds, after the table, how each tax was figured, as the library
recorded it while it figured: a section per tax, a line per step (the period
of the rules in force, from its first day, and the publication it follows;
the amounts stored, every digit where they are no whole number of cents; the
row of the table, "over 40,000.00: 1,209.35 + 4.703% of the excess"; the
allowances, "2 x 3,400.00"; the division by the pay periods; the rounding),
then the departures taken. With --json the library's statement is the member
"statement" (docs/statement.md gives its members); with --eic-status the
credit, a calculation of its own, adds its section, its steps numbered from 1.

--rules both figures the paycheck under both rule sets and shows, for each
tax, the total and the net pay, what is withheld (the compatible rules), what
the published rules give, and the difference (published less withheld).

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

  $ levycalc calc --tax-date 10/06/2007 --pay-periods biweekly --state MI \
      --state-status M --state-exemptions 4 --gross-wages 19958.84 \
      --income-tax-deductions 892.32 --rules both --explain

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
    bool both = false;
    const std::int32_t rules = RulesOf(args, &both);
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

    // The statement is kept only when it is shown; every engine keeps the
    // departures taken.
    const bool explain = args.Has("explain");
    Engine engine(rules);
    if (explain && levy_engine_set_trail(engine.e, 1) != 0)
        throw DataError("--explain: this build of the library keeps no statement of its calculations");
    const AllTaxRecord input = rec;
    levy_calculate_all_tax(engine.e, &rec);
    Departures departures;
    Statement statement;
    departures.Take(engine.e);
    if (explain) statement.Take(engine.e);
    const std::array<double, kResultCount> taxes = ResultsOf(rec);
    double eicPayment = 0;
    if (eicStatus) {
        eicPayment = EicPaymentOf(engine.e, rec, eicStatus->c_str());
        departures.Take(engine.e);
        if (explain) statement.Take(engine.e);
    }
    LevyWarnings warnings;
    WarningsOf(engine.e, rec, eicStatus ? eicStatus->c_str() : nullptr, warnings);
    SayWarnings(warnings, args, CalcOptionOf);

    const std::string state = CodeText(rec.StateCode.Chars, rec.StateCode.Length);
    std::string sdi = CodeText(rec.SdiStateCode.Chars, rec.SdiStateCode.Length);
    if (sdi.find_first_not_of(' ') == std::string::npos) sdi = state;
    if (sdi.find_first_not_of(' ') == std::string::npos) sdi = "CA";
    const auto suffix = [](const std::string& code) { return code.empty() ? std::string() : " " + code; };
    const std::string local1 = CodeText(rec.Local1Code.Chars, rec.Local1Code.Length);
    const std::string local2 = CodeText(rec.Local2Code.Chars, rec.Local2Code.Length);
    const TaxLabels labels = {{"federal income tax", "Social Security", "Medicare", "state income tax" + suffix(state),
                               "disability insurance" + suffix(sdi), "local tax 1" + suffix(local1),
                               "local tax 2" + suffix(local2)}};
    SayDepartures(departures, labels);

    const PayTotals totals = TotalsOf(rec, taxes, eicPayment);
    // --rules both: the same paycheck under the published rules, on an
    // engine of its own.
    std::optional<Figured> published;
    if (both) {
        Engine other(LEVY_RULES_PUBLISHED);
        AllTaxRecord again = input;
        levy_calculate_all_tax(other.e, &again);
        Figured& p = published.emplace();
        p.taxes = ResultsOf(again);
        p.eicPayment = eicStatus ? EicPaymentOf(other.e, again, eicStatus->c_str()) : 0;
        p.totals = TotalsOf(again, p.taxes, p.eicPayment);
    }
    const Figured withheld{taxes, eicPayment, totals};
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
        AppendMember(out, "Departures", DeparturesJson(departures));
        if (published) {
            std::string p = "{", d = "{";
            for (std::size_t f = 0; f < kFigureCount; ++f) {
                AppendMember(p, kFigureNames[f], FigureText(*published, f));
                AppendMember(d, kFigureNames[f], DifferenceText(withheld, *published, f));
            }
            AppendMember(out, "Published", p + "}");
            AppendMember(out, "Difference", d + "}");
        }
        if (explain) AppendMember(out, "statement", statement.json);
        out += "}\n";
    } else {
        const auto row = [&](std::string_view key, std::string_view label, std::size_t figure) {
            if (!published) Line(out, key, label, FigureText(withheld, figure));
            else
                BothLine(out, key, label, FigureText(withheld, figure), FigureText(*published, figure),
                         DifferenceText(withheld, *published, figure));
        };
        if (published) BothLine(out, "", "", "withheld", "published", "difference");
        Line(out, "TaxDate", "pay date", DateText(rec.TaxDate));
        Line(out, "GrossWages", "gross wages", AmountText(levy_real6_to_double(&rec.GrossWages)));
        if (CentsOf(levy_real6_to_double(&rec.PretaxDeductions)) != 0)
            Line(out, "PretaxDeductions", "pre-tax deductions",
                 AmountText(levy_real6_to_double(&rec.PretaxDeductions)));
        if (CentsOf(levy_real6_to_double(&rec.IncomeTaxDeductions)) != 0)
            Line(out, "IncomeTaxDeductions", "income tax deductions",
                 AmountText(levy_real6_to_double(&rec.IncomeTaxDeductions)));
        for (std::size_t i = 0; i < kResultCount; ++i) row(kResultNames[i], labels.names[i], i);
        row("TotalTax", "total withheld", kTotalTax);
        if (eicStatus) row("EicPayment", "advance earned income credit", kEicPayment);
        row("NetPay", "net pay", kNetPay);
        if (explain) {
            out += "\nHow each tax was figured";
            out += levy_engine_rules(engine.e) == LEVY_RULES_PUBLISHED ? " (the published rules)\n"
                                                                       : " (the compatible rules)\n";
            out += StatementText(statement, departures, TaxLabelOf, &labels);
        }
    }
    Print(out);
    return 0;
}

}  // namespace levycalc::cli
