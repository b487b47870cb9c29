// One row of a payroll: the texts of the combined record's input fields, read
// into an AllTaxRecord as the library reads numbers, figured by the combined
// calculation on an engine, with the warnings the library gives for the same
// values. The one path of `calc` and `batch` alike.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "levycalc_engine.h"

namespace levycalc::cli {

enum class Kind { Date, Amount, Percent, PayPeriods, Count, Text };

// An input field of AllTaxRecord, as a column of a batch and an option of
// calc.
struct Column {
    std::string_view name;    // the field's name in levycalc.h, the batch column
    std::string_view option;  // the option of calc, without the dashes
    Kind kind;
    std::size_t offset;  // of the field in AllTaxRecord
    std::size_t width;   // Text: the characters the field holds
    std::int32_t field;  // the LEVY_FIELD_... of the same value in a paycheck
    std::string_view help;
};

inline constexpr std::size_t kInputCount = 24;
extern const std::array<Column, kInputCount> kColumns;

// The results of the combined calculation, in the order a batch writes them.
inline constexpr std::size_t kResultCount = 7;
inline constexpr std::array<std::string_view, kResultCount> kResultNames = {
    "FedTax", "FicaTax", "MedTax", "StateTax", "SdiTax", "Local1Tax", "Local2Tax"};

// The figures a batch can write: the seven results, then the columns that
// --columns adds, each as calc shows it: the total withheld, the advance
// earned income credit (of the row's EicStatus) and the net pay.
inline constexpr std::size_t kFigureCount = kResultCount + 3;
inline constexpr std::array<std::string_view, kFigureCount> kFigureNames = {
    "FedTax", "FicaTax", "MedTax", "StateTax", "SdiTax", "Local1Tax", "Local2Tax", "TotalTax", "EicPayment", "NetPay"};
inline constexpr std::size_t kTotalTax = kResultCount, kEicPayment = kResultCount + 1, kNetPay = kResultCount + 2;

// With --rules both, a batch writes after the figures (under the compatible
// rules) two columns for each of them: the figure under the published rules
// and the difference, published less compatible: FedTax_published,
// FedTax_difference.
inline constexpr std::string_view kPublishedSuffix = "_published", kDifferenceSuffix = "_difference";

// The filing status of the advance earned income credit: a column of a batch
// beside the record's fields (the record has none), as calc's --eic-status.
inline constexpr std::string_view kEicStatusName = "EicStatus";

// What a column name of a batch is: an input field (index: of kColumns), the
// credit's status, a figure (index: of kFigureNames), the difference column
// of a figure that --compare writes (its name and "Diff"; index: the
// figure's), another column a batch writes (Warnings, Error, Input), a
// reserved field, or none.
enum class NameKind { Input, EicStatus, Result, Diff, Written, Reserved, Unknown, Ambiguous };

// Names are matched in any case and without blanks, underscores and hyphens:
// "tax_date", "Tax Date" and " taxdate" are all TaxDate. NameKey gives what
// is compared.
std::string NameKey(std::string_view name);

// The one of names that a given name matches by NameKey: its index (npos for
// none), and the index of a second one it matches as well (npos unless the
// name is ambiguous). keys: the NameKey of each of names, when known.
struct NameMatch {
    std::size_t first = std::string_view::npos, second = std::string_view::npos;
};
NameMatch MatchName(std::span<const std::string_view> names, std::string_view given,
                    std::span<const std::string> keys = {});

// The kind of a column name and its index. Ambiguous: it matches two names,
// index the first, other (when given) the second, as they are spelled here.
NameKind KindOfName(std::string_view name, std::size_t& index, std::string_view* match = nullptr,
                    std::string_view* other = nullptr);

// A name that the column may have been meant for, for the message that
// refuses it: one that differs in other punctuation ("Tax.Date"), or that
// calc takes as an option (State for StateCode, Date, Frequency); "" for
// none.
std::string SuggestedName(std::string_view name);

// The other names calc takes for an input field's option (--state for
// --state-code...), by the field's name.
struct OptionAlias {
    std::string_view alias, field;
};
inline constexpr OptionAlias kOptionAliases[] = {
    {"date", "TaxDate"}, {"state", "StateCode"}, {"sdi-state", "SdiStateCode"}, {"frequency", "PayPeriods"}};

// The column of a paycheck's LEVY_FIELD_..., or kInputCount for none (the
// advance credit's status).
std::size_t ColumnOfField(std::int32_t field);

// The name of a warning code as the library gives it (levy_warning_name:
// "DATE_AFTER_RULES"); "" for a number that is none.
std::string_view WarningName(std::int32_t code);

// The text of each input field; an empty text is a field not given (0, or
// blank).
using RowTexts = std::array<std::string_view, kInputCount>;

struct RowError {
    std::size_t column = kInputCount;  // the input column at fault
    std::string message;
};

// Fills rec (zero-filled first) from the texts. False at the first text that
// is not what its field expects, with the column and the reason.
bool PrepareRecord(const RowTexts& texts, AllTaxRecord& rec, RowError& error);

// The seven results of rec after the combined calculation, in the order of
// kResultNames, exactly (a double holds every LevyReal6).
std::array<double, kResultCount> ResultsOf(const AllTaxRecord& rec);

// The warnings the library gives for the values of a prepared row and the
// advance credit's status (NULL for none): its judgement of the record
// (levy_record_warnings), in the warning members of out (warning_flags,
// warning_count, warnings; the figures are 0). A prepared record's texts are
// zero-filled past their length, so rec gives the same warnings before and
// after its calculation.
void WarningsOf(LevyEngine* engine, const AllTaxRecord& rec, const char* eicStatus, LevyWarnings& out);

// The warnings of many rows, by code: how many rows have each, and the first
// line that has it.
struct Departures;  // statement.h

class WarningTally {
 public:
    void Count(const LevyWarnings& warnings, std::uint64_t line);
    // The departures from the published rules a row's figures took, each
    // code counted as a warning is (DEPARTURE_...).
    void Count(const Departures& departures, std::uint64_t line);
    // Adds the tally of the rows that come after these.
    void Add(const WarningTally& later);
    void Clear() { *this = WarningTally{}; }
    bool Empty() const;
    // The summary for standard error, a line for each code: none without
    // warnings. listed: the output has a Warnings column.
    std::vector<std::string> Summary(bool listed) const;

 private:
    static constexpr std::size_t kCodes = 16, kDepartureCodes = 64;
    std::array<std::uint64_t, kCodes> rows_{}, first_{};
    std::array<std::uint64_t, kDepartureCodes> departureRows_{}, departureFirst_{};
};

// A prepared row figured on the engine, once: the warnings of WarningsOf,
// then the seven results of the combined calculation of rec.
// eicStatus: the advance credit's status, for its warnings (NULL for none).
void FigureRow(LevyEngine* engine, AllTaxRecord& rec, std::array<double, kResultCount>& results, LevyWarnings& warnings,
               const char* eicStatus = nullptr);

// A status of the advance earned income credit: one character at most (a
// blank one figures no credit). False with the reason for any other text.
bool CheckEicStatus(std::string_view text, std::string& why);

// The advance earned income credit of a figured record for a status, on the
// engine that figured it (which holds its pay date): calc's figure.
double EicPaymentOf(LevyEngine* engine, const AllTaxRecord& rec, const char* status);

// The total withheld and the net pay of a paycheck, in cents: sums of the
// amounts as written (each tax, the wages, both deductions and the advance
// credit rounded to its cent), exact up to 2^64 cents.
struct PayTotals {
    long double totalCents = 0, netCents = 0;
};
PayTotals TotalsOf(const AllTaxRecord& rec, const std::array<double, kResultCount>& taxes, double eicPayment);

}  // namespace levycalc::cli
