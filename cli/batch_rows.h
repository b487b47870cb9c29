// The rows of levycalc batch: how a file's columns are read (the header
// checked against the record's fields), and how one row is checked, figured
// and written, by a worker of its own engine; how the rows are read one after
// the other, and what the end of a batch says. No threads here: batch.cpp
// runs many workers on its pool, the web page one in its worker.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch.h"
#include "csv.h"
#include "io.h"
#include "json.h"
#include "levycalc_engine.h"
#include "payroll.h"
#include "statement.h"

namespace levycalc::cli {

struct BadRow {
    std::uint64_t line;  // where the fault is
    std::string detail;  // "column 3 (GrossWages): expected ..."
};

// What a thread writes while the others work, and the block of rows the
// reader fills while the workers read the one before, each on cache lines of
// its own: one thread's writes never slow another's reads.
constexpr std::size_t kCacheLine = 64;

struct alignas(kCacheLine) Slice {
    std::string out;
    std::string explain;  // --explain: the statement of each row, a line each
    std::vector<BadRow> bad;
    WarningTally warned;
};

constexpr std::size_t kNone = std::string_view::npos;

// What the rows are and how each is written.
struct Layout {
    Format in = Format::Csv, out = Format::Csv;
    char delimiter = ',';              // of CSV, in and out
    std::vector<std::string> header;   // CSV input: the names as given
    std::vector<std::size_t> inputOf;  // CSV input: the input column of each (kInputCount: none)
    std::vector<bool> kept;            // CSV input: each column written back (not old figures replaced)
    std::size_t eicAt = kNone;         // CSV input: the EicStatus column
    bool eicColumn = false;            // JSON Lines input, CSV output: an EicStatus column after the fields
    std::vector<std::size_t> extras;   // the figures after the seven (of kFigureNames), in order
    bool sums = false;                 // a figure beyond the seven is written (or compared)
    bool replace = false;              // old figures and a batch's other columns are dropped
    bool compare = false;              // old figures kept, each with its difference; other such columns dropped
    std::array<std::size_t, kFigureCount> oldAt{};  // CSV input, compare: the column of each figure held (kNone)
    std::uint32_t held = 0;                         // CSV input, compare: a bit for each figure held (1 << figure)
    bool warnings = false, keepGoing = false;
    bool both = false;     // --rules both: each figure's published figure and difference after the figures
    bool explain = false;  // each row's statement into its slice's explain
};

// The figures of a row: the seven results, the total, the credit, the net
// pay.
struct Figures {
    std::array<double, kResultCount> taxes{};
    double eicPayment = 0;
    PayTotals totals;
    std::array<long double, kFigureCount> oldCents{};  // --compare: the figures the row holds
};

class alignas(kCacheLine) RowWorker {
 public:
    // published: with --rules both, the engine of the published rules; the
    // engine keeps a statement with --explain (levy_engine_set_trail).
    RowWorker(const Layout& layout, LevyEngine* engine, LevyEngine* published = nullptr)
        : layout_(layout), engine_(engine), published_(published) {}

    // One row: checked always; figured and written when produce is set.
    void Process(const FieldStore& store, const RawRow& row, bool produce, Slice& slice);

 private:
    bool Figure(const RowTexts& texts, std::size_t& badColumn, std::string& why);

    // Every row's warnings are counted, listed or not. eicStatus: the
    // row's status of the advance credit ("" or none: no credit).
    void Calculate(std::string_view eicStatus, std::uint64_t line, Slice& slice);

    // --explain: the row's line of the statements, in the order of the rows;
    // error for a bad row written with its error.
    void Explain(std::uint64_t row, const std::string* error, Slice& slice) const;

    // The error of a bad row, as its Error column gives it.
    static std::string ErrorText(const BadRow& b) { return "line " + std::to_string(b.line) + ": " + b.detail; }

    void Csv(const FieldStore& rows, const RawRow& raw, bool produce, Slice& slice);

    // With --compare, the figures a row holds, in cents; the fault of the
    // first that is no amount.
    std::optional<BadRow> OldFigures(const FieldStore& store, const RawRow& row);

    bool OldFigure(std::string_view text, std::size_t figure, std::string& why);

    // The fault of a member's name or value, if any.
    std::string MemberProblem(const JsonMember& m, NameKind kind, std::string_view one, std::string_view other,
                              bool seen) const;

    void Jsonl(const FieldStore& store, const RawRow& row, bool produce, Slice& slice);

    const Layout& layout_;
    LevyEngine* engine_;  // for the advance credit of a row
    LevyEngine* published_;
    AllTaxRecord rec_{}, again_{};  // again_: the row figured by the published rules
    LevyWarnings warnings_{};
    Departures departures_;
    Statement statement_;
    Figures results_, publishedResults_;
    std::vector<JsonMember> members_;
    std::vector<bool> dropped_;  // of members_: old figures, not written back
    FieldStore fields_;
};

// The problems of a header, one message each; none when every column is an
// input field (or the credit's status), once. Fills the layout's roles of the
// columns.
std::vector<std::string> CheckHeader(Layout& layout);

// A header whose one column holds another delimiter than the one the batch
// reads by: the file is likely separated by it.
std::string OtherDelimiter(const std::vector<std::string>& header, char delimiter);

// Reads the header row of a CSV batch into layout.header and checks it,
// saying each problem (at most maxErrors of those of the columns) as the batch
// does, and a note when no column holds the pay date; false when the batch
// cannot go on.
bool ReadCsvHeader(CsvRowReader& csv, Layout& layout, const std::string& name, std::size_t maxErrors,
                   const std::function<void(const std::string&)>& say);

// The header row of CSV output, line end included; "" for JSON Lines.
std::string HeaderLine(const Layout& layout);

// The format of a batch's input: the one given, or by its first character
// past blanks and line ends, JSON Lines for "{" and CSV for any other. None
// for a file with no byte at all (a byte order mark aside), said as the batch
// says it.
std::optional<Format> InputFormat(Reader& in, std::optional<Format> given, const std::string& name,
                                  const std::function<void(const std::string&)>& say);

// The rows of a batch's input one after the other: CSV after its header row,
// or JSON Lines. Messages call the input by the reader's name.
class RowSource {
 public:
    RowSource(Reader& in, Format format, char delimiter);

    // CSV: the header row read and checked into layout (ReadCsvHeader);
    // false when the batch cannot go on. JSON Lines has none.
    bool ReadHeader(Layout& layout, std::size_t maxErrors, const std::function<void(const std::string&)>& say);

    // The next row into store; false at the end of the rows, and from a
    // quote that is never closed on, the fault in OpenQuote.
    bool Next(FieldStore& store, RawRow& row);

    // The quote that opens a field and is never closed, as the batch says
    // it; "" when there is none.
    const std::string& OpenQuote() const { return openQuote_; }

 private:
    Reader& in_;
    std::optional<CsvRowReader> csv_;
    std::optional<LineReader> lines_;
    bool ended_ = false;
    std::string openQuote_;
};

// What a batch has done by the end of its rows.
struct BatchTally {
    std::uint64_t rows = 0, badRows = 0;
    std::uint64_t rowsOut = 0;  // gone out already: written directly, a block at a time
    WarningTally warned;
    std::string openQuote;  // RowSource::OpenQuote

    // Counts bad rows, each of the batch's first maxErrors named as it
    // comes: "payroll.csv:12: column 3 (GrossWages): expected ...".
    void CountBad(const std::vector<BadRow>& bad, const std::string& name, std::size_t maxErrors,
                  const std::function<void(const std::string&)>& say);
};

// The end of a batch: what it says, and its exit status. A batch that fails
// (a quote never closed, a bad row without --keep-going) says so and what it
// leaves: no output, or the rows already gone out. Otherwise commit gives the
// output its place (a failure of it leaves by its exception), then the
// warnings are summed up and bad rows written with their error counted.
int EndBatch(const BatchTally& tally, const Layout& layout, std::size_t maxErrors, const std::function<void()>& commit,
             const std::function<void(const std::string&)>& say);

}  // namespace levycalc::cli
