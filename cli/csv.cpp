#include "csv.h"

#include "messages.h"

namespace levycalc::cli {

namespace {

std::string Printable(int c) {
    if (c == '"') return "'\"'";
    if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
    static constexpr char kHex[] = "0123456789ABCDEF";
    return std::string("byte 0x") + kHex[(c >> 4) & 15] + kHex[c & 15];
}

// A character that makes a field need quotes.
bool IsSpecial(char c, char delimiter) { return c == delimiter || c == '\n' || c == '\r' || c == '"'; }

}  // namespace

const Delimiter* DelimiterNamed(std::string_view name) {
    for (const Delimiter& d : kDelimiters)
        if (name == d.name || (name.size() == 1 && name[0] == d.character)) return &d;
    return nullptr;
}

std::string DelimiterName(char delimiter) {
    for (const Delimiter& d : kDelimiters)
        if (d.character == delimiter) return "a " + std::string(d.name);
    return Printable(static_cast<unsigned char>(delimiter));
}

CsvRowReader::Status CsvRowReader::Next(FieldStore& store, RawRow& row, bool pastLimit) {
    for (;;) {
        row = RawRow{};
        row.line = line_;
        row.firstField = store.Count();
        const std::size_t start = store.Bytes();
        // The row's bytes so far, the CR of a CRLF line end included; where
        // its current line begins among them; its last byte.
        std::uint64_t length = 0, lineStart = 0;
        char last = 0;
        bool quoted = false, ended = false, overlong = false;
        // A row past the limit keeps none of its bytes; the reader goes on to
        // its end all the same, so that the rows after it read as they stand.
        // One byte more than the limit is kept for the CR of a line end.
        const auto keep = [&](std::string_view bytes) {
            if (bytes.empty()) return;
            length += bytes.size();
            last = bytes.back();
            if (overlong) return;
            if (length > kMaxRowBytes + 1) {
                overlong = true;
                store.Truncate(store.Count(), start);
                return;
            }
            store.Append(bytes);
        };
        while (!ended && (pastLimit || !overlong)) {
            const std::string_view w = in_.Window();
            if (w.empty()) break;
            if (!quoted) {
                // Up to the line end or a quote; a quote opens a quoted field
                // only where a field starts.
                std::size_t k = 0;
                while (k < w.size() && w[k] != '\n' && w[k] != '"') ++k;
                keep(w.substr(0, k));
                in_.Skip(k);
                if (k == w.size()) continue;
                in_.Skip(1);
                if (w[k] == '\n') {
                    ++line_;
                    ended = true;
                    break;
                }
                quoted = length == 0 || last == delimiter_;
                if (quoted) {
                    openLine_ = line_;
                    openColumn_ = length - lineStart + 1;
                }
                keep("\"");
            } else {
                // Up to the next quote, line ends counted; a doubled quote
                // stays inside.
                std::size_t k = 0;
                while (k < w.size() && w[k] != '"') {
                    if (w[k] == '\n') {
                        ++line_;
                        lineStart = length + k + 1;
                    }
                    ++k;
                }
                keep(w.substr(0, k));
                in_.Skip(k);
                if (k == w.size()) continue;
                in_.Skip(1);
                keep("\"");
                if (in_.Peek() == '"') {
                    in_.Skip(1);
                    keep("\"");
                } else {
                    quoted = false;
                }
            }
        }
        if (quoted && (pastLimit || !overlong)) return Status::OpenQuote;
        // CRLF: the CR belongs to the line end.
        if (ended && !overlong) store.DropTrailingCarriageReturn(start);
        if (!overlong && store.Bytes() - start > kMaxRowBytes) {
            overlong = true;
            store.Truncate(store.Count(), start);
        }
        if (!overlong && store.Bytes() == start) {
            // An empty line is no row; nor is the end of the input after the
            // last line end.
            if (!ended) return Status::End;
            continue;
        }
        store.EndField();
        row.fieldCount = 1;
        if (overlong) {
            row.problem =
                "a row of more than " + std::to_string(kMaxRowBytes) + " bytes (1 MiB), the most a row may hold";
            row.problemLine = row.line;
        }
        return Status::Row;
    }
}

void SplitCsvRow(std::string_view bytes, std::uint64_t line, FieldStore& store, RawRow& row, char delimiter) {
    row.line = line;
    row.firstField = store.Count();
    row.problem.clear();
    std::size_t i = 0, column = 0;  // column: of bytes[i - 1] on its line
    const std::size_t n = bytes.size();
    const auto take = [&]() {
        const char c = bytes[i++];
        if (c == '\n') {
            ++line;
            column = 0;
        } else {
            ++column;
        }
        return c;
    };
    const auto problem = [&](std::string text) {
        if (!row.problem.empty()) return;
        row.problem = "character " + std::to_string(column) + ": " + std::move(text);
        row.problemLine = line;
        row.problemField = store.Count() - row.firstField;
    };
    for (;;) {
        // One field.
        if (i < n && bytes[i] == '"') {
            const std::size_t fieldBegin = i, storedBegin = store.Bytes();
            take();
            for (;;) {
                // The bytes hold whole rows: the quote closes before the end.
                std::size_t k = i;
                while (k < n && bytes[k] != '"') ++k;
                for (std::size_t j = i; j < k; ++j) {
                    if (bytes[j] == '\n') {
                        ++line;
                        column = 0;
                    } else {
                        ++column;
                    }
                }
                store.Append(bytes.substr(i, k - i));
                i = k;
                if (i >= n) break;
                take();
                if (i < n && bytes[i] == '"') {
                    take();
                    store.Append('"');
                    continue;
                }
                break;
            }
            if (i < n && bytes[i] != delimiter) {
                const char c = take();
                problem(Printable(static_cast<unsigned char>(c)) + " after the closing quote of a field (expected " +
                        DelimiterName(delimiter) + " or the end of the line)");
                // What the field holds cannot be told: it is kept as its bytes
                // stand, quotes and all, up to the next comma ("25"00 stays
                // "25"00, not 2500).
                while (i < n && bytes[i] != delimiter) take();
                store.Truncate(store.Count(), storedBegin);
                store.Append(bytes.substr(fieldBegin, i - fieldBegin));
            }
        } else {
            std::size_t k = i;
            while (k < n && bytes[k] != delimiter && bytes[k] != '"') ++k;
            store.Append(bytes.substr(i, k - i));
            column += k - i;
            i = k;
            while (i < n && bytes[i] != delimiter) {
                const char c = take();
                if (c == '"')
                    problem(
                        "a quote inside a field that does not start with one (a quoted field starts with \" "
                        "and doubles each quote inside)");
                store.Append(c);
            }
        }
        store.EndField();
        if (i >= n) break;
        take();  // the delimiter
    }
    row.fieldCount = store.Count() - row.firstField;
}

CsvReader::Status CsvReader::Next(FieldStore& store, RawRow& row) {
    raw_.Clear();
    RawRow raw;
    const Status s = rows_.Next(raw_, raw);
    if (s != Status::Row) return s;
    SplitCsvRow(raw_.Field(0), raw.line, store, row, delimiter_);
    return s;
}

bool LineReader::Next(FieldStore& store, RawRow& row) {
    for (;;) {
        ++line_;
        row = RawRow{};
        row.line = line_;
        row.firstField = store.Count();
        const std::size_t startBytes = store.Bytes();
        int c = in_.Get();
        if (c < 0) return false;
        bool blank = true;
        std::uint64_t length = 0;
        while (c >= 0 && c != '\n') {
            if (c != ' ' && c != '\t' && c != '\r') blank = false;
            // Past the limit (and one byte more, for the CR of a line end)
            // the bytes are not kept; the reader goes on to the line's end.
            if (++length <= kMaxRowBytes + 1) store.Append(static_cast<char>(c));
            c = in_.Get();
        }
        store.DropTrailingCarriageReturn(startBytes);
        const bool overlong = length > kMaxRowBytes + 1 || store.Bytes() - startBytes > kMaxRowBytes;
        if (overlong) store.Truncate(row.firstField, startBytes);
        store.EndField();
        if (blank) {
            store.Truncate(row.firstField, startBytes);
            if (c < 0) return false;
            continue;
        }
        row.fieldCount = 1;
        if (overlong) {
            row.problem =
                "a line of more than " + std::to_string(kMaxRowBytes) + " bytes (1 MiB), the most a line may hold";
            row.problemLine = row.line;
        }
        return true;
    }
}

void AppendCsvField(std::string& out, std::string_view field, char delimiter) {
    bool plain = true;
    for (char c : field) plain = plain && !IsSpecial(c, delimiter);
    if (plain) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace levycalc::cli
