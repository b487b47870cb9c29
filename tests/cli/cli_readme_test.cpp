// The shell examples of README.md: each "$ " line of a ```console block is
// run in the source tree (levycalc being the program built here, and the
// build of the first example already done), and what it prints, standard
// error included, must be the lines below it; a last line "..." stands for
// the rest of the output.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace levycalc::cli {
namespace {

using testing::CliShellWords;
using testing::Lines;
using testing::ReadFile;

struct Example {
    std::string command;
    std::vector<std::string> output;
};

std::vector<Example> ConsoleExamples(const std::string& readme) {
    std::vector<Example> examples;
    bool inBlock = false;
    for (const std::string& line : Lines(readme)) {
        if (!inBlock) {
            inBlock = line == "```console";
            continue;
        }
        if (line == "```") {
            inBlock = false;
        } else if (line.rfind("$ ", 0) == 0) {
            examples.push_back({line.substr(2), {}});
        } else if (!examples.empty()) {
            examples.back().output.push_back(line);
        }
    }
    return examples;
}

// The command as the test runs it.
std::string Runnable(std::string command) {
    const std::string build = "scripts/build.sh && ";
    if (command.rfind(build, 0) == 0) command.erase(0, build.size());
    for (const std::string program : {"build/release/levycalc ", "levycalc "})
        if (command.rfind(program, 0) == 0) return CliShellWords() + " " + command.substr(program.size());
    return {};
}

std::string RunShell(const std::string& command) {
    const std::string line = "cd '" LEVYCALC_SOURCE_DIR "' && " + command + " 2>&1";
    FILE* p = ::popen(line.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    ::pclose(p);
    return out;
}

TEST(CliReadme, ShellExamplesPrintWhatTheReadmeShows) {
    const std::vector<Example> examples = ConsoleExamples(ReadFile(std::string(LEVYCALC_SOURCE_DIR) + "/README.md"));
    ASSERT_GE(examples.size(), 6u);
    EXPECT_NE(examples.front().command.find("levycalc batch examples/payroll-2008.csv"), std::string::npos)
        << "the first command of the README figures the example payroll";
    for (const Example& e : examples) {
        const std::string command = Runnable(e.command);
        ASSERT_FALSE(command.empty()) << "not a levycalc command: " << e.command;
        std::vector<std::string> got = Lines(RunShell(command));
        std::vector<std::string> expected = e.output;
        if (!expected.empty() && expected.back() == "...") {
            expected.pop_back();
            ASSERT_GT(got.size(), expected.size()) << e.command;
            got.resize(expected.size());
        }
        EXPECT_EQ(got, expected) << e.command;
    }
}

}  // namespace
}  // namespace levycalc::cli
