#include "command_options.h"

#include "commands.h"
#include "payroll.h"
#include "values.h"

namespace levycalc::cli {

namespace {

constexpr std::string_view kRulesHelp =
    "compatible (the default): the rules of the library's entry points, their results to the bit. published: each "
    "known departure from what the government or the state published for the pay date corrected "
    "(docs/COVERAGE.md lists them).";

constexpr std::string_view kCalcRulesHelp =
    "compatible (the default): the rules of the library's entry points, their results to the bit. published: each "
    "known departure from what the government or the state published for the pay date corrected "
    "(docs/COVERAGE.md lists them). both: the compatible figures withheld, and beside each the published figure "
    "and the difference (published less withheld)";

constexpr std::string_view kBatchRulesHelp =
    "compatible (the default): the rules of the library's entry points, their results to the bit. published: each "
    "known departure from what the government or the state published for the pay date corrected "
    "(docs/COVERAGE.md lists them). both: the compatible figures, then for each figure written a column of the "
    "published figure and one of the difference, published less compatible (FedTax_published, "
    "FedTax_difference, ...)";

std::string_view Placeholder(Kind k) {
    switch (k) {
        case Kind::Date: return "DATE";
        case Kind::Amount: return "AMOUNT";
        case Kind::Percent: return "PERCENT";
        case Kind::PayPeriods: return "N|FREQUENCY";
        case Kind::Count: return "N";
        case Kind::Text: return "TEXT";
    }
    return "";
}

}  // namespace

const std::vector<OptionSpec>& CalcOptions() {
    static const std::vector<OptionSpec> specs = [] {
        std::vector<OptionSpec> s;
        // One per input field of the record, spelled as the option or as
        // the field, and the shorter names of the commonest.
        for (const Column& c : kColumns) {
            OptionSpec o{{c.option, c.name}, true, Placeholder(c.kind), c.help};
            for (const OptionAlias& a : kOptionAliases)
                if (a.field == c.name) o.names.push_back(a.alias);
            s.push_back(o);
        }
        s.push_back({{"eic-status", "EicStatus"},
                     true,
                     "S|M|W|H",
                     "also figure the advance earned income credit (S single, H head of household from 2004, M "
                     "married with both spouses filing a certificate, W married without, from 2002)"});
        s.push_back({{"json"},
                     false,
                     {},
                     "one JSON object instead of the table: the seven taxes under their field names, TotalTax, "
                     "EicPayment, NetPay (numbers with two decimals), Warnings and Departures (with --rules both, "
                     "Published and Difference: the same figures under the published rules and their difference; "
                     "with --explain, statement: the steps of each tax as the library gives them)"});
        s.push_back({{"explain"},
                     false,
                     {},
                     "after the table, how each tax was figured: a section per tax, a line per step (the period "
                     "of the rules in force and its source, the amounts, the row of the table, the allowances, "
                     "the division by the pay periods, the rounding), and the departures from the published rules "
                     "taken"});
        s.push_back({{"rules"}, true, "compatible|published|both", kCalcRulesHelp});
        s.push_back({{"help", "h"}, false, {}, "this text"});
        return s;
    }();
    return specs;
}

const std::vector<OptionSpec>& BatchOptionSpecs() {
    static const std::vector<OptionSpec> specs = {
        {{"output", "o"},
         true,
         "FILE",
         "write to FILE (a regular file replaced only when the batch succeeds); \"-\" or none: standard output "
         "(written as the rows are figured)"},
        {{"format"}, true, "csv|jsonl", "the output's format (default: the input's)"},
        {{"input-format"}, true, "csv|jsonl", "the input's format, whatever its first character"},
        {{"delimiter", "d"},
         true,
         "comma|semicolon|tab|pipe",
         "what separates the fields of CSV, in the input and the output (default: comma); also the character "
         "itself: , ; | or a tab"},
        {{"columns"},
         true,
         "LIST",
         "figures to add after the seven, in the order given, separated by commas: TotalTax (the taxes' sum), "
         "EicPayment (the advance earned income credit of the row's EicStatus), NetPay (the gross wages less both "
         "deductions and every tax, plus the credit), as calc figures them"},
        {{"replace-results"},
         false,
         {},
         "take a file that already holds figures (a batch's output): its result columns, Warnings, Error, Input "
         "and Diff columns are dropped and every figure is written again"},
        {{"compare"},
         false,
         {},
         "keep the figures the file holds and add, for each of them, a Diff column (FedTaxDiff...): the new "
         "figure less the one held; the figures it lacks are added as always"},
        {{"threads", "j"}, true, "N", "threads that figure the rows (default: every core this process may use)"},
        {{"warnings"}, false, {}, "add the Warnings column"},
        {{"keep-going"}, false, {}, "write every row, bad ones with their Error"},
        {{"max-errors"},
         true,
         "N",
         "bad rows (and faults of the header) named on standard error (default 20; the rest are counted)"},
        {{"no-progress"},
         false,
         {},
         "never show progress (it shows only when standard error is a terminal, the rows do not go to a terminal "
         "themselves and the batch passes 5000 rows: rows, rows per second, time left)"},
        {{"explain"},
         true,
         "FILE",
         "write the statement of each row's calculation to FILE, as JSON Lines in the order of the rows: the "
         "library's statement with a \"row\" member first, the row's line in the input (a bad row written with "
         "--keep-going: row and error); written whole or not at all, as --output is"},
        {{"rules"}, true, "compatible|published|both", kBatchRulesHelp},
        {{"help", "h"}, false, {}, "this text"},
    };
    return specs;
}

const std::vector<OptionSpec>& EicOptions() {
    static const std::vector<OptionSpec> specs = {
        {{"tax-date", "TaxDate", "date"}, true, "DATE", "pay date, MM/DD/YYYY or YYYY-MM-DD"},
        {{"gross-wages", "GrossWages"}, true, "AMOUNT", "gross wages of the pay period (none: 0)"},
        {{"pay-periods", "PayPeriods", "frequency"}, true, "N|FREQUENCY", "pay periods per year or a pay frequency"},
        {{"status", "eic-status", "filing-status", "FilingStatus"},
         true,
         "S|M|W|H",
         "S single, H head of household (from 2004), M married with both spouses filing a certificate, W married "
         "without (from 2002); any other status gives 0"},
        {{"json"}, false, {}, "{\"TaxDate\": ..., \"GrossWages\": ..., \"EicPayment\": ...}"},
        {{"rules"}, true, "compatible|published", kRulesHelp},
        {{"help", "h"}, false, {}, "this text"},
    };
    return specs;
}

const std::vector<OptionSpec>& SuppRateOptions() {
    static const std::vector<OptionSpec> specs = {
        {{"json"}, false, {}, "{\"StateCode\": \"CO\", \"SuppRate\": 4.63}"},
        {{"help", "h"}, false, {}, "this text"},
    };
    return specs;
}

std::span<const CommandSpec> Commands() {
    static const CommandSpec commands[] = {
        {"calc", "one paycheck: each tax, the total, the net pay",
         "--tax-date DATE --pay-periods N|FREQUENCY [OPTIONS]", CalcOptions, CalcHelp, CalcCommand},
        {"batch", "a whole payroll (CSV or JSON Lines), every row written back with its seven taxes",
         "[OPTIONS] [FILE|-]", BatchOptionSpecs, BatchHelp, BatchCommand},
        {"eic", "the advance earned income credit of a paycheck",
         "--tax-date DATE --pay-periods N|FREQUENCY --status S|M|W|H [OPTIONS]", EicOptions, EicHelp, EicCommand},
        {"supp-rate", "a state's flat supplemental withholding rate", "[--json] STATE", SuppRateOptions, SuppRateHelp,
         SuppRateCommand},
    };
    return commands;
}

std::vector<std::string> Spellings(const OptionSpec& spec) {
    std::vector<std::string> s;
    for (std::string_view n : spec.names) s.push_back((n.size() == 1 ? "-" : "--") + std::string(n));
    return s;
}

std::vector<std::string_view> Choices(const OptionSpec& spec) {
    // A part in capitals (FILE) or N stands for a value: no list.
    std::vector<std::string_view> choices;
    std::string_view v = spec.value;
    if (v == "N|FREQUENCY") {
        for (const Frequency& f : kFrequencies) choices.push_back(f.name);
        return choices;  // a count, or one of these
    }
    if (v.find('|') == std::string_view::npos) return {};
    while (!v.empty()) {
        const std::size_t bar = v.find('|');
        const std::string_view part = v.substr(0, bar);
        bool capitals = true;
        for (char c : part) capitals = capitals && c >= 'A' && c <= 'Z';
        if (part == "N" || (capitals && part.size() > 1)) return {};
        choices.push_back(part);
        v = bar == std::string_view::npos ? std::string_view{} : v.substr(bar + 1);
    }
    return choices;
}

}  // namespace levycalc::cli
