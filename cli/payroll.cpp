#include "payroll.h"

#include <cstddef>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "messages.h"
#include "statement.h"
#include "values.h"

namespace levycalc::cli {

#define LEVYCALC_COLUMN(field, option, kind, width, id, help) \
    Column { #field, option, Kind::kind, offsetof(AllTaxRecord, field), width, id, help }

const std::array<Column, kInputCount> kColumns = {{
    LEVYCALC_COLUMN(TaxDate, "tax-date", Date, 10, LEVY_FIELD_PAY_DATE,
                    "pay date, MM/DD/YYYY or YYYY-MM-DD; it selects every rule"),
    LEVYCALC_COLUMN(GrossWages, "gross-wages", Amount, 0, LEVY_FIELD_GROSS_WAGES, "gross wages of the pay period"),
    LEVYCALC_COLUMN(YtdWages, "ytd-wages", Amount, 0, LEVY_FIELD_YTD_WAGES,
                    "wages paid earlier in the year (wage bases)"),
    LEVYCALC_COLUMN(IncomeTaxDeductions, "income-tax-deductions", Amount, 0, LEVY_FIELD_INCOME_TAX_DEDUCTIONS,
                    "deductions off wages for federal and state income tax"),
    LEVYCALC_COLUMN(PretaxDeductions, "pretax-deductions", Amount, 0, LEVY_FIELD_PRETAX_DEDUCTIONS,
                    "deductions off wages for every tax"),
    LEVYCALC_COLUMN(FedExtraAmount, "fed-extra-amount", Amount, 0, LEVY_FIELD_FED_EXTRA_AMOUNT,
                    "additional federal withholding"),
    LEVYCALC_COLUMN(FedExtraPercent, "fed-extra-percent", Percent, 0, LEVY_FIELD_FED_EXTRA_PERCENT,
                    "additional federal withholding, percent"),
    LEVYCALC_COLUMN(FedFixedAmount, "fed-fixed-amount", Amount, 0, LEVY_FIELD_FED_FIXED_AMOUNT,
                    "federal override amount"),
    LEVYCALC_COLUMN(FedFixedPercent, "fed-fixed-percent", Percent, 0, LEVY_FIELD_FED_FIXED_PERCENT,
                    "federal override, percent"),
    LEVYCALC_COLUMN(StateExtraAmount, "state-extra-amount", Amount, 0, LEVY_FIELD_STATE_EXTRA_AMOUNT,
                    "additional state withholding"),
    LEVYCALC_COLUMN(StateExtraPercent, "state-extra-percent", Percent, 0, LEVY_FIELD_STATE_EXTRA_PERCENT,
                    "additional state withholding, percent of gross wages"),
    LEVYCALC_COLUMN(StateFixedAmount, "state-fixed-amount", Amount, 0, LEVY_FIELD_STATE_FIXED_AMOUNT,
                    "state override amount"),
    LEVYCALC_COLUMN(StateFixedPercent, "state-fixed-percent", Percent, 0, LEVY_FIELD_STATE_FIXED_PERCENT,
                    "state override, percent of gross wages"),
    LEVYCALC_COLUMN(Local1Rate, "local1-rate", Percent, 0, LEVY_FIELD_LOCAL1_RATE,
                    "local tax 1 override, percent of gross wages"),
    LEVYCALC_COLUMN(Local2Rate, "local2-rate", Percent, 0, LEVY_FIELD_LOCAL2_RATE, "local tax 2 override, percent"),
    LEVYCALC_COLUMN(PayPeriods, "pay-periods", PayPeriods, 0, LEVY_FIELD_PAY_PERIODS,
                    "pay periods per year, 1 to 365, or a pay frequency: weekly, biweekly, semimonthly, monthly, "
                    "quarterly, semiannual, annual, daily"),
    LEVYCALC_COLUMN(FedExemptions, "fed-exemptions", Count, 0, LEVY_FIELD_FED_EXEMPTIONS,
                    "federal allowances, 0 to 99; 99 means exempt"),
    LEVYCALC_COLUMN(StateExemptions, "state-exemptions", Count, 0, LEVY_FIELD_STATE_EXEMPTIONS,
                    "state exemptions, 0 to 99; 99 means exempt"),
    LEVYCALC_COLUMN(FedStatus, "fed-status", Text, 1, LEVY_FIELD_FED_STATUS,
                    "federal filing status: M married, S (or anything else) single"),
    LEVYCALC_COLUMN(StateStatus, "state-status", Text, 1, LEVY_FIELD_STATE_STATUS,
                    "state filing status letter (S, M, H where the state tells it apart)"),
    LEVYCALC_COLUMN(StateCode, "state-code", Text, 2, LEVY_FIELD_STATE_CODE,
                    "two-letter state code, compared exactly; empty: no state income tax, and disability insurance as "
                    "California's"),
    LEVYCALC_COLUMN(SdiStateCode, "sdi-state-code", Text, 2, LEVY_FIELD_SDI_STATE_CODE,
                    "state of the disability insurance (blank: the state code)"),
    LEVYCALC_COLUMN(Local1Code, "local1-code", Text, 10, LEVY_FIELD_LOCAL1_CODE,
                    "locality code of local tax 1: NYC, YONKERS, PHL, a Maryland county..."),
    LEVYCALC_COLUMN(Local2Code, "local2-code", Text, 10, LEVY_FIELD_LOCAL2_CODE, "locality code of local tax 2"),
}};

#undef LEVYCALC_COLUMN

namespace {

constexpr std::string_view kReservedNames[] = {"Reserved1", "Reserved2", "Reserved3", "Reserved4"};

unsigned char* FieldOf(AllTaxRecord& rec, const Column& c) { return reinterpret_cast<unsigned char*>(&rec) + c.offset; }

bool SetText(const std::string_view text, const Column& c, AllTaxRecord& rec, std::string& why) {
    if (text.size() > c.width) {
        why = "expected at most " + std::to_string(c.width) + (c.width == 1 ? " character" : " characters") +
              ", found " + Quoted(text);
        return false;
    }
    if (text.find('\0') != std::string_view::npos) {
        why = "a NUL byte in " + Quoted(text);
        return false;
    }
    char buffer[16];
    text.copy(buffer, text.size());
    buffer[text.size()] = '\0';
    unsigned char* field = FieldOf(rec, c);
    switch (c.width) {
        case 1: levy_string1_set(reinterpret_cast<LevyString1*>(field), buffer); break;
        case 2: levy_string2_set(reinterpret_cast<LevyString2*>(field), buffer); break;
        default: levy_string10_set(reinterpret_cast<LevyString10*>(field), buffer); break;
    }
    return true;
}

}  // namespace

std::string NameKey(std::string_view name) {
    std::string key;
    key.reserve(name.size());
    for (char c : name) {
        if (c == ' ' || c == '\t' || c == '_' || c == '-') continue;
        key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

NameMatch MatchName(std::span<const std::string_view> names, std::string_view given,
                    std::span<const std::string> keys) {
    NameMatch m;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == given) {
            m.first = i;
            return m;  // an exact match is never ambiguous
        }
    const std::string key = NameKey(given);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if ((keys.empty() ? NameKey(names[i]) : keys[i]) != key) continue;
        if (m.first == std::string_view::npos) m.first = i;
        else if (m.second == std::string_view::npos) m.second = i;
    }
    return m;
}

namespace {

// Every name a batch's column may have, with what it is.
struct KnownName {
    NameKind kind;
    std::size_t index;
};

struct KnownNames {
    std::vector<std::string> spelled;  // the Diff names need a place of their own
    std::vector<std::string_view> names;
    std::vector<std::string> keys;  // NameKey of each
    std::vector<KnownName> what;
    std::unordered_map<std::string_view, std::size_t> exact;  // a name spelled as here: its place
    KnownNames() {
        const auto add = [&](std::string_view name, NameKind kind, std::size_t index) {
            names.push_back(name);
            what.push_back({kind, index});
        };
        for (std::size_t i = 0; i < kInputCount; ++i) add(kColumns[i].name, NameKind::Input, i);
        add(kEicStatusName, NameKind::EicStatus, 0);
        for (std::size_t i = 0; i < kFigureCount; ++i) add(kFigureNames[i], NameKind::Result, i);
        spelled.reserve(3 * kFigureCount);
        for (std::size_t i = 0; i < kFigureCount; ++i) {
            spelled.push_back(std::string(kFigureNames[i]) + "Diff");
            add(spelled.back(), NameKind::Diff, i);
        }
        for (std::string_view w : {"Warnings", "Error", "Input"}) add(w, NameKind::Written, 0);
        // The columns of --rules both: dropped as a batch's other columns are.
        spelled.reserve(3 * kFigureCount);
        for (std::size_t i = 0; i < kFigureCount; ++i)
            for (std::string_view suffix : {kPublishedSuffix, kDifferenceSuffix}) {
                spelled.push_back(std::string(kFigureNames[i]) + std::string(suffix));
                add(spelled.back(), NameKind::Written, 0);
            }
        for (std::size_t i = 0; i < std::size(kReservedNames); ++i) add(kReservedNames[i], NameKind::Reserved, i);
        for (std::string_view n : names) keys.push_back(NameKey(n));
        for (std::size_t i = 0; i < names.size(); ++i) exact.emplace(names[i], i);
    }
};

const KnownNames& Known() {
    static const KnownNames known;
    return known;
}

}  // namespace

NameKind KindOfName(std::string_view name, std::size_t& index, std::string_view* match, std::string_view* other) {
    const KnownNames& k = Known();
    // The names of a batch's own output, found at once: every row of JSON
    // Lines looks up each of its members.
    NameMatch m;
    if (const auto found = k.exact.find(name); found != k.exact.end()) m.first = found->second;
    else m = MatchName(k.names, name, k.keys);
    index = kInputCount;
    if (m.first == std::string_view::npos) return NameKind::Unknown;
    if (match) *match = k.names[m.first];
    index = k.what[m.first].index;
    if (m.second != std::string_view::npos) {
        if (other) *other = k.names[m.second];
        return NameKind::Ambiguous;
    }
    return k.what[m.first].kind;
}

std::string SuggestedName(std::string_view name) {
    // Beyond the matching: every character that is no letter or digit left out.
    const auto folded = [](std::string_view s) {
        std::string f;
        for (char c : s) {
            if (c >= 'A' && c <= 'Z') f += static_cast<char>(c - 'A' + 'a');
            else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) f += c;
        }
        return f;
    };
    const std::string f = folded(name);
    if (f.empty()) return {};
    for (const Column& c : kColumns)
        if (folded(c.name) == f) return std::string(c.name);
    if (folded(kEicStatusName) == f) return std::string(kEicStatusName);
    for (const OptionAlias& a : kOptionAliases)
        if (folded(a.alias) == f) return std::string(a.field);
    return {};
}

std::size_t ColumnOfField(std::int32_t field) {
    for (std::size_t i = 0; i < kInputCount; ++i)
        if (kColumns[i].field == field) return i;
    return kInputCount;
}

std::string_view WarningName(std::int32_t code) { return code > 0 ? levy_warning_name(code) : std::string_view{}; }

bool PrepareRecord(const RowTexts& texts, AllTaxRecord& rec, RowError& error) {
    std::memset(&rec, 0, sizeof rec);
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const Column& c = kColumns[i];
        const std::string_view text = texts[i];
        std::string why;
        bool ok = true;
        switch (c.kind) {
            case Kind::Date: {
                Date d;
                ok = ParseDate(text, d, why);
                if (ok && d.year != 0) levy_date_set(&rec.TaxDate, d.year, d.month, d.day);
                break;
            }
            case Kind::Amount:
            case Kind::Percent: {
                LevyReal6 value;
                ok = ParseNumber(text, value, why);
                if (ok) std::memcpy(FieldOf(rec, c), &value, sizeof value);
                break;
            }
            case Kind::PayPeriods:
            case Kind::Count: {
                std::int32_t value = 0;
                ok = c.kind == Kind::PayPeriods ? ParsePayPeriods(text, value, why) : ParseExemptions(text, value, why);
                if (ok) std::memcpy(FieldOf(rec, c), &value, sizeof value);
                break;
            }
            case Kind::Text: ok = SetText(text, c, rec, why); break;
        }
        if (!ok) {
            error.column = i;
            error.message = std::move(why);
            return false;
        }
    }
    return true;
}

std::array<double, kResultCount> ResultsOf(const AllTaxRecord& rec) {
    const LevyReal6* fields[kResultCount] = {&rec.FedTax, &rec.FicaTax,   &rec.MedTax,   &rec.StateTax,
                                             &rec.SdiTax, &rec.Local1Tax, &rec.Local2Tax};
    std::array<double, kResultCount> out{};
    for (std::size_t i = 0; i < kResultCount; ++i) out[i] = levy_real6_to_double(fields[i]);
    return out;
}

void WarningsOf(LevyEngine* engine, const AllTaxRecord& rec, const char* eicStatus, LevyWarnings& out) {
    LevyString1 status;
    levy_string1_set(&status, eicStatus);
    levy_warnings_init(&out);
    levy_record_warnings(engine, &rec, eicStatus ? &status : nullptr, &out);
}

void FigureRow(LevyEngine* engine, AllTaxRecord& rec, std::array<double, kResultCount>& results, LevyWarnings& warnings,
               const char* eicStatus) {
    WarningsOf(engine, rec, eicStatus, warnings);
    levy_calculate_all_tax(engine, &rec);
    results = ResultsOf(rec);
}

bool CheckEicStatus(std::string_view text, std::string& why) {
    if (text.size() <= 1 && text.find('\0') == std::string_view::npos) return true;
    why = "expected one character (S, M, W or H), found " + Quoted(text);
    return false;
}

double EicPaymentOf(LevyEngine* engine, const AllTaxRecord& rec, const char* status) {
    EicRecord eic{};
    levy_string1_set(&eic.FilingStatus, status);
    eic.GrossWages = rec.GrossWages;
    eic.PayPeriods = rec.PayPeriods;
    return levy_calculate_eic_tax(engine, &eic);
}

PayTotals TotalsOf(const AllTaxRecord& rec, const std::array<double, kResultCount>& taxes, double eicPayment) {
    // Beyond 2^64 cents, as near as extended precision holds them.
    const auto cents = [](double v) { return std::roundl(static_cast<long double>(v) * 100.0L); };
    PayTotals t;
    for (double tax : taxes) t.totalCents += cents(tax);
    t.netCents = cents(levy_real6_to_double(&rec.GrossWages)) - cents(levy_real6_to_double(&rec.PretaxDeductions)) -
                 cents(levy_real6_to_double(&rec.IncomeTaxDeductions)) - t.totalCents + cents(eicPayment);
    return t;
}

static_assert(LEVY_WARN_TEXT_TOO_LONG < 16, "a tally has a place for every warning code");
static_assert(LEVY_DEPARTURE_NC_ROUNDING_2008 < 64, "a tally has a place for every departure");

void WarningTally::Count(const LevyWarnings& warnings, std::uint64_t line) {
    std::uint32_t seen = 0;  // a row counts once for each of its codes
    for (int i = 0; i < warnings.warning_count; ++i) {
        const std::int32_t code = warnings.warnings[i].code;
        if (code <= 0 || static_cast<std::size_t>(code) >= kCodes || (seen >> code & 1u)) continue;
        seen |= 1u << code;
        if (rows_[static_cast<std::size_t>(code)]++ == 0) first_[static_cast<std::size_t>(code)] = line;
    }
}

void WarningTally::Count(const Departures& departures, std::uint64_t line) {
    std::uint64_t seen = 0;  // a row counts once for each departure, whichever taxes took it
    for (std::int32_t i = 0; i < departures.count; ++i) {
        const std::int32_t code = departures.uses[static_cast<std::size_t>(i)].code;
        if (code <= 0 || static_cast<std::size_t>(code) >= kDepartureCodes || (seen >> code & 1u)) continue;
        seen |= std::uint64_t{1} << code;
        if (departureRows_[static_cast<std::size_t>(code)]++ == 0)
            departureFirst_[static_cast<std::size_t>(code)] = line;
    }
}

void WarningTally::Add(const WarningTally& later) {
    const auto add = [](auto& rows, auto& first, const auto& laterRows, const auto& laterFirst) {
        for (std::size_t c = 0; c < rows.size(); ++c) {
            if (laterRows[c] == 0) continue;
            if (rows[c] == 0) first[c] = laterFirst[c];
            rows[c] += laterRows[c];
        }
    };
    add(rows_, first_, later.rows_, later.first_);
    add(departureRows_, departureFirst_, later.departureRows_, later.departureFirst_);
}

bool WarningTally::Empty() const {
    for (std::uint64_t n : rows_)
        if (n != 0) return false;
    for (std::uint64_t n : departureRows_)
        if (n != 0) return false;
    return true;
}

std::vector<std::string> WarningTally::Summary(bool listed) const {
    std::vector<std::string> lines;
    if (Empty()) return lines;
    lines.push_back(std::string("levycalc: the library warned about these values (the figures stand; ") +
                    (listed ? "the Warnings column lists them row by row):" : "--warnings lists them row by row):"));
    const auto line = [&lines](const std::string& name, std::uint64_t rows, std::uint64_t first) {
        lines.push_back("levycalc:   " + name + " in " + std::to_string(rows) + (rows == 1 ? " row" : " rows") +
                        ", the first on line " + std::to_string(first));
    };
    for (std::size_t c = 0; c < kCodes; ++c)
        if (rows_[c] != 0) line(std::string(WarningName(static_cast<std::int32_t>(c))), rows_[c], first_[c]);
    // The rules' own departures from what was published, after the values'.
    for (std::size_t c = 0; c < kDepartureCodes; ++c)
        if (departureRows_[c] != 0)
            line(DepartureCode(static_cast<std::int32_t>(c)), departureRows_[c], departureFirst_[c]);
    return lines;
}

}  // namespace levycalc::cli
