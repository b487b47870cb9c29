// Graduated-rate tables: rows of (Threshold, BaseTax, Rate), each cell a Real6
// kept as its exact extended value (Real6Cell), so that a lookup reads no bytes
// to decode.
// A row's bracket runs from just above its Threshold up to and including the
// next row's Threshold; the tax of an amount x in row k is
// BaseTax + Rate x (x - Threshold). Each formula family has its own instance
// (row count and sentinel threshold differ); the lookup is the same for all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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

inline constexpr long double kCent = 0.01L;    // sets printed to the cent
inline constexpr long double kDollar = 1.00L;  // sets printed in whole dollars

// Thresholds ascend and each row's BaseTax is the BaseTax + Rate x width of
// the row below, within the set's printing unit. A mistyped cell breaks the
// chain; a set whose published bases do not follow from their rows is checked
// over the rows that do, and the exception named at the table.
consteval bool BaseTaxCarries(BracketSet rows, long double within) {
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const BracketRow& below = rows[k - 1];
        if (!(below.Threshold < rows[k].Threshold)) return false;
        const long double carried = below.BaseTax + below.Rate * (rows[k].Threshold - below.Threshold);
        if (carried - rows[k].BaseTax > within || rows[k].BaseTax - carried > within) return false;
    }
    return true;
}

template <std::size_t Rows>
struct BracketTable {
    static constexpr std::size_t kRows = Rows;
    BracketRow Row[Rows];

    // The rows are written by Fill or Reset before anything reads them, so a
    // frame's table is not cleared first.
    BracketTable() noexcept {}

    // Row 0 becomes (0, 0, 0) and every other row (sentinel, 0, 0).
    void Reset(Real6Cell sentinel) noexcept {
        Row[0] = {0.0L, 0.0L, 0.0L};
        for (std::size_t k = 1; k < Rows; ++k) Row[k] = {sentinel, 0.0L, 0.0L};
    }

    // Writes rows 0..n-1 of a published set; later rows keep the reset value.
    void Write(BracketSet rows) noexcept {
        for (std::size_t k = 0; k < rows.size() && k < Rows; ++k) Row[k] = rows[k];
    }

    // Reset(sentinel) then Write(rows), writing each row once: rows 0..n-1 of
    // the set, then the sentinel row (row 0 of an empty set: the zero row).
    // Rows are copied as bytes: the x87 unit stores an extended value only by
    // popping it, so copying cells through it would chain every store to a load.
    void Fill(BracketSet rows, const BracketRow& sentinelRow) noexcept {
        static constexpr BracketRow kZeroRow = {0.0L, 0.0L, 0.0L};
        const std::size_t n = rows.size() < Rows ? rows.size() : Rows;
        for (std::size_t k = 0; k < Rows; ++k) {
            const BracketRow* from = k < n ? &rows[k] : k == 0 ? &kZeroRow : &sentinelRow;
            std::memcpy(static_cast<void*>(&Row[k]), from, sizeof(BracketRow));
        }
    }

    // The row whose bracket holds x: 0 when x is at or below row 1's threshold,
    // k when T[k] < x <= T[k+1], the last row above every threshold, and 0 when
    // the thresholds are not ascending.
    std::int32_t FindBracket(Real6 x) const noexcept { return FindBracketOf(x); }

    // FindBracket of a value that is a Real6 already.
    std::int32_t FindBracketOf(long double v) const noexcept {
        constexpr std::size_t last = Rows - 1;
        if (v <= Row[1].Threshold) return 0;
        for (std::size_t k = 1; k < last; ++k)
            if (Row[k].Threshold < v && v <= Row[k + 1].Threshold) return static_cast<std::int32_t>(k);
        if (v > Row[last].Threshold) return static_cast<std::int32_t>(last);
        return 0;
    }

    // BaseTax + Rate x (x - Threshold) of the row that holds x, in extended
    // precision; the caller stores it.
    long double BracketTax(Real6 x) const noexcept {
        const BracketRow& row = Row[FindBracket(x)];
        return row.BaseTax + row.Rate * (x - row.Threshold);
    }
};

}  // namespace levycalc
