#include "options.h"

namespace levycalc::cli {

namespace {

std::string Spelled(std::string_view name) { return (name.size() == 1 ? "-" : "--") + std::string(name); }

}  // namespace

Arguments::Arguments(std::string_view command, std::span<const OptionSpec> specs, std::span<char* const> args) {
    const std::string help = "(levycalc " + std::string(command) + " --help lists the options)";
    bool operandsOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (operandsOnly || arg.size() < 2 || arg[0] != '-') {
            operands_.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            operandsOnly = true;
            continue;
        }
        std::string_view name;
        std::optional<std::string_view> inlineValue;
        if (arg[1] == '-') {
            name = arg.substr(2);
            if (const std::size_t eq = name.find('='); eq != std::string_view::npos) {
                inlineValue = name.substr(eq + 1);
                name = name.substr(0, eq);
            }
        } else {
            name = arg.substr(1, 1);
            if (arg.size() > 2) inlineValue = arg.substr(2);
        }
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& s : specs)
            for (std::string_view n : s.names)
                if (n == name && (n.size() == 1) == (arg[1] != '-')) spec = &s;
        if (!spec) throw UsageError("unknown option " + std::string(arg.substr(0, arg.find('='))) + " " + help);
        const std::string canonical(spec->names.front());
        if (Has(canonical)) throw UsageError(Spelled(name) + " is given twice");
        std::string value;
        if (spec->takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                throw UsageError(Spelled(name) + " needs a value " + help);
            }
        } else if (inlineValue) {
            throw UsageError(Spelled(name) + " takes no value");
        }
        given_.emplace_back(canonical, std::move(value));
        spelled_.push_back(Spelled(name));
    }
}

std::string Arguments::Spelling(std::string_view name) const {
    for (std::size_t i = 0; i < given_.size(); ++i)
        if (given_[i].first == name) return spelled_[i];
    return Spelled(name);
}

}  // namespace levycalc::cli
