// The cost of one T1CalculateStateTax call for each state code of the A to L
// family: a weekly single employee with two exemptions, 1,000.00 of wages and
// the federal amounts filled in, as T1CalculateAllTax would leave them.
#include <benchmark/benchmark.h>

#include <string>

#include "taxtypes/records.h"

namespace {

using levycalc::CountedString;

void BM_StateTax(benchmark::State& state, const char* code) {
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
    static const char* const kCodes[] = {"AL", "AZ", "AK", "AR", "CA", "CO", "CT", "DE", "DC", "FL",
                                         "FR", "GA", "HI", "ID", "IL", "IN", "IA", "KS", "KY", "LA"};
    for (const char* code : kCodes)
        benchmark::RegisterBenchmark((std::string("BM_StateTax/") + code).c_str(), BM_StateTax, code);
    return 0;
}();

}  // namespace
