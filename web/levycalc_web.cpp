// The web page's view of levycalc, compiled with the library for wasm32 (a
// WASI reactor: the page calls these exports after _initialize).
//
//   web_figure       one paycheck, as `levycalc calc --json` figures it: the
//                    texts of the 24 input fields (in the order of kColumns)
//                    and the advance credit's status, read by the command's
//                    own reading (PrepareRecord), figured on an engine of the
//                    rule set asked for; the result is calc's JSON line.
//   web_batch_*      a payroll file, CSV or JSON Lines, as `levycalc batch`
//                    figures it with its default options (CSV output for
//                    both): the header checked and the rows figured by the
//                    command's readers, its row preparation and its warnings,
//                    one row after the other on one engine (the page has one
//                    thread), a block of rows at a time so that the page can
//                    show its progress. The messages are the command's, for
//                    a batch that writes to a file.
//
// The command's batch.cpp runs its rows on a pool of threads and reports
// failures by exceptions, neither of which wasm32-wasi has here; the
// single-threaded loop below follows it step for step for the options the
// page offers. The command's Reader (io.cpp) reads a file descriptor: here
// the same class reads the file the page handed over, from memory.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csv.h"
#include "io.h"
#include "json.h"
#include "levycalc_engine.h"
#include "messages.h"
#include "payroll.h"
#include "values.h"

#define WEB_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace levycalc::cli {

namespace {
// The file a batch reads: set by web_batch_begin, read by the Reader.
std::string_view g_input;
}  // namespace

// The Reader over the page's file: the whole file is one block, its UTF-8
// byte order mark dropped as the command drops it.
Reader::Reader(int fd, std::string name, std::size_t block)
    : fd_(fd), name_(std::move(name)), buffer_(block < 4 ? 4 : block, '\0') {}

bool Reader::Fill() {
    static_cast<void>(fd_);  // the page's file is the only one read
    if (eof_) return false;
    consumed_ += end_;
    pos_ = end_ = 0;
    if (started_) {
        eof_ = true;
        return false;
    }
    started_ = true;
    buffer_.assign(g_input);
    end_ = buffer_.size();
    if (end_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) pos_ = 3;
    if (pos_ == end_) {
        eof_ = true;
        consumed_ += end_;
        pos_ = end_ = 0;
        return false;
    }
    return true;
}

int Reader::PeekPastBlanks() {
    if (pos_ == end_ && !Fill()) return -1;
    for (std::size_t i = pos_; i < end_; ++i) {
        const char c = buffer_[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return static_cast<unsigned char>(c);
    }
    return -1;
}

}  // namespace levycalc::cli

using namespace levycalc::cli;

namespace {

constexpr std::size_t kNone = std::string_view::npos;
constexpr std::size_t kMaxErrors = 20;  // as the command's --max-errors default

std::string g_text;  // the last text an export hands to the page

LevyEngine* EngineOf(std::int32_t rules) {
    static LevyEngine* engines[2] = {};
    const int i = rules == LEVY_RULES_PUBLISHED ? 1 : 0;
    if (!engines[i]) {
        engines[i] = levy_engine_create();
        if (!engines[i]) std::abort();
        levy_engine_set_rules(engines[i], i);
    }
    return engines[i];
}

void AppendMember(std::string& out, std::string_view name, std::string_view jsonValue) {
    out += out.size() > 1 ? ",\"" : "\"";
    out += name;
    out += "\":";
    out += jsonValue;
}

std::string Quote(std::string_view s) {
    std::string out;
    AppendJsonString(out, s);
    return out;
}

// ---- The batch --------------------------------------------------------------------

struct BadRow {
    std::uint64_t line;
    std::string detail;
};

struct Batch {
    std::string name;
    std::int32_t rules = LEVY_RULES_COMPATIBLE;
    bool jsonl = false;
    std::optional<Reader> in;
    std::optional<CsvRowReader> csv;
    std::optional<LineReader> lines;
    std::vector<std::string> header;
    std::vector<std::size_t> inputOf;
    std::size_t eicAt = kNone;
    LevyEngine* engine = nullptr;
    std::optional<RowFigurer> figurer;
    WarningTally warned;
    std::string out, messages;
    std::uint64_t rows = 0, badRows = 0;
    bool ended = false, failed = false;
    std::string openQuote;
    // One row's working values.
    FieldStore raw, fields;
    AllTaxRecord rec{};
    std::array<double, kResultCount> taxes{};
    LevyPaycheckResult warnings{};
    std::vector<JsonMember> members;

    ~Batch() { levy_engine_free(engine); }
    void Say(const std::string& s) { messages += s + "\n"; }
};

std::optional<Batch> g_batch;

std::string UnknownNameHint(std::string_view name) {
    const std::string s = SuggestedName(name);
    return s.empty() ? " (names are matched in any case, without blanks, underscores or hyphens; levycalc batch "
                       "--help lists them)"
                     : " (" + s + "?)";
}

std::string AmbiguousName(std::string_view name, std::string_view one, std::string_view other) {
    return Quoted(name) + " matches both " + std::string(one) + " and " + std::string(other);
}

// The header's problems, as the command words them; fills the roles of the
// columns.
std::vector<std::string> CheckHeader(Batch& b) {
    const std::vector<std::string>& names = b.header;
    std::vector<std::string> problems;
    std::array<std::size_t, kInputCount + 1> firstAt{};
    b.inputOf.assign(names.size(), kInputCount);
    for (std::size_t j = 0; j < names.size(); ++j) {
        const std::string at = "column " + std::to_string(j + 1);
        const std::string& name = names[j];
        std::size_t input;
        std::string_view one, other;
        const NameKind kind = KindOfName(name, input, &one, &other);
        switch (kind) {
            case NameKind::Input:
            case NameKind::EicStatus: {
                const std::size_t slot = kind == NameKind::Input ? input : kInputCount;
                if (firstAt[slot] != 0) {
                    problems.push_back(at + ": " + name + " repeats column " + std::to_string(firstAt[slot]) +
                                       (names[firstAt[slot] - 1] == name ? "" : " (" + names[firstAt[slot] - 1] + ")"));
                } else {
                    firstAt[slot] = j + 1;
                    if (kind == NameKind::Input)
                        b.inputOf[j] = input;
                    else
                        b.eicAt = j;
                }
                break;
            }
            case NameKind::Result:
            case NameKind::Diff:
            case NameKind::Written:
                problems.push_back(
                    at + ": " + name + " is " +
                    (kind == NameKind::Result ? "a result of the calculation, not an input (the output adds it; "
                                              : "a column the batch writes, not an input (") +
                    "--replace-results figures a file of results again, --compare compares)");
                break;
            case NameKind::Reserved:
                problems.push_back(at + ": " + name + " is a reserved field of the record, not an input");
                break;
            case NameKind::Ambiguous:
                problems.push_back(at + ": " + AmbiguousName(name, one, other));
                break;
            case NameKind::Unknown:
                if (NameKey(name).empty()) {
                    problems.push_back(at + " has no name");
                    break;
                }
                problems.push_back(at + ": " + Quoted(name) + " is no input field of AllTaxRecord" +
                                   UnknownNameHint(name));
                break;
        }
    }
    std::size_t periods;
    KindOfName("PayPeriods", periods);
    if (firstAt[periods] == 0)
        problems.push_back("no PayPeriods column: every paycheck has its pay periods (a count from 1 to 365 or a "
                           "pay frequency)");
    return problems;
}

std::string OtherDelimiter(const std::vector<std::string>& header) {
    if (header.size() != 1) return {};
    for (const Delimiter& d : kDelimiters)
        if (d.character != ',' && header[0].find(d.character) != std::string::npos)
            return "the header holds " + DelimiterName(d.character) + " and no " + DelimiterName(',').substr(2) +
                   ": --delimiter " + std::string(d.name) + " reads such a file";
    return {};
}

std::uint64_t LinesBefore(const FieldStore& store, const RawRow& row, std::size_t field) {
    std::uint64_t n = 0;
    for (std::size_t j = 0; j < field; ++j)
        for (char c : store.Field(row.firstField + j)) n += c == '\n';
    return n;
}

void AppendResults(Batch& b) {
    for (std::size_t i = 0; i < kResultCount; ++i) {
        b.out += ',';
        AppendAmount(b.out, b.taxes[i]);
    }
    b.out += '\n';
}

void Calculate(Batch& b, const RowTexts& texts, std::string_view eicStatus, std::uint64_t line) {
    char status[2] = {};
    eicStatus.copy(status, 1);
    b.figurer->Figure(texts, b.rec, b.taxes, b.warnings, eicStatus.empty() ? nullptr : status);
    b.warned.Count(b.warnings, line);
}

// One CSV row: checked, and figured and written while no row was bad.
void CsvRow(Batch& b, const RawRow& raw) {
    FieldStore& store = b.fields;
    store.Clear();
    RawRow row;
    SplitCsvRow(b.raw.Field(raw.firstField), raw.line, store, row, ',');
    std::optional<BadRow> bad;
    const std::size_t columns = b.header.size();
    RowTexts texts{};
    std::string_view eicStatus;
    if (!raw.problem.empty()) {
        bad = BadRow{raw.problemLine, raw.problem};
    } else if (!row.problem.empty()) {
        std::string where = "column " + std::to_string(row.problemField + 1);
        if (row.problemField < columns) where += " (" + b.header[row.problemField] + ")";
        bad = BadRow{row.problemLine, where + ", " + row.problem};
    } else if (row.fieldCount != columns) {
        bad = BadRow{row.line, std::to_string(row.fieldCount) + (row.fieldCount == 1 ? " field" : " fields") +
                                   ", but the header has " + std::to_string(columns)};
    } else {
        for (std::size_t j = 0; j < columns; ++j)
            if (b.inputOf[j] < kInputCount) texts[b.inputOf[j]] = store.Field(row.firstField + j);
        if (b.eicAt != kNone) eicStatus = store.Field(row.firstField + b.eicAt);
        std::string why;
        RowError e;
        if (!CheckEicStatus(eicStatus, why)) {
            const std::size_t j = b.eicAt;
            bad = BadRow{row.line + LinesBefore(store, row, j),
                         "column " + std::to_string(j + 1) + " (" + b.header[j] + "): " + why};
        } else if (!PrepareRecord(texts, b.rec, e)) {
            std::size_t j = 0;
            while (j < columns && b.inputOf[j] != e.column) ++j;
            bad = BadRow{row.line + LinesBefore(store, row, j),
                         "column " + std::to_string(j + 1) + " (" + b.header[j] + "): " + e.message};
        }
    }
    if (bad) {
        if (b.badRows < kMaxErrors) b.Say(b.name + ":" + std::to_string(bad->line) + ": " + bad->detail);
        ++b.badRows;
    }
    if (b.badRows > 0) return;  // nothing more is written
    Calculate(b, texts, eicStatus, row.line);
    for (std::size_t j = 0; j < columns; ++j) {
        if (j > 0) b.out += ',';
        AppendCsvField(b.out, store.Field(row.firstField + j), ',');
    }
    AppendResults(b);
}

std::string MemberProblem(const JsonMember& m, NameKind kind, std::string_view one, std::string_view other,
                          bool seen) {
    switch (kind) {
        case NameKind::Result:
        case NameKind::Diff:
        case NameKind::Written:
            return "column " + m.name + " is " +
                   (kind == NameKind::Result ? "a result of the calculation" : "a column the batch writes") +
                   ", not an input (--replace-results figures a file of results again, --compare compares)";
        case NameKind::Reserved:
            return "column " + m.name + " is a reserved field of the record, not an input";
        case NameKind::Ambiguous:
            return "column " + AmbiguousName(m.name, one, other);
        case NameKind::Unknown:
            return Quoted(m.name) + " is no input field of AllTaxRecord" + UnknownNameHint(m.name);
        case NameKind::Input:
        case NameKind::EicStatus:
            break;
    }
    if (seen) return "column " + m.name + " is given twice";
    if (m.kind == JsonKind::Other) return "column " + m.name + ": expected a number, a string or null, found " + Quoted(m.raw);
    return {};
}

// One line of JSON Lines, written as a CSV row of every input field.
void JsonlRow(Batch& b, const RawRow& row) {
    const std::string_view line = b.raw.Field(row.firstField);
    std::optional<BadRow> bad;
    std::string why;
    std::size_t character = 0;
    std::string_view eicStatus;
    RowTexts texts{};
    std::array<const JsonMember*, kInputCount + 1> member{};
    const bool kept = row.problem.empty();
    const bool parsed = kept && ParseJsonObject(line, b.members, why, character);
    if (!kept) {
        bad = BadRow{row.problemLine, row.problem};
    } else if (!parsed) {
        bad = BadRow{row.line, "character " + std::to_string(character) + ": " + why};
    } else {
        for (const JsonMember& m : b.members) {
            std::size_t input;
            std::string_view one, other;
            const NameKind kind = KindOfName(m.name, input, &one, &other);
            if (kind == NameKind::EicStatus) input = kInputCount;
            const bool field = kind == NameKind::Input || kind == NameKind::EicStatus;
            std::string problem = MemberProblem(m, kind, one, other, field && member[input]);
            if (!problem.empty()) {
                if (!bad) bad = BadRow{row.line, std::move(problem)};
                continue;
            }
            if (input < kInputCount) texts[input] = m.text;
            member[input] = &m;
        }
        if (member[kInputCount]) eicStatus = member[kInputCount]->text;
        RowError e;
        if (!bad && !CheckEicStatus(eicStatus, why))
            bad = BadRow{row.line, "column " + member[kInputCount]->name + ": " + why};
        if (!bad && !PrepareRecord(texts, b.rec, e))
            bad = BadRow{row.line, "column " +
                                       (member[e.column] ? member[e.column]->name : std::string(kColumns[e.column].name)) +
                                       ": " + e.message};
    }
    if (bad) {
        if (b.badRows < kMaxErrors) b.Say(b.name + ":" + std::to_string(bad->line) + ": " + bad->detail);
        ++b.badRows;
    }
    if (b.badRows > 0) return;
    Calculate(b, texts, eicStatus, row.line);
    for (std::size_t i = 0; i < kInputCount; ++i) {
        if (i > 0) b.out += ',';
        if (member[i]) AppendCsvField(b.out, member[i]->text, ',');
    }
    AppendResults(b);
}

// The header and the first checks of a batch; false when it cannot go on.
bool StartBatch(Batch& b) {
    const int first = b.in->PeekPastBlanks();
    if (first < 0 && b.in->Peek() < 0) {
        b.Say(b.name + ": the file is empty: expected a header row of CSV, or JSON objects one per line");
        return false;
    }
    b.jsonl = first == '{';
    std::string line;
    const auto add = [&](std::string_view name) {
        if (!line.empty()) line += ',';
        AppendCsvField(line, name, ',');
    };
    if (b.jsonl) {
        b.lines.emplace(*b.in);
        for (const Column& c : kColumns) add(c.name);
    } else {
        b.csv.emplace(*b.in, ',');
        FieldStore raw, store;
        RawRow header;
        switch (b.csv->Next(raw, header, false)) {
            case CsvRowReader::Status::End:
                b.Say(b.name + ": the file holds no header row: expected the names of the columns");
                return false;
            case CsvRowReader::Status::OpenQuote:
                b.Say(b.name + ":" + std::to_string(b.csv->OpenLine()) + ": character " +
                      std::to_string(b.csv->OpenColumn()) + ": the quote that opens a field here is never closed");
                return false;
            case CsvRowReader::Status::Row:
                if (!header.problem.empty()) break;
                SplitCsvRow(raw.Field(0), header.line, store, header, ',');
                break;
        }
        if (!header.problem.empty()) {
            b.Say(b.name + ":" + std::to_string(header.problemLine) + ": the header row: " + header.problem);
            return false;
        }
        for (std::size_t j = 0; j < header.fieldCount; ++j) b.header.emplace_back(store.Field(header.firstField + j));
        std::vector<std::string> problems = CheckHeader(b);
        const std::string other = OtherDelimiter(b.header);
        if (!problems.empty() && !other.empty()) problems.insert(problems.begin(), other);
        for (std::size_t k = 0; k < problems.size() && k < kMaxErrors; ++k)
            b.Say(b.name + ":" + std::to_string(header.line) + ": " + problems[k]);
        if (problems.size() > kMaxErrors)
            b.Say("levycalc: ... and " + std::to_string(problems.size() - kMaxErrors) + " more in the header");
        if (!problems.empty()) {
            b.Say("levycalc: the columns are the input fields of AllTaxRecord (levycalc batch --help); no output written");
            return false;
        }
        bool dated = false;
        for (std::size_t input : b.inputOf) dated = dated || (input < kInputCount && kColumns[input].name == "TaxDate");
        if (!dated) b.Say("levycalc: note: " + b.name + " has no TaxDate column: every row takes the oldest rules");
        for (const std::string& name : b.header) add(name);
    }
    for (std::string_view name : kResultNames) add(name);
    b.out = line + '\n';
    b.engine = levy_engine_create();
    if (!b.engine) std::abort();
    levy_engine_set_rules(b.engine, b.rules);
    b.figurer.emplace(b.engine);
    return true;
}

void FinishBatch(Batch& b) {
    if (!b.openQuote.empty()) {
        b.Say(b.openQuote);
        b.Say("levycalc: no output written");
        b.failed = true;
    } else if (b.badRows > 0) {
        if (b.badRows > kMaxErrors) b.Say("levycalc: ... and " + std::to_string(b.badRows - kMaxErrors) + " more bad rows");
        b.Say("levycalc: bad rows: " + std::to_string(b.badRows) + " of " + std::to_string(b.rows) +
              "; no output written (--keep-going writes every row, each bad one with its error)");
        b.failed = true;
    } else {
        for (const std::string& s : b.warned.Summary(false)) b.Say(s);
    }
    if (b.failed) b.out.clear();
}

}  // namespace

WEB_EXPORT(web_alloc) void* web_alloc(std::size_t size) { return std::malloc(size ? size : 1); }
WEB_EXPORT(web_free) void web_free(void* p) { std::free(p); }
WEB_EXPORT(web_text) const char* web_text() { return g_text.data(); }
WEB_EXPORT(web_text_size) std::size_t web_text_size() { return g_text.size(); }
WEB_EXPORT(web_version) const char* web_version() { return levy_version(); }

// One paycheck. texts: 25 texts one after the other, each its length (32
// bits, little-endian) and its bytes: the 24
// input fields in the order of kColumns, then the advance credit's status
// ("": none). rules: LEVY_RULES_COMPATIBLE or LEVY_RULES_PUBLISHED. The
// result, in web_text, is calc's JSON line (its amounts as strings), or {"Error":{"field":...,
// "message":...}} for a value the command refuses (as calc refuses it).
WEB_EXPORT(web_figure) void web_figure(const char* texts, std::int32_t rules) {
    std::array<std::string_view, kInputCount + 1> given;
    for (std::string_view& t : given) {
        std::uint32_t size;
        std::memcpy(&size, texts, sizeof size);
        t = std::string_view(texts + sizeof size, size);
        texts += sizeof size + size;
    }
    RowTexts row{};
    for (std::size_t i = 0; i < kInputCount; ++i) row[i] = given[i];
    const std::string_view eicText = given[kInputCount];
    AllTaxRecord rec;
    RowError error;
    std::string why;
    g_text = "{";
    bool ok = PrepareRecord(row, rec, error);
    if (ok && !CheckEicStatus(eicText, why)) {
        ok = false;
        error.column = kInputCount;  // the credit's status, beside the record's fields
        error.message = why;
    }
    if (!ok) {
        const std::string_view field = error.column < kInputCount ? kColumns[error.column].name : kEicStatusName;
        AppendMember(g_text, "Error", "{\"field\":" + Quote(field) + ",\"message\":" + Quote(error.message) + "}");
        g_text += "}";
        return;
    }
    LevyEngine* engine = EngineOf(rules);
    const std::string eicStatus(eicText);
    const char* eic = eicStatus.empty() ? nullptr : eicStatus.c_str();
    levy_calculate_all_tax(engine, &rec);
    const std::array<double, kResultCount> taxes = ResultsOf(rec);
    const double eicPayment = eic ? EicPaymentOf(engine, rec, eic) : 0;
    LevyPaycheckResult warnings;
    WarningsOf(engine, row, rec, eic, warnings);
    const PayTotals totals = TotalsOf(rec, taxes, eicPayment);
    std::string totalText, netText;
    AppendWholeCents(totalText, totals.totalCents);
    AppendWholeCents(netText, totals.netCents);
    AppendMember(g_text, "TaxDate", Quote(std::string_view(rec.TaxDate.Chars, rec.TaxDate.Length)));
    // The amounts as JSON strings of calc's digits, which a JavaScript
    // number would not keep ("93.00").
    AppendMember(g_text, "GrossWages", Quote(AmountText(levy_real6_to_double(&rec.GrossWages))));
    for (std::size_t i = 0; i < kResultCount; ++i) AppendMember(g_text, kResultNames[i], Quote(AmountText(taxes[i])));
    AppendMember(g_text, "TotalTax", Quote(totalText));
    AppendMember(g_text, "EicPayment", Quote(AmountText(eicPayment)));
    AppendMember(g_text, "NetPay", Quote(netText));
    g_text += ",\"Warnings\":[";
    for (int i = 0; i < warnings.warning_count; ++i) {
        const LevyWarning& w = warnings.warnings[i];
        const std::size_t c = ColumnOfField(w.field);
        if (i > 0) g_text += ',';
        g_text += "{\"code\":" + Quote(WarningName(w.code)) +
                  ",\"field\":" + Quote(c < kInputCount ? kColumns[c].name : kEicStatusName) +
                  ",\"text\":" + Quote(levy_warning_text(w.code)) + "}";
    }
    g_text += "]}";
}

// Starts a batch of the file (data, size bytes; name: how messages call it).
// Returns 0 when its rows can be figured, 1 when the file fails before them
// (its messages in web_batch_messages).
WEB_EXPORT(web_batch_begin) int web_batch_begin(const char* data, std::size_t size, const char* name, std::int32_t rules) {
    g_batch.reset();
    g_input = std::string_view(data, size);
    Batch& b = g_batch.emplace();
    b.name = name;
    b.rules = rules;
    b.in.emplace(0, b.name);
    if (!StartBatch(b)) {
        b.failed = true;
        b.ended = true;
        b.out.clear();
        return 1;
    }
    return 0;
}

// Figures up to `most` more rows; returns the rows figured, 0 at the end
// (when the outcome is known).
WEB_EXPORT(web_batch_step) std::uint32_t web_batch_step(std::uint32_t most) {
    if (!g_batch || g_batch->ended) return 0;
    Batch& b = *g_batch;
    std::uint32_t n = 0;
    while (n < most) {
        b.raw.Clear();
        RawRow row;
        if (b.csv) {
            const CsvRowReader::Status s = b.csv->Next(b.raw, row);
            if (s == CsvRowReader::Status::OpenQuote) {
                b.openQuote = b.name + ":" + std::to_string(b.csv->OpenLine()) + ": character " +
                              std::to_string(b.csv->OpenColumn()) +
                              ": the quote that opens a field here is never closed, so the rows after it "
                              "cannot be told apart";
                break;
            }
            if (s == CsvRowReader::Status::End) break;
            CsvRow(b, row);
        } else {
            if (!b.lines->Next(b.raw, row)) break;
            JsonlRow(b, row);
        }
        ++n;
        ++b.rows;
    }
    if (n < most) {
        b.ended = true;
        FinishBatch(b);
    }
    return n;
}

// The bytes of the file taken so far, for the progress bar.
WEB_EXPORT(web_batch_consumed) double web_batch_consumed() {
    return g_batch && g_batch->in ? static_cast<double>(g_batch->in->Consumed()) : 0;
}
WEB_EXPORT(web_batch_failed) int web_batch_failed() { return g_batch && g_batch->failed ? 1 : 0; }
WEB_EXPORT(web_batch_rows) double web_batch_rows() { return g_batch ? static_cast<double>(g_batch->rows) : 0; }
// The output CSV and the messages of the batch, in web_text.
WEB_EXPORT(web_batch_output) void web_batch_output() { g_text = g_batch ? g_batch->out : std::string(); }
WEB_EXPORT(web_batch_messages) void web_batch_messages() { g_text = g_batch ? g_batch->messages : std::string(); }
WEB_EXPORT(web_batch_end) void web_batch_end() {
    g_batch.reset();
    g_input = {};
}
