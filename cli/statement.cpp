#include "statement.h"

#include <cstring>

#include "json.h"
#include "values.h"

namespace levycalc::cli {

void Departures::Take(const LevyEngine* engine) {
    LevyDepartureUse taken[LEVY_MAX_DEPARTURES];
    const std::int32_t n = levy_departures_taken(engine, taken, LEVY_MAX_DEPARTURES);
    for (std::int32_t i = 0; i < n && i < LEVY_MAX_DEPARTURES; ++i) {
        bool seen = false;
        for (std::int32_t j = 0; j < count && !seen; ++j)
            seen = uses[static_cast<std::size_t>(j)].code == taken[i].code &&
                   uses[static_cast<std::size_t>(j)].tax == taken[i].tax;
        if (!seen && static_cast<std::size_t>(count) < uses.size()) uses[static_cast<std::size_t>(count++)] = taken[i];
    }
}

std::string DepartureCode(std::int32_t code) { return "DEPARTURE_" + std::string(levy_departure_name(code)); }

std::string_view StandingText(std::int32_t standing) {
    switch (standing) {
        case LEVY_DEPARTURE_CORRECTED: return "the published rules correct it: --rules published";
        case LEVY_DEPARTURE_SECONDARY: return "still open: a payroll vendor's coding only";
        case LEVY_DEPARTURE_OPEN: return "still open: no publication confirms it";
    }
    return "";
}

std::string_view ColumnOfTax(std::int32_t tax) {
    switch (tax) {
        case LEVY_TAX_FEDERAL: return "FedTax";
        case LEVY_TAX_SOCIAL_SECURITY: return "FicaTax";
        case LEVY_TAX_MEDICARE: return "MedTax";
        case LEVY_TAX_STATE: return "StateTax";
        case LEVY_TAX_DISABILITY: return "SdiTax";
        case LEVY_TAX_LOCAL1: return "Local1Tax";
        case LEVY_TAX_LOCAL2: return "Local2Tax";
        case LEVY_TAX_EIC: return "EicPayment";
    }
    return "";
}

void Statement::Take(const LevyEngine* engine, bool withSteps) {
    if (withSteps) {
        const std::int32_t n = levy_trail_count(engine);
        for (std::int32_t i = 0; i < n; ++i) {
            LevyTrailStep step;
            levy_trail_step_init(&step);
            if (levy_trail_step(engine, i, &step) == 0) steps.push_back(step);
        }
    }
    // Into the room the last statement needed, once more only when it is
    // too small: a batch takes a statement for every row.
    if (scratch_.size() < 4096) scratch_.resize(4096);
    std::int64_t length = levy_trail_json(engine, scratch_.data(), scratch_.size());
    if (length < 0) return;
    if (static_cast<std::size_t>(length) >= scratch_.size()) {
        scratch_.resize(static_cast<std::size_t>(length) + 1);
        length = levy_trail_json(engine, scratch_.data(), scratch_.size());
    }
    const std::string text(scratch_.data(), static_cast<std::size_t>(length));
    json = json.empty() ? text : JoinStatementJson(json, text);
}

namespace {

// The members of one of the library's statements, by name.
struct StatementParts {
    std::string rules, taxes, departures;  // the raw values; the arrays without their brackets
    std::uint64_t dropped = 0;
};

bool PartsOf(const std::string& json, StatementParts& parts) {
    std::vector<JsonMember> members;
    std::string why;
    std::size_t at = 0;
    if (!ParseJsonObject(json, members, why, at)) return false;
    const auto inner = [](std::string_view raw) {
        return raw.size() >= 2 ? std::string(raw.substr(1, raw.size() - 2)) : std::string();
    };
    for (const JsonMember& m : members) {
        if (m.name == "rules") parts.rules = std::string(m.raw);
        else if (m.name == "taxes") parts.taxes = inner(m.raw);
        else if (m.name == "departures") parts.departures = inner(m.raw);
        else if (m.name == "dropped") parts.dropped = std::strtoull(m.text.c_str(), nullptr, 10);
    }
    return true;
}

std::string Joined(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + "," + b;
}

}  // namespace

std::string JoinStatementJson(const std::string& first, const std::string& second) {
    if (first.empty()) return second;
    if (second.empty()) return first;
    StatementParts a, b;
    if (!PartsOf(first, a) || !PartsOf(second, b)) return first;
    return "{\"rules\":" + a.rules + ",\"taxes\":[" + Joined(a.taxes, b.taxes) + "],\"departures\":[" +
           Joined(a.departures, b.departures) + "],\"dropped\":" + std::to_string(a.dropped + b.dropped) + "}";
}

std::string GroupedAmount(std::string_view text) {
    // Whole cents: an optional sign, digits, a point and two digits.
    std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || point == start || text.size() != point + 3) return std::string(text);
    for (std::size_t i = start; i < text.size(); ++i)
        if (i != point && (text[i] < '0' || text[i] > '9')) return std::string(text);
    std::string out(text.substr(0, start));
    const std::string_view whole = text.substr(start, point - start);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    out += text.substr(point);
    return out;
}

std::string PercentOf(std::string_view text) {
    // The decimal point moved two places, digit for digit: 0.04703 is 4.703%.
    const std::size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const std::size_t point = text.find('.');
    const std::string_view whole =
        text.substr(start, point == std::string_view::npos ? text.size() - start : point - start);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    const auto digits = [](std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; };
    if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction)) return std::string(text);
    std::string moved = std::string(whole) + std::string(fraction.substr(0, 2));
    moved.append(fraction.size() < 2 ? 2 - fraction.size() : 0, '0');
    std::string rest(fraction.size() > 2 ? fraction.substr(2) : std::string_view{});
    while (!rest.empty() && rest.back() == '0') rest.pop_back();
    const std::size_t lead = moved.find_first_not_of('0');
    moved = lead == std::string::npos ? "0" : moved.substr(lead);
    return std::string(text.substr(0, start == 1 && text[0] == '-' ? 1 : 0)) + moved +
           (rest.empty() ? "" : "." + rest) + "%";
}

namespace {

// A value of a step as it reads: amounts grouped, rates as percentages.
std::string ValueOf(const char* text, std::int32_t form) {
    if (form == LEVY_FORM_NONE) return {};
    if (form == LEVY_FORM_CENTS) return GroupedAmount(text);
    if (form == LEVY_FORM_RATE) return PercentOf(text);
    return text;
}

// The detail of a step beyond its name and value, by its kind: the row of
// the table, the allowances, the division by the pay periods, the amount
// rounded, the period in force and where it was published.
std::string DetailOf(const LevyTrailStep& s) {
    const auto operand = [&s](int i) { return s.operand_count > i ? std::string(s.operand_texts[i]) : std::string(); };
    switch (s.kind) {
        case LEVY_STEP_PERIOD: {
            std::string d = s.from[0] ? "from " + std::string(s.from) : std::string("from the oldest rules");
            if (s.source && *s.source) d += ", " + std::string(s.source);
            return d;
        }
        case LEVY_STEP_ROW:
            if (s.operand_count < 3) break;
            // The federal tables' rate is in percent, as Table 7 prints it;
            // every other table's a decimal fraction.
            return "over " + GroupedAmount(operand(0)) + ": " + GroupedAmount(operand(1)) + " + " +
                   (s.tax == LEVY_TAX_FEDERAL ? operand(2) + "%" : PercentOf(operand(2))) + " of the excess";
        case LEVY_STEP_ALLOWANCE:
            if (s.operand_count < 2) break;
            return operand(0) + " x " + GroupedAmount(operand(1));
        case LEVY_STEP_DIVIDE:
            if (s.operand_count < 2) break;
            return GroupedAmount(operand(0)) + " / " + operand(1);
        case LEVY_STEP_ROUND:
            if (s.operand_count < 1) break;
            return GroupedAmount(operand(0)) + " rounded";
        case LEVY_STEP_OVERRIDE:
        case LEVY_STEP_EXTRA:
            // A fixed or extra amount, or a percentage of an amount, as the
            // employee's certificate gives it.
            if (s.operand_count >= 2) return GroupedAmount(operand(0)) + " x " + operand(1) + "%";
            if (s.operand_count == 1) return "amount " + GroupedAmount(operand(0));
            break;
        case LEVY_STEP_DEPARTURE: {
            std::string d = "departs from the published rules: " + DepartureCode(s.departure);
            if (s.operand_count > 0) d += " (published: " + ValueOf(s.operand_texts[0], s.form) + ")";
            d += "\n        " + std::string(levy_departure_text(s.departure));
            d += "\n        " + std::string(StandingText(levy_departure_standing(s.departure)));
            return d;
        }
        default: break;
    }
    if (s.operand_count == 0) return {};
    std::string d = "of ";  // the operands of another kind, as given
    for (int i = 0; i < s.operand_count && i < 3; ++i) d += (i ? " and " : "") + std::string(s.operand_texts[i]);
    return d;
}

void StepLine(std::string& out, std::string_view name, std::string_view value) {
    std::string s = "  ";
    s += name;
    constexpr std::size_t kWidth = 62;
    const std::size_t used = s.size() + value.size();
    if (!value.empty()) s.append(used < kWidth ? kWidth - used : 1, ' ');
    s += value;
    out += s;
    out += '\n';
}

void DepartureLines(std::string& out, const LevyDepartureUse& use, std::string_view indent) {
    out += indent;
    out += "departs from the published rules: " + DepartureCode(use.code) + "\n";
    out += indent;
    out += "      ";
    out += levy_departure_text(use.code);
    out += "\n";
    out += indent;
    out += "      ";
    out += StandingText(levy_departure_standing(use.code));
    out += "\n";
}

}  // namespace

std::string StatementText(const Statement& statement, const Departures& departures,
                          std::string (*taxLabel)(std::int32_t tax, const void* context), const void* context) {
    // The taxes in the order each first appears, those with a departure
    // and no step of their own after.
    std::vector<std::int32_t> taxes;
    const auto note = [&taxes](std::int32_t tax) {
        for (std::int32_t t : taxes)
            if (t == tax) return;
        taxes.push_back(tax);
    };
    for (const LevyTrailStep& s : statement.steps) note(s.tax);
    for (std::int32_t i = 0; i < departures.count; ++i) note(departures.uses[static_cast<std::size_t>(i)].tax);

    std::string out;
    for (std::int32_t tax : taxes) {
        out += '\n';
        const std::string label = taxLabel(tax, context);
        out += label.empty() ? "steps of no one tax" : label;
        out += '\n';
        std::vector<std::int32_t> shown;  // departures a step of the section shows
        for (const LevyTrailStep& s : statement.steps) {
            if (s.tax != tax) continue;
            if (s.kind == LEVY_STEP_DEPARTURE) shown.push_back(s.departure);
            StepLine(out, s.name ? s.name : levy_step_kind_name(s.kind), ValueOf(s.value_text, s.form));
            const std::string detail = DetailOf(s);
            if (!detail.empty()) out += "      " + detail + "\n";
        }
        for (std::int32_t i = 0; i < departures.count; ++i) {
            const LevyDepartureUse& use = departures.uses[static_cast<std::size_t>(i)];
            bool stepShown = false;
            for (std::int32_t code : shown) stepShown = stepShown || code == use.code;
            if (use.tax == tax && !stepShown) DepartureLines(out, use, "  ");
        }
    }
    if (departures.count > 0) {
        out += "\nDepartures from the published rules\n";
        for (std::int32_t i = 0; i < departures.count; ++i) {
            const LevyDepartureUse& use = departures.uses[static_cast<std::size_t>(i)];
            out += "  " + DepartureCode(use.code) + " (" + taxLabel(use.tax, context) +
                   "): " + levy_departure_text(use.code) + "\n";
            out += "      " + std::string(StandingText(levy_departure_standing(use.code))) + "\n";
        }
    }
    return out;
}

std::string DeparturesJson(const Departures& departures) {
    std::string out = "[";
    for (std::int32_t i = 0; i < departures.count; ++i) {
        const LevyDepartureUse& use = departures.uses[static_cast<std::size_t>(i)];
        if (i) out += ',';
        const std::int32_t standing = levy_departure_standing(use.code);
        out += "{\"code\":";
        AppendJsonString(out, DepartureCode(use.code));
        out += ",\"tax\":";
        AppendJsonString(out, levy_tax_name(use.tax));
        out += ",\"column\":";
        AppendJsonString(out, ColumnOfTax(use.tax));
        out += ",\"standing\":";
        AppendJsonString(out, standing == LEVY_DEPARTURE_CORRECTED   ? "CORRECTED"
                              : standing == LEVY_DEPARTURE_SECONDARY ? "SECONDARY"
                                                                     : "OPEN");
        out += ",\"text\":";
        AppendJsonString(out, levy_departure_text(use.code));
        out += '}';
    }
    out += ']';
    return out;
}

}  // namespace levycalc::cli
