// levycalc batch, whole, on a buffer. The first byte chooses the options
// (--keep-going, --warnings, the input's and the output's format; then
// none, or semicolons with the figures of --columns, or --replace-results,
// or --compare); the rest
// is the payroll, read from a memory file and written to a file of a
// directory of the input's own. The batch runs on one thread and on three:
// each run returns 0 or 1, both the same, and the two outputs are the same
// bytes, or both absent (a failed batch leaves no file, nor any other: the
// directory is empty once the outputs are gone).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "batch.h"
#include "options.h"
#include "payroll.h"
#include "cli_harness.h"

namespace {

using levycalc::cli::BatchOptions;
using levycalc::cli::Format;
using levyfuzz::cli::Fail;
using levyfuzz::cli::MemoryFile;

// A directory for the outputs of one input, removed with them.
class Directory {
 public:
    Directory() {
        const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        path_ = std::string(base) + "/levycalc-batch-fuzz-XXXXXX";
        if (!::mkdtemp(path_.data())) Fail("mkdtemp");
    }
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;
    ~Directory() {
        for (int k = 0; k < 2; ++k) ::unlink(Output(k).c_str());
        if (::rmdir(path_.c_str()) != 0) Fail("the batch left a file in %s", path_.c_str());
    }
    // The file the run on threads[k] writes.
    std::string Output(int k) const { return path_ + "/taxes-" + std::to_string(k); }

 private:
    std::string path_;
};

// The output of the run, or nothing when it left no file.
std::optional<std::string> Written(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned choice = data[0];
    const MemoryFile input(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    BatchOptions o;
    o.input = input.Path();
    o.keepGoing = choice & 1;
    o.warnings = choice & 2;
    if (choice & 4) o.inputFormat = choice & 8 ? Format::Jsonl : Format::Csv;
    if (choice & 16) o.outputFormat = choice & 32 ? Format::Jsonl : Format::Csv;
    switch (choice >> 6) {
        case 1:
            o.delimiter = ';';
            o.extras = {levycalc::cli::kTotalTax, levycalc::cli::kEicPayment, levycalc::cli::kNetPay};
            break;
        case 2: o.replaceResults = true; break;
        case 3: o.compare = true; break;
    }
    o.progress = false;
    o.maxErrors = 3;
    const Directory dir;
    int status[2];
    std::optional<std::string> out[2];
    const unsigned threads[2] = {1, 3};
    for (int k = 0; k < 2; ++k) {
        o.output = dir.Output(k);
        // Each run reads the input from its start.
        if (::lseek(input.Fd(), 0, SEEK_SET) != 0) Fail("lseek");
        o.threads = threads[k];
        try {
            status[k] = levycalc::cli::RunBatch(o);
        } catch (const levycalc::cli::UsageError&) {
            // --compare of JSON Lines into CSV: a wrong command line, before
            // anything is written.
            if (!o.compare || Written(o.output)) Fail("a command line refused after the batch began");
            return 0;
        }
        out[k] = Written(o.output);
    }
    for (int k = 0; k < 2; ++k)
        if (status[k] != 0 && status[k] != 1) Fail("exit status %d on %u threads", status[k], threads[k]);
    if (status[0] != status[1]) Fail("exit status %d on one thread, %d on three", status[0], status[1]);
    if (out[0] != out[1]) Fail("one thread and three write different outputs");
    if (status[0] == 1 && !o.keepGoing && out[0]) Fail("a failed batch left its output");
    if (status[0] == 0 && !out[0]) Fail("a batch that succeeds writes its output");
    return 0;
}
