// levycalc eic: the advance earned income credit of a paycheck, from the
// advance payment tables of the pay date's year.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "command_options.h"
#include "command_support.h"
#include "commands.h"
#include "help.h"
#include "messages.h"
#include "values.h"

namespace levycalc::cli {

namespace {

// The option of eic that gives a paycheck field, by its first name.
std::string_view EicOptionOf(std::int32_t field) {
    switch (field) {
        case LEVY_FIELD_PAY_DATE: return "tax-date";
        case LEVY_FIELD_GROSS_WAGES: return "gross-wages";
        case LEVY_FIELD_PAY_PERIODS: return "pay-periods";
        case LEVY_FIELD_EIC_STATUS: return "status";
        default: return {};
    }
}

bool EicField(std::int32_t field) { return !EicOptionOf(field).empty(); }

}  // namespace

std::string EicHelp() {
    return R"(levycalc eic - the advance earned income credit of a paycheck

Usage:
)" + Usage("eic") +
           R"(
The advance payment of the earned income credit for the pay period
(T1CalculateEICTax), from the advance EIC payment tables of the pay date's
year, on the gross wages annualized by the pay periods. It is paid to the
employee on top of the net pay. Warnings about the values go to standard
error.

Options:
)" + OptionList(EicOptions(), 26) +
           R"(
)" + kValues +
           R"(
Example:
  $ levycalc eic --tax-date 2008-03-14 --gross-wages 400 --pay-periods weekly --status S
  TaxDate              pay date                       03/14/2008
  GrossWages           gross wages                        400.00
  EicPayment           advance earned income credit        24.32

)" + kExit;
}

int EicCommand(std::span<char* const> argv) {
    const Arguments args("eic", EicOptions(), argv);
    if (args.Has("help")) {
        Print(EicHelp());
        return 0;
    }
    NoOperands(args);
    const std::int32_t rules = RulesOf(args);
    if (!args.Has("tax-date")) throw UsageError("needs --tax-date DATE: the pay date selects the year's table");
    if (!args.Has("status")) throw UsageError("needs --status S, M, W or H");
    if (!args.Has("pay-periods"))
        throw UsageError("needs --pay-periods N or a pay frequency: the credit is figured on the annual wages");

    std::string why;
    Date date;
    if (!ParseDate(*args.Value("tax-date"), date, why)) throw UsageError(args.Spelling("tax-date") + ": " + why);
    const std::string gross = args.Value("gross-wages").value_or("");
    EicRecord rec{};
    if (!ParseNumber(gross, rec.GrossWages, why)) throw UsageError(args.Spelling("gross-wages") + ": " + why);
    std::int32_t periods = 0;  // the record's field is packed: read it beside
    if (!ParsePayPeriods(*args.Value("pay-periods"), periods, why))
        throw UsageError(args.Spelling("pay-periods") + ": " + why);
    rec.PayPeriods = periods;
    const std::string status = *args.Value("status");
    if (status.size() > 1 || status.find('\0') != std::string::npos)
        throw UsageError(args.Spelling("status") + ": expected one character (S, M, W or H), found " + Quoted(status));
    levy_string1_set(&rec.FilingStatus, status.c_str());

    Engine engine(rules);
    LevyString10 day{};
    levy_date_set(&day, date.year, date.month, date.day);
    levy_set_date(engine.e, &day);
    const double payment = levy_calculate_eic_tax(engine.e, &rec);

    // The warnings a paycheck of the same values gives about them.
    LevyPaycheck p;
    levy_paycheck_init(&p);
    p.year = date.year, p.month = date.month, p.day = date.day;
    p.pay_periods = rec.PayPeriods;
    p.gross_wages_cents = CentsOf(levy_real6_to_double(&rec.GrossWages));
    p.eic_status = status.c_str();
    LevyWarnings warnings;
    levy_warnings_init(&warnings);
    levy_paycheck_warnings(engine.e, &p, &warnings);
    SayWarnings(warnings, args, EicOptionOf);

    std::string out;
    if (args.Has("json")) {
        out = "{";
        std::string d;
        AppendJsonString(d, DateText(day));
        AppendMember(out, "TaxDate", d);
        AppendMember(out, "GrossWages", AmountText(levy_real6_to_double(&rec.GrossWages)));
        AppendMember(out, "EicPayment", AmountText(payment));
        AppendWarningsJson(out, warnings, EicField);
        out += "}\n";
    } else {
        Line(out, "TaxDate", "pay date", DateText(day));
        Line(out, "GrossWages", "gross wages", AmountText(levy_real6_to_double(&rec.GrossWages)));
        Line(out, "EicPayment", "advance earned income credit", AmountText(payment));
    }
    Print(out);
    return 0;
}

}  // namespace levycalc::cli
