// The statement of a calculation as the public interface gives it: each step
// as a LevyTrailStep, the whole as JSON text, and the departures by number.
// The values are written as decimal text from their exact binary value: an
// amount of whole cents with two decimals, any other stored amount with the
// fewest digits that read back as the same Real6, an unstored extended value
// with 20 significant digits.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "STRunit/dates.h"
#include "STRunit/strunit.h"
#include "levycalc/engine.h"
#include "taxtypes/departures.h"
#include "taxtypes/real6.h"
#include "taxtypes/trail.h"

namespace levycalc::api {

namespace {

constexpr std::uint32_t kTrailCapacity = 1024;

// A whole number as decimal text (by snprintf: std::to_string would make the
// shared library export a standard library template of its own).
std::string IntegerText(long long n) {
    char text[24];
    std::snprintf(text, sizeof text, "%lld", n);
    return text;
}

// The exact decimal value of a finite Extended: its digits (no leading zero;
// "0" for zero) and the power of ten of the last digit.
struct ExactDecimal {
    std::string Digits;
    int Exponent10 = 0;
    bool Negative = false;
};

// Little-endian base 10^9 digits of a whole number.
using BigDecimal = std::vector<std::uint32_t>;
constexpr std::uint32_t kLimb = 1000000000u;

void MultiplySmall(BigDecimal& n, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : n) {
        const std::uint64_t v = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(v % kLimb);
        carry = v / kLimb;
    }
    while (carry) {
        n.push_back(static_cast<std::uint32_t>(carry % kLimb));
        carry /= kLimb;
    }
}

ExactDecimal ExactDecimalOf(Extended v) {
    ExactDecimal out;
    out.Negative = v.IsNegative();
    const std::uint64_t significand = v.Significand();
    const int field = v.SignExponent() & 0x7FFF;
    if (significand == 0) {
        out.Digits.assign(1, '0');
        return out;
    }
    // value = significand x 2^power
    const int power = (field == 0 ? 1 : field) - 16383 - 63;
    BigDecimal n = {static_cast<std::uint32_t>(significand % kLimb),
                    static_cast<std::uint32_t>(significand / kLimb % kLimb),
                    static_cast<std::uint32_t>(significand / kLimb / kLimb)};
    if (power >= 0) {
        for (int left = power; left > 0; left -= std::min(left, 29)) MultiplySmall(n, 1u << std::min(left, 29));
    } else {
        // significand / 2^k = significand x 5^k / 10^k
        for (int left = -power; left > 0; left -= std::min(left, 13)) {
            std::uint32_t five = 1;
            for (int i = 0; i < std::min(left, 13); ++i) five *= 5;
            MultiplySmall(n, five);
        }
        out.Exponent10 = power;
    }
    while (n.size() > 1 && n.back() == 0) n.pop_back();
    char limb[16];
    std::snprintf(limb, sizeof limb, "%u", n.back());
    out.Digits = limb;
    for (std::size_t i = n.size() - 1; i-- > 0;) {
        std::snprintf(limb, sizeof limb, "%09u", n[i]);
        out.Digits += limb;
    }
    return out;
}

// The exact decimal rounded to its last `keep` digits' place removed: the
// digits with `drop` fewer places, halves to even.
ExactDecimal Rounded(const ExactDecimal& exact, int drop) {
    if (drop <= 0) return exact;
    ExactDecimal out = exact;
    const int n = static_cast<int>(exact.Digits.size());
    if (drop > n) {
        out.Digits.assign(1, '0');
        out.Exponent10 = exact.Exponent10 + drop;
        // Every digit lies below a tenth of the place kept: below half of it.
        return out;
    }
    std::string kept = exact.Digits.substr(0, n - drop);
    const std::string rest = exact.Digits.substr(n - drop);
    bool up = false;
    if (rest[0] > '5') up = true;
    else if (rest[0] == '5') {
        const bool moreThanHalf = rest.find_first_not_of('0', 1) != std::string::npos;
        up = moreThanHalf || (!kept.empty() && (kept.back() - '0') % 2 == 1);
    }
    if (kept.empty()) kept.assign(1, '0');
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i < 0) kept.insert(kept.begin(), '1');
        else ++kept[i];
    }
    out.Digits = kept;
    out.Exponent10 = exact.Exponent10 + drop;
    return out;
}

// Plain decimal text (no exponent), trailing zeros after the point removed
// unless minDecimals asks for them.
std::string PlainText(const ExactDecimal& d, int minDecimals) {
    std::string digits = d.Digits;
    int exponent = d.Exponent10;
    // Trailing zeros beyond the decimals wanted are dropped.
    while (digits.size() > 1 && digits.back() == '0' && -exponent > minDecimals) {
        digits.pop_back();
        ++exponent;
    }
    // Built by appending: GCC 12 warns of overlapping copies, wrongly, where
    // a text is put before another.
    std::string out;
    if (d.Negative) out.push_back('-');
    if (exponent >= 0) {
        out.append(digits).append(static_cast<std::size_t>(exponent), '0');
        if (minDecimals > 0) out.append(1, '.').append(static_cast<std::size_t>(minDecimals), '0');
    } else {
        const std::size_t decimals = static_cast<std::size_t>(-exponent);
        if (digits.size() <= decimals) digits.insert(0, decimals - digits.size() + 1, '0');
        out.append(digits, 0, digits.size() - decimals).append(1, '.').append(digits, digits.size() - decimals);
        if (static_cast<int>(decimals) < minDecimals) out.append(static_cast<std::size_t>(minDecimals) - decimals, '0');
    }
    // Minus zero is written as zero.
    if (d.Negative && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

// The same decimal with `significant` digits at most.
ExactDecimal ToSignificant(const ExactDecimal& exact, int significant) {
    return Rounded(exact, static_cast<int>(exact.Digits.size()) - significant);
}

bool ReadsBackAs(const std::string& text, Extended v) { return AsReal6(Extended::OfDouble(ParseReal(text))) == v; }

}  // namespace

std::int32_t DeparturesOf(const Trail& trail, LevyDepartureUse* out, std::int32_t capacity) noexcept {
    std::int32_t n = 0;
    for (; static_cast<std::uint32_t>(n) < trail.DepartureCount && n < capacity; ++n)
        out[n] = {static_cast<std::int32_t>(trail.Departures[n].Code),
                  static_cast<std::int32_t>(trail.Departures[n].Tax)};
    return n;
}

// The text of a value as the statement shows it.
std::string ValueText(Extended v, ValueForm form) {
    if (form == ValueForm::None) return "";
    if (v.IsUnordered()) return "NaN";
    if ((v.SignExponent() & 0x7FFF) == 0x7FFF) return v.IsNegative() ? "-Infinity" : "Infinity";
    const ExactDecimal exact = ExactDecimalOf(v);
    const bool isReal6 = AsReal6(v) == v;
    if (form == ValueForm::Count) return PlainText(Rounded(exact, -exact.Exponent10), 0);
    if (form == ValueForm::Cents && isReal6) {
        const std::string cents = PlainText(Rounded(exact, -2 - exact.Exponent10), 2);
        if (ReadsBackAs(cents, v)) return cents;
    }
    std::string text;
    if (isReal6) {
        for (int p = 1; p <= 17 && text.empty(); ++p) {
            const std::string candidate = PlainText(ToSignificant(exact, p), 0);
            if (ReadsBackAs(candidate, v)) text = candidate;
        }
    }
    if (text.empty()) text = PlainText(ToSignificant(exact, 20), 0);
    if (text.size() >= LEVY_VALUE_TEXT_SIZE) {  // far outside payroll amounts: the exponent form
        const ExactDecimal d = ToSignificant(exact, 20);
        std::string digits = d.Digits;
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        text.clear();
        if (exact.Negative) text.push_back('-');
        text.append(1, digits[0]);
        if (digits.size() > 1) text.append(1, '.').append(digits, 1);
        text.append(1, 'e').append(IntegerText(d.Exponent10 + static_cast<long long>(d.Digits.size()) - 1));
    }
    return text;
}

}  // namespace levycalc::api

namespace {

using namespace levycalc;

constexpr const char* kTaxNames[] = {
    "",           "PAY_DATE", "SOCIAL_SECURITY", "MEDICARE", "FEDERAL",           "STATE",
    "DISABILITY", "LOCAL1",   "LOCAL2",          "EIC",      "SUPPLEMENTAL_RATE",
};
static_assert(std::size(kTaxNames) == kLastTax + 1 && LEVY_TAX_SUPPLEMENTAL_RATE == kLastTax);

constexpr const char* kKindNames[] = {
    "",      "PERIOD",   "AMOUNT", "STORE",  "ALLOWANCE", "ROW",  "DIVIDE",
    "ROUND", "OVERRIDE", "EXTRA",  "RESULT", "DEPARTURE", "RULE",
};
static_assert(std::size(kKindNames) == LEVY_STEP_RULE + 1 && static_cast<int>(StepKind::Rule) == LEVY_STEP_RULE);

constexpr const char* kFormNames[] = {"FULL", "CENTS", "COUNT", "RATE", "NONE"};

// The names of a step's operands, by its kind, as the JSON text gives them.
struct OperandNames {
    const char* Names[3];
};
OperandNames OperandNamesOf(StepKind kind) {
    switch (kind) {
        case StepKind::Allowance: return {{"count", "amount", nullptr}};
        case StepKind::Row: return {{"threshold", "base_tax", "rate"}};
        case StepKind::Divide: return {{"amount", "periods", nullptr}};
        case StepKind::Round: return {{"amount", nullptr, nullptr}};
        case StepKind::Departure: return {{"published", nullptr, nullptr}};
        case StepKind::Override:
        case StepKind::Extra: return {{"amount", "percent", nullptr}};
        default: return {{"operand1", "operand2", "operand3"}};
    }
}

ValueForm OperandForm(StepKind kind, int i, ValueForm valueForm) {
    switch (kind) {
        case StepKind::Allowance: return i == 0 ? ValueForm::Count : ValueForm::Cents;
        case StepKind::Row: return i == 2 ? ValueForm::Rate : ValueForm::Cents;
        case StepKind::Divide: return i == 1 ? ValueForm::Count : ValueForm::Cents;
        case StepKind::Departure: return valueForm;
        case StepKind::Override:
        case StepKind::Extra: return i == 0 ? ValueForm::Cents : ValueForm::Rate;
        default: return ValueForm::Full;
    }
}

void FromText(const char* from, char (&out)[11]) {
    std::memset(out, 0, sizeof out);
    if (!from) return;
    // Normalized YYYY/MM/DD back to MM/DD/YYYY, as the tables write it.
    const char text[10] = {from[5], from[6], '/', from[8], from[9], '/', from[0], from[1], from[2], from[3]};
    std::memcpy(out, text, sizeof text);
}

void AppendJsonString(std::string& out, const char* text) {
    out += '"';
    for (const char* c = text; c && *c; ++c) {
        const unsigned char u = static_cast<unsigned char>(*c);
        if (u == '"' || u == '\\') {
            out += '\\';
            out += *c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += *c;
        }
    }
    out += '"';
}

std::string JsonOf(const Trail& trail, RuleSet rules) {
    std::string out = "{\"rules\":";
    out += rules == RuleSet::Published ? "\"PUBLISHED\"" : "\"COMPATIBLE\"";
    out += ",\"taxes\":[";
    // One section per tax, in the order each first appears; its steps in the
    // order they were taken.
    bool firstTax = true;
    bool seen[kLastTax + 1] = {};
    for (std::uint32_t i = 0; i < trail.Count; ++i) {
        const int tax = static_cast<int>(trail.Steps[i].Tax);
        if (seen[tax]) continue;
        seen[tax] = true;
        if (!firstTax) out += ',';
        firstTax = false;
        out += "{\"tax\":";
        AppendJsonString(out, kTaxNames[tax]);
        out += ",\"steps\":[";
        bool firstStep = true;
        for (std::uint32_t j = i; j < trail.Count; ++j) {
            const TrailStep& s = trail.Steps[j];
            if (static_cast<int>(s.Tax) != tax) continue;
            if (!firstStep) out += ',';
            firstStep = false;
            out += "{\"step\":";
            out += api::IntegerText(j + 1);
            out += ",\"kind\":";
            AppendJsonString(out, kKindNames[static_cast<int>(s.Kind)]);
            out += ",\"name\":";
            AppendJsonString(out, s.Name);
            if (s.Form != ValueForm::None) {
                out += ",\"value\":";
                AppendJsonString(out, api::ValueText(ValueOf(s.Value), s.Form).c_str());
                out += ",\"form\":";
                AppendJsonString(out, kFormNames[static_cast<int>(s.Form)]);
            }
            const OperandNames names = OperandNamesOf(s.Kind);
            for (int k = 0; k < s.OperandCount; ++k) {
                out += ',';
                AppendJsonString(out, names.Names[k]);
                out += ':';
                AppendJsonString(out, api::ValueText(ValueOf(s.Operands[k]), OperandForm(s.Kind, k, s.Form)).c_str());
            }
            if (s.Kind == StepKind::Period) {
                char from[11];
                FromText(s.From, from);
                out += ",\"from\":";
                AppendJsonString(out, from);
            }
            if (s.Source) {
                out += ",\"source\":";
                AppendJsonString(out, s.Source);
            }
            if (const DepartureInfo* d = DepartureOf(static_cast<int>(s.Departure))) {
                out += ",\"departure\":";
                AppendJsonString(out, std::string(d->Name).c_str());
            }
            out += '}';
        }
        out += "]}";
    }
    out += "],\"departures\":[";
    for (std::uint32_t i = 0; i < trail.DepartureCount; ++i) {
        const DepartureInfo* d = DepartureOf(static_cast<int>(trail.Departures[i].Code));
        if (!d) continue;
        if (i) out += ',';
        out += "{\"code\":";
        AppendJsonString(out, std::string(d->Name).c_str());
        out += ",\"tax\":";
        AppendJsonString(out, kTaxNames[static_cast<int>(trail.Departures[i].Tax)]);
        out += ",\"standing\":";
        AppendJsonString(out, d->Standing == DepartureStanding::Corrected   ? "CORRECTED"
                              : d->Standing == DepartureStanding::Secondary ? "SECONDARY"
                                                                            : "OPEN");
        out += ",\"text\":";
        AppendJsonString(out, std::string(d->Text).c_str());
        out += '}';
    }
    out += "],\"dropped\":";
    out += api::IntegerText(trail.Dropped);
    out += '}';
    return out;
}

}  // namespace

extern "C" {

int levy_engine_set_trail(LevyEngine* engine, int on) {
    if (!engine) return -1;
    if (!api::kKeepsStatements && on) return -1;  // this build holds no calculations that note
    if (!on) {
        engine->State.Notes = nullptr;
        engine->Steps.reset();
        engine->Statement = Trail{};
        engine->State.Taken = &engine->Statement;
        return 0;
    }
    if (!engine->Steps) {
        engine->Steps.reset(new (std::nothrow) TrailStep[api::kTrailCapacity]);
        if (!engine->Steps) {
            engine->State.Notes = nullptr;
            return -1;
        }
    }
    engine->Statement = Trail{};
    engine->Statement.Steps = engine->Steps.get();
    engine->Statement.Capacity = api::kTrailCapacity;
    engine->State.Notes = &engine->Statement;
    engine->State.Taken = &engine->Statement;
    return 0;
}

int32_t levy_trail_count(const LevyEngine* engine) {
    return engine && engine->State.Notes ? static_cast<int32_t>(engine->Statement.Count) : 0;
}

int32_t levy_trail_dropped(const LevyEngine* engine) {
    return engine && engine->State.Notes ? static_cast<int32_t>(engine->Statement.Dropped) : 0;
}

int levy_trail_step(const LevyEngine* engine, int32_t index, LevyTrailStep* out) {
    if (!engine || !out || !engine->State.Notes || index < 0 || index >= levy_trail_count(engine)) return -1;
    if (out->size < offsetof(LevyTrailStep, operand_texts) + sizeof out->operand_texts) return -1;
    const TrailStep& s = engine->Statement.Steps[index];
    LevyTrailStep step;
    std::memset(&step, 0, sizeof step);
    step.size = out->size;
    step.tax = static_cast<int32_t>(s.Tax);
    step.kind = static_cast<int32_t>(s.Kind);
    step.form = static_cast<int32_t>(s.Form);
    step.departure = static_cast<int32_t>(s.Departure);
    step.operand_count = s.OperandCount;
    step.name = s.Name;
    step.source = s.Source;
    if (s.Kind == StepKind::Period) FromText(s.From, step.from);
    step.value = DoubleOf(ValueOf(s.Value));
    const auto copyText = [](const std::string& text, char(&to)[LEVY_VALUE_TEXT_SIZE]) {
        std::snprintf(to, sizeof to, "%s", text.c_str());
    };
    copyText(api::ValueText(ValueOf(s.Value), s.Form), step.value_text);
    for (int k = 0; k < s.OperandCount && k < 3; ++k) {
        step.operands[k] = DoubleOf(ValueOf(s.Operands[k]));
        copyText(api::ValueText(ValueOf(s.Operands[k]), OperandForm(s.Kind, k, s.Form)), step.operand_texts[k]);
    }
    const std::size_t size = out->size < sizeof step ? out->size : sizeof step;
    std::memcpy(out, &step, size);
    return 0;
}

int64_t levy_trail_json(const LevyEngine* engine, char* buffer, size_t capacity) {
    if (!engine) return -1;
    static const Trail kEmpty{};
    const std::string json = JsonOf(engine->State.Notes ? engine->Statement : kEmpty, engine->State.Rules);
    if (buffer && capacity > 0) {
        const std::size_t n = json.size() < capacity ? json.size() : capacity - 1;
        std::memcpy(buffer, json.data(), n);
        buffer[n] = '\0';
        if (json.size() >= capacity) buffer[0] = '\0';  // a statement is given whole or not at all
    }
    return static_cast<int64_t>(json.size());
}

int32_t levy_departures_taken(const LevyEngine* engine, LevyDepartureUse* out, int32_t capacity) {
    if (!engine || (!out && capacity > 0)) return -1;
    api::DeparturesOf(engine->Statement, out, capacity);
    return static_cast<int32_t>(engine->Statement.DepartureCount);
}

const char* levy_tax_name(int32_t tax) { return tax >= 1 && tax <= kLastTax ? kTaxNames[tax] : ""; }

const char* levy_step_kind_name(int32_t kind) { return kind >= 1 && kind <= LEVY_STEP_RULE ? kKindNames[kind] : ""; }

const char* levy_departure_name(int32_t code) {
    const DepartureInfo* d = DepartureOf(code);
    return d ? d->Name.data() : "";
}

const char* levy_departure_text(int32_t code) {
    const DepartureInfo* d = DepartureOf(code);
    return d ? d->Text.data() : "";
}

int32_t levy_departure_standing(int32_t code) {
    const DepartureInfo* d = DepartureOf(code);
    return d ? static_cast<int32_t>(d->Standing) : 0;
}

}  // extern "C"
