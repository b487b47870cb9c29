// levycalc batch and the files around it: each kind of thing --output may
// name, the input named as its own output, standard output as a stream, a
// write that fails part way (a file-size limit, a full device), a run killed
// part way, threads the system will not give, rows past the length limit, the
// input's descriptor.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "batch.h"
#include "cli_test_support.h"

namespace levycalc::cli {
namespace {

using testing::ExecCli;
using testing::Lines;
using testing::ReadFile;
using testing::RunCli;
using testing::RunCliWith;
using testing::RunResult;
using testing::RunSetup;
using testing::TempDir;
using testing::WriteFile;
using testing::fs::path;
namespace fs = std::filesystem;

const path kExample = path(LEVYCALC_SOURCE_DIR) / "examples" / "payroll-2008.csv";

// The example payroll's rows `copies` times under its header.
std::string ExampleRepeated(std::size_t copies) {
    const std::string example = ReadFile(kExample);
    const std::size_t body = example.find('\n') + 1;
    std::string csv = example.substr(0, body);
    for (std::size_t i = 0; i < copies; ++i) csv.append(example, body);
    return csv;
}

mode_t ModeOf(const path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode;
}

// ---- What --output names ------------------------------------------------------

TEST(CliBatchOutput, EachKindOfPathIsWrittenAsItIs) {
    const std::string expected = RunCli({"batch", kExample.string()}).out;
    ASSERT_FALSE(expected.empty());
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* what;
        // Makes what the output path names in dir; returns the path.
        std::function<path(const TempDir&)> make;
        // What must hold afterwards (the output's bytes are checked apart).
        std::function<void(const TempDir&, const path&)> check;
        mode_t umask = 022;
    };
    const Case cases[] = {
        {"a new file: 0666 less the umask", [](const TempDir& d) { return d / "taxes.csv"; },
         [](const TempDir& d, const path& p) {
             EXPECT_EQ(ModeOf(p) & 07777, 0640u);
             EXPECT_EQ(d.Names(), std::vector<std::string>{"taxes.csv"});
         },
         027},
        {"a file of mode 0600 keeps its mode",
         [](const TempDir& d) {
             WriteFile(d / "taxes.csv", "last week\n");
             fs::permissions(d / "taxes.csv", fs::perms(0600));
             return d / "taxes.csv";
         },
         [](const TempDir& d, const path& p) {
             EXPECT_EQ(ModeOf(p) & 07777, 0600u);
             EXPECT_EQ(d.Names(), std::vector<std::string>{"taxes.csv"});
         }},
        {"a file of another owner keeps its owner and group (as root)",
         [root](const TempDir& d) {
             WriteFile(d / "taxes.csv", "last week\n");
             if (root) {
                 EXPECT_EQ(::chown((d / "taxes.csv").c_str(), 4321, 8765), 0);
             }
             return d / "taxes.csv";
         },
         [root](const TempDir&, const path& p) {
             struct stat st {};
             ASSERT_EQ(::stat(p.c_str(), &st), 0);
             if (root) {
                 EXPECT_EQ(st.st_uid, 4321u);
                 EXPECT_EQ(st.st_gid, 8765u);
             }
         }},
        {"a symbolic link: its target replaced, the link kept",
         [](const TempDir& d) {
             fs::create_directory(d / "real");
             WriteFile(d / "real" / "taxes.csv", "last week\n");
             fs::permissions(d / "real" / "taxes.csv", fs::perms(0640));
             fs::create_symlink("real/taxes.csv", d / "link.csv");
             fs::create_symlink("link.csv", d / "link-to-link.csv");
             return d / "link-to-link.csv";
         },
         [](const TempDir& d, const path&) {
             EXPECT_TRUE(fs::is_symlink(d / "link.csv"));
             EXPECT_TRUE(fs::is_symlink(d / "link-to-link.csv"));
             EXPECT_EQ(ModeOf(d / "real" / "taxes.csv") & 07777, 0640u);
             EXPECT_EQ(d.Names(), (std::vector<std::string>{"link-to-link.csv", "link.csv", "real"}));
             std::vector<std::string> inReal;
             for (const auto& e : fs::directory_iterator(d / "real")) inReal.push_back(e.path().filename());
             EXPECT_EQ(inReal, std::vector<std::string>{"taxes.csv"});
         }},
        {"a symbolic link to nothing yet: its target made",
         [](const TempDir& d) {
             fs::create_symlink("new.csv", d / "link.csv");
             return d / "link.csv";
         },
         [](const TempDir& d, const path&) {
             EXPECT_TRUE(fs::is_symlink(d / "link.csv"));
             EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(d / "new.csv")));
         }},
        {"a device node: written to, not replaced (as root)",
         [root](const TempDir& d) {
             // A node of /dev/null of the test's own, so that a fault cannot
             // take the machine's.
             if (root) {
                 EXPECT_EQ(::mknod((d / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
             }
             return root ? d / "null" : path("/dev/null");
         },
         [](const TempDir&, const path& p) { EXPECT_TRUE(S_ISCHR(ModeOf(p))) << "the device is still a device"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const path out = c.make(dir);
        RunSetup setup;
        const mode_t mask = c.umask;
        setup.inChild = [mask] { ::umask(mask); };
        const RunResult r = RunCliWith({"batch", kExample.string(), "-o", out.string()}, setup);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(testing::WithoutDepartureTally(r.err), "");
        if (!S_ISCHR(ModeOf(out))) {
            EXPECT_TRUE(ReadFile(out) == expected) << "the output's bytes";
        }
        c.check(dir, out);
    }

    // A FIFO: written through to its reader, still a FIFO. The reader holds
    // it open for reading and writing, so that neither side waits for the
    // other to open it (and a FIFO replaced by a file hangs nothing).
    TempDir dir;
    const path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int end = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(end, 0);
    std::string read;
    std::atomic<bool> finished{false};
    std::thread reader([&] {
        for (;;) {
            char buffer[65536];
            const ssize_t n = ::read(end, buffer, sizeof buffer);
            if (n > 0) {
                read.append(buffer, static_cast<std::size_t>(n));
            } else if (finished) {
                break;
            } else {
                pollfd p{end, POLLIN, 0};
                ::poll(&p, 1, 10);
            }
        }
    });
    const RunResult r = RunCli({"batch", kExample.string(), "-o", fifo.string()});
    finished = true;
    reader.join();
    ::close(end);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(read == expected);
    EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"fifo"});
}

TEST(CliBatchOutput, TheInputAsItsOwnOutputIsRefusedBeforeAnythingIsRead) {
    TempDir dir;
    const std::string csv = ReadFile(kExample);
    WriteFile(dir / "payroll.csv", csv);
    fs::create_symlink("payroll.csv", dir / "link.csv");
    fs::create_hard_link(dir / "payroll.csv", dir / "hard.csv");
    const struct {
        std::vector<std::string> args;
        bool fromStdin, toStdout;
        std::string err;
    } cases[] = {
        {{"batch", "payroll.csv", "-o", "payroll.csv"},
         false,
         false,
         "levycalc batch: --output payroll.csv is the input file itself: write the results to another file"},
        {{"batch", "payroll.csv", "-o", "./link.csv"},
         false,
         false,
         "levycalc batch: --output ./link.csv is the input file itself: write the results to another file"},
        {{"batch", "hard.csv", "--output", "payroll.csv"},
         false,
         false,
         "levycalc batch: --output payroll.csv is the input file itself: write the results to another file"},
        {{"batch", "-", "-o", "payroll.csv"},
         true,
         false,
         "levycalc batch: --output payroll.csv is the input file itself: write the results to another file"},
        {{"batch", "payroll.csv"},
         false,
         true,
         "levycalc batch: standard output is the input file itself: write the results to another file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        RunSetup setup;
        setup.cwd = dir.Path();
        if (c.fromStdin) setup.input = dir / "payroll.csv";
        if (c.toStdout) setup.stdoutTo = dir / "payroll.csv";
        const RunResult r = RunCliWith(c.args, setup);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(Lines(r.err), std::vector<std::string>{c.err});
        EXPECT_TRUE(ReadFile(dir / "payroll.csv") == csv) << "the input is untouched";
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"hard.csv", "link.csv", "payroll.csv"}));
    }
}

TEST(CliBatchOutput, StandardOutputStreamsItsRowsAsTheirBlocksAreDone) {
    // Two blocks of rows and a little more go in; the input stays open. The
    // first block's rows come out before the input ends.
    const std::string example = ReadFile(kExample);
    const std::size_t body = example.find('\n') + 1;
    std::vector<std::string> rows;
    for (std::size_t at = body; at < example.size();) {
        const std::size_t end = example.find('\n', at) + 1;
        rows.push_back(example.substr(at, end - at));
        at = end;
    }
    constexpr std::size_t kBlock = 16384;  // the rows of a block of work
    std::string input = example.substr(0, body);
    for (std::size_t i = 0; i < 2 * kBlock + 100; ++i) input += rows[i % rows.size()];

    int in[2], out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
        ::alarm(120);
        ExecCli({"batch", "-", "-j", "2"});
    }
    ::close(in[0]);
    ::close(out[1]);
    std::atomic<bool> seen{false};
    std::thread writer([&] {
        testing::WriteAll(in[1], input);
        while (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::close(in[1]);
    });
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!seen && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buffer[65536];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
        seen = Lines(got).size() > kBlock;
    }
    const bool early = seen;
    seen = true;
    writer.join();
    for (;;) {
        char buffer[65536];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(early) << "the first block's rows came out while the input was still open";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Lines(got).size(), 2 * kBlock + 101);

    // Nor does standard output need a folder for temporary files.
    RunSetup setup;
    setup.env = {{"TMPDIR", "/nonexistent/levycalc"}};
    const RunResult r = RunCliWith({"batch", kExample.string()}, setup);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out == RunCli({"batch", kExample.string()}).out);
}

// ---- Failures part way ----------------------------------------------------------

TEST(CliBatchFailures, AWriteThatFailsStopsTheBatchNamesTheFileAndLeavesNothing) {
    TempDir dir, devices;
    // A full disk: a node of /dev/full of the test's own (as root), so that
    // a fault cannot replace the machine's.
    path full = "/dev/full";
    if (::geteuid() == 0) {
        full = devices / "full";
        ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    }
    // 38,000 rows, 3.7 MB of output. The limit applies to standard error
    // too, which is a file here: never so low that its message is cut.
    WriteFile(dir / "payroll.csv", ExampleRepeated(1000));
    const struct {
        std::vector<std::string> output;  // the options that name it
        rlim_t limit;                     // bytes a file may have, or RLIM_INFINITY
        bool stdoutToFile, stdoutToFull;
        const char* threads;
        std::string err;
    } cases[] = {
        {{"-o", "taxes.csv"}, 4096, false, false, "1", "levycalc: taxes.csv: cannot write: File too large"},
        {{"-o", "taxes.csv"}, 65536, false, false, "3", "levycalc: taxes.csv: cannot write: File too large"},
        {{"-o", "taxes.csv"}, 1 << 20, false, false, "7", "levycalc: taxes.csv: cannot write: File too large"},
        {{"-o", "taxes.csv"}, 3 << 20, false, false, "15", "levycalc: taxes.csv: cannot write: File too large"},
        {{}, 1 << 20, true, false, "4", "levycalc: standard output: cannot write: File too large"},
        {{}, 2 << 20, true, false, "1", "levycalc: standard output: cannot write: File too large"},
        {{"-o", full.string()},
         RLIM_INFINITY,
         false,
         false,
         "4",
         "levycalc: " + full.string() + ": cannot write: No space left on device"},
        {{}, RLIM_INFINITY, false, true, "4", "levycalc: standard output: cannot write: No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err + " at " + std::to_string(c.limit) + " bytes, " + c.threads + " threads");
        RunSetup setup;
        setup.cwd = dir.Path();
        setup.fileSizeLimit = c.limit;
        if (c.stdoutToFile) {
            WriteFile(dir / "stdout", "");
            setup.stdoutTo = dir / "stdout";
        }
        if (c.stdoutToFull) setup.stdoutTo = full;
        std::vector<std::string> args = {"batch", "payroll.csv", "-j", c.threads};
        args.insert(args.end(), c.output.begin(), c.output.end());
        const RunResult r = RunCliWith(args, setup);
        EXPECT_EQ(r.status, 1) << "an exit, not a signal";
        EXPECT_EQ(Lines(r.err), std::vector<std::string>{c.err});
        std::vector<std::string> left = {"payroll.csv"};
        if (c.stdoutToFile) left.push_back("stdout");
        EXPECT_EQ(dir.Names(), left) << "nothing left behind, not even a temporary file";
        if (c.stdoutToFile) fs::remove(dir / "stdout");
        EXPECT_TRUE(S_ISCHR(ModeOf(full))) << "the full disk is still a device";
    }
}

TEST(CliBatchFailures, ABatchKilledPartWayLeavesNoFile) {
    TempDir dir;
    WriteFile(dir / "payroll.csv", ExampleRepeated(3000));
    WriteFile(dir / "taxes.csv", "last week\n");
    for (const char* output : {"taxes.csv", "new.csv"}) {
        SCOPED_TRACE(output);
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(dir.Path().c_str()) != 0) ::_exit(127);
            ::alarm(120);
            ExecCli({"batch", "payroll.csv", "-j", "1", "-o", output});
        }
        // Killed once its output is open and being written.
        const path fds = path("/proc") / std::to_string(pid) / "fd";
        bool writing = false;
        for (int i = 0; i < 20000 && !writing; ++i) {
            std::error_code ec;
            for (const auto& e : fs::directory_iterator(fds, ec)) {
                const path target = fs::read_symlink(e.path(), ec);
                if (!ec && target.parent_path() == dir.Path() && target.filename() != "payroll.csv") writing = true;
            }
            if (!writing) std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(writing) << "the output was seen open before the kill";
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"payroll.csv", "taxes.csv"}));
        EXPECT_EQ(ReadFile(dir / "taxes.csv"), "last week\n");
    }
}

TEST(CliBatchFailures, ThreadsTheSystemRefusesAreDoneWithout) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to run as another user under a limit of processes";
    TempDir dir;
    fs::permissions(dir.Path(), fs::perms(0777));
    WriteFile(dir / "payroll.csv", ExampleRepeated(500));
    fs::permissions(dir / "payroll.csv", fs::perms(0644));
    const std::string expected = RunCli({"batch", "payroll.csv", "-j", "1"}, {}, dir.Path()).out;
    RunSetup setup;
    setup.cwd = dir.Path();
    setup.inChild = [] {
        // nobody, allowed a few processes: far fewer threads than asked for.
        const rlimit limit{12, 12};
        if (::setgid(65534) != 0 || ::setuid(65534) != 0 || ::setrlimit(RLIMIT_NPROC, &limit) != 0) ::_exit(126);
    };
    const RunResult r = RunCliWith({"batch", "payroll.csv", "-j", "200", "-o", "taxes.csv"}, setup);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(testing::WithoutDepartureTally(r.err));
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_EQ(lines[0].rfind("levycalc: note: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" of 200 threads could be started (Resource temporarily unavailable)"), std::string::npos)
        << lines[0];
    EXPECT_TRUE(ReadFile(dir / "taxes.csv") == expected) << "the same bytes on the threads there are";
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"payroll.csv", "taxes.csv"}));
}

// The program with the faults of fault_inject.c (a comma-separated list).
RunSetup WithFaults(const std::string& faults, const path& cwd) {
    RunSetup setup;
    setup.cwd = cwd;
    const char* asan = std::getenv("ASAN_OPTIONS");
    setup.env = {{"LD_PRELOAD", LEVYCALC_FAULT_INJECT},
                 {"LEVYCALC_FAULT", faults},
                 // AddressSanitizer's runtime would rather come first.
                 {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0"}};
    return setup;
}

TEST(CliBatchFailures, EachStepOfPuttingTheFileInPlaceFailsCleanly) {
    TempDir dir;
    WriteFile(dir / "payroll.csv", ReadFile(kExample));
    const struct {
        const char* faults;  // "tmpfile": the scheme of a hidden name, as without O_TMPFILE
        bool existing;       // a file of last week's there
        std::string err;
    } cases[] = {
        {"fsync", true, "levycalc: taxes.csv: cannot write: Input/output error"},
        {"linkat", true, "levycalc: taxes.csv: cannot give the file its name: Too many links"},
        {"linkat", false, "levycalc: taxes.csv: cannot give the file its name: Too many links"},
        {"rename", true, "levycalc: taxes.csv: cannot replace it: Device or resource busy"},
        {"tmpfile,fsync", true, "levycalc: taxes.csv: cannot write: Input/output error"},
        {"tmpfile,rename", true, "levycalc: taxes.csv: cannot replace it: Device or resource busy"},
        {"tmpfile,rename", false, "levycalc: taxes.csv: cannot replace it: Device or resource busy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.faults) + (c.existing ? ", replacing a file" : ", a new file"));
        fs::remove(dir / "taxes.csv");
        if (c.existing) WriteFile(dir / "taxes.csv", "last week\n");
        const RunResult r = RunCliWith({"batch", "payroll.csv", "-o", "taxes.csv"}, WithFaults(c.faults, dir.Path()));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(Lines(r.err), std::vector<std::string>{c.err});
        const std::vector<std::string> left =
            c.existing ? std::vector<std::string>{"payroll.csv", "taxes.csv"} : std::vector<std::string>{"payroll.csv"};
        EXPECT_EQ(dir.Names(), left);
        if (c.existing) {
            EXPECT_EQ(ReadFile(dir / "taxes.csv"), "last week\n");
        }
    }
}

TEST(CliBatchOutput, WithoutUnnamedFilesAHiddenNameStandsBesideTheFileUntilTheEnd) {
    TempDir dir;
    WriteFile(dir / "payroll.csv", ExampleRepeated(3000));
    const std::string expected = RunCli({"batch", "payroll.csv"}, {}, dir.Path()).out;
    const std::vector<std::string> both = {"payroll.csv", "taxes.csv"};
    WriteFile(dir / "taxes.csv", "last week\n");
    fs::permissions(dir / "taxes.csv", fs::perms(0600));

    // A write that fails: the hidden file goes, the old one stays.
    RunSetup limited = WithFaults("tmpfile", dir.Path());
    limited.fileSizeLimit = 1 << 20;
    const RunResult failed = RunCliWith({"batch", "payroll.csv", "-o", "taxes.csv"}, limited);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(Lines(failed.err), std::vector<std::string>{"levycalc: taxes.csv: cannot write: File too large"});
    EXPECT_EQ(dir.Names(), both);
    EXPECT_EQ(ReadFile(dir / "taxes.csv"), "last week\n");

    // Stopped by SIGTERM while the hidden file is there: it goes too.
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.Path().c_str()) != 0) ::_exit(127);
        for (const auto& [name, value] : WithFaults("tmpfile", dir.Path()).env)
            ::setenv(name.c_str(), value.c_str(), 1);
        ::alarm(120);
        ExecCli({"batch", "payroll.csv", "-j", "1", "-o", "taxes.csv"});
    }
    bool hidden = false;
    for (int i = 0; i < 20000 && !hidden; ++i) {
        for (const std::string& n : dir.Names()) hidden = hidden || n.rfind(".taxes.csv.levycalc-", 0) == 0;
        if (!hidden) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(hidden) << "the hidden file was seen";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(dir.Names(), both);
    EXPECT_EQ(ReadFile(dir / "taxes.csv"), "last week\n");

    // Done: the file replaced, its mode kept, nothing else; a new file with
    // the umask's mode.
    const RunResult done = RunCliWith({"batch", "payroll.csv", "-o", "taxes.csv"}, WithFaults("tmpfile", dir.Path()));
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_TRUE(ReadFile(dir / "taxes.csv") == expected);
    EXPECT_EQ(ModeOf(dir / "taxes.csv") & 07777, 0600u);
    EXPECT_EQ(dir.Names(), both);
    RunSetup fresh = WithFaults("tmpfile", dir.Path());
    fresh.inChild = [] { ::umask(027); };
    EXPECT_EQ(RunCliWith({"batch", "payroll.csv", "-o", "new.csv"}, fresh).status, 0);
    EXPECT_EQ(ModeOf(dir / "new.csv") & 07777, 0640u);
}

// ---- Rows past the limit ------------------------------------------------------------

TEST(CliBatchLimits, ARowPastOneMebibyteIsAnErrorOfItsLine) {
    constexpr std::size_t kMax = std::size_t{1} << 20;
    const std::string good = "06/13/2008,2500.00,26,NY";
    // A row of exactly the limit is read (its field is then too long to be a
    // value); one byte more is not, nor is a quoted field of many lines past it.
    const std::string atLimit = "06/13/2008,2500.00,26," + std::string(kMax - 22, 'x');
    const std::string pastLimit = atLimit + "x";
    const std::string quoted = "06/13/2008,\"" + std::string(kMax, '\n') + "\",26,NY";
    TempDir dir;
    WriteFile(dir / "long.csv", "TaxDate,GrossWages,PayPeriods,StateCode\n" + good + "\n" + atLimit + "\r\n" +
                                    pastLimit + "\r\n" + good + "\n" + quoted + "\n" + good + "\n");
    const RunResult r = RunCli({"batch", "long.csv"}, {}, dir.Path());
    EXPECT_EQ(r.status, 1);
    const std::string limit = "a row of more than 1048576 bytes (1 MiB), the most a row may hold";
    const std::vector<std::string> lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 4u) << r.err.substr(0, 2000);
    EXPECT_EQ(lines[0].rfind("long.csv:3: column 4 (StateCode): ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "long.csv:4: " + limit);
    EXPECT_EQ(lines[2], "long.csv:6: " + limit);
    EXPECT_EQ(lines[3],
              "levycalc: bad rows: 3 of 6; no output written (--keep-going writes every row, each bad one "
              "with its error)");
    // Kept going: the rows around them in their places, the line numbers right.
    const RunResult k = RunCli({"batch", "long.csv", "--keep-going"}, {}, dir.Path());
    const auto rows = testing::SplitCsv(k.out);
    ASSERT_EQ(rows.size(), 7u);
    for (std::size_t i : {1u, 4u, 6u})
        EXPECT_EQ(rows[i][0] + "," + rows[i][1] + "," + rows[i][2] + "," + rows[i][3], good) << i;
    // The Error column, then Input (empty: a row past the limit is not kept).
    EXPECT_EQ(rows[3].end()[-2], "line 4: " + limit);
    EXPECT_EQ(rows[5].end()[-2], "line 6: " + limit);

    // JSON Lines: the same limit on a line.
    const std::string object = R"({"TaxDate": "06/13/2008", "GrossWages": 2500, "PayPeriods": 26})";
    WriteFile(dir / "long.jsonl", object + "\n{\"StateCode\": \"" + std::string(kMax, 'x') + "\"}\n" + object + "\n");
    const RunResult j = RunCli({"batch", "long.jsonl"}, {}, dir.Path());
    EXPECT_EQ(j.status, 1);
    EXPECT_EQ(Lines(j.err).at(0), "long.jsonl:2: a line of more than 1048576 bytes (1 MiB), the most a line may hold");

    // A header without an end: the batch stops at the limit.
    RunSetup setup;
    setup.seconds = 60;
    const RunResult z = RunCliWith({"batch", "/dev/zero"}, setup);
    EXPECT_EQ(z.status, 1);
    EXPECT_EQ(Lines(z.err), std::vector<std::string>{"/dev/zero:1: the header row: " + limit});
}

// ---- The input's descriptor -------------------------------------------------------------

std::size_t OpenDescriptors() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

TEST(CliBatchFiles, TheInputIsClosedWhenTheBatchEnds) {
    TempDir dir;
    BatchOptions o;
    o.input = kExample.string();
    o.output = (dir / "taxes.csv").string();
    o.threads = 2;
    o.progress = false;
    ASSERT_EQ(RunBatch(o), 0);
    const std::size_t before = OpenDescriptors();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(RunBatch(o), 0);
    o.input = (path(LEVYCALC_CLI_CORPUS) / "bad-numbers.csv").string();
    EXPECT_EQ(RunBatch(o), 1);
    EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
}  // namespace levycalc::cli
