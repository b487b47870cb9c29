// The manual page and the completions of bash, zsh and fish: every option
// each help names is in the page and in each completion, the page is clean
// roff, and the shells complete options, their values and the commands as a
// user types them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cctype>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace levycalc::cli {
namespace {

using testing::ReadFile;
using testing::RunCli;
using testing::RunResult;
using testing::TempDir;
using testing::WriteFile;

const std::vector<std::string> kCommands = {"calc", "batch", "eic", "supp-rate"};

// Every option a text names: --long-name and -x, standing alone (after a
// blank, a bracket or a quote; before a blank, punctuation or "=").
std::set<std::string> OptionsIn(const std::string& text) {
    const auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    const auto before = [](char c) { return std::string_view(" \n(,[/\"").find(c) != std::string_view::npos; };
    const auto after = [](char c) { return std::string_view(" \n,.=)]:;\"").find(c) != std::string_view::npos; };
    std::set<std::string> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '-' || (i > 0 && !before(text[i - 1]))) continue;
        const bool longName = i + 1 < text.size() && text[i + 1] == '-';
        std::size_t end = i + (longName ? 2 : 1);
        if (end >= text.size() || !std::isalpha(static_cast<unsigned char>(text[end]))) continue;
        while (end < text.size() && (alnum(text[end]) || (longName && text[end] == '-'))) ++end;
        while (longName && text[end - 1] == '-') --end;
        if ((!longName && end != i + 2) || (end < text.size() && !after(text[end]))) continue;
        found.insert(text.substr(i, end - i));
        i = end - 1;
    }
    return found;
}

// Text in single quotes for sh.
std::string ShQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// What a shell prints for a command (standard output, then error).
std::string Shell(const std::string& command) {
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    ::pclose(p);
    return out;
}

bool Have(const std::string& program) { return Shell("command -v " + program) != ""; }

struct Docs {
    std::string manual, bash, zsh, fish;
};

Docs Written() {
    Docs d;
    d.manual = RunCli({"--manual"}).out;
    d.bash = RunCli({"--completion", "bash"}).out;
    d.zsh = RunCli({"--completion", "zsh"}).out;
    d.fish = RunCli({"--completion", "fish"}).out;
    return d;
}

TEST(CliManual, EveryOptionOfEachHelpIsInThePageAndEachCompletion) {
    const Docs d = Written();
    ASSERT_FALSE(d.manual.empty() || d.bash.empty() || d.zsh.empty() || d.fish.empty());
    std::string page = d.manual;  // roff writes a dash as \-
    for (std::size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at)) page.erase(at, 1);
    std::vector<std::pair<std::string, std::string>> helps = {{"levycalc", RunCli({"--help"}).out}};
    for (const std::string& c : kCommands) helps.push_back({c, RunCli({c, "--help"}).out});
    std::size_t options = 0;
    for (const auto& [command, help] : helps) {
        const std::set<std::string> named = OptionsIn(help);
        EXPECT_GE(named.size(), 2u) << command << ": the help names its options";
        if (command == "batch") {
            for (const std::string o : {"-o", "-j", "-d", "-h", "--delimiter", "--compare", "--input-format"})
                EXPECT_EQ(named.count(o), 1u) << o << " is read out of batch --help";
        }
        for (const std::string& o : named) {
            ++options;
            EXPECT_NE(page.find(o), std::string::npos) << command << " " << o << ": not in the manual page";
            const bool longName = o.size() > 2;
            EXPECT_NE(d.bash.find(o), std::string::npos) << command << " " << o << ": not in the bash completion";
            EXPECT_NE(d.zsh.find("'" + o + "["), std::string::npos) << command << " " << o << ": not in zsh's";
            const std::string fish = (longName ? " -l " : " -s ") + o.substr(longName ? 2 : 1);
            EXPECT_NE(d.fish.find(fish + " "), std::string::npos) << command << " " << o << ": not in fish's";
        }
    }
    EXPECT_GT(options, 60u) << "the helps name every field's option";
    // Each command has its section, each with its usage.
    for (const std::string& c : kCommands) {
        std::string title = "LEVYCALC " + c;
        for (char& ch : title) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_NE(page.find(".SH \"" + title + "\""), std::string::npos) << c;
    }
}

TEST(CliManual, TheBuildWritesWhatTheCommandPrints) {
    const Docs d = Written();
    const std::string dir = LEVYCALC_DOCS_DIR;
    EXPECT_EQ(ReadFile(dir + "/levycalc.1"), d.manual);
    EXPECT_EQ(ReadFile(dir + "/levycalc.bash"), d.bash);
    EXPECT_EQ(ReadFile(dir + "/_levycalc"), d.zsh);
    EXPECT_EQ(ReadFile(dir + "/levycalc.fish"), d.fish);
    const RunResult bad = RunCli({"--completion", "tcsh"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
}

TEST(CliManual, ThePageIsCleanRoff) {
    if (!Have("groff")) GTEST_SKIP() << "no groff on this machine";
    TempDir dir;
    WriteFile(dir / "levycalc.1", Written().manual);
    const std::string page = (dir / "levycalc.1").string();
    EXPECT_EQ(Shell("groff -man -ww -z '" + page + "'"), "") << "groff's warnings";
    const std::string text = Shell("MANWIDTH=80 man -l '" + page + "'");
    for (const std::string heading : {"NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "LEVYCALC BATCH"})
        EXPECT_NE(text.find("\n" + heading + "\n"), std::string::npos) << heading;
    EXPECT_NE(text.find("--delimiter comma|semicolon|tab|pipe"), std::string::npos);
}

TEST(CliManual, ShellsCompleteCommandsOptionsAndValues) {
    TempDir dir;
    const Docs d = Written();
    WriteFile(dir / "levycalc.bash", d.bash);
    WriteFile(dir / "_levycalc", d.zsh);
    WriteFile(dir / "levycalc.fish", d.fish);
    const struct {
        std::string words;  // as typed, the last one being completed
        std::string expected;
    } cases[] = {
        {"levycalc s", "supp-rate"},
        {"levycalc batch --for", "--format"},
        {"levycalc batch --format ", "csv jsonl"},
        {"levycalc batch --delimiter s", "semicolon"},
        {"levycalc calc --pay-periods bi", "biweekly"},
        {"levycalc calc --rules p", "published"},
        {"levycalc calc --eic-", "--eic-status"},
        {"levycalc eic --status ", "S M W H"},
        {"levycalc help ba", "batch"},
        {"levycalc supp-rate --j", "--json"},
    };
    const std::string bash = (dir / "levycalc.bash").string();
    for (const auto& c : cases) {
        // COMP_WORDS as bash splits the line, an empty last word included.
        std::string words = "(" + c.words + (c.words.back() == ' ' ? "''" : "") + ")";
        const std::string script = "source '" + bash + "'; COMP_WORDS=" + words +
                                   "; COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _levycalc; echo \"${COMPREPLY[*]}\"";
        EXPECT_EQ(Shell("bash -c " + ShQuoted(script)), c.expected + "\n") << "bash: " << c.words;
    }
    if (Have("fish")) {
        for (const auto& c : cases) {
            // fish sorts what it offers.
            std::multiset<std::string> got, expected;
            for (const std::string& line :
                 testing::Lines(Shell("fish --no-config -c \"source '" + (dir / "levycalc.fish").string() +
                                      "'; complete -C '" + c.words + "'\"")))
                got.insert(line.substr(0, line.find('\t')));
            std::istringstream words(c.expected);
            for (std::string word; words >> word;) expected.insert(word);
            EXPECT_EQ(got, expected) << "fish: " << c.words;
        }
    }
    if (Have("zsh")) {
        EXPECT_EQ(Shell("zsh -n '" + (dir / "_levycalc").string() + "'"), "") << "zsh reads it";
    }
}

}  // namespace
}  // namespace levycalc::cli
