// One line of JSON Lines: an object whose members are the fields of a row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace levycalc::cli {

enum class JsonKind { String, Number, Null, Other };

struct JsonMember {
    std::string name;      // decoded
    std::string_view raw;  // the value as the line writes it
    JsonKind kind = JsonKind::Other;
    std::string text;  // a string decoded, a number as written, null as ""
};

// Reads a line that must hold one JSON object (blanks around it allowed).
// False with the reason and the character (1-based) where the syntax fails.
bool ParseJsonObject(std::string_view line, std::vector<JsonMember>& members, std::string& why, std::size_t& character);

}  // namespace levycalc::cli
