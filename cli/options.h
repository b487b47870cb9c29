// The command line: long options (--name VALUE, --name=VALUE), one-letter
// ones (-o VALUE), flags, operands, "--" before operands that start with a
// dash. Anything else is a UsageError (exit status 2).
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace levycalc::cli {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An option of a command: how the command line reads it, and what the help,
// the manual page and the completions of the shells say of it.
struct OptionSpec {
    std::vector<std::string_view> names;  // the first is the one results are kept under; one letter: -x
    bool takesValue = true;
    std::string_view value = {};  // the value in the help: FILE, N, csv|jsonl (choices, offered by completion)
    std::string_view help = {};   // empty: not listed (the help tells of it elsewhere)
};

class Arguments {
 public:
    // Reads args against the options of command (named in messages).
    Arguments(std::string_view command, std::span<const OptionSpec> specs, std::span<char* const> args);

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    std::optional<std::string> Value(std::string_view name) const {
        const auto* p = Find(name);
        return p ? std::optional<std::string>(p->second) : std::nullopt;
    }
    const std::vector<std::string>& Operands() const { return operands_; }
    // The option as the command line spelled it ("--date", "-o"); the first
    // name of its spec with dashes when it was not given.
    std::string Spelling(std::string_view name) const;

 private:
    const std::pair<std::string, std::string>* Find(std::string_view name) const {
        for (const auto& p : given_)
            if (p.first == name) return &p;
        return nullptr;
    }

    std::vector<std::pair<std::string, std::string>> given_;
    std::vector<std::string> spelled_;  // of each given_
    std::vector<std::string> operands_;
};

}  // namespace levycalc::cli
