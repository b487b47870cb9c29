// The web page's view of levycalc, compiled with the library for wasm32 (a
// WASI reactor: the page calls these exports after _initialize).
//
//   web_figure       one paycheck, as `levycalc calc --json` figures it: the
//                    texts of the 24 input fields (in the order of kColumns)
//                    and the advance credit's status, read by the command's
//                    own reading (PrepareRecord), figured on an engine of the
//                    rule set asked for; the result is calc's JSON line.
//   web_batch_*      a payroll file, CSV or JSON Lines, as `levycalc batch`
//                    figures it with --format csv and, as asked, --warnings
//                    and --keep-going: the command's header checks and row worker
//                    (batch_rows.h), on one engine, one row after the other
//                    (the page has one thread), a block of rows at a time so
//                    that the page can show its progress. The messages are
//                    the command's, for a batch that writes to a file.
//
// The command's RunBatch (batch.cpp) runs the workers on a pool of threads
// and reports failures by exceptions, neither of which wasm32-wasi has here:
// the loop below is RunBatch's on one thread for the options the page
// offers, with the same reading of the input and of its rows (InputFormat,
// RowSource) and the same end (EndBatch). The command's Reader (io.cpp)
// reads a file descriptor: here the same class reads the file the page
// handed over, from memory.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csv.h"
#include "io.h"
#include "json.h"
#include "levycalc_engine.h"
#include "messages.h"
#include "batch_rows.h"
#include "payroll.h"
#include "statement.h"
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

}  // namespace levycalc::cli

using namespace levycalc::cli;

namespace {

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

// A batch as levycalc batch runs one with its default options and --format
// csv: the command's layout, header checks and row worker (batch_rows.h), on
// one engine, the rows read one after the other.
struct Batch {
    std::string name;
    std::int32_t rules = LEVY_RULES_COMPATIBLE;
    bool warnings = false, keepGoing = false;  // --warnings, --keep-going
    std::optional<Reader> in;
    std::optional<RowSource> source;
    Layout layout;
    LevyEngine* engine = nullptr;
    std::optional<RowWorker> worker;
    Slice slice;  // the rows' output, bad rows and warnings, taken as they come
    FieldStore store;
    std::string out, messages;
    BatchTally tally;
    bool ended = false, failed = false;

    ~Batch() {
        worker.reset();
        levy_engine_free(engine);
    }
    void Say(const std::string& s) { messages += s + "\n"; }
    std::function<void(const std::string&)> Sayer() {
        return [this](const std::string& s) { Say(s); };
    }
};

std::optional<Batch> g_batch;

// The header and the first checks of a batch, as RunBatch makes them; false
// when it cannot go on.
bool StartBatch(Batch& b) {
    const std::optional<Format> format = InputFormat(*b.in, std::nullopt, b.name, b.Sayer());
    if (!format) return false;
    Layout& layout = b.layout;
    layout.in = *format;
    layout.out = Format::Csv;
    layout.warnings = b.warnings;
    layout.keepGoing = b.keepGoing;
    b.source.emplace(*b.in, layout.in, layout.delimiter);
    if (!b.source->ReadHeader(layout, kMaxErrors, b.Sayer())) return false;
    b.engine = levy_engine_create();
    if (!b.engine) std::abort();
    levy_engine_set_rules(b.engine, b.rules);
    b.worker.emplace(layout, b.engine);
    b.out = HeaderLine(layout);
    return true;
}

// One row read and processed; false at the end of the rows.
bool NextRow(Batch& b) {
    b.store.Clear();
    RawRow row;
    if (!b.source->Next(b.store, row)) return false;
    // Once a row is bad the others are only checked, nothing is written,
    // unless the batch keeps going.
    const bool produce = b.keepGoing || b.tally.badRows == 0;
    b.worker->Process(b.store, row, produce, b.slice);
    if (!b.slice.bad.empty()) b.tally.CountBad(b.slice.bad, b.name, kMaxErrors, b.Sayer());
    b.slice.bad.clear();
    if (produce) b.out += b.slice.out;
    b.slice.out.clear();
    ++b.tally.rows;
    return true;
}

// The end of the batch, as the command's: the output is the page's to save
// only when the batch would have given the file its place.
void FinishBatch(Batch& b) {
    b.tally.warned = b.slice.warned;
    b.tally.openQuote = b.source->OpenQuote();
    bool stands = false;
    EndBatch(
        b.tally, b.layout, kMaxErrors, [&stands] { stands = true; }, b.Sayer());
    b.failed = !stands;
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
    // The record judged and figured as the command's batch does it.
    std::array<double, kResultCount> taxes;
    LevyWarnings warnings;
    FigureRow(engine, rec, taxes, warnings, eic);
    Departures departures;  // as calc gives them: the combined calculation's, then the credit's
    departures.Take(engine);
    const double eicPayment = eic ? EicPaymentOf(engine, rec, eic) : 0;
    if (eic) departures.Take(engine);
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
    g_text += "]";
    AppendMember(g_text, "Departures", DeparturesJson(departures));
    g_text += "}";
}

// Starts a batch of the file (data, size bytes; name: how messages call it).
// options: kWebWarnings for a Warnings column (--warnings), kWebKeepGoing
// to write every row, a bad one with its error (--keep-going). Returns 0 when
// its rows can be figured, 1 when the file fails before them (its messages in
// web_batch_messages).
constexpr std::uint32_t kWebWarnings = 1, kWebKeepGoing = 2;
WEB_EXPORT(web_batch_begin)
int web_batch_begin(const char* data, std::size_t size, const char* name, std::int32_t rules, std::uint32_t options) {
    g_batch.reset();
    g_input = std::string_view(data, size);
    Batch& b = g_batch.emplace();
    b.name = name;
    b.rules = rules;
    b.warnings = (options & kWebWarnings) != 0;
    b.keepGoing = (options & kWebKeepGoing) != 0;
    b.in.emplace(0, b.name);
    if (!StartBatch(b)) {
        b.failed = true;
        b.ended = true;
        b.out.clear();
        return 1;
    }
    return 0;
}

// Figures up to `most` more rows; returns the rows read, fewer than most at
// the end (when the outcome is known).
WEB_EXPORT(web_batch_step) std::uint32_t web_batch_step(std::uint32_t most) {
    if (!g_batch || g_batch->ended) return 0;
    Batch& b = *g_batch;
    std::uint32_t n = 0;
    while (n < most && NextRow(b)) ++n;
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
// 1 when the batch wrote nothing (the file's faults in its messages).
WEB_EXPORT(web_batch_failed) int web_batch_failed() { return g_batch && g_batch->failed ? 1 : 0; }
// The rows that were bad (with --keep-going, written with their error).
WEB_EXPORT(web_batch_bad_rows) double web_batch_bad_rows() {
    return g_batch ? static_cast<double>(g_batch->tally.badRows) : 0;
}
WEB_EXPORT(web_batch_rows) double web_batch_rows() { return g_batch ? static_cast<double>(g_batch->tally.rows) : 0; }
// The output CSV and the messages of the batch, in web_text.
WEB_EXPORT(web_batch_output) void web_batch_output() { g_text = g_batch ? g_batch->out : std::string(); }
WEB_EXPORT(web_batch_messages) void web_batch_messages() { g_text = g_batch ? g_batch->messages : std::string(); }
WEB_EXPORT(web_batch_end) void web_batch_end() {
    g_batch.reset();
    g_input = {};
}
