#include "batch.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "csv.h"
#include "io.h"
#include "json.h"
#include "messages.h"
#include "options.h"
#include "payroll.h"
#include "values.h"

namespace levycalc::cli {

namespace {

constexpr std::size_t kChunkRows = 16384;
constexpr std::size_t kChunkBytes = std::size_t{8} << 20;
constexpr std::uint64_t kProgressRows = 5000;  // a batch this long shows its progress on a terminal

// ---- Workers ----------------------------------------------------------------

// Threads that each run the same job with their own index, once per Start.
class Pool {
   public:
    // As many of n threads as the system gives (at least one, or an
    // IoError); Size says how many, Shortfall why not all.
    explicit Pool(unsigned n) {
        for (unsigned i = 0; i < n; ++i) {
            try {
                threads_.emplace_back([this, i] { Loop(i); });
            } catch (const std::system_error& e) {
                if (threads_.empty()) throw IoError(std::string("cannot start a thread: ") + e.code().message());
                shortfall_ = e.code().message();
                break;
            }
        }
    }
    unsigned Size() const { return static_cast<unsigned>(threads_.size()); }
    const std::string& Shortfall() const { return shortfall_; }
    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            ++generation_;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    void Start(std::function<void(unsigned)> job) {
        {
            std::lock_guard lock(mutex_);
            job_ = std::move(job);
            pending_ = static_cast<unsigned>(threads_.size());
            ++generation_;
        }
        wake_.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return pending_ == 0; });
    }

   private:
    void Loop(unsigned index) {
        std::uint64_t seen = 0;
        for (;;) {
            std::function<void(unsigned)> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return generation_ != seen; });
                seen = generation_;
                if (stop_) return;
                job = job_;
            }
            job(index);
            {
                std::lock_guard lock(mutex_);
                if (--pending_ == 0) done_.notify_one();
            }
        }
    }

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::function<void(unsigned)> job_;
    std::uint64_t generation_ = 0;
    unsigned pending_ = 0;
    bool stop_ = false;
    std::string shortfall_;
};

// ---- Progress on a terminal -----------------------------------------------------

std::string Duration(double seconds) {
    const long s = static_cast<long>(seconds + 0.5);
    if (s < 60) return std::to_string(s) + " s";
    if (s < 3600) return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
    return std::to_string(s / 3600) + " h " + std::to_string(s / 60 % 60) + " min";
}

class Progress {
   public:
    Progress(bool enabled, std::uint64_t totalBytes)
        : enabled_(enabled), total_(totalBytes), start_(std::chrono::steady_clock::now()) {}

    void Update(std::uint64_t rows, std::uint64_t bytes) {
        if (!enabled_ || rows < kProgressRows) return;
        const auto now = std::chrono::steady_clock::now();
        if (shown_ && now - last_ < std::chrono::milliseconds(250)) return;
        last_ = now;
        const double elapsed = std::chrono::duration<double>(now - start_).count();
        std::string line = "\rlevycalc: " + std::to_string(rows) + " rows";
        if (elapsed > 0) line += ", " + std::to_string(static_cast<std::uint64_t>(static_cast<double>(rows) / elapsed)) + " rows/s";
        if (total_ > 0 && bytes > 0 && bytes <= total_)
            line += ", " + Duration(elapsed * static_cast<double>(total_ - bytes) / static_cast<double>(bytes)) + " left";
        line += "\x1b[K";
        Put(line);
        shown_ = true;
    }
    // Before another message: the line of progress goes.
    void Clear() {
        if (shown_) Put("\r\x1b[K");
    }
    void Finish(std::uint64_t rows) {
        if (!enabled_ || rows < kProgressRows) return;
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        char rate[64] = "";
        if (elapsed > 0) std::snprintf(rate, sizeof rate, ", %.0f rows/s", static_cast<double>(rows) / elapsed);
        char took[32];
        std::snprintf(took, sizeof took, "%.1f s", elapsed);
        Put("\rlevycalc: " + std::to_string(rows) + " rows in " + took + rate + "\x1b[K\n");
        shown_ = false;
    }

   private:
    static void Put(const std::string& s) { WriteAll(STDERR_FILENO, s.data(), s.size()); }

    bool enabled_;
    std::uint64_t total_;
    std::chrono::steady_clock::time_point start_, last_;
    bool shown_ = false;
};

// ---- Rows -------------------------------------------------------------------------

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
    std::vector<BadRow> bad;
    WarningTally warned;
};

struct alignas(kCacheLine) Chunk {
    FieldStore store;
    std::vector<RawRow> rows;
    std::uint64_t endOffset = 0;  // input bytes taken by the end of its last row
};

constexpr std::size_t kNone = std::string_view::npos;

// What the rows are and how each is written.
struct Layout {
    Format in = Format::Csv, out = Format::Csv;
    char delimiter = ',';                 // of CSV, in and out
    std::vector<std::string> header;      // CSV input: the names as given
    std::vector<std::size_t> inputOf;     // CSV input: the input column of each (kInputCount: none)
    std::vector<bool> kept;               // CSV input: each column written back (not old figures replaced)
    std::size_t eicAt = kNone;            // CSV input: the EicStatus column
    bool eicColumn = false;               // JSON Lines input, CSV output: an EicStatus column after the fields
    std::vector<std::size_t> extras;      // the figures after the seven (of kFigureNames), in order
    bool sums = false;                    // a figure beyond the seven is written (or compared)
    bool replace = false;                 // old figures and a batch's other columns are dropped
    bool compare = false;                 // old figures kept, each with its difference; other such columns dropped
    std::array<std::size_t, kFigureCount> oldAt{};  // CSV input, compare: the column of each figure held (kNone)
    std::uint32_t held = 0;               // CSV input, compare: a bit for each figure held (1 << figure)
    bool warnings = false, keepGoing = false;
};

// The figures of a row: the seven results, the total, the credit, the net
// pay.
struct Figures {
    std::array<double, kResultCount> taxes{};
    double eicPayment = 0;
    PayTotals totals;
    std::array<long double, kFigureCount> oldCents{};  // --compare: the figures the row holds
};

long double CentsOfFigure(const Figures& f, std::size_t figure) {
    if (figure < kResultCount) return static_cast<long double>(CentsOf(f.taxes[figure]));
    if (figure == kTotalTax) return f.totals.totalCents;
    if (figure == kEicPayment) return static_cast<long double>(CentsOf(f.eicPayment));
    return f.totals.netCents;
}

void AppendFigure(std::string& out, const Figures& f, std::size_t figure) {
    if (figure < kResultCount)
        AppendAmount(out, f.taxes[figure]);
    else if (figure == kTotalTax)
        AppendWholeCents(out, f.totals.totalCents);
    else if (figure == kEicPayment)
        AppendAmount(out, f.eicPayment);
    else
        AppendWholeCents(out, f.totals.netCents);
}

std::string WarningText(const LevyPaycheckResult& r, std::size_t i) {
    const LevyWarning& w = r.warnings[i];
    const std::size_t column = ColumnOfField(w.field);
    std::string s(WarningName(w.code));
    if (column < kInputCount) {
        s += ':';
        s += kColumns[column].name;
    } else if (w.field == LEVY_FIELD_EIC_STATUS) {
        s += ':';
        s += kEicStatusName;
    }
    return s;
}

// Appends the columns after the input's: the seven results and the extra
// figures (blank or null for a bad row), the warnings, the error.
// A bad row also keeps its input as read (input; CSV: an Input column, JSON
// Lines: an Input member), so that none of its bytes is lost.
// held: with --compare, a bit for each figure the row holds (1 << figure),
// written as its difference (the new figure less the old), not again.
void AppendResults(const Layout& layout, std::string& out, const Figures* results,
                   const LevyPaycheckResult* warnings, const std::string* error, bool firstMember = false,
                   const std::string_view* input = nullptr, std::uint32_t held = 0) {
    const char d = layout.delimiter;
    const auto each = [&](const auto& figure, const auto& diff) {
        for (std::size_t i = 0; i < kResultCount; ++i)
            if (!(held >> i & 1)) figure(i);
        for (std::size_t i : layout.extras)
            if (!(held >> i & 1)) figure(i);
        for (std::size_t i = 0; i < kFigureCount; ++i)
            if (held >> i & 1) diff(i);
    };
    const auto appendDiff = [&](std::size_t i) {
        AppendWholeCents(out, CentsOfFigure(*results, i) - results->oldCents[i]);
    };
    if (layout.out == Format::Csv) {
        const auto cell = [&](bool diff) {
            return [&, diff](std::size_t i) {
                out += d;
                if (!results) return;
                if (diff)
                    appendDiff(i);
                else
                    AppendFigure(out, *results, i);
            };
        };
        each(cell(false), cell(true));
        if (layout.warnings) {
            out += d;
            if (warnings)
                for (int i = 0; i < warnings->warning_count; ++i) {
                    if (i > 0) out += ' ';
                    out += WarningText(*warnings, static_cast<std::size_t>(i));
                }
        }
        if (layout.keepGoing) {
            out += d;
            if (error) AppendCsvField(out, *error, d);
            out += d;
            if (input) AppendCsvField(out, *input, d);
        }
        out += '\n';
        return;
    }
    bool first = firstMember;
    const auto member = [&](bool diff) {
        return [&, diff](std::size_t i) {
            out += first ? "\"" : ",\"";
            first = false;
            out += kFigureNames[i];
            out += diff ? "Diff\":" : "\":";
            if (!results)
                out += "null";
            else if (diff)
                appendDiff(i);
            else
                AppendFigure(out, *results, i);
        };
    };
    each(member(false), member(true));
    if (layout.warnings) {
        out += ",\"Warnings\":";
        if (warnings) {
            out += '[';
            for (int i = 0; i < warnings->warning_count; ++i) {
                if (i > 0) out += ',';
                AppendJsonString(out, WarningText(*warnings, static_cast<std::size_t>(i)));
            }
            out += ']';
        } else {
            out += "null";
        }
    }
    if (layout.keepGoing) {
        out += ",\"Error\":";
        if (error)
            AppendJsonString(out, *error);
        else
            out += "null";
        if (input) {
            out += ",\"Input\":";
            AppendJsonString(out, *input);
        }
    }
    out += "}\n";
}

// The lines a field's start lies below its row's first line: the line ends
// inside the quoted fields before it.
std::uint64_t LinesBefore(const FieldStore& store, const RawRow& row, std::size_t field) {
    std::uint64_t n = 0;
    for (std::size_t j = 0; j < field; ++j)
        for (char c : store.Field(row.firstField + j)) n += c == '\n';
    return n;
}

// How a name that is no column is refused: the matching, and a name it
// may have been meant for.
std::string UnknownNameHint(std::string_view name) {
    const std::string s = SuggestedName(name);
    return s.empty() ? " (names are matched in any case, without blanks, underscores or hyphens; levycalc batch "
                       "--help lists them)"
                     : " (" + s + "?)";
}

// A name that matches two columns.
std::string AmbiguousName(std::string_view name, std::string_view one, std::string_view other) {
    return Quoted(name) + " matches both " + std::string(one) + " and " + std::string(other);
}

class alignas(kCacheLine) RowWorker {
   public:
    RowWorker(const Layout& layout, LevyEngine* engine) : layout_(layout), engine_(engine), figurer_(engine) {}

    // One row: checked always; figured and written when produce is set.
    void Process(const FieldStore& store, const RawRow& row, bool produce, Slice& slice) {
        if (layout_.in == Format::Csv)
            Csv(store, row, produce, slice);
        else
            Jsonl(store, row, produce, slice);
    }

   private:
    bool Figure(const RowTexts& texts, std::size_t& badColumn, std::string& why) {
        RowError e;
        if (!PrepareRecord(texts, rec_, e)) {
            badColumn = e.column;
            why = std::move(e.message);
            return false;
        }
        return true;
    }

    // Every row's warnings are counted, listed or not. eicStatus: the
    // row's status of the advance credit ("" or none: no credit).
    void Calculate(const RowTexts& texts, std::string_view eicStatus, std::uint64_t line, Slice& slice) {
        char status[2] = {};
        eicStatus.copy(status, 1);
        const bool eic = !eicStatus.empty();
        figurer_.Figure(texts, rec_, results_.taxes, warnings_, eic ? status : nullptr);
        // The credit and the sums only where a column shows them.
        if (layout_.sums) {
            results_.eicPayment = eic ? EicPaymentOf(engine_, rec_, status) : 0;
            results_.totals = TotalsOf(rec_, results_.taxes, results_.eicPayment);
        }
        slice.warned.Count(warnings_, line);
    }

    // The error of a bad row, as its Error column gives it.
    static std::string ErrorText(const BadRow& b) { return "line " + std::to_string(b.line) + ": " + b.detail; }

    void Csv(const FieldStore& rows, const RawRow& raw, bool produce, Slice& slice) {
        // The row's fields, cut here on the worker's own store.
        FieldStore& store = fields_;
        store.Clear();
        RawRow row;
        SplitCsvRow(rows.Field(raw.firstField), raw.line, store, row, layout_.delimiter);
        std::optional<BadRow> bad;
        const std::size_t columns = layout_.header.size();
        RowTexts texts{};
        std::string_view eicStatus;
        if (!raw.problem.empty()) {
            bad = BadRow{raw.problemLine, raw.problem};  // too long to be kept
        } else if (!row.problem.empty()) {
            std::string where = "column " + std::to_string(row.problemField + 1);
            if (row.problemField < columns) where += " (" + layout_.header[row.problemField] + ")";
            bad = BadRow{row.problemLine, where + ", " + row.problem};
        } else if (row.fieldCount != columns) {
            bad = BadRow{row.line, std::to_string(row.fieldCount) + (row.fieldCount == 1 ? " field" : " fields") +
                                       ", but the header has " + std::to_string(columns)};
        } else {
            for (std::size_t j = 0; j < columns; ++j)
                if (layout_.inputOf[j] < kInputCount) texts[layout_.inputOf[j]] = store.Field(row.firstField + j);
            if (layout_.eicAt != kNone) eicStatus = store.Field(row.firstField + layout_.eicAt);
            std::size_t input;
            std::string why;
            if (!CheckEicStatus(eicStatus, why)) {
                const std::size_t j = layout_.eicAt;
                bad = BadRow{row.line + LinesBefore(store, row, j),
                             "column " + std::to_string(j + 1) + " (" + layout_.header[j] + "): " + why};
            } else if (std::optional<BadRow> old = OldFigures(store, row)) {
                bad = std::move(old);
            } else if (!Figure(texts, input, why)) {
                std::size_t j = 0;
                while (j < columns && layout_.inputOf[j] != input) ++j;
                bad = BadRow{row.line + LinesBefore(store, row, j),
                             "column " + std::to_string(j + 1) + " (" + layout_.header[j] + "): " + why};
            } else if (layout_.out == Format::Jsonl) {
                // JSON holds UTF-8 text only.
                for (std::size_t j = 0; j < columns && !bad; ++j)
                    if (!Utf8Field(store.Field(row.firstField + j), why))
                        bad = BadRow{row.line + LinesBefore(store, row, j),
                                     "column " + std::to_string(j + 1) + " (" + layout_.header[j] + "): " + why};
            }
        }
        if (bad) slice.bad.push_back(*bad);
        if (!produce) return;
        if (!bad) Calculate(texts, eicStatus, row.line, slice);
        const std::string error = bad ? ErrorText(*bad) : std::string();
        const std::string_view input = rows.Field(raw.firstField);
        std::string& out = slice.out;
        bool first = true;
        if (layout_.out == Format::Csv) {
            for (std::size_t j = 0; j < columns; ++j) {
                if (!layout_.kept[j]) continue;
                if (!first) out += layout_.delimiter;
                first = false;
                if (j < row.fieldCount) AppendCsvField(out, store.Field(row.firstField + j), layout_.delimiter);
            }
        } else {
            out += '{';
            for (std::size_t j = 0; j < columns; ++j) {
                if (!layout_.kept[j]) continue;
                if (!first) out += ',';
                first = false;
                AppendJsonString(out, layout_.header[j]);
                out += ':';
                AppendJsonString(out, j < row.fieldCount ? store.Field(row.firstField + j) : std::string_view{});
            }
        }
        AppendResults(layout_, out, bad ? nullptr : &results_, bad ? nullptr : &warnings_, bad ? &error : nullptr,
                      first && layout_.out == Format::Jsonl, bad ? &input : nullptr, layout_.held);
    }

    // With --compare, the figures a row holds, in cents; the fault of the
    // first that is no amount.
    std::optional<BadRow> OldFigures(const FieldStore& store, const RawRow& row) {
        std::string why;
        for (std::size_t i = 0; i < kFigureCount; ++i) {
            const std::size_t j = layout_.oldAt[i];
            if ((layout_.held >> i & 1) && !OldFigure(store.Field(row.firstField + j), i, why))
                return BadRow{row.line + LinesBefore(store, row, j),
                              "column " + std::to_string(j + 1) + " (" + layout_.header[j] + "): " + why};
        }
        return std::nullopt;
    }

    bool OldFigure(std::string_view text, std::size_t figure, std::string& why) {
        LevyReal6 value;
        if (!ParseNumber(text, value, why)) return false;
        results_.oldCents[figure] = static_cast<long double>(CentsOf(levy_real6_to_double(&value)));
        return true;
    }

    // The fault of a member's name or value, if any.
    std::string MemberProblem(const JsonMember& m, NameKind kind, std::string_view one, std::string_view other,
                              bool seen) const {
        switch (kind) {
            case NameKind::Result:
            case NameKind::Diff:
            case NameKind::Written:
                // Dropped, whatever it holds; with --compare a figure is read.
                if (layout_.replace || (layout_.compare && kind != NameKind::Result)) return {};
                if (layout_.compare) break;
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

    void Jsonl(const FieldStore& store, const RawRow& row, bool produce, Slice& slice) {
        const std::string_view line = store.Field(row.firstField);
        std::optional<BadRow> bad;
        std::string why;
        std::size_t character = 0;
        std::string_view eicStatus;
        std::uint32_t held = 0;  // --compare: the figures the line holds
        RowTexts texts{};
        std::array<const JsonMember*, kInputCount + 1> member{};  // the last: EicStatus
        // Its members are copied as written: into JSON, only from a line of
        // UTF-8 text.
        const bool kept = row.problem.empty();
        const bool utf8 = kept && (layout_.out != Format::Jsonl || Utf8Field(line, why));
        const bool parsed = utf8 && ParseJsonObject(line, members_, why, character);
        if (!kept) {
            bad = BadRow{row.problemLine, row.problem};  // too long to be kept
        } else if (!utf8) {
            bad = BadRow{row.line, why};
        } else if (!parsed) {
            bad = BadRow{row.line, "character " + std::to_string(character) + ": " + why};
        } else {
            // Past a bad member the others still take their columns: a bad
            // row is written with all of them.
            dropped_.assign(members_.size(), false);
            for (std::size_t k = 0; k < members_.size(); ++k) {
                const JsonMember& m = members_[k];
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
                if (kind == NameKind::Result && layout_.compare) {
                    // Kept as given, with its difference after the members.
                    if (held >> input & 1) {
                        if (!bad) bad = BadRow{row.line, "column " + m.name + " is given twice"};
                    } else if (!OldFigure(m.text, input, why)) {
                        if (!bad) bad = BadRow{row.line, "column " + m.name + ": " + why};
                    }
                    held |= 1u << input;
                    continue;
                }
                if (!field) {
                    dropped_[k] = true;  // an old figure, figured again
                    continue;
                }
                if (input < kInputCount) texts[input] = m.text;
                member[input] = &m;
            }
            std::size_t input;
            if (member[kInputCount]) eicStatus = member[kInputCount]->text;
            if (!bad && !CheckEicStatus(eicStatus, why))
                bad = BadRow{row.line, "column " + member[kInputCount]->name + ": " + why};
            if (!bad && !Figure(texts, input, why))
                bad = BadRow{row.line, "column " +
                                           (member[input] ? member[input]->name : std::string(kColumns[input].name)) +
                                           ": " + why};
        }
        if (bad) slice.bad.push_back(*bad);
        if (!produce) return;
        if (!bad) Calculate(texts, eicStatus, row.line, slice);
        const std::string error = bad ? ErrorText(*bad) : std::string();
        std::string& out = slice.out;
        bool firstMember = false;
        if (layout_.out == Format::Csv) {
            for (std::size_t i = 0; i < kInputCount + layout_.eicColumn; ++i) {
                if (i > 0) out += layout_.delimiter;
                if (member[i]) AppendCsvField(out, member[i]->text, layout_.delimiter);
            }
        } else if (parsed) {
            out += '{';
            firstMember = true;
            for (std::size_t i = 0; i < members_.size(); ++i) {
                if (dropped_[i]) continue;
                if (!firstMember) out += ',';
                firstMember = false;
                AppendJsonString(out, members_[i].name);
                out += ':';
                out += members_[i].raw;
            }
        } else {
            out += "{\"Input\":";
            AppendJsonString(out, line);
        }
        // A line that is no object already leads with its Input.
        const bool inputLeads = !parsed && layout_.out == Format::Jsonl;
        AppendResults(layout_, out, bad ? nullptr : &results_, bad ? nullptr : &warnings_, bad ? &error : nullptr,
                      firstMember, bad && !inputLeads ? &line : nullptr, held);
    }

    const Layout& layout_;
    LevyEngine* engine_;  // for the advance credit of a row
    RowFigurer figurer_;
    AllTaxRecord rec_{};
    LevyPaycheckResult warnings_{};
    Figures results_;
    std::vector<JsonMember> members_;
    std::vector<bool> dropped_;  // of members_: old figures, not written back
    FieldStore fields_;
};

// ---- The header ---------------------------------------------------------------------

// The problems of a header, one message each; none when every column is an
// input field (or the credit's status), once. Fills the layout's roles of the
// columns.
std::vector<std::string> CheckHeader(Layout& layout) {
    const std::vector<std::string>& names = layout.header;
    std::vector<std::string> problems;
    std::array<std::size_t, kInputCount + 1> firstAt{};  // the last: EicStatus
    layout.oldAt.fill(kNone);
    layout.inputOf.assign(names.size(), kInputCount);
    layout.kept.assign(names.size(), true);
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
                        layout.inputOf[j] = input;
                    else
                        layout.eicAt = j;
                }
                break;
            }
            case NameKind::Result:
            case NameKind::Diff:
            case NameKind::Written:
                if (kind == NameKind::Result && layout.compare) {
                    // Kept as given, with its difference after the fields.
                    if (layout.held >> input & 1) {
                        problems.push_back(at + ": " + name + " repeats column " +
                                           std::to_string(layout.oldAt[input] + 1));
                        break;
                    }
                    layout.held |= 1u << input;
                    layout.oldAt[input] = j;
                    break;
                }
                if (layout.replace || layout.compare) {
                    layout.kept[j] = false;  // figured again, written after the fields
                    break;
                }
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
    if (layout.compare && layout.held == 0)
        problems.push_back("--compare: no column holds a figure to compare (FedTax, ..., Local2Tax, TotalTax, "
                           "EicPayment, NetPay)");
    return problems;
}

// A header whose one column holds another delimiter than the one the batch
// reads by: the file is likely separated by it.
std::string OtherDelimiter(const std::vector<std::string>& header, char delimiter) {
    if (header.size() != 1) return {};
    for (const Delimiter& d : kDelimiters)
        if (d.character != delimiter && header[0].find(d.character) != std::string::npos)
            return "the header holds " + DelimiterName(d.character) + " and no " +
                   DelimiterName(delimiter).substr(2) +
                   ": --delimiter " + std::string(d.name) + " reads such a file";
    return {};
}

void WriteHeader(const Layout& layout, Writer& w) {
    if (layout.out != Format::Csv) return;
    std::string line;
    const auto add = [&](std::string_view name) {
        if (!line.empty()) line += layout.delimiter;
        AppendCsvField(line, name, layout.delimiter);
    };
    if (layout.in == Format::Csv) {
        for (std::size_t j = 0; j < layout.header.size(); ++j)
            if (layout.kept[j]) add(layout.header[j]);
    } else {
        for (const Column& c : kColumns) add(c.name);
        if (layout.eicColumn) add(kEicStatusName);
    }
    for (std::size_t i = 0; i < kResultCount; ++i)
        if (!(layout.held >> i & 1)) add(kFigureNames[i]);
    for (std::size_t i : layout.extras)
        if (!(layout.held >> i & 1)) add(kFigureNames[i]);
    for (std::size_t i = 0; i < kFigureCount; ++i)
        if (layout.held >> i & 1) add(std::string(kFigureNames[i]) + "Diff");
    if (layout.warnings) add("Warnings");
    if (layout.keepGoing) {
        add("Error");
        add("Input");
    }
    line += '\n';
    w.Write(line);
}

void Say(const std::string& s) {
    const std::string line = s + "\n";
    WriteAll(STDERR_FILENO, line.data(), line.size());
}

}  // namespace

unsigned EveryCore() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return static_cast<unsigned>(n);
    }
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? n : 1;
}

int RunBatch(const BatchOptions& o) {
    int fd = STDIN_FILENO;
    std::string name = "standard input";
    Descriptor opened;
    if (o.input != "-") {
        name = o.input;
        fd = ::open(o.input.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            Say("levycalc: cannot open " + o.input + ": " + std::strerror(errno));
            return 1;
        }
        opened.Reset(fd);
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const std::uint64_t totalBytes = regular ? static_cast<std::uint64_t>(st.st_size) : 0;
    if (regular) {
        // Replaced (or appended to) while it is read, the input would be
        // lost, or never end.
        struct stat out {};
        const bool same = o.output == "-" ? ::fstat(STDOUT_FILENO, &out) == 0 : ::stat(o.output.c_str(), &out) == 0;
        if (same && out.st_dev == st.st_dev && out.st_ino == st.st_ino)
            throw UsageError((o.output == "-" ? std::string("standard output") : "--output " + o.output) +
                             " is the input file itself: write the results to another file");
    }

    try {
        Reader in(fd, name);
        const int first = in.PeekPastBlanks();
        if (first < 0 && in.Peek() < 0) {
            Say(name + ": the file is empty: expected a header row of CSV, or JSON objects one per line");
            return 1;
        }
        Layout layout;
        layout.in = o.inputFormat.value_or(first == '{' ? Format::Jsonl : Format::Csv);
        layout.out = o.outputFormat.value_or(layout.in);
        layout.warnings = o.warnings;
        layout.keepGoing = o.keepGoing;
        layout.delimiter = o.delimiter;
        layout.extras = o.extras;
        layout.replace = o.replaceResults;
        layout.compare = o.compare;
        layout.sums = !layout.extras.empty() || layout.compare;
        if (layout.compare && layout.in == Format::Jsonl && layout.out == Format::Csv)
            throw UsageError("--compare: JSON Lines input is compared line by line, and written as JSON Lines "
                             "(no --format csv)");
        bool credit = false;  // a figure that the advance credit changes is written
        for (std::size_t i : layout.extras) credit = credit || i == kEicPayment || i == kNetPay;
        layout.eicColumn = credit && layout.in == Format::Jsonl && layout.out == Format::Csv;

        std::optional<CsvRowReader> csv;
        std::optional<LineReader> lines;
        if (layout.in == Format::Csv) {
            csv.emplace(in, layout.delimiter);
            FieldStore raw, store;
            RawRow header;
            // A header past the limit ends the batch where the limit is.
            switch (csv->Next(raw, header, false)) {
                case CsvRowReader::Status::End:
                    Say(name + ": the file holds no header row: expected the names of the columns");
                    return 1;
                case CsvRowReader::Status::OpenQuote:
                    Say(name + ":" + std::to_string(csv->OpenLine()) + ": character " +
                        std::to_string(csv->OpenColumn()) + ": the quote that opens a field here is never closed");
                    return 1;
                case CsvRowReader::Status::Row:
                    if (!header.problem.empty()) break;
                    SplitCsvRow(raw.Field(0), header.line, store, header, layout.delimiter);
                    break;
            }
            if (!header.problem.empty()) {
                Say(name + ":" + std::to_string(header.problemLine) + ": the header row: " + header.problem);
                return 1;
            }
            for (std::size_t j = 0; j < header.fieldCount; ++j)
                layout.header.emplace_back(store.Field(header.firstField + j));
            std::vector<std::string> problems = CheckHeader(layout);
            const std::string other = OtherDelimiter(layout.header, layout.delimiter);
            if (!problems.empty() && !other.empty()) problems.insert(problems.begin(), other);
            for (std::size_t k = 0; k < problems.size() && k < o.maxErrors; ++k)
                Say(name + ":" + std::to_string(header.line) + ": " + problems[k]);
            if (problems.size() > o.maxErrors)
                Say("levycalc: ... and " + std::to_string(problems.size() - o.maxErrors) + " more in the header");
            if (!problems.empty()) {
                Say("levycalc: the columns are the input fields of AllTaxRecord (levycalc batch --help); no output written");
                return 1;
            }
            bool dated = false;
            for (std::size_t input : layout.inputOf)
                dated = dated || (input < kInputCount && kColumns[input].name == "TaxDate");
            if (!dated) Say("levycalc: note: " + name + " has no TaxDate column: every row takes the oldest rules");
            if (credit && layout.eicAt == kNone)
                Say("levycalc: note: " + name + " has no EicStatus column: no row has an advance earned income credit");
        } else {
            lines.emplace(in);
        }

        const unsigned threads = o.threads > 0 ? o.threads : EveryCore();
        std::vector<LevyEngine*> engines;
        std::vector<RowWorker> workers;
        struct EngineFree {
            std::vector<LevyEngine*>& e;
            ~EngineFree() {
                for (LevyEngine* x : e) levy_engine_free(x);
            }
        } freeEngines{engines};
        for (unsigned t = 0; t < threads; ++t) {
            LevyEngine* e = levy_engine_create();
            if (!e) throw std::bad_alloc();
            engines.push_back(e);
            levy_engine_set_rules(e, o.rules);
        }
        for (unsigned t = 0; t < threads; ++t) workers.emplace_back(layout, engines[t]);

        OutputFile output(o.output);
        WriteHeader(layout, output.Out());

        std::string openQuote;
        bool ended = false;
        const auto readChunk = [&](Chunk& c) {
            c.store.Clear();
            c.rows.clear();
            while (!ended && c.rows.size() < kChunkRows && c.store.Bytes() < kChunkBytes) {
                RawRow row;
                if (csv) {
                    const CsvRowReader::Status s = csv->Next(c.store, row);
                    if (s == CsvRowReader::Status::OpenQuote) {
                        openQuote = name + ":" + std::to_string(csv->OpenLine()) + ": character " +
                                    std::to_string(csv->OpenColumn()) +
                                    ": the quote that opens a field here is never closed, so the rows after it "
                                    "cannot be told apart";
                        ended = true;
                        break;
                    }
                    if (s == CsvRowReader::Status::End) {
                        ended = true;
                        break;
                    }
                } else if (!lines->Next(c.store, row)) {
                    ended = true;
                    break;
                }
                c.rows.push_back(std::move(row));
            }
            c.endOffset = in.Consumed();
        };

        // Not between rows streaming to the same terminal.
        Progress progress(o.progress && ::isatty(STDERR_FILENO) == 1 && !(output.Direct() && ::isatty(output.Fd()) == 1),
                          totalBytes);
        // Two sets of slices: the workers fill one with a block of rows while
        // the other, the block before, is written out.
        std::vector<Slice> slices[2] = {std::vector<Slice>(threads), std::vector<Slice>(threads)};
        Chunk current, next;
        // After everything its jobs use: an error that leaves this scope
        // (a write that fails) stops and joins the threads before any of it
        // goes.
        Pool pool(threads);
        const unsigned working = pool.Size();
        if (working < threads)
            Say("levycalc: note: " + std::to_string(working) + " of " + std::to_string(threads) +
                " threads could be started (" + pool.Shortfall() + "); the batch runs on " + std::to_string(working));
        std::uint64_t rows = 0, badRows = 0, rowsOut = 0;  // rowsOut: gone out directly
        WarningTally warned;
        int filling = 0;
        bool written = true;  // the other set holds nothing to write
        std::size_t doneRows = 0;  // the rows of the other set
        const auto writeOut = [&](const std::vector<Slice>& done) {
            if (!o.keepGoing && badRows > 0) return;
            for (const Slice& s : done) output.Out().Write(s.out);
            // Standard output, a pipe, a device: the rows go as their block is done.
            if (!output.Direct()) return;
            output.Out().Flush();
            rowsOut += doneRows;
        };
        readChunk(current);
        while (!current.rows.empty()) {
            const bool produce = o.keepGoing || badRows == 0;
            std::vector<Slice>& mine = slices[filling];
            for (Slice& s : mine) {
                s.out.clear();
                s.bad.clear();
                s.warned.Clear();
            }
            const std::size_t n = current.rows.size();
            pool.Start([&, n, produce](unsigned t) {
                const std::size_t begin = n * t / working, end = n * (t + 1) / working;
                RowWorker& worker = workers[t];
                Slice& slice = mine[t];
                const RawRow* const block = current.rows.data();
                for (std::size_t i = begin; i < end; ++i) worker.Process(current.store, block[i], produce, slice);
            });
            if (!written) writeOut(slices[1 - filling]);
            readChunk(next);
            pool.Wait();
            for (const Slice& s : mine) warned.Add(s.warned);
            for (const Slice& s : mine)
                for (const BadRow& b : s.bad) {
                    if (badRows < o.maxErrors) {
                        progress.Clear();
                        Say(name + ":" + std::to_string(b.line) + ": " + b.detail);
                    }
                    ++badRows;
                }
            written = false;
            doneRows = n;
            filling = 1 - filling;
            rows += n;
            progress.Update(rows, current.endOffset);
            std::swap(current, next);
        }
        if (!written) writeOut(slices[1 - filling]);
        progress.Finish(rows);

        // What a failed batch leaves: nothing in a file, the rows already
        // gone to standard output, a pipe or a device.
        const std::string outcome =
            rowsOut == 0 ? std::string("no output written")
                         : "the output stops after its first " + std::to_string(rowsOut) +
                               (rowsOut == 1 ? " row" : " rows");
        if (!openQuote.empty()) {
            Say(openQuote);
            Say("levycalc: " + outcome);
            return 1;
        }
        if (badRows > 0 && !o.keepGoing) {
            if (badRows > o.maxErrors)
                Say("levycalc: ... and " + std::to_string(badRows - o.maxErrors) + " more bad rows");
            Say("levycalc: bad rows: " + std::to_string(badRows) + " of " + std::to_string(rows) + "; " + outcome +
                " (--keep-going writes every row, each bad one with its error)");
            return 1;
        }
        output.Commit();
        for (const std::string& line : warned.Summary(o.warnings)) Say(line);
        if (badRows > 0) {
            if (badRows > o.maxErrors)
                Say("levycalc: ... and " + std::to_string(badRows - o.maxErrors) + " more bad rows");
            Say("levycalc: bad rows: " + std::to_string(badRows) + " of " + std::to_string(rows) +
                ", written with their error in the Error column");
            return 1;
        }
        return 0;
    } catch (const IoError& e) {
        Say(std::string("levycalc: ") + e.what());
        return 1;
    }
}

}  // namespace levycalc::cli
