// The levycalc command: its subcommands and their command lines.
#pragma once

namespace levycalc::cli {

// Runs the command line; returns the exit status (0 done, 1 bad data or a
// file that cannot be read or written, 2 a wrong command line).
int Main(int argc, char** argv);

}  // namespace levycalc::cli
