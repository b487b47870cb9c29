// Graduated-rate tables: rows of (Threshold, BaseTax, Rate), each cell a Real6
// kept as its exact extended value (Real6Cell), so that a lookup reads no bytes
// to decode, and looked up where the published set stands.
// A row's bracket runs from just above its Threshold up to and including the
// next row's Threshold; the tax of an amount x in row k is
// BaseTax + Rate x (x - Threshold). Each formula family has its own instance
// (row count and sentinel threshold differ); the lookup is the same for all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "taxtypes/real6.h"

namespace levycalc {

struct BracketRow {
    Real6Cell Threshold;
    Real6Cell BaseTax;  // tax on an amount equal to Threshold
    Real6Cell Rate;     // marginal rate, a decimal fraction
};

// A published set of rows, written as the table prints them; the cells are
// stored as Real6 values when the library is compiled.
using BracketSet = std::span<const BracketRow>;

// The sets most states publish by filing status, chosen by the letter stored
// in the status (the frame's StatusLetter, whatever the length byte says): the
// married set for the letter M, the single set for every other letter.
struct MarriedOrSingle {
    BracketSet Married, Single;

    constexpr BracketSet For(char letter) const noexcept { return letter == 'M' ? Married : Single; }
};

// The same with a set of its own for the letter H (head of household).
struct MarriedHeadOrSingle {
    BracketSet Married, Head, Single;

    constexpr BracketSet For(char letter) const noexcept {
        return letter == 'M' ? Married : letter == 'H' ? Head : Single;
    }
};

inline constexpr Extended kCent = 0.01L;    // sets printed to the cent
inline constexpr Extended kDollar = 1.00L;  // sets printed in whole dollars

// Thresholds ascend and each row's BaseTax is the BaseTax + Rate x width of
// the row below, within the set's printing unit. A mistyped cell breaks the
// chain; a set whose published bases do not follow from their rows is checked
// over the rows that do, and the exception named at the table.
consteval bool BaseTaxCarries(BracketSet rows, Extended within) {
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const BracketRow& below = rows[k - 1];
        if (!(below.Threshold < rows[k].Threshold)) return false;
        const Extended carried = below.BaseTax + below.Rate * (rows[k].Threshold - below.Threshold);
        if (carried - rows[k].BaseTax > within || rows[k].BaseTax - carried > within) return false;
    }
    return true;
}

// The whole-amount form of a set: the tax of an amount x in a row is
// BaseTax + Rate x x on the whole amount (the Threshold only chooses the row,
// and BaseTax holds the negative adjustment). Thresholds ascend, and the rows
// on either side of each threshold give the same tax there, within the set's
// printing unit.
consteval bool WholeAmountRowsMeet(BracketSet rows, Extended within) {
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const BracketRow& below = rows[k - 1];
        const Extended t = rows[k].Threshold;
        if (!(below.Threshold < t)) return false;
        const Extended fromBelow = below.BaseTax + below.Rate * t;
        const Extended fromAbove = rows[k].BaseTax + rows[k].Rate * t;
        if (fromBelow - fromAbove > within || fromAbove - fromBelow > within) return false;
    }
    return true;
}

// The row of a published set that holds v, in a table of Rows rows made of
// the set's rows (at most Rows of them) followed by copies of sentinelRow
// (the first row of an empty set is the zero row): row 0 when v is at or
// below row 1's threshold, k when T[k] < v <= T[k+1], the set's last row when
// v is above every threshold, and row 0 when the thresholds are not ascending.
// The rows are read where they stand: past the set's own rows every
// threshold is the sentinel's, and no bracket between two equal thresholds
// holds anything, so the search ends at the set's last row.
// The sentinel only ends the table: the top bracket a state or city
// publishes has no upper bound, so an amount above the sentinel's threshold
// stays in the set's last row rather than falling into a row of rate 0.
template <std::size_t Rows>
const BracketRow& RowHolding(BracketSet rows, const BracketRow& sentinelRow, Extended v) noexcept {
    static_assert(Rows >= 2, "a table has row 0 and at least one bracket");
    static constexpr BracketRow kZeroRow = {0.0L, 0.0L, 0.0L};
    constexpr std::size_t last = Rows - 1;
    const std::size_t n = rows.size() < Rows ? rows.size() : Rows;
    const auto row = [&](std::size_t k) -> const BracketRow& {
        return k < n ? rows[k] : k == 0 ? kZeroRow : sentinelRow;
    };
    // A NaN lies in no bracket (every comparison with it is false): row 0.
    if (v.IsUnordered()) return row(0);
    // A threshold lies below v exactly when its key is below v's ceiling key
    // (real6.h), and v is at or below it otherwise.
    const std::int64_t key = Real6CeilingKey(v);
    const auto below = [key](const BracketRow& r) { return Real6Key(r.Threshold) < key; };
    if (!below(row(1))) return row(0);
    const std::size_t end = n < last ? n : last;
    for (std::size_t k = 1; k < end; ++k)
        if (below(rows[k]) && !below(row(k + 1))) return rows[k];
    if (below(row(last))) return n > 0 ? rows[n - 1] : kZeroRow;
    return row(0);
}

}  // namespace levycalc
