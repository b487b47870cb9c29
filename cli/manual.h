// The manual page of levycalc and the completions of bash, zsh and fish,
// written from the commands' option table and the help texts it makes, so
// that each names every option the help names. The build writes them with
// levycalc --manual and levycalc --completion SHELL; cmake --install puts
// them where man and the shells look.
#pragma once

#include <string>
#include <string_view>

namespace levycalc::cli {

// levycalc.1: the command and each subcommand, in roff with the man macros.
std::string ManualPage();

// The completion script for bash, zsh or fish; "" for another shell.
std::string Completion(std::string_view shell);

}  // namespace levycalc::cli
