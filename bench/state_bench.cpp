// The cost of one T1CalculateStateTax call for each state code of both
// families (every registry row, in the order the codes are compared): a weekly single employee with two exemptions,
// 1,000.00 of wages and the federal amounts filled in, as T1CalculateAllTax would leave them.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "TaxA2L99/blocks.h"
#include "TaxM2Z99/blocks.h"
#include "taxtypes/records.h"

namespace {

using levycalc::CountedString;

void BM_StateTax(benchmark::State& state, std::string_view code) {
    AllTaxRecord r{};
    r.TaxDate = CountedString<10>::From("03/15/2008");
    r.StateCode = CountedString<2>::From(code);
    r.StateStatus = CountedString<1>::From("S");
    r.GrossWages = 1000.0L;
    r.FedTax = 152.87L;
    r.FicaTax = 62.0L;
    r.MedTax = 14.5L;
    r.PayPeriods = 52;
    r.StateExemptions = 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&r);
        benchmark::DoNotOptimize(T1CalculateStateTax(&r));
    }
}

const int kRegistered = [] {
    for (const auto& e : levycalc::a2l::StateEntries())
        benchmark::RegisterBenchmark(("BM_StateTax/" + std::string(e.Code)).c_str(), BM_StateTax, e.Code);
    for (const auto& e : levycalc::m2z::StateEntries())
        benchmark::RegisterBenchmark(("BM_StateTax/" + std::string(e.Code)).c_str(), BM_StateTax, e.Code);
    return 0;
}();

}  // namespace
