// The state blocks of the A to L family, one per state file, and the row sets
// of the states that use the bracket table.
#pragma once

#include "TaxA2L99/frame.h"

namespace levycalc::a2l {

using Block = void (*)(A2LFrame&);
// The published rows in force for the effective date and status letter.
using RowChooser = BracketSet (*)(const EngineState&, char status);

struct StateEntry {
    char Code[2];
    Block Run;            // null: the code is accepted and owes no tax
    RowChooser Rows;      // null: the state uses no bracket table
    bool WholeDollars;    // the per-period result is rounded to whole dollars
};

// Every A to L code with a formula.
std::span<const StateEntry> StateEntries() noexcept;

// Arkansas
void Arkansas(A2LFrame& f) noexcept;
BracketSet ArkansasRows(const EngineState& engine, char status) noexcept;

// Alabama
void Alabama(A2LFrame& f) noexcept;

// Arizona
void Arizona(A2LFrame& f) noexcept;

// Colorado
void Colorado(A2LFrame& f) noexcept;

// Connecticut
void Connecticut(A2LFrame& f) noexcept;

}  // namespace levycalc::a2l
