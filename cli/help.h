// The help texts of the command and of each subcommand, complete enough to
// stand in for a manual page.
#pragma once

#include <string>

namespace levycalc::cli {

std::string MainHelp();
std::string CalcHelp();
std::string BatchHelp();
std::string EicHelp();
std::string SuppRateHelp();

}  // namespace levycalc::cli
