// New York State's annual withholding tables, by period and filing status:
// the state's own withholding, and the Yonkers resident surcharge, which is
// figured on them.
#pragma once

#include <span>

#include "STRunit/dates.h"
#include "taxtypes/bracket_table.h"

namespace levycalc::nys {

// New York State withholding tax tables and methods (NYS-50-T), 2006: one
// table for every filing status. Row 7's rate is lower than row 6's and is
// stored so. Row 7's base is the published 10,604, although rows 6 and below
// carry to 10,602 at 150,000; the rows below it are checked.
// clang-format off
inline constexpr BracketRow kNewYork2006[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},     {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},   {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0814L}, {150000.0L, 10604.0L, 0.0735L},
};
static_assert(BaseTaxCarries(std::span(kNewYork2006).first(7), kCent));

// From 07/01/2003 to 12/31/2005 the tables have ten rows and differ by filing
// status above 100,000. In each married table row 7's base is the published
// 10,604, 2 above what row 6 carries to, and row 8's base continues from
// 10,602: rows 0 to 6 are checked, and rows 8 and 9 against each other.

// New York State withholding tax tables (NYS-50-T), 2005.
inline constexpr BracketRow kNewYorkMarried2005[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},     {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},   {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0814L}, {150000.0L, 10604.0L, 0.0895L}, {200000.0L, 15077.0L, 0.0775L},
    {500000.0L, 38327.0L, 0.082L},
};
inline constexpr BracketRow kNewYorkSingle2005[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},     {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},   {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0854L}, {150000.0L, 10802.0L, 0.0855L}, {200000.0L, 15077.0L, 0.0775L},
    {500000.0L, 38327.0L, 0.082L},
};
static_assert(BaseTaxCarries(std::span(kNewYorkMarried2005).first(7), kCent) &&
              BaseTaxCarries(std::span(kNewYorkMarried2005).subspan(8), kCent) &&
              BaseTaxCarries(kNewYorkSingle2005, kCent));
// clang-format on

// New York State withholding tax tables (NYS-50-T), 2004.
// clang-format off
inline constexpr BracketRow kNewYorkMarried2004[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},     {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},   {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0814L}, {150000.0L, 10604.0L, 0.0945L}, {200000.0L, 15327.0L, 0.0788L},
    {500000.0L, 38967.0L, 0.082L},
};
inline constexpr BracketRow kNewYorkSingle2004[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},     {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},   {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0867L}, {150000.0L, 10867.0L, 0.0893L}, {200000.0L, 15332.0L, 0.0788L},
    {500000.0L, 38972.0L, 0.082L},
};
static_assert(BaseTaxCarries(std::span(kNewYorkMarried2004).first(7), kCent) &&
              BaseTaxCarries(std::span(kNewYorkMarried2004).subspan(8), kCent) &&
              BaseTaxCarries(kNewYorkSingle2004, kCent));
// clang-format on

// New York State withholding tax tables (NYS-50-T), effective 07/01/2003.
// clang-format off
inline constexpr BracketRow kNewYorkMarried2003[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},     {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},   {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0814L}, {150000.0L, 10604.0L, 0.1255L}, {200000.0L, 16877.0L, 0.0865L},
    {500000.0L, 42827.0L, 0.0905L},
};
inline constexpr BracketRow kNewYorkSingle2003[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},     {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},   {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0944L}, {150000.0L, 11252.0L, 0.1125L}, {200000.0L, 16877.0L, 0.0865L},
    {500000.0L, 42827.0L, 0.0905L},
};
static_assert(BaseTaxCarries(std::span(kNewYorkMarried2003).first(7), kCent) &&
              BaseTaxCarries(std::span(kNewYorkMarried2003).subspan(8), kCent) &&
              BaseTaxCarries(kNewYorkSingle2003, kCent));
// clang-format on

// The married table for the letter M, the single one for every other letter.
using NewYorkTables = MarriedOrSingle;

// Before 07/01/2003 the table is the one of 2006, for every filing status.
// clang-format off
inline constexpr Dated<NewYorkTables> kNewYorkTables[] = {
    {"01/01/2006", "New York State Department of Taxation and Finance, withholding tax tables (NYS-50-T), 2006",
     {kNewYork2006, kNewYork2006}},
    {"01/01/2005", "New York State Department of Taxation and Finance, withholding tax tables (NYS-50-T), 2005",
     {kNewYorkMarried2005, kNewYorkSingle2005}},
    {"01/01/2004", "New York State Department of Taxation and Finance, withholding tax tables (NYS-50-T), 2004",
     {kNewYorkMarried2004, kNewYorkSingle2004}},
    {"07/01/2003", "New York State Department of Taxation and Finance, withholding tax tables (NYS-50-T), 07/01/2003",
     {kNewYorkMarried2003, kNewYorkSingle2003}},
    {kEarliest, "New York State Department of Taxation and Finance, withholding tax tables (NYS-50-T) in force before "
                "07/01/2003, the rows of 2006",
     {kNewYork2006, kNewYork2006}},
};
// clang-format on

}  // namespace levycalc::nys
