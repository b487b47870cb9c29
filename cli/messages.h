// Texts of the input as error messages show them.
#pragma once

#include <string>
#include <string_view>

namespace levycalc::cli {

// The text in double quotes, control bytes and quotes escaped, cut after 40
// bytes with its length said: "12,50", "\x00", "999999...(300000 bytes)".
std::string Quoted(std::string_view text);

}  // namespace levycalc::cli
