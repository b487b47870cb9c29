#include "commands.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "batch.h"
#include "command_options.h"
#include "csv.h"
#include "help.h"
#include "io.h"
#include "manual.h"
#include "messages.h"
#include "options.h"
#include "payroll.h"
#include "values.h"

namespace levycalc::cli {

namespace {

// Bad data given on the command line of calc, eic or supp-rate: exit status 1.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void Print(const std::string& text) {
    if (!WriteAll(STDOUT_FILENO, text.data(), text.size()))
        throw IoError(std::string("standard output: cannot write: ") + std::strerror(errno));
}

void Say(const std::string& line) {
    const std::string s = line + "\n";
    WriteAll(STDERR_FILENO, s.data(), s.size());
}

std::int32_t RulesOf(const Arguments& args) {
    const std::optional<std::string> r = args.Value("rules");
    if (!r || *r == "compatible") return LEVY_RULES_COMPATIBLE;
    if (*r == "published") return LEVY_RULES_PUBLISHED;
    throw UsageError("--rules takes compatible or published, not " + Quoted(*r));
}

void NoOperands(const Arguments& args) {
    if (!args.Operands().empty())
        throw UsageError("takes no operands, found " + Quoted(args.Operands().front()));
}

// A table row: the name of the value, what it is, the amount right-aligned.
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

// The option of calc that gives a paycheck field, by its first name.
std::string_view CalcOptionOf(std::int32_t field) {
    if (field == LEVY_FIELD_EIC_STATUS) return "eic-status";
    const std::size_t c = ColumnOfField(field);
    return c < kInputCount ? kColumns[c].option : std::string_view{};
}

// Each warning, named by the option as the user spelled it. optionOf gives
// the first name of the option of a field ("" for a field no option gives).
void SayWarnings(const LevyPaycheckResult& r, const Arguments& args, std::string_view (*optionOf)(std::int32_t field)) {
    for (int i = 0; i < r.warning_count; ++i) {
        const LevyWarning& w = r.warnings[i];
        const std::string_view option = optionOf(w.field);
        if (option.empty()) continue;
        Say("levycalc: warning: " + args.Spelling(option) + ": " + levy_warning_text(w.code) + " (" +
            std::string(WarningName(w.code)) + ")");
    }
}

void AppendWarningsJson(std::string& out, const LevyPaycheckResult& r, bool (*wanted)(std::int32_t field)) {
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

std::string CodeText(const char* chars, unsigned char length) { return std::string(chars, length); }

int Calc(std::span<char* const> argv) {
    const Arguments args("calc", CalcOptions(), argv);
    if (args.Has("help")) {
        Print(CalcHelp());
        return 0;
    }
    NoOperands(args);
    const std::int32_t rules = RulesOf(args);
    if (!args.Has("tax-date")) throw UsageError("needs --tax-date DATE: the pay date selects every rule");

    std::vector<std::string> values(kInputCount);
    RowTexts texts{};
    for (std::size_t i = 0; i < kInputCount; ++i) {
        if (auto v = args.Value(kColumns[i].option)) values[i] = *v;
        texts[i] = values[i];
    }
    AllTaxRecord rec;
    RowError error;
    if (!PrepareRecord(texts, rec, error))
        throw UsageError(args.Spelling(kColumns[error.column].option) + ": " + error.message);
    const std::optional<std::string> eicStatus = args.Value("eic-status");
    std::string why;
    if (eicStatus && !CheckEicStatus(*eicStatus, why)) throw UsageError(args.Spelling("eic-status") + ": " + why);

    Engine engine(rules);
    levy_calculate_all_tax(engine.e, &rec);
    const std::array<double, kResultCount> taxes = ResultsOf(rec);
    const double eicPayment = eicStatus ? EicPaymentOf(engine.e, rec, eicStatus->c_str()) : 0;
    LevyPaycheckResult warnings;
    WarningsOf(engine.e, rec, eicStatus ? eicStatus->c_str() : nullptr, warnings);
    SayWarnings(warnings, args, CalcOptionOf);

    const PayTotals totals = TotalsOf(rec, taxes, eicPayment);
    std::string totalText, netText;
    AppendWholeCents(totalText, totals.totalCents);
    AppendWholeCents(netText, totals.netCents);

    std::string out;
    if (args.Has("json")) {
        out = "{";
        std::string date;
        AppendJsonString(date, DateText(rec.TaxDate));
        AppendMember(out, "TaxDate", date);
        AppendMember(out, "GrossWages", AmountText(levy_real6_to_double(&rec.GrossWages)));
        for (std::size_t i = 0; i < kResultCount; ++i) AppendMember(out, kResultNames[i], AmountText(taxes[i]));
        AppendMember(out, "TotalTax", totalText);
        AppendMember(out, "EicPayment", AmountText(eicPayment));
        AppendMember(out, "NetPay", netText);
        AppendWarningsJson(out, warnings, nullptr);
        out += "}\n";
    } else {
        const std::string state = CodeText(rec.StateCode.Chars, rec.StateCode.Length);
        std::string sdi = CodeText(rec.SdiStateCode.Chars, rec.SdiStateCode.Length);
        if (sdi.find_first_not_of(' ') == std::string::npos) sdi = state;
        if (sdi.find_first_not_of(' ') == std::string::npos) sdi = "CA";
        const auto suffix = [](const std::string& code) {
            return code.empty() ? std::string() : " " + code;
        };
        const std::string local1 = CodeText(rec.Local1Code.Chars, rec.Local1Code.Length);
        const std::string local2 = CodeText(rec.Local2Code.Chars, rec.Local2Code.Length);
        Line(out, "TaxDate", "pay date", DateText(rec.TaxDate));
        Line(out, "GrossWages", "gross wages", AmountText(levy_real6_to_double(&rec.GrossWages)));
        if (CentsOf(levy_real6_to_double(&rec.PretaxDeductions)) != 0)
            Line(out, "PretaxDeductions", "pre-tax deductions", AmountText(levy_real6_to_double(&rec.PretaxDeductions)));
        if (CentsOf(levy_real6_to_double(&rec.IncomeTaxDeductions)) != 0)
            Line(out, "IncomeTaxDeductions", "income tax deductions", AmountText(levy_real6_to_double(&rec.IncomeTaxDeductions)));
        const std::string labels[kResultCount] = {"federal income tax",
                                                  "Social Security",
                                                  "Medicare",
                                                  "state income tax" + suffix(state),
                                                  "disability insurance" + suffix(sdi),
                                                  "local tax 1" + suffix(local1),
                                                  "local tax 2" + suffix(local2)};
        for (std::size_t i = 0; i < kResultCount; ++i) Line(out, kResultNames[i], labels[i], AmountText(taxes[i]));
        Line(out, "TotalTax", "total withheld", totalText);
        if (eicStatus) Line(out, "EicPayment", "advance earned income credit", AmountText(eicPayment));
        Line(out, "NetPay", "net pay", netText);
    }
    Print(out);
    return 0;
}

// The option of eic that gives a paycheck field, by its first name.
std::string_view EicOptionOf(std::int32_t field) {
    switch (field) {
        case LEVY_FIELD_PAY_DATE:
            return "tax-date";
        case LEVY_FIELD_GROSS_WAGES:
            return "gross-wages";
        case LEVY_FIELD_PAY_PERIODS:
            return "pay-periods";
        case LEVY_FIELD_EIC_STATUS:
            return "status";
        default:
            return {};
    }
}

bool EicField(std::int32_t field) { return !EicOptionOf(field).empty(); }

int Eic(std::span<char* const> argv) {
    const Arguments args("eic", EicOptions(), argv);
    if (args.Has("help")) {
        Print(EicHelp());
        return 0;
    }
    NoOperands(args);
    const std::int32_t rules = RulesOf(args);
    if (!args.Has("tax-date")) throw UsageError("needs --tax-date DATE: the pay date selects the year's table");
    if (!args.Has("status")) throw UsageError("needs --status S, M, W or H");
    if (!args.Has("pay-periods"))
        throw UsageError("needs --pay-periods N or a pay frequency: the credit is figured on the annual wages");

    std::string why;
    Date date;
    if (!ParseDate(*args.Value("tax-date"), date, why)) throw UsageError(args.Spelling("tax-date") + ": " + why);
    const std::string gross = args.Value("gross-wages").value_or("");
    EicRecord rec{};
    if (!ParseNumber(gross, rec.GrossWages, why)) throw UsageError(args.Spelling("gross-wages") + ": " + why);
    std::int32_t periods = 0;  // the record's field is packed: read it beside
    if (!ParsePayPeriods(*args.Value("pay-periods"), periods, why))
        throw UsageError(args.Spelling("pay-periods") + ": " + why);
    rec.PayPeriods = periods;
    const std::string status = *args.Value("status");
    if (status.size() > 1 || status.find('\0') != std::string::npos)
        throw UsageError(args.Spelling("status") + ": expected one character (S, M, W or H), found " +
                         Quoted(status));
    levy_string1_set(&rec.FilingStatus, status.c_str());

    Engine engine(rules);
    LevyString10 day{};
    levy_date_set(&day, date.year, date.month, date.day);
    levy_set_date(engine.e, &day);
    const double payment = levy_calculate_eic_tax(engine.e, &rec);

    // The warnings a paycheck of the same values gives about them.
    LevyPaycheck p;
    levy_paycheck_init(&p);
    p.year = date.year, p.month = date.month, p.day = date.day;
    p.pay_periods = rec.PayPeriods;
    p.gross_wages_cents = CentsOf(levy_real6_to_double(&rec.GrossWages));
    p.eic_status = status.c_str();
    LevyPaycheckResult warnings;
    levy_paycheck_result_init(&warnings);
    levy_calculate_paycheck(engine.e, &p, &warnings);
    SayWarnings(warnings, args, EicOptionOf);

    std::string out;
    if (args.Has("json")) {
        out = "{";
        std::string d;
        AppendJsonString(d, DateText(day));
        AppendMember(out, "TaxDate", d);
        AppendMember(out, "GrossWages", AmountText(levy_real6_to_double(&rec.GrossWages)));
        AppendMember(out, "EicPayment", AmountText(payment));
        AppendWarningsJson(out, warnings, EicField);
        out += "}\n";
    } else {
        Line(out, "TaxDate", "pay date", DateText(day));
        Line(out, "GrossWages", "gross wages", AmountText(levy_real6_to_double(&rec.GrossWages)));
        Line(out, "EicPayment", "advance earned income credit", AmountText(payment));
    }
    Print(out);
    return 0;
}

int SuppRate(std::span<char* const> argv) {
    const Arguments args("supp-rate", SuppRateOptions(), argv);
    if (args.Has("help")) {
        Print(SuppRateHelp());
        return 0;
    }
    if (args.Operands().size() != 1)
        throw UsageError(args.Operands().empty() ? "needs a STATE code, e.g. levycalc supp-rate CO"
                                                 : "takes one STATE code, found " +
                                                       std::to_string(args.Operands().size()) + " operands");
    const std::string& code = args.Operands().front();
    if (code.size() > 2 || code.find('\0') != std::string::npos)
        throw DataError("STATE: expected a state code of two letters, found " + Quoted(code));
    if (levy_state_kind(code.c_str()) == LEVY_STATE_NO_FORMULA) {
        std::string upper = code;
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        const bool known = upper != code && levy_state_kind(upper.c_str()) != LEVY_STATE_NO_FORMULA;
        throw DataError("STATE: " + Quoted(code) + " is no state code the library knows (codes are compared exactly" +
                        (known ? ": " + upper + "?)" : ")"));
    }
    LevyString2 state{};
    levy_string2_set(&state, code.c_str());
    Engine engine(LEVY_RULES_COMPATIBLE);
    const std::string rate = RateText(levy_calculate_state_supp_tax_rate(engine.e, &state));
    if (args.Has("json")) {
        std::string out = "{";
        std::string c;
        AppendJsonString(c, code);
        AppendMember(out, "StateCode", c);
        AppendMember(out, "SuppRate", rate);
        Print(out + "}\n");
    } else {
        Print(rate + "\n");
    }
    return 0;
}

std::optional<Format> FormatOf(const Arguments& args, std::string_view option) {
    const std::optional<std::string> v = args.Value(option);
    if (!v) return std::nullopt;
    if (*v == "csv") return Format::Csv;
    if (*v == "jsonl") return Format::Jsonl;
    throw UsageError("--" + std::string(option) + " takes csv or jsonl, not " + Quoted(*v));
}

std::size_t PositiveCount(const Arguments& args, std::string_view option, std::size_t fallback, std::size_t most) {
    const std::optional<std::string> v = args.Value(option);
    if (!v) return fallback;
    std::int32_t n = 0;
    std::string why;
    if (v->empty() || !ParseCount(*v, n, why) || n < 0 || static_cast<std::size_t>(n) > most ||
        (n == 0 && option == "threads"))
        throw UsageError("--" + std::string(option) + " takes a whole number from " +
                         (option == "threads" ? "1" : "0") + " to " + std::to_string(most) + ", not " + Quoted(*v));
    return static_cast<std::size_t>(n);
}

// The figures of --columns, in the order given: names of figures beyond the
// seven, separated by commas, matched as column names are.
std::vector<std::size_t> ExtraColumns(std::string_view list) {
    std::vector<std::size_t> extras;
    const std::string choices = "TotalTax, EicPayment or NetPay";
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        std::size_t figure;
        const NameKind kind = KindOfName(name, figure);
        if (kind != NameKind::Result)
            throw UsageError("--columns takes " + choices + " (separated by commas), not " + Quoted(name));
        if (figure < kResultCount)
            throw UsageError("--columns: " + std::string(kFigureNames[figure]) +
                             " is always written; the columns it adds are " + choices);
        for (std::size_t e : extras)
            if (e == figure) throw UsageError("--columns names " + std::string(kFigureNames[figure]) + " twice");
        extras.push_back(figure);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return extras;
}

int Batch(std::span<char* const> argv) {
    const Arguments args("batch", BatchOptionSpecs(), argv);
    if (args.Has("help")) {
        Print(BatchHelp());
        return 0;
    }
    BatchOptions o;
    if (args.Operands().size() > 1)
        throw UsageError("takes one FILE (or - for standard input), found " + std::to_string(args.Operands().size()));
    if (args.Operands().empty()) {
        if (::isatty(STDIN_FILENO) == 1)
            throw UsageError("needs a FILE, or - to read the payroll from standard input");
    } else {
        o.input = args.Operands().front();
    }
    o.output = args.Value("output").value_or("-");
    if (o.output.empty()) throw UsageError("--output needs a file name (or - for standard output)");
    o.outputFormat = FormatOf(args, "format");
    o.inputFormat = FormatOf(args, "input-format");
    o.threads = static_cast<unsigned>(PositiveCount(args, "threads", 0, 1024));
    o.maxErrors = PositiveCount(args, "max-errors", 20, 1000000);
    o.warnings = args.Has("warnings");
    o.keepGoing = args.Has("keep-going");
    o.progress = !args.Has("no-progress");
    o.rules = RulesOf(args);
    if (const std::optional<std::string> d = args.Value("delimiter")) {
        const Delimiter* named = DelimiterNamed(*d);
        if (!named)
            throw UsageError("--delimiter takes comma, semicolon, tab or pipe (or , ; | and a tab), not " + Quoted(*d));
        o.delimiter = named->character;
    }
    if (const std::optional<std::string> c = args.Value("columns")) o.extras = ExtraColumns(*c);
    o.replaceResults = args.Has("replace-results");
    o.compare = args.Has("compare");
    if (o.replaceResults && o.compare)
        throw UsageError("--replace-results and --compare exclude each other: figures are either replaced or compared");
    return RunBatch(o);
}

}  // namespace

int Main(int argc, char** argv) {
    const std::span<char* const> all(argv, static_cast<std::size_t>(argc));
    const std::string command = argc > 1 ? argv[1] : "";
    const std::span<char* const> rest = argc > 2 ? all.subspan(2) : std::span<char* const>{};
    try {
        if (command.empty()) {
            Say("usage: levycalc calc|batch|eic|supp-rate|help [OPTIONS] (levycalc --help says more)");
            return 2;
        }
        if (command == "--help" || command == "-h") {
            Print(MainHelp());
            return 0;
        }
        // What the build installs beside the command: its manual page and
        // the completions of the shells, written from the same table as the
        // help.
        if (command == "--manual") {
            Print(ManualPage());
            return 0;
        }
        if (command == "--completion") {
            const std::string shell = argc > 2 ? argv[2] : "";
            const std::string script = Completion(shell);
            if (script.empty() || argc > 3) {
                Say("levycalc: --completion takes bash, zsh or fish");
                return 2;
            }
            Print(script);
            return 0;
        }
        if (command == "--version" || command == "-V") {
            Print("levycalc " LEVYCALC_VERSION_STRING " (liblevycalc " + std::string(levy_version()) +
                  "; pay dates of 2001 to " + std::to_string(T1TaxYear()) + ")\n");
            return 0;
        }
        try {
            if (command == "calc") return Calc(rest);
            if (command == "batch") return Batch(rest);
            if (command == "eic") return Eic(rest);
            if (command == "supp-rate") return SuppRate(rest);
            if (command == "help") {
                const std::string topic = argc > 2 ? argv[2] : "";
                if (argc > 3) throw UsageError("takes one COMMAND");
                if (topic.empty()) Print(MainHelp());
                else if (topic == "calc") Print(CalcHelp());
                else if (topic == "batch") Print(BatchHelp());
                else if (topic == "eic") Print(EicHelp());
                else if (topic == "supp-rate") Print(SuppRateHelp());
                else throw UsageError("knows no command " + Quoted(topic) + " (calc, batch, eic, supp-rate)");
                return 0;
            }
        } catch (const UsageError& e) {
            Say("levycalc " + command + ": " + e.what());
            return 2;
        }
        Say("levycalc: no command " + Quoted(command) + " (calc, batch, eic, supp-rate, help; levycalc --help)");
        return 2;
    } catch (const DataError& e) {
        Say("levycalc " + command + ": " + e.what());
        return 1;
    } catch (const IoError& e) {
        Say(std::string("levycalc: ") + e.what());
        return 1;
    } catch (const std::bad_alloc&) {
        Say("levycalc: out of memory");
        return 1;
    }
}

}  // namespace levycalc::cli
