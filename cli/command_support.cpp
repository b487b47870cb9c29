#include "command_support.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "io.h"
#include "messages.h"
#include "payroll.h"
#include "values.h"

namespace levycalc::cli {

void Print(const std::string& text) {
    if (!WriteAll(STDOUT_FILENO, text.data(), text.size()))
        throw IoError(std::string("standard output: cannot write: ") + std::strerror(errno));
}

std::int32_t RulesOf(const Arguments& args, bool* both) {
    const std::optional<std::string> r = args.Value("rules");
    if (both) *both = false;
    if (!r || *r == "compatible") return LEVY_RULES_COMPATIBLE;
    if (*r == "published") return LEVY_RULES_PUBLISHED;
    if (both && *r == "both") {
        *both = true;  // withheld by the compatible rules, the published figured beside them
        return LEVY_RULES_COMPATIBLE;
    }
    throw UsageError(std::string("--rules takes ") +
                     (both ? "compatible, published or both" : "compatible or published") + ", not " + Quoted(*r));
}

void NoOperands(const Arguments& args) {
    if (!args.Operands().empty()) throw UsageError("takes no operands, found " + Quoted(args.Operands().front()));
}

void Line(std::string& out, std::string_view key, std::string_view label, std::string_view value) {
    std::string s(key);
    s.resize(21, ' ');
    s += label;
    constexpr std::size_t kWidth = 62;
    const std::size_t used = s.size() + value.size();
    s.append(used < kWidth ? kWidth - used : 1, ' ');
    s += value;
    out += s;
    out += '\n';
}

void SayWarnings(const LevyWarnings& r, const Arguments& args, std::string_view (*optionOf)(std::int32_t field)) {
    for (int i = 0; i < r.warning_count; ++i) {
        const LevyWarning& w = r.warnings[i];
        const std::string_view option = optionOf(w.field);
        if (option.empty()) continue;
        Say("levycalc: warning: " + args.Spelling(option) + ": " + levy_warning_text(w.code) + " (" +
            std::string(WarningName(w.code)) + ")");
    }
}

void AppendWarningsJson(std::string& out, const LevyWarnings& r, bool (*wanted)(std::int32_t field)) {
    out += ",\"Warnings\":[";
    bool first = true;
    for (int i = 0; i < r.warning_count; ++i) {
        const LevyWarning& w = r.warnings[i];
        if (wanted && !wanted(w.field)) continue;
        if (!first) out += ',';
        first = false;
        const std::size_t c = ColumnOfField(w.field);
        out += "{\"code\":";
        AppendJsonString(out, WarningName(w.code));
        out += ",\"field\":";
        AppendJsonString(out, c < kInputCount ? kColumns[c].name : std::string_view("EicStatus"));
        out += ",\"text\":";
        AppendJsonString(out, levy_warning_text(w.code));
        out += '}';
    }
    out += ']';
}

void AppendMember(std::string& out, std::string_view name, std::string_view jsonValue) {
    out += out.size() > 1 ? ",\"" : "\"";
    out += name;
    out += "\":";
    out += jsonValue;
}

std::string DateText(const LevyString10& d) { return std::string(d.Chars, d.Length); }

}  // namespace levycalc::cli
