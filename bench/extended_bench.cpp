// The extended value in integers beside long double on the x87 unit, on the
// work the rules do most: the floor (two Real6 values read, multiplied, the
// product stored as a Real6 and rounded to cents) and a chain of ten bracket
// steps (x - threshold) x rate + base, stored as a Real6 after each step, and
// a division by the pay periods and by 100. The chain is run in long double
// through the six bytes of a Real6 and through a stored value kept in x87
// registers (Real6Local), and in Extended kept as its stored value (AsReal6)
// and through the six bytes.
#include <benchmark/benchmark.h>

#include <vector>

#include "taxtypes/extended_value.h"
#include "taxtypes/real6.h"
#include "taxtypes/real6_parts.h"
#include "taxtypes/rounding.h"

namespace {

using levycalc::Extended;
using levycalc::Real6;

struct Operands {
    std::vector<Real6> Wages, Rates;
    Real6 Threshold[10], Rate[10], Base[10];
};

const Operands& TheOperands() {
    static const Operands o = [] {
        Operands o;
        unsigned seed = 7;
        const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
        for (int i = 0; i < 1024; ++i) {
            o.Wages.push_back(static_cast<long double>(next() % 500000 + 10000) / 100.0L);
            o.Rates.push_back(static_cast<long double>(next() % 1000) / 10000.0L);
        }
        // As in a bracket table, each step's amount is at or above its
        // threshold: every base is above every threshold, and the wages too.
        for (int k = 0; k < 10; ++k) {
            o.Threshold[k] = static_cast<long double>(next() % 10000) / 100.0L;
            o.Rate[k] = static_cast<long double>(next() % 400) / 1000.0L;
            o.Base[k] = static_cast<long double>(next() % 40000 + 10000) / 100.0L;
        }
        return o;
    }();
    return o;
}

Extended ValueOf(const Real6& r) { return Extended::OfReal6Bytes(r.Bytes); }

void BM_FloorLongDouble(benchmark::State& state) {
    const Operands& o = TheOperands();
    std::size_t i = 0;
    for (auto _ : state) {
        const levycalc::Real6Parts product = levycalc::StoreAsParts(o.Wages[i] * o.Rates[i]);
        benchmark::DoNotOptimize(levycalc::RoundToCents(product));
        if (++i == o.Wages.size()) i = 0;
    }
}
BENCHMARK(BM_FloorLongDouble);

void BM_FloorExtended(benchmark::State& state) {
    const Operands& o = TheOperands();
    std::size_t i = 0;
    for (auto _ : state) {
        const levycalc::Real6Parts product = levycalc::StoreAsParts(ValueOf(o.Wages[i]) * ValueOf(o.Rates[i]));
        benchmark::DoNotOptimize(levycalc::RoundToCents(product));
        if (++i == o.Wages.size()) i = 0;
    }
}
BENCHMARK(BM_FloorExtended);

void BM_ChainLongDoubleReal6(benchmark::State& state) {
    const Operands& o = TheOperands();
    std::size_t i = 0;
    for (auto _ : state) {
        Real6 x = o.Wages[i];
        for (int k = 0; k < 10; ++k) x = (x - o.Threshold[k]) * o.Rate[k] + o.Base[k];
        benchmark::DoNotOptimize(x);
        if (++i == o.Wages.size()) i = 0;
    }
}
BENCHMARK(BM_ChainLongDoubleReal6);

void BM_ChainLongDoubleLocal(benchmark::State& state) {
    const Operands& o = TheOperands();
    std::size_t i = 0;
    for (auto _ : state) {
        levycalc::Real6Local x = o.Wages[i];
        for (int k = 0; k < 10; ++k) x = (x - o.Threshold[k]) * o.Rate[k] + o.Base[k];
        benchmark::DoNotOptimize(x);
        if (++i == o.Wages.size()) i = 0;
    }
}
BENCHMARK(BM_ChainLongDoubleLocal);

void BM_ChainExtended(benchmark::State& state) {
    const Operands& o = TheOperands();
    std::size_t i = 0;
    for (auto _ : state) {
        Extended x = ValueOf(o.Wages[i]);
        for (int k = 0; k < 10; ++k)
            x = levycalc::AsReal6((x - ValueOf(o.Threshold[k])) * ValueOf(o.Rate[k]) + ValueOf(o.Base[k]));
        benchmark::DoNotOptimize(x);
        if (++i == o.Wages.size()) i = 0;
    }
}
BENCHMARK(BM_ChainExtended);

void BM_ChainExtendedReal6(benchmark::State& state) {
    const Operands& o = TheOperands();
    std::size_t i = 0;
    for (auto _ : state) {
        Real6 x = o.Wages[i];
        for (int k = 0; k < 10; ++k)
            levycalc::StoreReal6((ValueOf(x) - ValueOf(o.Threshold[k])) * ValueOf(o.Rate[k]) + ValueOf(o.Base[k]), x.Bytes);
        benchmark::DoNotOptimize(x);
        if (++i == o.Wages.size()) i = 0;
    }
}
BENCHMARK(BM_ChainExtendedReal6);

// One division by the pay periods and one by 100, as a period's amount is made.
void BM_DivideLongDouble(benchmark::State& state) {
    const Operands& o = TheOperands();
    std::size_t i = 0;
    for (auto _ : state) {
        const long double v = static_cast<long double>(o.Wages[i]) / 52.0L / 100.0L;
        benchmark::DoNotOptimize(levycalc::Real6WordOf(v));
        if (++i == o.Wages.size()) i = 0;
    }
}
BENCHMARK(BM_DivideLongDouble);

void BM_DivideExtended(benchmark::State& state) {
    const Operands& o = TheOperands();
    std::size_t i = 0;
    for (auto _ : state) {
        const Extended v = ValueOf(o.Wages[i]) / Extended(52) / Extended(100);
        benchmark::DoNotOptimize(levycalc::Real6WordOf(v));
        if (++i == o.Wages.size()) i = 0;
    }
}
BENCHMARK(BM_DivideExtended);

}  // namespace
