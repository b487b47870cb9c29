// The working value on the work the rules do most: the floor (two Real6
// values read, multiplied, the product stored as a Real6 and rounded to
// cents), a chain of ten bracket steps (x - threshold) x rate + base, stored
// as a Real6 after each step, kept as its stored value (AsReal6, as a
// Real6Local holds it) and through the six bytes, and a division by the pay
// periods and by 100.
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
            o.Wages.push_back(Extended(next() % 500000 + 10000) / Extended(100));
            o.Rates.push_back(Extended(next() % 1000) / Extended(10000));
        }
        // As in a bracket table, each step's amount is at or above its
        // threshold: every base is above every threshold, and the wages too.
        for (int k = 0; k < 10; ++k) {
            o.Threshold[k] = Extended(next() % 10000) / Extended(100);
            o.Rate[k] = Extended(next() % 400) / Extended(1000);
            o.Base[k] = Extended(next() % 40000 + 10000) / Extended(100);
        }
        return o;
    }();
    return o;
}

Extended ValueOf(const Real6& r) { return Extended::OfReal6Bytes(r.Bytes); }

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
            levycalc::StoreReal6((ValueOf(x) - ValueOf(o.Threshold[k])) * ValueOf(o.Rate[k]) + ValueOf(o.Base[k]),
                                 x.Bytes);
        benchmark::DoNotOptimize(x);
        if (++i == o.Wages.size()) i = 0;
    }
}
BENCHMARK(BM_ChainExtendedReal6);

// One division by the pay periods and one by 100, as a period's amount is made.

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
