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

// A character that ends or troubles a run of plain ones.
bool IsSpecial(char c) { return c == ',' || c == '\n' || c == '\r' || c == '"'; }

}  // namespace

CsvReader::Status CsvReader::Next(FieldStore& store, RawRow& row) {
    for (;;) {
        row = RawRow{};
        row.line = line_;
        row.firstField = store.Count();
        const std::size_t startBytes = store.Bytes();
        bool anything = false;  // a character or a quote seen in this row
        for (;;) {
            // One field.
            int c;
            if (in_.Peek() == '"') {
                Get();
                anything = true;
                const std::uint64_t quoteLine = line_, quoteColumn = column_;
                for (;;) {
                    // The run up to the next quote, line ends counted.
                    const std::string_view w = in_.Window();
                    if (w.empty()) {
                        openLine_ = quoteLine;
                        openColumn_ = quoteColumn;
                        return Status::OpenQuote;
                    }
                    std::size_t k = 0;
                    while (k < w.size() && w[k] != '"') {
                        if (w[k] == '\n') {
                            ++line_;
                            column_ = 0;
                        } else {
                            ++column_;
                        }
                        ++k;
                    }
                    store.Append(w.substr(0, k));
                    in_.Skip(k);
                    if (k == w.size()) continue;
                    Get();  // the quote
                    if (in_.Peek() == '"') {
                        Get();
                        store.Append('"');
                        continue;
                    }
                    break;
                }
                c = Get();
                if (c >= 0 && c != ',' && c != '\n' && !(c == '\r' && in_.Peek() == '\n')) {
                    if (row.problem.empty()) {
                        row.problemLine = line_;
                        row.problemField = store.Count() - row.firstField;
                        row.problem = "character " + std::to_string(column_) + ": " + Printable(c) +
                                      " after the closing quote of a field (expected a comma or the end of the line)";
                    }
                    // Taken as part of the field, up to the next comma or line end.
                    while (c >= 0 && c != ',' && c != '\n' && !(c == '\r' && in_.Peek() == '\n')) {
                        store.Append(static_cast<char>(c));
                        c = Get();
                    }
                }
            } else {
                for (;;) {
                    // The run of plain characters, then the one that ends it.
                    const std::string_view w = in_.Window();
                    if (w.empty()) {
                        c = -1;
                        break;
                    }
                    std::size_t k = 0;
                    while (k < w.size() && !IsSpecial(w[k])) ++k;
                    if (k > 0) {
                        anything = true;
                        store.Append(w.substr(0, k));
                        column_ += k;
                        in_.Skip(k);
                        if (k == w.size()) continue;
                    }
                    c = Get();
                    if (c == ',' || c == '\n' || (c == '\r' && in_.Peek() == '\n')) break;
                    anything = true;
                    if (c == '"' && row.problem.empty()) {
                        row.problemLine = line_;
                        row.problemField = store.Count() - row.firstField;
                        row.problem = "character " + std::to_string(column_) +
                                      ": a quote inside a field that does not start with one (a quoted field "
                                      "starts with \" and doubles each quote inside)";
                    }
                    store.Append(static_cast<char>(c));
                }
            }
            store.EndField();
            if (c == ',') {
                anything = true;
                continue;
            }
            if (c == '\r') Get();  // the LF of CRLF
            // The end of the line, or of the input.
            if (!anything) {
                // An empty line is no row; nor is the end of the input after
                // the last line end.
                store.Truncate(row.firstField, startBytes);
                if (c < 0) return Status::End;
                break;
            }
            row.fieldCount = store.Count() - row.firstField;
            return Status::Row;
        }
    }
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
        while (c >= 0 && c != '\n') {
            if (c != ' ' && c != '\t' && c != '\r') blank = false;
            store.Append(static_cast<char>(c));
            c = in_.Get();
        }
        store.DropTrailingCarriageReturn(startBytes);
        store.EndField();
        if (blank) {
            store.Truncate(row.firstField, startBytes);
            if (c < 0) return false;
            continue;
        }
        row.fieldCount = 1;
        return true;
    }
}

void AppendCsvField(std::string& out, std::string_view field) {
    bool plain = true;
    for (char c : field) plain = plain && !IsSpecial(c);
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
