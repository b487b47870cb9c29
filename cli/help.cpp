#include "help.h"

#include <span>
#include <string>

#include "command_options.h"
#include "payroll.h"

namespace levycalc::cli {

namespace {

std::string KindText(Kind k) {
    switch (k) {
        case Kind::Date:
            return "date";
        case Kind::Amount:
            return "amount";
        case Kind::Percent:
            return "percent";
        case Kind::PayPeriods:
            return "periods";
        case Kind::Count:
            return "count";
        case Kind::Text:
            return "text";
    }
    return "";
}

// An entry of a list: lead padded to indent, then the text wrapped at 79
// columns, each further line indented as far.
std::string Entry(const std::string& lead, std::string_view text, std::size_t indent) {
    std::string out = lead;
    if (out.size() + 1 > indent) {
        out += "\n";
        out.append(indent, ' ');
    } else {
        out.append(indent - out.size(), ' ');
    }
    std::size_t column = indent;
    bool first = true;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        if (!first && column + 1 + word.size() > 79) {
            out += "\n";
            out.append(indent, ' ');
            column = indent;
        } else if (!first) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        first = false;
    }
    return out + "\n";
}

std::string Padded(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    else s += ' ';
    return s;
}

constexpr const char* kValues = R"(Values:
  Amounts and percentages are read as the library reads a number: leading
  blanks, a sign, digits with a decimal point, an exponent (1.5e3), nothing
  after; no thousands separators, no currency sign. Each becomes the nearest
  6-byte Real6, exactly as levy_real6_from_text gives it. An empty value is 0.
  Exemptions are whole numbers from 0 to 99 (99: exempt). Pay periods are a
  count from 1 to 365 or a pay frequency (any case): weekly 52, biweekly 26,
  semimonthly 24, monthly 12, quarterly 4, semiannual 2, annual 1, daily 260
  (the daily or miscellaneous period of the federal tables); every paycheck
  has them. Dates are MM/DD/YYYY (month and day of one or two digits) or
  YYYY-MM-DD, days of the calendar from 1900 to 2100. Amounts and
  percentages are at most 1000000000000 (10^12) in magnitude; a negative
  amount (a reversal) is taken, and the library warns about it. Any other
  value is an error that names the range. Codes and statuses are
  taken exactly as written (no change of case, no trimming), at most as long
  as their field: a status 1 character, a state code 2, a locality code 10.
  Every result is written with exactly two decimals, rounded to the nearest
  cent, halves away from zero.
)";

// The list of options, each with its value and what it does; the other
// names of an option (but its spellings as a field name) after its text.
std::string OptionList(std::span<const OptionSpec> specs, std::size_t indent) {
    std::string out;
    for (const OptionSpec& o : specs) {
        if (o.help.empty()) continue;
        std::string lead = "  ";
        std::string_view first;
        std::string also;
        for (std::string_view n : o.names)
            if (n.size() == 1) lead.append("-").append(n).append(", ");
        for (std::string_view n : o.names) {
            if (n.size() == 1) continue;
            if (first.empty()) {
                first = n;
                continue;
            }
            if (n.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string_view::npos) continue;
            also.append(also.empty() ? " (also --" : ", --").append(n);
        }
        lead.append("--").append(first);
        if (!o.value.empty()) lead.append(" ").append(o.value);
        out += Entry(lead, std::string(o.help) + (also.empty() ? "" : also + ")"), indent);
    }
    return out;
}

std::string Usage(std::string_view command) {
    for (const CommandSpec& c : Commands())
        if (c.name == command) return "  levycalc " + std::string(c.name) + " " + std::string(c.usage) + "\n";
    return {};
}

constexpr const char* kExit = R"(Exit status:
  0  done
  1  bad data: a value, a row or a file that is not what it should be, or a
     file that cannot be read or written
  2  a wrong command line: an unknown option, a missing or bad option value
)";

constexpr std::string_view kNumbers[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight"};

// Each command with its usage and what it does, and how many there are.
// "levycalc has four commands: calc, batch, eic and supp-rate (and help)."
std::string CommandSentence() {
    const std::span<const CommandSpec> all = Commands();
    std::string s = "levycalc has " + std::string(CommandCount()) + " commands: ";
    for (std::size_t i = 0; i < all.size(); ++i)
        s += (i == 0 ? "" : i + 1 == all.size() ? " and " : ", ") + std::string(all[i].name);
    return s + " (and help).";
}

std::string CommandList() {
    std::string out;
    for (const CommandSpec& c : Commands())
        out += Entry("  levycalc " + std::string(c.name) + " " + std::string(c.usage), c.summary, 34);
    return out;
}

}  // namespace

std::string_view CommandCount() {
    const std::size_t n = Commands().size();
    return n < std::size(kNumbers) ? kNumbers[n] : "many";
}

std::string MainHelp() {
    return R"(levycalc - United States payroll tax withholding for pay dates of 2001 to 2008

Usage:
)" + CommandList() + R"(  levycalc help [COMMAND]         this text, or the full text of a command
  levycalc --version              the version of the command and its library

)" + CommandSentence() + R"(
Every figure is the library's own (liblevycalc, the combined calculation of
T1CalculateAllTax): Social Security, Medicare, federal income tax, state
income tax, state disability insurance and two local taxes, chosen by the pay
date, to the last bit.

Examples:
  levycalc calc --tax-date 06/13/2008 --gross-wages 2500 --pay-periods biweekly \
      --fed-status S --fed-exemptions 1 --state-code NY --state-status S \
      --state-exemptions 1 --local1-code NYC
  levycalc batch payroll.csv --output taxes.csv
  levycalc batch --format jsonl --warnings < payroll.csv > taxes.jsonl
  levycalc supp-rate CO

Run "levycalc COMMAND --help" for each command's options, formats and examples.

)" + std::string(kExit);
}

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
    s += "\n" + std::string(kValues) + R"( + R"(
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

std::string BatchHelp() {
    std::string s = R"(levycalc batch - a whole payroll through the combined calculation, on every core

Usage:
)" + Usage("batch") + R"(
Reads a payroll from FILE (or standard input, "-") and writes every row back,
in the same order, with the seven results of the combined calculation added:
FedTax, FicaTax, MedTax, StateTax, SdiTax, Local1Tax, Local2Tax. The output is
the same, byte for byte, for any number of threads.

Input:
  CSV with a header row (RFC 4180: fields separated by commas, or by
  semicolons, tabs or pipes with --delimiter; a field with the delimiter, a
  quote or a line end is quoted with ", a quote inside doubled; lines end in
  LF or CRLF; a UTF-8 byte order mark is dropped; an empty line is no row),
  or JSON Lines (one JSON object per line, each member a column; a value is
  a number, a string or null, which is blank). A file whose first character is "{" is JSON Lines,
  any other CSV, unless --input-format says. A row (or line) holds at most
  1 MiB (1048576 bytes, its line end not counted): a longer one is a bad row
  of its line, its bytes not kept.

Columns (header names or member names): the input fields of AllTaxRecord in
levycalc.h, and EicStatus, the status of the advance earned income credit
(S, M, W or H, as calc's --eic-status; blank: none) for --columns EicPayment
and NetPay. Names are matched in any case and without blanks, underscores or
hyphens: taxdate, " TaxDate", "Tax Date" and tax_date are all TaxDate; the
output keeps the names as given. A column not given is 0 or blank for every
row, an empty value 0 or blank for its row; only PayPeriods must be given.
Any other name is an error that names it: a result column (FedTax...; but
see --replace-results and --compare), a reserved field, an unknown name, a
name given twice or one that matches two fields.

)";
    for (const Column& c : kColumns) s += Entry("  " + Padded(std::string(c.name), 20) + KindText(c.kind), c.help, 31);
    s += Entry("  " + Padded(std::string(kEicStatusName), 20) + "text",
               "status of the advance earned income credit: S, M, W or H", 31);
    s += R"(
Output (standard output, or --output FILE):
  CSV: the input's header and fields as given (quoted where they must be,
  separated as the input is), then the seven results with exactly two
  decimals, then the figures of --columns. From JSON Lines the CSV columns
  are every input field above but EicStatus, in that order (and EicStatus
  when --columns names EicPayment or NetPay). JSON Lines: each row's
  members as given (from CSV each field as a JSON string), then the results as
  numbers with two decimals. With --warnings a Warnings column follows (CSV:
  codes separated by blanks; JSON: an array), each warning written CODE:Column,
  e.g. DATE_AFTER_RULES:TaxDate STATE_NO_FORMULA:StateCode. The warnings are
  the library's judgement of the row's record, the one it figures (an amount
  with digits below the cent taken at its nearest cent); they never change a
  figure. With --keep-going an Error column follows, then an Input column
  (JSON Lines: members Error and, for a bad row, Input). JSON Lines output
  holds UTF-8 text only: a CSV field (or a JSON line) with a byte of no UTF-8
  character is an error of its row, written with that byte as \u00XX.

  Every batch counts the library's warnings, listed or not: when there are
  any, standard error sums them up at the end, each code with its rows and
  the first line that has it.

  A file of results (a batch's own output, last week's payroll register):
  with --replace-results its figures and the other columns a batch writes
  (Warnings, Error, Input, each ...Diff) are dropped and the rows figured
  again, so that a batch's output read again with the same options gives
  the same bytes. With
  --compare the figures it holds stay as given, and after the results it
  lacks comes a Diff column for each one it holds, in the order of FedTax,
  FicaTax, MedTax, StateTax, SdiTax, Local1Tax, Local2Tax, TotalTax,
  EicPayment, NetPay: the new figure less the old, e.g. FedTaxDiff 1.00 for a
  FedTax held as 429.73 that is 430.73 (an empty figure is 0; one that is no
  amount is an error of its row). JSON Lines: each line's members compared,
  and written as JSON Lines.

  --output FILE is written whole or not at all: the rows go to a file without
  a name in FILE's directory that takes FILE's place only when the batch
  succeeds (where the file system has no unnamed files, a hidden temporary
  name beside FILE). A failed or killed batch leaves FILE as it was, and no
  other file. A file replaced keeps its mode (and its owner and group where
  the process may give them); a new one has the mode the umask leaves; a
  symbolic link is followed and its target replaced. A FILE that is not a
  regular file (a device, a FIFO, a terminal) is written directly, as standard
  output is: the rows go out in order as each block of them is figured, and
  what has gone out stays when the batch fails. FILE may not be the input.

Bad rows:
  Each bad row is named on standard error with the file, the line, the column
  and what was expected, e.g.
    payroll.csv:12: column 3 (GrossWages): expected a number such as 1234.56, found "12,50"
  up to --max-errors of them (the faults of a header too). Any bad row, and no
  output is written (exit status 1; standard output, a pipe or a device stops
  after the blocks of rows before the one that holds it). With --keep-going
  every row is written all the same: a bad row with its fields as given (a
  field whose quoting is broken as its bytes stand), no results, its fault in
  the Error column and its whole line as read in the Input column, so that no
  byte of it is lost (the status is still 1). A quote that is never closed is
  an error of the whole file, --keep-going or not: the rows after it cannot be
  told apart.

Options:
)" + OptionList(BatchOptionSpecs(), 26) + R"(
)" + kValues + R"(
Examples:
  levycalc batch examples/payroll-2008.csv
  levycalc batch payroll.jsonl --format csv --output taxes.csv --threads 4
  levycalc batch --keep-going --warnings - < payroll.csv > checked.csv
  levycalc batch --delimiter semicolon --columns TotalTax,NetPay export.csv
  levycalc batch --compare register.csv -o differences.csv

)" + kExit;
    return s;
}

std::string EicHelp() {
    return R"(levycalc eic - the advance earned income credit of a paycheck

Usage:
)" + Usage("eic") + R"(
The advance payment of the earned income credit for the pay period
(T1CalculateEICTax), from the advance EIC payment tables of the pay date's
year, on the gross wages annualized by the pay periods. It is paid to the
employee on top of the net pay. Warnings about the values go to standard
error.

Options:
)" + OptionList(EicOptions(), 26) + R"(
)" + kValues + R"(
Example:
  $ levycalc eic --tax-date 2008-03-14 --gross-wages 400 --pay-periods weekly --status S
  TaxDate              pay date                       03/14/2008
  GrossWages           gross wages                        400.00
  EicPayment           advance earned income credit        24.32

)" + kExit;
}

std::string SuppRateHelp() {
    return R"(levycalc supp-rate - a state's flat supplemental withholding rate

Usage:
)" + Usage("supp-rate") + R"(
Prints the flat rate, in percent, that the state applies to supplemental
wages (T1CalculateStateSuppTaxRate), in the fewest digits that read back as
the library's value: 4.63, 6. A state without such a rate gives 0; a code the
library does not know is an error (codes are compared exactly: "co" is none).
The rate does not depend on the pay date or the rules.

Options:
)" + OptionList(SuppRateOptions(), 26) + R"(
Example:
  $ levycalc supp-rate CO
  4.63

)" + std::string(kExit);
}

}  // namespace levycalc::cli
