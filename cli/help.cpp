#include "help.h"

#include <string>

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

std::string Placeholder(Kind k) {
    switch (k) {
        case Kind::Date:
            return "DATE";
        case Kind::Amount:
            return "AMOUNT";
        case Kind::Percent:
            return "PERCENT";
        case Kind::PayPeriods:
            return "N|FREQUENCY";
        case Kind::Count:
            return "N";
        case Kind::Text:
            return "TEXT";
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

std::string Rules(std::size_t indent) {
    return Entry("  --rules compatible|published",
                 "compatible (the default): the rules of the library's entry points, their results to the bit. "
                 "published: each known departure from what the government or the state published for the pay "
                 "date corrected (docs/COVERAGE.md lists them).",
                 indent);
}

constexpr const char* kExit = R"(Exit status:
  0  done
  1  bad data: a value, a row or a file that is not what it should be, or a
     file that cannot be read or written
  2  a wrong command line: an unknown option, a missing or bad option value
)";

}  // namespace

std::string MainHelp() {
    return R"(levycalc - United States payroll tax withholding for pay dates of 2001 to 2008

Usage:
  levycalc calc --tax-date DATE --gross-wages AMOUNT [OPTIONS]
                                  one paycheck: each tax, the total, the net pay
  levycalc batch [OPTIONS] [FILE|-]
                                  a whole payroll (CSV or JSON Lines), every row
                                  written back with its seven taxes
  levycalc eic --tax-date DATE --gross-wages AMOUNT --pay-periods N --status S|M|W|H
                                  the advance earned income credit of a paycheck
  levycalc supp-rate [--json] STATE
                                  a state's flat supplemental withholding rate
  levycalc help [COMMAND]         this text, or the full text of a command
  levycalc --version              the version of the command and its library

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
  levycalc calc --tax-date DATE --pay-periods N|FREQUENCY [OPTIONS]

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
option not given is 0 or blank, but for --pay-periods, which every paycheck
has:
)";
    for (const Column& c : kColumns) s += Entry("  --" + std::string(c.option) + " " + Placeholder(c.kind), c.help, 34);
    s += R"(
Other options:
  --date, --state, --sdi-state, --frequency
                                  the same as --tax-date, --state-code,
                                  --sdi-state-code, --pay-periods
  --eic-status S|M|W|H            also figure the advance earned income credit
                                  (S single, H head of household from 2004, M
                                  married with both spouses filing a
                                  certificate, W married without, from 2002)
  --json                          one JSON object instead of the table: the
                                  seven taxes under their field names, TotalTax,
                                  EicPayment, NetPay (numbers with two
                                  decimals) and Warnings
)" + Rules(34) + R"(  -h, --help                      this text

)" + kValues + R"(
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
  levycalc batch [OPTIONS] [FILE|-]

Reads a payroll from FILE (or standard input, "-") and writes every row back,
in the same order, with the seven results of the combined calculation added:
FedTax, FicaTax, MedTax, StateTax, SdiTax, Local1Tax, Local2Tax. The output is
the same, byte for byte, for any number of threads.

Input:
  CSV with a header row (RFC 4180: fields with a comma, a quote or a line end
  are quoted with ", a quote inside doubled; lines end in LF or CRLF; a UTF-8
  byte order mark is dropped; an empty line is no row), or JSON Lines (one JSON
  object per line, each member a column; a value is a number, a string or
  null, which is blank). A file whose first character is "{" is JSON Lines,
  any other CSV, unless --input-format says. A row (or line) holds at most
  1 MiB (1048576 bytes, its line end not counted): a longer one is a bad row
  of its line, its bytes not kept.

Columns (header names or member names, matched exactly): the input fields of
AllTaxRecord in levycalc.h. A column not given is 0 or blank for every row, an
empty value 0 or blank for its row; only PayPeriods must be given. Any other name is an error that names it:
a result column (FedTax...), a reserved field, an unknown name, a name given
twice.

)";
    for (const Column& c : kColumns) s += Entry("  " + Padded(std::string(c.name), 20) + KindText(c.kind), c.help, 31);
    s += R"(
Output (standard output, or --output FILE):
  CSV: the input's header and fields as given (quoted where they must be),
  then the seven results with exactly two decimals. From JSON Lines the CSV
  columns are every input field above, in that order. JSON Lines: each row's
  members as given (from CSV each field as a JSON string), then the results as
  numbers with two decimals. With --warnings a Warnings column follows (CSV:
  codes separated by blanks; JSON: an array), each warning written CODE:Column,
  e.g. DATE_AFTER_RULES:TaxDate STATE_NO_FORMULA:StateCode. The warnings are
  those the library's paycheck gives for the row's values (an amount with
  digits below the cent taken at its nearest cent); they never change a
  figure. With --keep-going an Error column follows, then an Input column
  (JSON Lines: members Error and, for a bad row, Input). JSON Lines output
  holds UTF-8 text only: a CSV field (or a JSON line) with a byte of no UTF-8
  character is an error of its row, written with that byte as \u00XX.

  Every batch counts the library's warnings, listed or not: when there are
  any, standard error sums them up at the end, each code with its rows and
  the first line that has it.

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
  -o, --output FILE       write to FILE (a regular file replaced only when
                          the batch succeeds); "-" or none: standard output
                          (written as the rows are figured)
  --format csv|jsonl      the output's format (default: the input's)
  --input-format csv|jsonl
                          the input's format, whatever its first character
  -j, --threads N         threads that figure the rows (default: every core
                          this process may use)
  --warnings              add the Warnings column
  --keep-going            write every row, bad ones with their Error
  --max-errors N          bad rows (and faults of the header) named on
                          standard error (default 20; the rest are counted)
  --no-progress           never show progress (it shows only when standard
                          error is a terminal, the rows do not go to a
                          terminal themselves and the batch passes 5000 rows:
                          rows, rows per second, time left)
)" + Rules(26) + R"(  -h, --help              this text

)" + kValues + R"(
Examples:
  levycalc batch examples/payroll-2008.csv
  levycalc batch payroll.jsonl --format csv --output taxes.csv --threads 4
  levycalc batch --keep-going --warnings - < payroll.csv > checked.csv

)" + kExit;
    return s;
}

std::string EicHelp() {
    return R"(levycalc eic - the advance earned income credit of a paycheck

Usage:
  levycalc eic --tax-date DATE --gross-wages AMOUNT --pay-periods N|FREQUENCY --status S|M|W|H [OPTIONS]

The advance payment of the earned income credit for the pay period
(T1CalculateEICTax), from the advance EIC payment tables of the pay date's
year, on the gross wages annualized by the pay periods. It is paid to the
employee on top of the net pay. Warnings about the values go to standard
error.

Options:
  --tax-date DATE         pay date, MM/DD/YYYY or YYYY-MM-DD (also --date)
  --gross-wages AMOUNT    gross wages of the pay period
  --pay-periods N|FREQUENCY
                          pay periods per year or a pay frequency (also
                          --frequency)
  --status S|M|W|H        S single, H head of household (from 2004), M married
                          with both spouses filing a certificate, W married
                          without (from 2002); any other status gives 0 (also
                          --eic-status, --filing-status)
  --json                  {"TaxDate": ..., "GrossWages": ..., "EicPayment": ...}
)" + Rules(26) + R"(  -h, --help              this text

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
  levycalc supp-rate [--json] STATE

Prints the flat rate, in percent, that the state applies to supplemental
wages (T1CalculateStateSuppTaxRate), in the fewest digits that read back as
the library's value: 4.63, 6. A state without such a rate gives 0; a code the
library does not know is an error (codes are compared exactly: "co" is none).
The rate does not depend on the pay date or the rules.

Options:
  --json                  {"StateCode": "CO", "SuppRate": 4.63}
  -h, --help              this text

Example:
  $ levycalc supp-rate CO
  4.63

)" + std::string(kExit);
}

}  // namespace levycalc::cli
