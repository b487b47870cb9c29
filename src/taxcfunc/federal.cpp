#include "taxcfunc/federal.h"

#include <cstdint>

#include "STRunit/dates.h"
#include "taxtypes/rounding.h"

namespace levycalc {

namespace {

// A row as the IRS prints it: over this amount, the base tax plus this percent
// of the excess. The base tax of a row is normally the tax of the row below at
// the row's threshold; four rows below keep a base 0.50 off that amount, and
// withholding in those rows depends on it, so they stay as they are.
struct FedRowData {
    Extended Over;
    Extended BaseTax;
    Extended Percent;
};

// The annual tables of one period. TopRow is the last row in use: 6 from 2002
// on, 5 before (no 10 percent bracket yet); unused rows stay zero.
struct FedSchedules {
    int TopRow;
    FedRowData Single[6];   // rows 1 to 6: single person, also head of household
    FedRowData Married[6];  // rows 1 to 6: married person
};

// IRS Publication 15 (Circular E), 2008: Table 7, annual payroll period.
constexpr FedSchedules k2008 = {
    6,
    {{2650.00L, 0.00L, 10.0L},
     {10300.00L, 765.00L, 15.0L},
     {33960.00L, 4314.00L, 25.0L},
     {79725.00L, 15755.25L, 28.0L},
     {166500.00L, 40052.25L, 33.0L},
     {359650.00L, 103791.75L, 35.0L}},
    {{8000.00L, 0.00L, 10.0L},
     {23550.00L, 1555.00L, 15.0L},
     {72150.00L, 8845.00L, 25.0L},
     {137850.00L, 25270.00L, 28.0L},
     {207700.00L, 44828.00L, 33.0L},
     {365100.00L, 96770.00L, 35.0L}},
};

// IRS Publication 15 (Circular E), 2007: Table 7, annual payroll period.
constexpr FedSchedules k2007 = {
    6,
    {{2650.00L, 0.00L, 10.0L},
     {10120.00L, 747.00L, 15.0L},
     {33520.00L, 4257.00L, 25.0L},
     {77075.00L, 15145.75L, 28.0L},
     {162800.00L, 39148.75L, 33.0L},
     {351650.00L, 101469.75L, 35.0L}},  // 0.50 above the 101,469.25 row 5 carries up
    {{8000.00L, 0.00L, 10.0L},
     {23350.00L, 1535.00L, 15.0L},
     {70700.00L, 8637.50L, 25.0L},
     {133800.00L, 24412.50L, 28.0L},
     {203150.00L, 43830.50L, 33.0L},
     {357000.00L, 94601.00L, 35.0L}},
};

// IRS Publication 15 (Circular E), 2006: Table 7, annual payroll period.
constexpr FedSchedules k2006 = {
    6,
    {{2650.00L, 0.00L, 10.0L},
     {10000.00L, 735.00L, 15.0L},
     {32240.00L, 4071.00L, 25.0L},
     {73250.00L, 14323.50L, 28.0L},
     {156650.00L, 37675.50L, 33.0L},
     {338400.00L, 97653.00L, 35.0L}},
    {{8000.00L, 0.00L, 10.0L},
     {22900.00L, 1490.00L, 15.0L},
     {68040.00L, 8261.00L, 25.0L},
     {126900.00L, 22976.00L, 28.0L},
     {195450.00L, 42170.00L, 33.0L},
     {343550.00L, 91043.00L, 35.0L}},
};

// IRS Publication 15 (Circular E), 2005: Table 7, annual payroll period.
constexpr FedSchedules k2005 = {
    6,
    {{2650.00L, 0.00L, 10.0L},
     {9800.00L, 715.00L, 15.0L},
     {31500.00L, 3970.00L, 25.0L},
     {69750.00L, 13532.50L, 28.0L},
     {151950.00L, 36548.50L, 33.0L},
     {328250.00L, 94727.50L, 35.0L}},
    {{8000.00L, 0.00L, 10.0L},
     {22600.00L, 1460.00L, 15.0L},
     {66200.00L, 8000.50L, 25.0L},  // 0.50 above the 8,000.00 row 2 carries up
     {120750.00L, 21637.50L, 28.0L},
     {189600.00L, 40915.50L, 33.0L},
     {333250.00L, 88320.00L, 35.0L}},
};

// IRS Notice 1036 (2003): annual percentage method tables for wages paid from
// 07/01/2003, with the rates of the 2003 tax act; kept for all of 2004.
constexpr FedSchedules kMid2003 = {
    6,
    {{2650.00L, 0.00L, 10.0L},
     {9700.00L, 705.00L, 15.0L},
     {30800.00L, 3870.00L, 25.0L},
     {68500.00L, 13295.00L, 28.0L},
     {148700.00L, 35751.00L, 33.0L},
     {321200.00L, 92676.00L, 35.0L}},
    {{8000.00L, 0.00L, 10.0L},
     {22300.00L, 1430.00L, 15.0L},
     {64750.00L, 7797.50L, 25.0L},
     {118050.00L, 21122.50L, 28.0L},
     {185550.00L, 40022.50L, 33.0L},
     {326100.00L, 86404.00L, 35.0L}},
};

// IRS Publication 15 (Circular E), 2003: Table 7, annual payroll period, in
// force until 06/30/2003.
constexpr FedSchedules kEarly2003 = {
    6,
    {{2650.00L, 0.00L, 10.0L},
     {8550.00L, 590.00L, 15.0L},
     {30100.00L, 3822.50L, 27.0L},
     {65920.00L, 13493.90L, 30.0L},
     {145200.00L, 37277.90L, 35.0L},
     {313650.00L, 96235.40L, 38.6L}},
    {{6450.00L, 0.00L, 10.0L},
     {18450.00L, 1200.00L, 15.0L},
     {52350.00L, 6285.00L, 27.0L},
     {111800.00L, 22336.50L, 30.0L},
     {179600.00L, 42676.50L, 35.0L},
     {316850.00L, 90714.50L, 38.6L}},  // 0.50 above the 90,714.00 row 5 carries up
};

// IRS Publication 15 (Circular E), 2002: Table 7, annual payroll period; the
// first tables with the 10 percent bracket.
constexpr FedSchedules k2002 = {
    6,
    {{2650.00L, 0.00L, 10.0L},
     {8550.00L, 590.00L, 15.0L},
     {29650.00L, 3755.00L, 27.0L},
     {64820.00L, 13250.90L, 30.0L},
     {142950.00L, 36689.90L, 35.0L},
     {308750.00L, 94719.90L, 38.6L}},
    {{6450.00L, 0.00L, 10.0L},
     {18450.00L, 1200.00L, 15.0L},
     {51550.00L, 6165.00L, 27.0L},
     {109700.00L, 21865.50L, 30.0L},
     {176800.00L, 41995.50L, 35.0L},
     {311900.00L, 89280.50L, 38.6L}},
};

// IRS Notice 1036 (2001): annual percentage method tables for wages paid from
// 07/01/2001, with the rates of the 2001 tax act lowered by one point.
constexpr FedSchedules kMid2001 = {
    5,
    {{2650.00L, 0.00L, 15.0L},
     {28700.00L, 3907.50L, 27.0L},
     {62200.00L, 12952.50L, 30.0L},
     {138400.00L, 35812.50L, 35.0L},
     {299000.00L, 92022.50L, 38.6L}},
    {{6450.00L, 0.00L, 15.0L},
     {49900.00L, 6517.50L, 27.0L},
     {105200.00L, 21448.50L, 30.0L},
     {171200.00L, 41248.50L, 35.0L},
     {302050.00L, 87046.50L, 38.6L}},  // 0.50 above the 87,046.00 row 4 carries up
};

// IRS Publication 15 (Circular E), 2001: Table 7, annual payroll period, in
// force until 06/30/2001. Also every earlier, blank or unreadable date.
constexpr FedSchedules kEarly2001 = {
    5,
    {{2650.00L, 0.00L, 15.0L},
     {28700.00L, 3907.50L, 28.0L},
     {62200.00L, 13287.50L, 31.0L},
     {138400.00L, 36909.50L, 36.0L},
     {299000.00L, 94725.50L, 39.6L}},
    {{6450.00L, 0.00L, 15.0L},
     {49900.00L, 6517.50L, 28.0L},
     {105200.00L, 22001.50L, 31.0L},
     {171200.00L, 42461.50L, 36.0L},
     {302050.00L, 89567.50L, 39.6L}},
};

constexpr void Fill(FedBracketTable& table, const FedRowData (&rows)[6], int topRow) noexcept {
    table = FedBracketTable{};
    table.Rows[0] = {0.0L, 0.0L, 0.0L};
    for (int i = 1; i <= topRow; ++i) {
        table.Rows[i].Threshold = rows[i - 1].Over;
        table.Rows[i].BaseTax = rows[i - 1].BaseTax;
        table.Rows[i].Rate = rows[i - 1].Percent;
    }
}

// The tables of one period with every cell stored as a Real6 (38.6 and
// 13,493.90 become the nearest Real6), worked out when the library is compiled.
// The single table's rates also divided by 100 in extended precision, as the
// single form takes them: the quotient does not depend on the wages, so it is
// worked out when the library is compiled (the division rounds as the x87
// unit's does) instead of in the chain of each call.
//
// Beside them each threshold's key (Real6Key), for the row lookup; the keys
// of the rows not in use are the largest key, below which every value lies.
// The rows whose base tax lies 0.50 above the amount the row below reaches at
// their threshold: Circular E 2007, single over 351,650; the married rows over
// 302,050 of 07/2001, over 316,850 of early 2003 and over 66,200 of 2005. Both
// rule sets keep these bases; a tax figured on one of them notes the departure.
struct DepartingRow {
    bool Married;
    Extended Threshold, BaseTax, Continuous;
    DepartureCode Code;
};
constexpr DepartingRow kDepartingRows[] = {
    {false, 351650.0L, 101469.75L, 101469.25L, DepartureCode::FedSingleRow2007},
    {true, 302050.0L, 87046.50L, 87046.0L, DepartureCode::FedMarriedRowBases},
    {true, 316850.0L, 90714.50L, 90714.0L, DepartureCode::FedMarriedRowBases},
    {true, 66200.0L, 8000.50L, 8000.0L, DepartureCode::FedMarriedRowBases},
};

// The entry of kDepartingRows a row of a table is, or null.
constexpr const DepartingRow* DepartingRowOf(bool married, const FedBracketRow& row) noexcept {
    for (const DepartingRow& r : kDepartingRows)
        if (r.Married == married && Extended(row.Threshold) == AsReal6(r.Threshold) &&
            Extended(row.BaseTax) == AsReal6(r.BaseTax))
            return &r;
    return nullptr;
}

struct FedPeriod {
    FedBracketTable Single;
    FedBracketTable Married;
    Extended SingleRateOver100[7];
    int TopRow;
    std::int64_t SingleKeys[7];
    std::int64_t MarriedKeys[7];
    // The departure each row carries (its entry of kDepartingRows, or null),
    // worked out when the library is compiled: the one test a tax on any
    // other row makes.
    const DepartingRow* SingleDeparting[7];
    const DepartingRow* MarriedDeparting[7];
};

constexpr FedPeriod Compile(const FedSchedules& schedules) noexcept {
    FedPeriod period{};
    Fill(period.Single, schedules.Single, schedules.TopRow);
    Fill(period.Married, schedules.Married, schedules.TopRow);
    for (int i = 0; i < 7; ++i) period.SingleRateOver100[i] = period.Single.Rows[i].Rate / 100.0L;
    period.TopRow = schedules.TopRow;
    for (int i = 0; i < 7; ++i) {
        const bool inUse = i >= 1 && i <= schedules.TopRow;
        period.SingleKeys[i] = inUse ? Real6Key(period.Single.Rows[i].Threshold) : INT64_MAX;
        period.MarriedKeys[i] = inUse ? Real6Key(period.Married.Rows[i].Threshold) : INT64_MAX;
        period.SingleDeparting[i] = inUse ? DepartingRowOf(false, period.Single.Rows[i]) : nullptr;
        period.MarriedDeparting[i] = inUse ? DepartingRowOf(true, period.Married.Rows[i]) : nullptr;
    }
    return period;
}

constexpr Dated<FedPeriod> kFedPeriods[] = {
    {"01/01/2008", "Internal Revenue Service, Publication 15 (Circular E), 2008, Table 7", Compile(k2008)},
    {"01/01/2007", "Internal Revenue Service, Publication 15 (Circular E), 2007, Table 7", Compile(k2007)},
    {"01/01/2006", "Internal Revenue Service, Publication 15 (Circular E), 2006, Table 7", Compile(k2006)},
    {"01/01/2005", "Internal Revenue Service, Publication 15 (Circular E), 2005, Table 7", Compile(k2005)},
    {"07/01/2003", "Internal Revenue Service, Notice 1036 (2003), tables from July 2003", Compile(kMid2003)},
    {"01/01/2003", "Internal Revenue Service, Publication 15 (Circular E), 2003, Table 7", Compile(kEarly2003)},
    {"01/01/2002", "Internal Revenue Service, Publication 15 (Circular E), 2002, Table 7", Compile(k2002)},
    {"07/01/2001", "Internal Revenue Service, Notice 1036 (2001), tables from July 2001", Compile(kMid2001)},
    {kEarliest, "Internal Revenue Service, Publication 15 (Circular E), 2001, Table 7", Compile(kEarly2001)},
};

// Every table's thresholds strictly ascend over the rows its dates use: rows 1
// to 6 from 01/01/2002 on, rows 1 to 5 before (a period that starts before
// 2002 ends by then).
consteval bool ThresholdsAscend() {
    constexpr Cutover k2002Cutover("01/01/2002");
    for (std::size_t p = 0; p < std::size(kFedPeriods); ++p) {
        const bool sixRows = kFedPeriods[p].From.Position >= k2002Cutover.Position;
        if (!sixRows && (p == 0 || kFedPeriods[p - 1].From.Position > k2002Cutover.Position)) return false;
        for (const FedBracketTable* t : {&kFedPeriods[p].Value.Single, &kFedPeriods[p].Value.Married})
            for (int i = 1; i < (sixRows ? 6 : 5); ++i)
                if (!(t->Rows[i].Threshold < t->Rows[i + 1].Threshold)) return false;
    }
    return true;
}
static_assert(ThresholdsAscend(), "the federal rows in use ascend");

// The 10 percent bracket came in 2002: the periods from 01/01/2002 on use rows
// 1 to 6 and the earlier ones 1 to 5, the rows a period's keys hold.
consteval bool TopRowsFollowTheDates() {
    constexpr Cutover k2002Cutover("01/01/2002");
    for (const auto& p : kFedPeriods)
        if (p.Value.TopRow != (p.From.Position >= k2002Cutover.Position ? 6 : 5)) return false;
    return true;
}
static_assert(TopRowsFollowTheDates(), "the federal periods from 2002 on use six rows, the earlier five");

// The row of x in the period's table of the status letter: the number of the
// rows in use whose threshold lies below x, counted without a branch (the
// wages vary from one employee to the next), each threshold by its key,
// worked out when the library is compiled, against x's ceiling key (real6.h);
// a row not in use has the largest key. Those rows ascend in every period
// (ThresholdsAscend). A NaN lies above no threshold: row 0.
int BracketRow(const FedPeriod& period, char status, Extended x) noexcept {
    if (x.IsUnordered()) return 0;
    const std::int64_t* keys = status == 'M' ? period.MarriedKeys : period.SingleKeys;
    const std::int64_t key = Real6CeilingKey(x);
    int row = 0;
    for (int i = 1; i <= 6; ++i) row += static_cast<int>(keys[i] < key);
    return row;
}

}  // namespace

void FedTables(const EngineState& state, FedBracketTable& single, FedBracketTable& married) noexcept {
    const FedPeriod& period = InForce<kFedPeriods>(state);
    single = period.Single;
    married = period.Married;
}

int FedBracketIndex(const EngineState& state, char status, Extended x) noexcept {
    return BracketRow(InForce<kFedPeriods>(state), status, x);
}

namespace {

// The annual wages less the allowances, stored as a Real6. The wages, the
// deductions and the allowance are Real6 values; as whole multiples of one
// unit (InWholeUnits), when the products with the pay periods and the
// exemptions and their difference stay within 64-bit integers, every step of
// the rule is exact in extended arithmetic (each value has at most 63
// significant bits) and the integers give the same value, which is stored.
// Otherwise the rule is worked as it stands.
[[gnu::noinline]] Real6Local AnnualLessAllowancesStepByStep(const EngineState& state, const FedTaxRecord& rec,
                                                            std::int32_t periods) noexcept {
    const Extended wages = (rec.GrossWages - rec.PretaxDeductions) * periods;
    const Extended allowances = state.AllowanceAmount * rec.Exemptions;
    NoteStep(state, StepKind::Amount, "annual wages after pre-tax deductions", wages, ValueForm::Cents);
    NoteStep(state, StepKind::Allowance, "allowances", allowances, ValueForm::Cents, Extended(rec.Exemptions),
             state.AllowanceAmount, Extended(0), 2);
    return wages - allowances;
}

Real6Local AnnualLessAllowances(const EngineState& state, const FedTaxRecord& rec, std::int32_t periods) noexcept {
    const Real6Parts amounts[3] = {SplitReal6(rec.GrossWages), SplitReal6(rec.PretaxDeductions),
                                   Real6ValueParts(state.AllowanceAmount)};
    std::int64_t whole[3], wages, allowances, annual;
    int unit;
    if (InWholeUnits(amounts, whole, unit) && !__builtin_mul_overflow(whole[0] - whole[1], periods, &wages) &&
        !__builtin_mul_overflow(whole[2], rec.Exemptions, &allowances) &&
        !__builtin_sub_overflow(wages, allowances, &annual)) [[likely]] {
        Noting(state, [&](Trail&) {
            NoteStep(state, StepKind::Amount, "annual wages after pre-tax deductions", WholeUnitsValue(wages, unit),
                     ValueForm::Cents);
            NoteStep(state, StepKind::Allowance, "allowances", WholeUnitsValue(allowances, unit), ValueForm::Cents,
                     Extended(rec.Exemptions), state.AllowanceAmount, Extended(0), 2);
        });
        return WholeUnitsValue(annual, unit);
    }
    return AnnualLessAllowancesStepByStep(state, rec, periods);
}

}  // namespace

// A row's departure, noted with its base and the amount the row below reaches.
[[gnu::cold]] void NoteFedRowDeparture(const EngineState& state, const DepartingRow& r) noexcept {
    NoteDeparture(state, r.Code, AsReal6(r.BaseTax), AsReal6(r.Continuous), ValueForm::Cents);
}

// The table row the tax was figured on, and the departure it carries (null:
// none).
inline void NoteFedRow(const EngineState& state, bool married, const FedBracketRow& row, const DepartingRow* departing,
                       Extended tax) noexcept {
    if (departing && state.Taken) [[unlikely]]
        NoteFedRowDeparture(state, *departing);
    Noting(state, [&](Trail&) {
        NoteRule(state, married ? "married table" : "single table");
        NoteStep(state, StepKind::Row, "annual tax: base tax + (amount - threshold) x percent / 100", tax,
                 ValueForm::Cents, row.Threshold, row.BaseTax, row.Rate, 3);
    });
}

Extended CalculateFedTax(const EngineState& state, const FedTaxRecord& rec) noexcept {
    const TrailSection section(state, TaxOf::Federal);
    Real6 result = 0.0L;
    if (rec.Exemptions == 99 || rec.GrossWages <= 0.0L) {
        NoteRule(state, rec.Exemptions == 99 ? "exempt (99 allowances)" : "no gross wages");
        NoteResult(state, result);
        return result;
    }

    if (rec.FixedAmount > 0.0L) {
        result = rec.FixedAmount;
        NoteStep(state, StepKind::Override, "federal fixed amount", Extended(result), ValueForm::Cents);
    } else if (rec.FixedPercent > 0.0L) {
        const Real6 wages = (rec.GrossWages - rec.PretaxDeductions) - rec.IncomeTaxDeductions;
        NoteStep(state, StepKind::Store, "wages after both deductions", Extended(wages), ValueForm::Cents);
        result = wages * (rec.FixedPercent / 100.0L);
        NoteStep(state, StepKind::Override, "wages x federal fixed percent / 100", Extended(result), ValueForm::Cents,
                 wages, rec.FixedPercent, Extended(0), 2);
        result = RoundToCents(result);
        NoteStep(state, StepKind::Round, "to cents", Extended(result), ValueForm::Cents);
    } else {
        // The annual tax is divided back by the pay periods; a record without
        // any has no table tax (and no extras on top of it).
        const std::int32_t periods = rec.PayPeriods;
        if (periods <= 0) {
            NoteRule(state, "no pay periods: no table tax");
            NoteResult(state, Extended(0));
            return 0.0L;
        }

        Real6Local annual = AnnualLessAllowances(state, rec, periods);
        NoteStep(state, StepKind::Store, "annual wages less allowances", annual, ValueForm::Cents);
        if (annual < 0.0L) {
            annual = 0.0L;
            NoteStep(state, StepKind::Store, "below 0: annual amount", annual, ValueForm::Cents);
        } else if (rec.IncomeTaxDeductions.SignOfValue() != 0) {  // less 0 it stays as it is
            annual = annual - rec.IncomeTaxDeductions * periods;  // may turn negative; row 0 then gives no tax
            NoteStep(state, StepKind::Store, "less the annual income-tax deductions", annual, ValueForm::Cents);
        }

        const FedPeriod& period = InForce<kFedPeriods>(state);
        const FedBracketTable& single = period.Single;
        const FedBracketTable& married = period.Married;
        const int index = BracketRow(period, rec.FilingStatus.FirstChar(), annual);

        // The two statuses divide the rate at different points; the forms are
        // kept apart because they can differ in the last bit.
        Real6Local tax;
        if (rec.FilingStatus == "M") {
            const FedBracketRow& row = married.Rows[index];
            tax = ((annual - row.Threshold) * row.Rate) / 100.0L + row.BaseTax;
            NoteFedRow(state, true, row, period.MarriedDeparting[index], tax);
        } else {
            const FedBracketRow& row = single.Rows[index];
            tax = (annual - row.Threshold) * period.SingleRateOver100[index] + row.BaseTax;  // Rate / 100
            NoteFedRow(state, false, row, period.SingleDeparting[index], tax);
        }
        const Real6Parts periodTax = StoredQuotientByCount(tax, periods);  // stored as a Real6
        const Real6Parts cents = RoundedCentsParts(periodTax);
        Noting(state, [&](Trail&) {
            NoteStep(state, StepKind::Divide, "annual tax / pay periods", Real6PartsValue(periodTax), ValueForm::Cents,
                     tax, Extended(periods), Extended(0), 2);
            NoteStep(state, StepKind::Round, "to cents", Real6PartsValue(cents), ValueForm::Cents);
        });
        // Without extras a result of 0 or more is the rounded amount itself,
        // read from its integers.
        if (!(rec.ExtraAmount > 0.0L) && !(rec.ExtraPercent > 0.0L) && !cents.Negative) {
            NoteResult(state, Real6PartsValue(cents));
            return Real6PartsValue(cents);
        }
        result = Real6OfParts(cents);

        if (rec.ExtraAmount > 0.0L) {
            result = result + rec.ExtraAmount;  // added as it stands, not rounded again
            NoteStep(state, StepKind::Extra, "plus the federal extra amount (not rounded again)", Extended(result),
                     ValueForm::Cents, rec.ExtraAmount, Extended(0), Extended(0), 1);
        } else if (rec.ExtraPercent > 0.0L) {
            const Extended wages = (rec.GrossWages - rec.PretaxDeductions) - rec.IncomeTaxDeductions;
            result = result + wages * rec.ExtraPercent / 100.0L;
            NoteStep(state, StepKind::Extra, "plus wages after both deductions x federal extra percent / 100",
                     Extended(result), ValueForm::Cents, wages, rec.ExtraPercent, Extended(0), 2);
            result = RoundToCents(result);
            NoteStep(state, StepKind::Round, "to cents", Extended(result), ValueForm::Cents);
        }
    }
    if (result < 0.0L) result = 0.0L;
    NoteResult(state, result);
    return result;
}

}  // namespace levycalc
