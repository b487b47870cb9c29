// splitmix64: one sequence of 64-bit numbers, the same on every machine, for
// the programs whose digests the machines compare.
#pragma once

#include <cstdint>

namespace levycalc::platforms {

struct SplitMix64 {
    std::uint64_t State;
    std::uint64_t Next() {
        std::uint64_t z = (State += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
};

}  // namespace levycalc::platforms
