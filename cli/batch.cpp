#include "batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "batch_rows.h"
#include "csv.h"
#include "io.h"
#include "json.h"
#include "messages.h"
#include "options.h"
#include "output_file.h"
#include "payroll.h"
#include "pool.h"
#include "progress.h"
#include "values.h"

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

}  // namespace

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
            if (!ReadCsvHeader(*csv, layout, name, o.maxErrors, Say)) return 1;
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
        output.Out().Write(HeaderLine(layout));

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
