#include "batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "batch_rows.h"
#include "csv.h"
#include "io.h"
#include "options.h"
#include "output_file.h"
#include "payroll.h"
#include "pool.h"
#include "progress.h"

namespace levycalc::cli {

namespace {

constexpr std::size_t kChunkRows = 16384;
constexpr std::size_t kChunkBytes = std::size_t{8} << 20;

// The block of rows the reader fills while the workers read the one before.
struct alignas(kCacheLine) Chunk {
    FieldStore store;
    std::vector<RawRow> rows;
    std::uint64_t endOffset = 0;  // input bytes taken by the end of its last row
};

// The input of a batch: the file opened (or standard input), its name in
// messages, its size when it is a regular file (0: unknown).
struct Input {
    Descriptor opened;
    int fd = STDIN_FILENO;
    std::string name = "standard input";
    std::uint64_t bytes = 0;
};

// Opens the input; false, said, when it cannot be. An output that is the
// input file itself is a UsageError.
bool OpenInput(const BatchOptions& o, Input& input) {
    if (o.input != "-") {
        input.name = o.input;
        input.fd = ::open(o.input.c_str(), O_RDONLY | O_CLOEXEC);
        if (input.fd < 0) {
            Say("levycalc: cannot open " + o.input + ": " + std::strerror(errno));
            return false;
        }
        input.opened.Reset(input.fd);
    }
    struct stat st {};
    if (::fstat(input.fd, &st) != 0 || !S_ISREG(st.st_mode)) return true;
    input.bytes = static_cast<std::uint64_t>(st.st_size);
    // Replaced (or appended to) while it is read, the input would be lost,
    // or never end.
    struct stat out {};
    const bool same = o.output == "-" ? ::fstat(STDOUT_FILENO, &out) == 0 : ::stat(o.output.c_str(), &out) == 0;
    if (same && out.st_dev == st.st_dev && out.st_ino == st.st_ino)
        throw UsageError((o.output == "-" ? std::string("standard output") : "--output " + o.output) +
                         " is the input file itself: write the results to another file");
    struct stat statements {};
    if (!o.explain.empty() && o.explain != "-" && ::stat(o.explain.c_str(), &statements) == 0 &&
        statements.st_dev == st.st_dev && statements.st_ino == st.st_ino)
        throw UsageError("--explain " + o.explain + " is the input file itself: write the statements to another file");
    return true;
}

// The layout of the rows, from the options and the input's format, and the
// reader of the rows, past the header; none, said, when the batch cannot go
// on.
std::optional<RowSource> StartRows(Reader& in, const BatchOptions& o, Layout& layout) {
    const std::optional<Format> format = InputFormat(in, o.inputFormat, in.Name(), Say);
    if (!format) return std::nullopt;
    layout.in = *format;
    layout.out = o.outputFormat.value_or(layout.in);
    layout.warnings = o.warnings;
    layout.keepGoing = o.keepGoing;
    layout.delimiter = o.delimiter;
    layout.extras = o.extras;
    layout.replace = o.replaceResults;
    layout.compare = o.compare;
    layout.both = o.bothRules;
    layout.explain = !o.explain.empty();
    layout.sums = !layout.extras.empty() || layout.compare;
    if (layout.compare && layout.in == Format::Jsonl && layout.out == Format::Csv)
        throw UsageError(
            "--compare: JSON Lines input is compared line by line, and written as JSON Lines "
            "(no --format csv)");
    bool credit = false;  // a figure that the advance credit changes is written
    for (std::size_t i : layout.extras) credit = credit || i == kEicPayment || i == kNetPay;
    layout.eicColumn = credit && layout.in == Format::Jsonl && layout.out == Format::Csv;

    std::optional<RowSource> rows(std::in_place, in, layout.in, layout.delimiter);
    if (!rows->ReadHeader(layout, o.maxErrors, Say)) return std::nullopt;
    if (layout.in == Format::Csv && credit && layout.eicAt == kNone)
        Say("levycalc: note: " + in.Name() + " has no EicStatus column: no row has an advance earned income credit");
    return rows;
}

// An engine of the rule set for each thread, and the worker that figures the
// thread's rows on it; with --rules both a second engine of the published
// rules. Only with --explain does an engine keep the statement of each row.
class Workers {
 public:
    Workers(const Layout& layout, unsigned n, std::int32_t rules) {
        const auto make = [this](std::int32_t set, bool trail) {
            LevyEngine* e = levy_engine_create();
            if (!e) throw std::bad_alloc();
            engines_.all.push_back(e);
            levy_engine_set_rules(e, set);
            if (trail && levy_engine_set_trail(e, 1) != 0)
                throw UsageError("--explain: this build of the library keeps no statement of its calculations");
            return e;
        };
        for (unsigned t = 0; t < n; ++t) {
            LevyEngine* e = make(rules, layout.explain);
            LevyEngine* published = layout.both ? make(LEVY_RULES_PUBLISHED, false) : nullptr;
            workers_.emplace_back(layout, e, published);
        }
    }
    unsigned Size() const { return static_cast<unsigned>(workers_.size()); }
    RowWorker& operator[](unsigned t) { return workers_[t]; }

 private:
    // Freed after the workers, and when a later one cannot be made.
    struct Engines {
        std::vector<LevyEngine*> all;
        ~Engines() {
            for (LevyEngine* e : all) levy_engine_free(e);
        }
    } engines_;
    std::vector<RowWorker> workers_;
};

// Fills the block with the rows that come next, as many as it holds.
void ReadBlock(RowSource& source, const Reader& in, Chunk& c) {
    c.store.Clear();
    c.rows.clear();
    while (c.rows.size() < kChunkRows && c.store.Bytes() < kChunkBytes) {
        RawRow row;
        if (!source.Next(c.store, row)) break;
        c.rows.push_back(std::move(row));
    }
    c.endOffset = in.Consumed();
}

// The rows figured a block at a time: the pool's threads each figure a share
// of a block while the block before is written out. Once a row is bad the
// others are only checked, nothing more is written, unless the batch keeps
// going.
BatchTally FigureRows(const BatchOptions& o, const Input& input, Reader& in, RowSource& source, Workers& workers,
                      OutputFile& output, OutputFile* explain) {
    const unsigned threads = workers.Size();
    // Not between rows streaming to the same terminal.
    Progress progress(o.progress && ::isatty(STDERR_FILENO) == 1 && !(output.Direct() && ::isatty(output.Fd()) == 1),
                      input.bytes);
    const auto sayOverProgress = [&progress](const std::string& line) {
        progress.Clear();
        Say(line);
    };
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
    BatchTally tally;
    int filling = 0;
    bool written = true;       // the other set holds nothing to write
    std::size_t doneRows = 0;  // the rows of the other set
    const auto writeOut = [&](const std::vector<Slice>& done) {
        if (!o.keepGoing && tally.badRows > 0) return;
        for (const Slice& s : done) output.Out().Write(s.out);
        if (explain)
            for (const Slice& s : done) explain->Out().Write(s.explain);
        if (explain && explain->Direct()) explain->Out().Flush();
        // Standard output, a pipe, a device: the rows go as their block is done.
        if (!output.Direct()) return;
        output.Out().Flush();
        tally.rowsOut += doneRows;
    };
    ReadBlock(source, in, current);
    while (!current.rows.empty()) {
        const bool produce = o.keepGoing || tally.badRows == 0;
        std::vector<Slice>& mine = slices[filling];
        for (Slice& s : mine) {
            s.out.clear();
            s.explain.clear();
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
        ReadBlock(source, in, next);
        pool.Wait();
        for (const Slice& s : mine) tally.warned.Add(s.warned);
        for (const Slice& s : mine) tally.CountBad(s.bad, input.name, o.maxErrors, sayOverProgress);
        written = false;
        doneRows = n;
        filling = 1 - filling;
        tally.rows += n;
        progress.Update(tally.rows, current.endOffset);
        std::swap(current, next);
    }
    if (!written) writeOut(slices[1 - filling]);
    progress.Finish(tally.rows);
    tally.openQuote = source.OpenQuote();
    return tally;
}

}  // namespace

int RunBatch(const BatchOptions& o) {
    Input input;
    if (!OpenInput(o, input)) return 1;
    try {
        Reader in(input.fd, input.name);
        Layout layout;
        std::optional<RowSource> source = StartRows(in, o, layout);
        if (!source) return 1;
        Workers workers(layout, o.threads > 0 ? o.threads : EveryCore(), o.rules);
        OutputFile output(o.output);
        // The statements, whole or not at all as the rows are, named in any
        // error of theirs.
        std::optional<OutputFile> explain;
        if (!o.explain.empty()) explain.emplace(o.explain);
        output.Out().Write(HeaderLine(layout));
        const BatchTally tally = FigureRows(o, input, in, *source, workers, output, explain ? &*explain : nullptr);
        return EndBatch(
            tally, layout, o.maxErrors,
            [&output, &explain] {
                if (explain) explain->Commit();
                output.Commit();
            },
            Say);
    } catch (const IoError& e) {
        Say(std::string("levycalc: ") + e.what());
        return 1;
    }
}

}  // namespace levycalc::cli
