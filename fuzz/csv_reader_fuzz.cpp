// The CSV reader of levycalc batch. The first byte of the input chooses the
// sizes of the reads (a few bytes to 64, so that the ends of the blocks fall
// anywhere in a row); the rest is a file of CSV. It is read
//   - in one pass (CsvReader), row by row;
//   - as the batch reads it: many rows cut into one store (CsvRowReader), then
//     each split into fields on a store of its own (SplitCsvRow), as the
//     workers do, with reads of another size;
//   - by a reference reader written here from the format alone.
// The first two give the same rows (lines, fields, problems, where the input
// ends and why); where the reference finds a row well formed, so do they, with
// the same fields and line. And every row read, written back by the CSV writer
// (AppendCsvField), reads back as the same fields. All of it with commas,
// and again with the delimiter the first byte's top two bits choose (a
// semicolon, a tab or a pipe; none for 0).
#include <cstring>
#include <string>
#include <vector>

#include "cli_harness.h"
#include "csv.h"
#include "io.h"

namespace {

using levycalc::cli::AppendCsvField;
using levycalc::cli::CsvReader;
using levycalc::cli::CsvRowReader;
using levycalc::cli::FieldStore;
using levycalc::cli::RawRow;
using levycalc::cli::Reader;
using levyfuzz::cli::Fail;
using levyfuzz::cli::MemoryFile;

struct Row {
    std::uint64_t line = 0;
    std::vector<std::string> fields;
    std::string problem;
    std::uint64_t problemLine = 0;
    std::size_t problemField = 0;
    bool operator==(const Row&) const = default;
};

struct Read {
    std::vector<Row> rows;
    CsvRowReader::Status end = CsvRowReader::Status::End;
    std::uint64_t openLine = 0, openColumn = 0;
};

Row RowOf(const FieldStore& store, const RawRow& r) {
    Row row{r.line, {}, r.problem, r.problemLine, r.problemField};
    for (std::size_t j = 0; j < r.fieldCount; ++j) row.fields.emplace_back(store.Field(r.firstField + j));
    return row;
}

Read OnePass(std::string_view bytes, std::size_t block, char d) {
    MemoryFile file(bytes);
    Reader in(file.Fd(), "fuzz", block);
    CsvReader csv(in, d);
    Read out;
    for (;;) {
        FieldStore store;
        RawRow r;
        const CsvReader::Status s = csv.Next(store, r);
        if (s != CsvReader::Status::Row) {
            out.end = s;
            out.openLine = csv.OpenLine();
            out.openColumn = csv.OpenColumn();
            return out;
        }
        out.rows.push_back(RowOf(store, r));
    }
}

// As the batch: rows cut into a shared store a few at a time, each then split
// on a store of its own (the cut row's own problem, a row past the length
// limit, stands for the split's).
Read CutThenSplit(std::string_view bytes, std::size_t block, char d) {
    MemoryFile file(bytes);
    Reader in(file.Fd(), "fuzz", block);
    CsvRowReader cutter(in, d);
    Read out;
    for (;;) {
        FieldStore chunk;
        std::vector<RawRow> cut;
        CsvRowReader::Status s = CsvRowReader::Status::Row;
        while (cut.size() < 3) {
            RawRow r;
            s = cutter.Next(chunk, r);
            if (s != CsvRowReader::Status::Row) break;
            cut.push_back(r);
        }
        FieldStore mine;
        for (const RawRow& c : cut) {
            mine.Clear();
            RawRow r;
            levycalc::cli::SplitCsvRow(chunk.Field(c.firstField), c.line, mine, r, d);
            if (!c.problem.empty()) {
                r.problem = c.problem;
                r.problemLine = c.problemLine;
                r.problemField = c.problemField;
            }
            out.rows.push_back(RowOf(mine, r));
        }
        if (s != CsvRowReader::Status::Row) {
            out.end = s;
            out.openLine = cutter.OpenLine();
            out.openColumn = cutter.OpenColumn();
            return out;
        }
    }
}

// The format read plainly: a UTF-8 byte order mark at the start dropped;
// rows end at a line end outside quotes (a CR before it dropped); a field
// that starts with a quote runs to the quote that closes it ("" inside is
// one); an empty line is no row. `wellFormed` is false for a row with a
// quote anywhere else, or anything between a closing quote and the delimiter.
struct Reference {
    struct RefRow {
        std::uint64_t line;
        std::vector<std::string> fields;
        bool wellFormed = true;
    };
    std::vector<RefRow> rows;
    bool openQuote = false;
};

Reference ReadPlainly(std::string_view s, char d) {
    Reference ref;
    if (s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
    std::size_t i = 0;
    std::uint64_t line = 1;
    while (i < s.size()) {
        // One row: up to its line end outside quotes.
        const std::uint64_t first = line;
        std::string text;
        bool quoted = false;
        for (; i < s.size(); ++i) {
            const char c = s[i];
            if (c == '\n') {
                ++line;
                if (!quoted) {
                    ++i;
                    break;
                }
            }
            if (c == '"') {
                if (quoted && i + 1 < s.size() && s[i + 1] == '"') {
                    text += "\"\"";
                    ++i;
                    continue;
                }
                if (quoted) {
                    quoted = false;
                } else if (text.empty() || text.back() == d) {
                    quoted = true;
                }
            }
            text += c;
        }
        if (quoted) {
            ref.openQuote = true;
            return ref;
        }
        if (!text.empty() && text.back() == '\r' && s[i - 1] == '\n') text.pop_back();
        if (text.empty()) continue;
        if (text.size() > levycalc::cli::kMaxRowBytes) {
            ref.rows.push_back({first, {}, false});
            continue;
        }
        // Its fields.
        Reference::RefRow row{first, {}, true};
        std::size_t k = 0;
        for (;;) {
            std::string field;
            if (k < text.size() && text[k] == '"') {
                ++k;
                while (k < text.size()) {
                    if (text[k] == '"' && k + 1 < text.size() && text[k + 1] == '"') {
                        field += '"';
                        k += 2;
                    } else if (text[k] == '"') {
                        ++k;
                        break;
                    } else {
                        field += text[k++];
                    }
                }
                if (k < text.size() && text[k] != d) row.wellFormed = false;
            }
            while (k < text.size() && text[k] != d) {
                if (text[k] == '"') row.wellFormed = false;
                field += text[k++];
            }
            row.fields.push_back(field);
            if (k >= text.size()) break;
            ++k;
        }
        ref.rows.push_back(row);
    }
    return ref;
}

std::string Show(const Row& r) {
    std::string s = "line " + std::to_string(r.line) + ":";
    for (const std::string& f : r.fields) s += " [" + f + "]";
    if (!r.problem.empty())
        s += " problem (line " + std::to_string(r.problemLine) + ", field " + std::to_string(r.problemField) +
             "): " + r.problem;
    return s;
}

// The checks for one delimiter d; sizes chooses the sizes of the reads.
void Check(std::string_view bytes, unsigned sizes, char d) {
    const Read a = OnePass(bytes, 4 + sizes % 61, d), b = CutThenSplit(bytes, 4 + sizes / 4 % 61, d);
    if (a.rows.size() != b.rows.size()) Fail("%zu rows in one pass, %zu cut then split", a.rows.size(), b.rows.size());
    for (std::size_t i = 0; i < a.rows.size(); ++i)
        if (!(a.rows[i] == b.rows[i]))
            Fail("row %zu: one pass %s; cut then split %s", i, Show(a.rows[i]).c_str(), Show(b.rows[i]).c_str());
    if (a.end != b.end || a.openLine != b.openLine || a.openColumn != b.openColumn)
        Fail("the input ends differently: one pass %d at %llu:%llu, cut then split %d at %llu:%llu",
             static_cast<int>(a.end), static_cast<unsigned long long>(a.openLine),
             static_cast<unsigned long long>(a.openColumn), static_cast<int>(b.end),
             static_cast<unsigned long long>(b.openLine), static_cast<unsigned long long>(b.openColumn));

    const Reference ref = ReadPlainly(bytes, d);
    if (ref.openQuote != (a.end == CsvRowReader::Status::OpenQuote))
        Fail("an open quote: the reference %s, the reader %s", ref.openQuote ? "yes" : "no",
             a.end == CsvRowReader::Status::OpenQuote ? "yes" : "no");
    if (!ref.openQuote) {
        if (ref.rows.size() != a.rows.size()) Fail("%zu rows, the reference %zu", a.rows.size(), ref.rows.size());
        for (std::size_t i = 0; i < a.rows.size(); ++i) {
            const Reference::RefRow& r = ref.rows[i];
            if (r.line != a.rows[i].line)
                Fail("row %zu starts on line %llu, the reference on %llu", i,
                     static_cast<unsigned long long>(a.rows[i].line), static_cast<unsigned long long>(r.line));
            if (r.wellFormed != a.rows[i].problem.empty())
                Fail("row %zu: %s; the reference finds it %s", i, Show(a.rows[i]).c_str(),
                     r.wellFormed ? "well formed" : "badly formed");
            if (r.wellFormed && r.fields != a.rows[i].fields)
                Fail("row %zu: %s; the reference has other fields", i, Show(a.rows[i]).c_str());
        }
    }

    // Written back, each row reads as itself. A first field of its own keeps
    // an empty row (one empty field) a row.
    std::string text;
    std::vector<std::vector<std::string>> expected;
    for (const Row& r : a.rows) {
        if (!r.problem.empty()) continue;
        text += 'x';
        for (const std::string& f : r.fields) {
            text += d;
            AppendCsvField(text, f, d);
        }
        text += '\n';
        expected.push_back({"x"});
        expected.back().insert(expected.back().end(), r.fields.begin(), r.fields.end());
    }
    const Read back = OnePass(text, std::size_t{1} << 20, d);
    if (back.end != CsvRowReader::Status::End || back.rows.size() != expected.size())
        Fail("%zu rows written as\n%s\nread back as %zu", expected.size(), text.c_str(), back.rows.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (!back.rows[i].problem.empty() || back.rows[i].fields != expected[i])
            Fail("row %zu written as\n%s\ndoes not read back as itself: %s", i, text.c_str(),
                 Show(back.rows[i]).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    Check(bytes, data[0], ',');
    if (const unsigned other = data[0] >> 6; other != 0)
        Check(bytes, data[0], levycalc::cli::kDelimiters[other].character);
    return 0;
}
