// The cost of one whole employee as a host computes it, entry point by entry
// point: T1SetDate, Social Security, Medicare, federal withholding and the
// state tax, over every A to L code with a formula and pay dates of 2006 to
// 2008, mixed statuses, pay frequencies and wages; and T1SetDate on those
// changing dates alone.
//
// Beside it, the floor: the least work an amount can cost in this library (two
// Real6 cells read, one product in extended precision stored as a Real6 and
// rounded to cents), so that every entry point can be quoted as a multiple of it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "taxtypes/extended.h"
#include "TaxA2L99/blocks.h"
#include "taxtypes/records.h"
#include "taxtypes/rounding.h"

namespace {

using levycalc::CountedString;
using levycalc::Real6;

struct Employee {
    LevyString10 Date;
    FicaTaxRecord Fica;
    MedTaxRecord Med;
    FedTaxRecord Fed;
    AllTaxRecord State;  // FedTax, FicaTax and MedTax are filled in from the calls before
};

std::vector<Employee> MixedEmployees() {
    std::vector<std::string_view> codes;
    for (const auto& e : levycalc::a2l::StateEntries())
        if (e.Run) codes.push_back(e.Code);
    static const char* const kStatuses[] = {"S", "M", "H"};
    static const int kPeriods[] = {52, 26, 24, 12};
    std::vector<Employee> staff;
    unsigned seed = 20080315;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
    for (int i = 0; i < 1024; ++i) {
        Employee e{};
        char date[11];
        std::snprintf(date, sizeof date, "%02u/%02u/%04u", 1 + next() % 12, 1 + next() % 28, 2006 + next() % 3);
        e.Date = CountedString<10>::From(date);
        const Real6 gross = levycalc::Extended(20000 + next() % 400000) / levycalc::Extended(100);
        const Real6 ytd = levycalc::Extended(next() % 100000);
        const Real6 pretax = levycalc::Extended(next() % 5000) / levycalc::Extended(100);
        const auto status = CountedString<1>::From(kStatuses[next() % 3]);
        const int periods = kPeriods[next() % 4];
        e.Fica.TaxDate = e.Date;
        e.Fica.YtdWages = ytd;
        e.Fica.GrossWages = gross;
        e.Fica.PretaxDeductions = pretax;
        e.Med.GrossWages = gross;
        e.Med.PretaxDeductions = pretax;
        e.Fed.GrossWages = gross;
        e.Fed.PretaxDeductions = pretax;
        e.Fed.FilingStatus = status;
        e.Fed.Exemptions = static_cast<std::int32_t>(next() % 5);
        e.Fed.PayPeriods = periods;
        AllTaxRecord& s = e.State;
        s.TaxDate = e.Date;
        s.StateCode = CountedString<2>::From(codes[i % codes.size()]);
        s.StateStatus = status;
        s.FedStatus = status;
        s.GrossWages = gross;
        s.YtdWages = ytd;
        s.PretaxDeductions = pretax;
        s.PayPeriods = periods;
        s.FedExemptions = e.Fed.Exemptions;
        s.StateExemptions = static_cast<std::int32_t>(next() % 5);
        staff.push_back(e);
    }
    return staff;
}

void BM_WholeEmployee(benchmark::State& state) {
    const std::vector<Employee> staff = MixedEmployees();
    std::vector<AllTaxRecord> work(staff.size());
    std::size_t i = 0;
    for (auto _ : state) {
        const Employee& e = staff[i];
        T1SetDate(&e.Date);
        AllTaxRecord& s = work[i];
        s = e.State;
        s.FicaTax = levycalc::ExtendedOf(T1CalculateFICATax(&e.Fica));
        s.MedTax = levycalc::ExtendedOf(T1CalculateMEDTax(&e.Med));
        s.FedTax = levycalc::ExtendedOf(T1CalculateFEDTax(&e.Fed));
        benchmark::DoNotOptimize(T1CalculateStateTax(&s));
        if (++i == staff.size()) i = 0;
    }
}
BENCHMARK(BM_WholeEmployee);

// Each entry point alone over the whole-employee payroll's own records, in the
// same order, so that its cost can be set beside its share of BM_WholeEmployee
// (the single-record benchmarks repeat one record, whose every decision the
// processor learns). Social Security, federal withholding and the state tax are
// figured against the date the host sets, so each of those sets the employee's
// date first, as the host does; BM_SetDateChanging is that part alone. The
// state records carry the taxes of the calls before, figured once here.
template <class Calculate>
void DatedCallOfEach(benchmark::State& state, Calculate calculate) {
    const std::vector<Employee> staff = MixedEmployees();
    std::size_t i = 0;
    for (auto _ : state) {
        const Employee& e = staff[i];
        T1SetDate(&e.Date);
        benchmark::DoNotOptimize(calculate(e));
        if (++i == staff.size()) i = 0;
    }
}

void BM_FicaMixed(benchmark::State& state) {
    DatedCallOfEach(state, [](const Employee& e) { return T1CalculateFICATax(&e.Fica); });
}
BENCHMARK(BM_FicaMixed);

void BM_MedMixed(benchmark::State& state) {
    const std::vector<Employee> staff = MixedEmployees();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(T1CalculateMEDTax(&staff[i].Med));
        if (++i == staff.size()) i = 0;
    }
}
BENCHMARK(BM_MedMixed);

void BM_FedMixed(benchmark::State& state) {
    DatedCallOfEach(state, [](const Employee& e) { return T1CalculateFEDTax(&e.Fed); });
}
BENCHMARK(BM_FedMixed);

// The whole-employee payroll with the period's Social Security, Medicare and
// federal taxes of each employee figured once into its state record, as the
// calls before the state tax leave them.
std::vector<Employee> WithPeriodTaxes() {
    std::vector<Employee> staff = MixedEmployees();
    for (Employee& e : staff) {
        T1SetDate(&e.Date);
        e.State.FicaTax = levycalc::ExtendedOf(T1CalculateFICATax(&e.Fica));
        e.State.MedTax = levycalc::ExtendedOf(T1CalculateMEDTax(&e.Med));
        e.State.FedTax = levycalc::ExtendedOf(T1CalculateFEDTax(&e.Fed));
    }
    return staff;
}

// The state tax of each employee in turn, its date set first.
void StateTaxOfEach(benchmark::State& state, const std::vector<Employee>& staff) {
    std::vector<AllTaxRecord> work(staff.size());
    std::size_t i = 0;
    for (auto _ : state) {
        const Employee& e = staff[i];
        T1SetDate(&e.Date);
        AllTaxRecord& s = work[i];
        s = e.State;
        benchmark::DoNotOptimize(T1CalculateStateTax(&s));
        if (++i == staff.size()) i = 0;
    }
}

void BM_StateMixed(benchmark::State& state) { StateTaxOfEach(state, WithPeriodTaxes()); }
BENCHMARK(BM_StateMixed);

// The state tax over the same records ordered by state code (stable, so each
// code keeps its employees' order): the same amounts, dates and statuses, with
// one state's block run again and again before the next. Set beside
// BM_StateMixed, it parts what a change of state from one call to the next
// costs from what the mixed amounts within a state cost.
void BM_StateMixedByCode(benchmark::State& state) {
    std::vector<Employee> staff = WithPeriodTaxes();
    std::stable_sort(staff.begin(), staff.end(), [](const Employee& a, const Employee& b) {
        return a.State.StateCode.View() < b.State.StateCode.View();
    });
    StateTaxOfEach(state, staff);
}
BENCHMARK(BM_StateMixedByCode);

// T1SetDate with a new date on every call, the dates of the whole-employee
// payroll (BM_SetDate sets one date again and again, which the library
// recognizes).
void BM_SetDateChanging(benchmark::State& state) {
    const std::vector<Employee> staff = MixedEmployees();
    std::size_t i = 0;
    for (auto _ : state) {
        T1SetDate(&staff[i].Date);
        benchmark::ClobberMemory();
        if (++i == staff.size()) i = 0;
    }
}
BENCHMARK(BM_SetDateChanging);

// The floor: reads two Real6 values, multiplies them in extended precision,
// stores the product as a Real6 and rounds it to cents.
void BM_Floor(benchmark::State& state) {
    std::vector<Real6> wages, rates;
    unsigned seed = 7;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
    for (int i = 0; i < 1024; ++i) {
        wages.push_back(levycalc::Extended(next() % 500000) / levycalc::Extended(100));
        rates.push_back(levycalc::Extended(next() % 1000) / levycalc::Extended(10000));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        // The product stored as a Real6, kept as its integers, and rounded.
        const levycalc::Real6Parts product = levycalc::StoreAsParts(wages[i] * rates[i]);
        benchmark::DoNotOptimize(levycalc::RoundToCents(product));
        if (++i == wages.size()) i = 0;
    }
}
BENCHMARK(BM_Floor);

}  // namespace
