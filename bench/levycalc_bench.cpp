// The cost of one call of each entry point, through the exported functions of
// the static library, with records as a host fills them.
#include <benchmark/benchmark.h>

#include "taxtypes/records.h"

namespace {

using levycalc::CountedString;

const LevyString10 kDate = CountedString<10>::From("03/15/2008");

void BM_SetDate(benchmark::State& state) {
    for (auto _ : state) {
        T1SetDate(&kDate);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SetDate);

void BM_FicaTax(benchmark::State& state) {
    T1SetDate(&kDate);
    FicaTaxRecord r{};
    r.YtdWages = 97000.0L;  // crosses the wage base
    r.GrossWages = 1000.0L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&r);
        benchmark::DoNotOptimize(T1CalculateFICATax(&r));
    }
}
BENCHMARK(BM_FicaTax);

void BM_MedTax(benchmark::State& state) {
    MedTaxRecord r{};
    r.GrossWages = 1234.56L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&r);
        benchmark::DoNotOptimize(T1CalculateMEDTax(&r));
    }
}
BENCHMARK(BM_MedTax);

void BM_FedTax(benchmark::State& state) {
    T1SetDate(&kDate);
    FedTaxRecord r{};
    r.GrossWages = 1000.0L;
    r.FilingStatus = CountedString<1>::From("S");
    r.Exemptions = 1;
    r.PayPeriods = 52;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&r);
        benchmark::DoNotOptimize(T1CalculateFEDTax(&r));
    }
}
BENCHMARK(BM_FedTax);

void BM_EicTax(benchmark::State& state) {
    T1SetDate(&kDate);
    EicRecord r{};
    r.GrossWages = 400.0L;  // phase-out segment
    r.PayPeriods = 52;
    r.FilingStatus = CountedString<1>::From("W");
    for (auto _ : state) {
        benchmark::DoNotOptimize(&r);
        benchmark::DoNotOptimize(T1CalculateEICTax(&r));
    }
}
BENCHMARK(BM_EicTax);

void BM_SdiTax(benchmark::State& state) {
    T1SetDate(&kDate);
    SdiTaxRecord r{};
    r.SdiStateCode = CountedString<2>::From("CA");
    r.StateCode = CountedString<2>::From("CA");
    r.YtdWages = 86000.0L;
    r.YtdSdiWages = 86000.0L;
    r.GrossWages = 1000.0L;
    r.PayPeriods = 52;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&r);
        benchmark::DoNotOptimize(T1CalculateSDITax(&r));
    }
}
BENCHMARK(BM_SdiTax);

void BM_StateSuppTaxRate(benchmark::State& state) {
    const LevyString2 code = CountedString<2>::From("WI");  // last in the table
    for (auto _ : state) {
        benchmark::DoNotOptimize(&code);
        benchmark::DoNotOptimize(T1CalculateStateSuppTaxRate(&code, 0, 0));
    }
}
BENCHMARK(BM_StateSuppTaxRate);

}  // namespace
