// The help texts of the command and of each subcommand, complete enough to
// stand in for a manual page.
#pragma once

#include <string>
#include <string_view>

namespace levycalc::cli {

std::string MainHelp();
std::string CalcHelp();
std::string BatchHelp();
std::string EicHelp();
std::string SuppRateHelp();

// How many commands there are, as a word: "four".
std::string_view CommandCount();

}  // namespace levycalc::cli
