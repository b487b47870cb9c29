// The commands and their options, in one table: the command line is read by
// it, and the help, the manual page and the completions of bash, zsh and
// fish are written from it, so that none of them can name an option the
// others lack.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "options.h"

namespace levycalc::cli {

struct CommandSpec {
    std::string_view name;     // calc, batch, eic, supp-rate
    std::string_view summary;  // one line
    std::string_view usage;    // what follows the command's name in its usage
    const std::vector<OptionSpec>& (*options)();
    std::string (*help)();
    int (*run)(std::span<char* const> args);  // the arguments after its name; the exit status
};

// The commands, in the order the help lists them (help and --version
// aside).
std::span<const CommandSpec> Commands();

const std::vector<OptionSpec>& CalcOptions();
const std::vector<OptionSpec>& BatchOptionSpecs();
const std::vector<OptionSpec>& EicOptions();
const std::vector<OptionSpec>& SuppRateOptions();

// The names of an option as the command line spells them: "-o", "--output".
std::vector<std::string> Spellings(const OptionSpec& spec);

// The choices of an option's value, when its value is a list of them
// ("csv|jsonl"), and the pay frequencies of pay periods; none for a free
// value (FILE, N, AMOUNT).
std::vector<std::string_view> Choices(const OptionSpec& spec);

}  // namespace levycalc::cli
