// levycalc batch: its command line read into the options of a batch, which
// RunBatch (batch.cpp) runs.
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "batch.h"
#include "command_options.h"
#include "command_support.h"
#include "commands.h"
#include "csv.h"
#include "help.h"
#include "messages.h"
#include "payroll.h"
#include "values.h"

namespace levycalc::cli {

namespace {

std::optional<Format> FormatOf(const Arguments& args, std::string_view option) {
    const std::optional<std::string> v = args.Value(option);
    if (!v) return std::nullopt;
    if (*v == "csv") return Format::Csv;
    if (*v == "jsonl") return Format::Jsonl;
    throw UsageError("--" + std::string(option) + " takes csv or jsonl, not " + Quoted(*v));
}

std::size_t PositiveCount(const Arguments& args, std::string_view option, std::size_t fallback, std::size_t most) {
    const std::optional<std::string> v = args.Value(option);
    if (!v) return fallback;
    std::int32_t n = 0;
    std::string why;
    if (v->empty() || !ParseCount(*v, n, why) || n < 0 || static_cast<std::size_t>(n) > most ||
        (n == 0 && option == "threads"))
        throw UsageError("--" + std::string(option) + " takes a whole number from " +
                         (option == "threads" ? "1" : "0") + " to " + std::to_string(most) + ", not " + Quoted(*v));
    return static_cast<std::size_t>(n);
}

// The figures of --columns, in the order given: names of figures beyond the
// seven, separated by commas, matched as column names are.
std::vector<std::size_t> ExtraColumns(std::string_view list) {
    std::vector<std::size_t> extras;
    const std::string choices = "TotalTax, EicPayment or NetPay";
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        std::size_t figure;
        const NameKind kind = KindOfName(name, figure);
        if (kind != NameKind::Result)
            throw UsageError("--columns takes " + choices + " (separated by commas), not " + Quoted(name));
        if (figure < kResultCount)
            throw UsageError("--columns: " + std::string(kFigureNames[figure]) +
                             " is always written; the columns it adds are " + choices);
        for (std::size_t e : extras)
            if (e == figure) throw UsageError("--columns names " + std::string(kFigureNames[figure]) + " twice");
        extras.push_back(figure);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return extras;
}

}  // namespace

std::string BatchHelp() {
    std::string s = R"(levycalc batch - a whole payroll through the combined calculation, on every core

Usage:
)" + Usage("batch") +
                    R"(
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
  the first line that has it. A departure from the published rules that a
  row's figures took (where the compatible rules, the default, withhold
  otherwise than the government or the state published) counts as a warning
  does: DEPARTURE_ and its name, with the column of the figure that took it,
  e.g. DEPARTURE_MI_RATE_2007:StateTax.

  --rules both figures each row under both rule sets: the figures written are
  the compatible ones, and after them (and after any Diff column) come, for
  each of them in the same order, the figure under the published rules and
  the difference, published less compatible: FedTax_published,
  FedTax_difference, FicaTax_published, ... (JSON Lines: members of the same
  names). --replace-results and --compare drop such columns of a file read.

  --explain FILE writes the statement of each row's calculation, as the
  library recorded it, to FILE: JSON Lines, one line per row in the order of
  the rows, each the library's statement object (docs/statement.md) with a
  "row" member first, the row's line in the input as errors name it; a bad
  row written with --keep-going has a line of "row" and "error". FILE is
  written whole or not at all, as --output is ("-": standard output, when
  the rows go to a file). Without --explain no engine keeps a statement, and
  a batch runs as fast as ever.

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
)" + OptionList(BatchOptionSpecs(), 26) +
         R"(
)" + kValues +
         R"(
Examples:
  levycalc batch examples/payroll-2008.csv
  levycalc batch payroll.jsonl --format csv --output taxes.csv --threads 4
  levycalc batch --keep-going --warnings - < payroll.csv > checked.csv
  levycalc batch --delimiter semicolon --columns TotalTax,NetPay export.csv
  levycalc batch --compare register.csv -o differences.csv
  levycalc batch --rules both --explain statements.jsonl payroll.csv -o taxes.csv

)" + kExit;
    return s;
}

int BatchCommand(std::span<char* const> argv) {
    const Arguments args("batch", BatchOptionSpecs(), argv);
    if (args.Has("help")) {
        Print(BatchHelp());
        return 0;
    }
    BatchOptions o;
    if (args.Operands().size() > 1)
        throw UsageError("takes one FILE (or - for standard input), found " + std::to_string(args.Operands().size()));
    if (args.Operands().empty()) {
        if (::isatty(STDIN_FILENO) == 1) throw UsageError("needs a FILE, or - to read the payroll from standard input");
    } else {
        o.input = args.Operands().front();
    }
    o.output = args.Value("output").value_or("-");
    if (o.output.empty()) throw UsageError("--output needs a file name (or - for standard output)");
    o.outputFormat = FormatOf(args, "format");
    o.inputFormat = FormatOf(args, "input-format");
    o.threads = static_cast<unsigned>(PositiveCount(args, "threads", 0, 1024));
    o.maxErrors = PositiveCount(args, "max-errors", 20, 1000000);
    o.warnings = args.Has("warnings");
    o.keepGoing = args.Has("keep-going");
    o.progress = !args.Has("no-progress");
    o.rules = RulesOf(args, &o.bothRules);
    if (const std::optional<std::string> e = args.Value("explain")) {
        if (e->empty()) throw UsageError("--explain needs a file name (or - for standard output)");
        if (*e == o.output)
            throw UsageError("--explain " + *e + " is the output itself: the statements go to a file of their own");
        o.explain = *e;
    }
    if (const std::optional<std::string> d = args.Value("delimiter")) {
        const Delimiter* named = DelimiterNamed(*d);
        if (!named)
            throw UsageError("--delimiter takes comma, semicolon, tab or pipe (or , ; | and a tab), not " + Quoted(*d));
        o.delimiter = named->character;
    }
    if (const std::optional<std::string> c = args.Value("columns")) o.extras = ExtraColumns(*c);
    o.replaceResults = args.Has("replace-results");
    o.compare = args.Has("compare");
    if (o.replaceResults && o.compare)
        throw UsageError("--replace-results and --compare exclude each other: figures are either replaced or compared");
    return RunBatch(o);
}

}  // namespace levycalc::cli
