#include "help.h"

#include "command_options.h"

namespace levycalc::cli {

std::string KindText(Kind k) {
    switch (k) {
        case Kind::Date: return "date";
        case Kind::Amount: return "amount";
        case Kind::Percent: return "percent";
        case Kind::PayPeriods: return "periods";
        case Kind::Count: return "count";
        case Kind::Text: return "text";
    }
    return "";
}

std::string Entry(const std::string& lead, std::string_view text, std::size_t indent) {
    std::string out = lead;
    if (out.size() + 1 > indent) {
        out += "\n";
        out.append(indent, ' ');
    } else {
        out.append(indent - out.size(), ' ');
    }
    std::size_t column = indent;
    bool first = true;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        if (!first && column + 1 + word.size() > 79) {
            out += "\n";
            out.append(indent, ' ');
            column = indent;
        } else if (!first) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        first = false;
    }
    return out + "\n";
}

std::string Padded(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    else s += ' ';
    return s;
}

const char* const kValues = R"(Values:
  Amounts and percentages are read as the library reads a number: leading
  blanks, a sign, digits with a decimal point, an exponent (1.5e3), nothing
  after; no thousands separators, no currency sign. Each becomes the nearest
  6-byte Real6, exactly as levy_real6_from_text gives it. An empty value is 0.
  Exemptions are whole numbers from 0 to 99 (99: exempt). Pay periods are a
  count from 1 to 365 or a pay frequency (any case): weekly 52, biweekly 26,
  semimonthly 24, monthly 12, quarterly 4, semiannual 2, annual 1, daily 260
  (the daily or miscellaneous period of the federal tables); every paycheck
  has them. Dates are MM/DD/YYYY (month and day of one or two digits) or
  YYYY-MM-DD, days of the calendar from 1900 to 2100. Amounts and
  percentages are at most 1000000000000 (10^12) in magnitude; a negative
  amount (a reversal) is taken, and the library warns about it. Any other
  value is an error that names the range. Codes and statuses are
  taken exactly as written (no change of case, no trimming), at most as long
  as their field: a status 1 character, a state code 2, a locality code 10.
  Every result is written with exactly two decimals, rounded to the nearest
  cent, halves away from zero.
)";

std::string OptionList(std::span<const OptionSpec> specs, std::size_t indent) {
    std::string out;
    for (const OptionSpec& o : specs) {
        if (o.help.empty()) continue;
        std::string lead = "  ";
        std::string_view first;
        std::string also;
        for (std::string_view n : o.names)
            if (n.size() == 1) lead.append("-").append(n).append(", ");
        for (std::string_view n : o.names) {
            if (n.size() == 1) continue;
            if (first.empty()) {
                first = n;
                continue;
            }
            if (n.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string_view::npos) continue;
            also.append(also.empty() ? " (also --" : ", --").append(n);
        }
        lead.append("--").append(first);
        if (!o.value.empty()) lead.append(" ").append(o.value);
        out += Entry(lead, std::string(o.help) + (also.empty() ? "" : also + ")"), indent);
    }
    return out;
}

std::string Usage(std::string_view command) {
    for (const CommandSpec& c : Commands())
        if (c.name == command) return "  levycalc " + std::string(c.name) + " " + std::string(c.usage) + "\n";
    return {};
}

const char* const kExit = R"(Exit status:
  0  done
  1  bad data: a value, a row or a file that is not what it should be, or a
     file that cannot be read or written
  2  a wrong command line: an unknown option, a missing or bad option value
)";

}  // namespace levycalc::cli
