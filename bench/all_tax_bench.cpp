// The cost of one T1CalculateAllTax call over a mixed payroll: every state code
// of both families, a third of the employees with a local code (every city
// code and some Maryland counties), pay dates spread over 2001 to 2008, mixed
// statuses, pay frequencies and wages. Beside it, one T1CalculateMEDTax call
// as the floor of an entry point in the same run, and one local tax.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TaxA2L99/blocks.h"
#include "TaxM2Z99/blocks.h"
#include "taxtypes/records.h"  // before the public headers

#include "levycalc_engine.h"

namespace {

using levycalc::CountedString;

std::vector<AllTaxRecord> MixedPayroll() {
    std::vector<std::string> codes;
    for (const auto& e : levycalc::a2l::StateEntries()) codes.emplace_back(e.Code);
    for (const auto& e : levycalc::m2z::StateEntries()) codes.emplace_back(e.Code);
    static const char* const kLocals[] = {"NYC", "NYN",      "YONKERS", "YONKERSNR", "PHL",
                                          "PHN", "ALLEGANY", "HOWARD",  "5999",      "3951"};
    static const char* const kStatuses[] = {"S", "M", "H"};
    static const int kPeriods[] = {52, 26, 24, 12};
    std::vector<AllTaxRecord> payroll;
    unsigned seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
    for (int i = 0; i < 1024; ++i) {
        AllTaxRecord r{};
        char date[11];
        std::snprintf(date, sizeof date, "%02u/%02u/%04u", 1 + next() % 12, 1 + next() % 28, 2001 + next() % 8);
        r.TaxDate = CountedString<10>::From(date);
        r.StateCode = CountedString<2>::From(codes[i % codes.size()]);
        r.StateStatus = CountedString<1>::From(kStatuses[next() % 3]);
        r.FedStatus = r.StateStatus;
        r.PayPeriods = kPeriods[next() % 4];
        r.GrossWages = levycalc::Extended(20000 + next() % 400000) / levycalc::Extended(100);
        r.YtdWages = levycalc::Extended(next() % 60000);
        r.PretaxDeductions = levycalc::Extended(next() % 5000) / levycalc::Extended(100);
        r.FedExemptions = static_cast<std::int32_t>(next() % 5);
        r.StateExemptions = static_cast<std::int32_t>(next() % 5);
        if (i % 3 == 0) r.Local1Code = CountedString<10>::From(kLocals[next() % 10]);
        payroll.push_back(r);
    }
    return payroll;
}

void BM_AllTaxMixed(benchmark::State& state) {
    const std::vector<AllTaxRecord> payroll = MixedPayroll();
    std::vector<AllTaxRecord> work = payroll;
    std::size_t i = 0;
    for (auto _ : state) {
        AllTaxRecord& r = work[i];
        r = payroll[i];
        T1CalculateAllTax(&r);
        benchmark::DoNotOptimize(&r);
        i = (i + 1) % work.size();
    }
}
BENCHMARK(BM_AllTaxMixed);

// The same payroll on an engine of the interface, which keeps the departures
// its figures take (range 0), and on one that also keeps the statement of each
// calculation (range 1): the cost of the statement.
void BM_AllTaxMixedEngine(benchmark::State& state) {
    const std::vector<AllTaxRecord> payroll = MixedPayroll();
    std::vector<AllTaxRecord> work = payroll;
    LevyEngine* engine = levy_engine_create();
    if (state.range(0)) levy_engine_set_trail(engine, 1);
    std::size_t i = 0;
    for (auto _ : state) {
        AllTaxRecord& r = work[i];
        r = payroll[i];
        levy_calculate_all_tax(engine, &r);
        benchmark::DoNotOptimize(&r);
        i = (i + 1) % work.size();
    }
    levy_engine_free(engine);
}
BENCHMARK(BM_AllTaxMixedEngine)->Arg(0)->Arg(1);

void BM_OneLocalTaxNewYorkCity(benchmark::State& state) {
    LocalTaxRecord r{};
    r.LocalCode = CountedString<10>::From("NYC");
    r.GrossWages = 1000.0L;
    r.PayPeriods = 52;
    r.Exemptions = 1;
    r.LocalIndex = 1;
    r.FilingStatus = CountedString<1>::From("S");
    const LevyString10 date = CountedString<10>::From("03/15/2008");
    T1SetDate(&date);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&r);
        benchmark::DoNotOptimize(T1CalculateOneLocalTax(&r));
    }
}
BENCHMARK(BM_OneLocalTaxNewYorkCity);

}  // namespace
