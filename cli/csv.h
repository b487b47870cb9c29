// Comma-separated values as RFC 4180 writes them: a header row, fields
// quoted with " where they hold the delimiter (a comma, or a semicolon, tab
// or pipe), a quote ("") or a line end; lines end in LF or CRLF; an empty
// line is no row. And JSON Lines: one JSON object per line, empty lines
// none. The readers cut the input into rows, keeping every field's bytes;
// the writers append fields to an output text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io.h"

namespace levycalc::cli {

// The characters that may separate the fields of a row, by name: a file
// exported where the decimal mark is a comma is often separated by
// semicolons, one from a spreadsheet by tabs.
struct Delimiter {
    std::string_view name;
    char character;
};
inline constexpr Delimiter kDelimiters[] = {{"comma", ','}, {"semicolon", ';'}, {"tab", '\t'}, {"pipe", '|'}};

// The delimiter of a name or of its character ("tab", "\t", ";"); NULL for
// none.
const Delimiter* DelimiterNamed(std::string_view name);
// "a comma", "a tab": the delimiter as messages name it.
std::string DelimiterName(char delimiter);

// The fields of many rows, one after the other.
class FieldStore {
 public:
    void Clear() {
        bytes_.clear();
        ends_.clear();
    }
    std::size_t Count() const { return ends_.size(); }
    std::size_t Bytes() const { return bytes_.size(); }
    std::string_view Field(std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(bytes_).substr(begin, ends_[i] - begin);
    }
    void Append(char c) { bytes_ += c; }
    char LastByte() const { return bytes_.back(); }
    void Append(std::string_view s) { bytes_ += s; }
    void EndField() { ends_.push_back(bytes_.size()); }
    // Drops every field from the given one on, and the bytes from the given
    // size on.
    void Truncate(std::size_t fields, std::size_t bytes) {
        ends_.resize(fields);
        bytes_.resize(bytes);
    }
    // Drops a CR that ends the bytes appended since `since`.
    void DropTrailingCarriageReturn(std::size_t since) {
        if (bytes_.size() > since && bytes_.back() == '\r') bytes_.pop_back();
    }

 private:
    std::string bytes_;
    std::vector<std::size_t> ends_;
};

// The most bytes a row of CSV or a line of JSON Lines may hold (its line end
// not counted): a longer one is an error of its line, its bytes not kept, so
// that no input makes the reader's memory grow without bound.
inline constexpr std::size_t kMaxRowBytes = std::size_t{1} << 20;

// One row as read: its fields in a FieldStore, the line it starts on, and
// what was wrong with its quoting, if anything.
struct RawRow {
    std::uint64_t line = 0;
    std::size_t firstField = 0, fieldCount = 0;
    std::string problem;  // empty when the row is well formed
    std::uint64_t problemLine = 0;
    std::size_t problemField = 0;  // the field of the row, from 0
};

// Cuts CSV input into rows, each kept as its bytes stand (without its line
// end) as one field of a store: the one part of reading that must go in
// order. SplitCsvRow then cuts a row into its fields, on any thread.
class CsvRowReader {
 public:
    explicit CsvRowReader(Reader& in, char delimiter = ',') : in_(in), delimiter_(delimiter) {}

    enum class Status { Row, End, OpenQuote };
    // Reads the next row that is not empty. OpenQuote: a quoted field runs
    // to the end of the input; OpenLine and OpenColumn say where it opens
    // (the input cannot be cut into rows after it). A row longer than
    // kMaxRowBytes comes back as one empty field with its problem said, read
    // to its end (pastLimit), or only as far as the limit (the rest of the
    // input unread, when nothing more will be read).
    Status Next(FieldStore& store, RawRow& row, bool pastLimit = true);
    std::uint64_t OpenLine() const { return openLine_; }
    std::uint64_t OpenColumn() const { return openColumn_; }

 private:
    Reader& in_;
    char delimiter_;
    std::uint64_t line_ = 1;
    std::uint64_t openLine_ = 0, openColumn_ = 0;
};

// Cuts the bytes of one row (as CsvRowReader keeps them; it starts on line)
// into fields, appended to store: row gets the fields' place and count, and
// what is wrong with the row's quoting, if anything. A quoted field with text
// after its closing quote is kept as its bytes stand, quotes included.
void SplitCsvRow(std::string_view bytes, std::uint64_t line, FieldStore& store, RawRow& row, char delimiter = ',');

// Both at once: each row with its fields.
class CsvReader {
 public:
    using Status = CsvRowReader::Status;
    explicit CsvReader(Reader& in, char delimiter = ',') : rows_(in, delimiter), delimiter_(delimiter) {}
    Status Next(FieldStore& store, RawRow& row);
    std::uint64_t OpenLine() const { return rows_.OpenLine(); }
    std::uint64_t OpenColumn() const { return rows_.OpenColumn(); }

 private:
    CsvRowReader rows_;
    char delimiter_;
    FieldStore raw_;
};

class LineReader {
 public:
    explicit LineReader(Reader& in) : in_(in) {}
    // The next line that holds more than blanks, without its line end, as
    // one field of store. False at the end. A line longer than kMaxRowBytes
    // comes back empty with its problem said.
    bool Next(FieldStore& store, RawRow& row);

 private:
    Reader& in_;
    std::uint64_t line_ = 0;
};

// Appends a field, quoted when it must be (when it holds the delimiter, a
// quote or a line end).
void AppendCsvField(std::string& out, std::string_view field, char delimiter = ',');

}  // namespace levycalc::cli
