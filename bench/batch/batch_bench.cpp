// levycalc batch against the combined calculation alone, on the same rows: a
// generated payroll of a million rows (every state code the library knows, a
// third of the employees with a locality code, pay dates over 2001 to 2008,
// mixed statuses, frequencies, wages and deductions) as CSV; the command reads
// it and writes CSV with 1 thread and with every core, and the rows, read into
// records beforehand, go through levy_calculate_all_tax on as many threads.
// Each figure is the best of three runs, in rows per second of wall time.
// Further LEVYCALC programs (another build, an older version) run on the
// same file in alternation with the first, run by run, so that a comparison
// sees the same machine.
//
//   levycalc_batch_bench LEVYCALC [ROWS [LEVYCALC...]]
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "batch.h"
#include "payroll.h"
#include "pool.h"

namespace {

using levycalc::cli::kColumns;
using levycalc::cli::kInputCount;
using Clock = std::chrono::steady_clock;

struct Payroll {
    std::string csv;
    std::vector<AllTaxRecord> records;
};

Payroll Generate(std::size_t rows) {
    std::vector<std::string> codes;
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'Z'; ++b) {
            const std::string code{a, b};
            if (levy_state_kind(code.c_str()) != LEVY_STATE_NO_FORMULA) codes.push_back(code);
        }
    static const char* const kLocals[] = {"NYC", "YONKERS", "YONKERSNR", "PHL", "PHN", "5999"};
    static const char* const kCounties[] = {"ALLEGANY", "HOWARD", "BALT CITY", "PRINCE GEO"};
    static const char* const kStatuses[] = {"S", "M", "H"};
    static const char* const kFrequencies[] = {"weekly", "biweekly", "semimonthly", "monthly"};
    static const int kBefore[] = {20, 10, 9, 4};
    Payroll p;
    p.csv =
        "TaxDate,PayPeriods,GrossWages,YtdWages,PretaxDeductions,FedStatus,FedExemptions,StateCode,"
        "StateStatus,StateExemptions,Local1Code\n";
    std::vector<std::string_view> texts(kInputCount);
    std::uint32_t seed = 20080613;
    const auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    p.records.reserve(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        const std::string& state = codes[i % codes.size()];
        const unsigned f = next(4);
        const unsigned cents = 30000 + next(600000);
        char line[256];
        const char* local = "";
        if (next(3) == 0) local = state == "MD" ? kCounties[next(4)] : kLocals[next(6)];
        std::snprintf(line, sizeof line, "%02u/%02u/%04u,%s,%u.%02u,%u.%02u,%s,%s,%u,%s,%s,%u,%s\n", 1 + next(12),
                      1 + next(28), 2001 + next(8), kFrequencies[f], cents / 100, cents % 100, cents * kBefore[f] / 100,
                      cents * kBefore[f] % 100, next(4) == 0 ? "45.00" : "", kStatuses[next(2)], next(5), state.c_str(),
                      kStatuses[next(3)], next(5), local);
        p.csv += line;
    }
    return p;
}

// The records of the CSV's rows, as the command reads them.
std::vector<AllTaxRecord> Records(const std::string& csv) {
    std::vector<AllTaxRecord> out;
    std::vector<std::size_t> column;
    std::size_t pos = 0;
    bool header = true;
    while (pos < csv.size()) {
        const std::size_t end = csv.find('\n', pos);
        const std::string_view line(csv.data() + pos, end - pos);
        pos = end + 1;
        std::vector<std::string_view> fields;
        for (std::size_t a = 0;;) {
            const std::size_t b = line.find(',', a);
            fields.push_back(line.substr(a, b == std::string_view::npos ? std::string_view::npos : b - a));
            if (b == std::string_view::npos) break;
            a = b + 1;
        }
        if (header) {
            for (std::string_view name : fields) {
                std::size_t i = kInputCount;
                levycalc::cli::KindOfName(name, i);
                column.push_back(i);
            }
            header = false;
            continue;
        }
        levycalc::cli::RowTexts texts{};
        for (std::size_t j = 0; j < fields.size(); ++j) texts[column[j]] = fields[j];
        AllTaxRecord rec;
        levycalc::cli::RowError error;
        if (!levycalc::cli::PrepareRecord(texts, rec, error)) {
            std::fprintf(stderr, "a generated row is bad: %s\n", error.message.c_str());
            std::exit(1);
        }
        out.push_back(rec);
    }
    return out;
}

double CalculationAlone(const std::vector<AllTaxRecord>& records, unsigned threads) {
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        std::vector<AllTaxRecord> work = records;
        const auto start = Clock::now();
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back([&, t] {
                LevyEngine* e = levy_engine_create();
                const std::size_t a = work.size() * t / threads, b = work.size() * (t + 1) / threads;
                for (std::size_t i = a; i < b; ++i) levy_calculate_all_tax(e, &work[i]);
                levy_engine_free(e);
            });
        for (std::thread& th : pool) th.join();
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        best = std::max(best, static_cast<double>(records.size()) / s);
    }
    return best;
}

// One run of the command, in rows per second.
double BatchRun(const std::string& levycalc, const std::string& in, const std::string& out, unsigned threads,
                std::size_t rows) {
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string t = std::to_string(threads);
        ::execl(levycalc.c_str(), levycalc.c_str(), "batch", in.c_str(), "--output", out.c_str(), "--threads",
                t.c_str(), "--no-progress", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s batch failed\n", levycalc.c_str());
        std::exit(1);
    }
    return static_cast<double>(rows) / s;
}

std::string Machine() {
    std::ifstream cpu("/proc/cpuinfo");
    for (std::string line; std::getline(cpu, line);)
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    return "unknown processor";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s LEVYCALC [ROWS [LEVYCALC...]]\n", argv[0]);
        return 2;
    }
    std::vector<std::string> programs = {argv[1]};
    for (int i = 3; i < argc; ++i) programs.emplace_back(argv[i]);
    const std::size_t rows = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1000000;
    const unsigned cores = levycalc::cli::EveryCore();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("levycalc-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string in = (dir / "payroll.csv").string(), out = (dir / "taxes.csv").string();
    Payroll p = Generate(rows);
    std::ofstream(in, std::ios::binary) << p.csv;
    p.records = Records(p.csv);

    std::printf("%zu rows, %.1f MB of CSV; %s, %u cores\n", rows, static_cast<double>(p.csv.size()) / 1e6,
                Machine().c_str(), cores);
    std::printf("%-40s %14s %14s\n", "rows per second", "1 thread", (std::to_string(cores) + " threads").c_str());
    std::printf("%-40s %14.0f %14.0f\n", "levy_calculate_all_tax alone", CalculationAlone(p.records, 1),
                CalculationAlone(p.records, cores));
    // Best of three runs each, the programs taking turns.
    std::vector<double> one(programs.size()), every(programs.size());
    for (int run = 0; run < 3; ++run)
        for (std::size_t k = 0; k < programs.size(); ++k) {
            one[k] = std::max(one[k], BatchRun(programs[k], in, out, 1, rows));
            every[k] = std::max(every[k], BatchRun(programs[k], in, out, cores, rows));
        }
    for (std::size_t k = 0; k < programs.size(); ++k) {
        const std::string label =
            programs.size() == 1 ? std::string("levycalc batch, CSV in, CSV out") : "batch: " + programs[k];
        std::printf("%-40s %14.0f %14.0f\n", label.c_str(), one[k], every[k]);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
