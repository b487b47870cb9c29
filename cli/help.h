// The pieces the help texts are made of: lists of options and columns
// wrapped at 79 columns, the usage of a command, and the sections every
// command's help ends with. Each command's help is beside the command
// (calc_command.cpp, batch_command.cpp, eic_command.cpp,
// supp_rate_command.cpp; the command's own in commands.cpp), complete enough
// to stand in for a manual page.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "options.h"
#include "payroll.h"

namespace levycalc::cli {

// The kind of a column's value, as the list of columns names it: "amount".
std::string KindText(Kind k);

// An entry of a list: lead padded to indent, then the text wrapped at 79
// columns, each further line indented as far.
std::string Entry(const std::string& lead, std::string_view text, std::size_t indent);

// s padded with blanks to width, or followed by one when it is as wide.
std::string Padded(std::string s, std::size_t width);

// The list of options, each with its value and what it does; the other
// names of an option (but its spellings as a field name) after its text.
std::string OptionList(std::span<const OptionSpec> specs, std::size_t indent);

// The usage line of a command, from the table of commands.
std::string Usage(std::string_view command);

// How values are read and results written ("Values:"), and the exit
// statuses ("Exit status:"): sections of several commands' help.
extern const char* const kValues;
extern const char* const kExit;

}  // namespace levycalc::cli
