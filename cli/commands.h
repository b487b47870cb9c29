// The levycalc command: its subcommands and their command lines.
#pragma once

#include <span>
#include <string>

namespace levycalc::cli {

// Runs the command line; returns the exit status (0 done, 1 bad data or a
// file that cannot be read or written, 2 a wrong command line).
int Main(int argc, char** argv);

// The command's own help: what levycalc --help prints.
std::string MainHelp();

// Each command, in a file of its own with its help text beside it
// (calc_command.cpp, batch_command.cpp, eic_command.cpp,
// supp_rate_command.cpp): run on the arguments after its name, it returns
// the exit status, or throws a UsageError, a DataError (command_support.h)
// or an IoError that Main turns into its message.
int CalcCommand(std::span<char* const> args);
std::string CalcHelp();
int BatchCommand(std::span<char* const> args);
std::string BatchHelp();
int EicCommand(std::span<char* const> args);
std::string EicHelp();
int SuppRateCommand(std::span<char* const> args);
std::string SuppRateHelp();

}  // namespace levycalc::cli
