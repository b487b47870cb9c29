// Running the levycalc program as a user does, and the files around it.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace levycalc::cli::testing {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Writes every byte to fd; false when the reader has gone.
inline bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A directory of its own for one test, removed afterwards.
class TempDir {
 public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "levycalc-cli-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    // The names in the directory, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(path_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

 private:
    fs::path path_;
};

// The words that run levycalc: the program itself, or in a cross build whose
// tests run under an emulator (cmake/aarch64-linux.cmake) the emulator's
// words before it (LEVYCALC_CLI_EMULATOR, C strings separated by commas): a
// child of the tests cannot exec a program of the target by itself there.
inline std::vector<std::string> CliWords() {
#ifdef LEVYCALC_CLI_EMULATOR
    std::vector<std::string> words = {LEVYCALC_CLI_EMULATOR};
#else
    std::vector<std::string> words;
#endif
    words.push_back(LEVYCALC_CLI);
    return words;
}

// The same for sh: each word in single quotes.
inline std::string CliShellWords() {
    std::string line;
    for (const std::string& w : CliWords()) {
        if (!line.empty()) line += ' ';
        line += '\'';
        for (char c : w) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
        line += '\'';
    }
    return line;
}

// Replaces the child with levycalc run with the arguments; _exit(127) when it
// cannot start.
[[noreturn]] inline void ExecCli(const std::vector<std::string>& args) {
    std::vector<std::string> words = CliWords();
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

struct RunResult {
    int status = -1;  // the exit status, or -1 when the program did not exit
    std::string out, err;
};

// The child's surroundings beyond its arguments.
struct RunSetup {
    fs::path input;                        // standard input: this file, or /dev/null
    fs::path cwd;                          // the current directory when empty
    fs::path stdoutTo;                     // standard output: this file (opened to append), instead of a capture
    rlim_t fileSizeLimit = RLIM_INFINITY;  // RLIMIT_FSIZE, SIGXFSZ ignored: a write past it fails with EFBIG
    std::vector<std::pair<std::string, std::string>> env;  // variables set in the child
    std::function<void()> inChild;                         // last thing before exec (a limit, another user)
    unsigned seconds = 120;  // killed by SIGALRM after as long: a run that never ends fails the test
};

// Runs levycalc with the arguments as setup says, standard output (unless
// redirected) and standard error captured through files.
inline RunResult RunCliWith(const std::vector<std::string>& args, const RunSetup& setup) {
    TempDir capture;
    const fs::path out = capture / "stdout", err = capture / "stderr";
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!setup.cwd.empty() && ::chdir(setup.cwd.c_str()) != 0) ::_exit(127);
        const int in = ::open(setup.input.empty() ? "/dev/null" : setup.input.c_str(), O_RDONLY);
        const int o = setup.stdoutTo.empty() ? ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                                             : ::open(setup.stdoutTo.c_str(), O_WRONLY | O_APPEND);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || o < 0 || e < 0) ::_exit(127);
        ::dup2(in, 0);
        ::dup2(o, 1);
        ::dup2(e, 2);
        for (const auto& [name, value] : setup.env) ::setenv(name.c_str(), value.c_str(), 1);
        if (setup.fileSizeLimit != RLIM_INFINITY) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{setup.fileSizeLimit, setup.fileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
        }
        if (setup.inChild) setup.inChild();
        ::alarm(setup.seconds);
        ExecCli(args);
    }
    RunResult r;
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
}

// Runs levycalc with the arguments in cwd (the current directory when
// empty), standard input read from the file `input` (or /dev/null), standard
// output and standard error captured through files.
inline RunResult RunCli(const std::vector<std::string>& args, const fs::path& input = {}, const fs::path& cwd = {}) {
    RunSetup setup;
    setup.input = input;
    setup.cwd = cwd;
    return RunCliWith(args, setup);
}

// The rows of a CSV text, split without the command's own reader: fields in
// double quotes with doubled quotes inside, separated by the delimiter, lines
// ending in LF.
inline std::vector<std::vector<std::string>> SplitCsv(const std::string& text, char delimiter = ',') {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = any = true;
        } else if (c == delimiter) {
            row.push_back(field);
            field.clear();
            any = true;
        } else if (c == '\n') {
            row.push_back(field);
            rows.push_back(row);
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (any) {
        row.push_back(field);
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A batch's standard error without the lines of its tally that count the
// departures from the published rules the rows took (DEPARTURE_...), and
// without the tally's heading when nothing else is counted under it: what
// remains of the example payroll's, whose rows take departures but have no
// value warned about.
inline std::string WithoutDepartureTally(const std::string& err) {
    const std::string heading = "levycalc: the library warned about these values", counted = "levycalc:   ";
    std::vector<std::string> kept;
    for (const std::string& line : Lines(err))
        if (line.rfind(counted + "DEPARTURE_", 0) != 0) kept.push_back(line);
    std::string out;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const bool alone =
            kept[i].rfind(heading, 0) == 0 && (i + 1 == kept.size() || kept[i + 1].rfind(counted, 0) != 0);
        if (!alone) out += kept[i] + "\n";
    }
    return out;
}

}  // namespace levycalc::cli::testing
