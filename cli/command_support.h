// What the commands share: their output on standard output, the command
// line's rules and operands, an engine of their own, and the lines of a
// result (a row of the table, a member of the JSON object, the library's
// warnings).
#pragma once

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "levycalc_engine.h"
#include "options.h"

namespace levycalc::cli {

// Bad data given on the command line of calc, eic or supp-rate: exit status 1.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The text on standard output, or an IoError.
void Print(const std::string& text);

// The rule set of --rules (compatible when none is given). both: where the
// command takes --rules both (each paycheck figured under both rule sets),
// set when it is given; the rule set returned is then the compatible one, the
// rules withheld by.
std::int32_t RulesOf(const Arguments& args, bool* both = nullptr);

void NoOperands(const Arguments& args);

// A table row: the name of the value, what it is, the amount right-aligned.
void Line(std::string& out, std::string_view key, std::string_view label, std::string_view value);

struct Engine {
    explicit Engine(std::int32_t rules) : e(levy_engine_create()) {
        if (!e) throw std::bad_alloc();
        levy_engine_set_rules(e, rules);
    }
    ~Engine() { levy_engine_free(e); }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    LevyEngine* e;
};

// Each warning, named by the option as the user spelled it. optionOf gives
// the first name of the option of a field ("" for a field no option gives).
void SayWarnings(const LevyWarnings& r, const Arguments& args, std::string_view (*optionOf)(std::int32_t field));

// The Warnings member of a JSON result: those of the fields wanted (all
// when wanted is null).
void AppendWarningsJson(std::string& out, const LevyWarnings& r, bool (*wanted)(std::int32_t field));

// A member of the JSON object out (which starts with its "{").
void AppendMember(std::string& out, std::string_view name, std::string_view jsonValue);

std::string DateText(const LevyString10& d);

}  // namespace levycalc::cli
