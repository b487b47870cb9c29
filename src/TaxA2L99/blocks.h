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
// California
void California(A2LFrame& f) noexcept;
BracketSet CaliforniaRows(const EngineState& engine, char status) noexcept;

// Delaware
void Delaware(A2LFrame& f) noexcept;
BracketSet DelawareRows(const EngineState& engine, char status) noexcept;

// District of Columbia
void DistrictOfColumbia(A2LFrame& f) noexcept;
BracketSet DistrictOfColumbiaRows(const EngineState& engine, char status) noexcept;

// Georgia
void Georgia(A2LFrame& f) noexcept;
BracketSet GeorgiaRows(const EngineState& engine, char status) noexcept;

// Hawaii
void Hawaii(A2LFrame& f) noexcept;
BracketSet HawaiiRows(const EngineState& engine, char status) noexcept;
// Idaho
void Idaho(A2LFrame& f) noexcept;
BracketSet IdahoRows(const EngineState& engine, char status) noexcept;

// Illinois
void Illinois(A2LFrame& f) noexcept;

// Indiana
void Indiana(A2LFrame& f) noexcept;

// Iowa
void Iowa(A2LFrame& f) noexcept;
BracketSet IowaRows(const EngineState& engine, char status) noexcept;

// Kansas
void Kansas(A2LFrame& f) noexcept;
BracketSet KansasRows(const EngineState& engine, char status) noexcept;

// Kentucky
void Kentucky(A2LFrame& f) noexcept;
BracketSet KentuckyRows(const EngineState& engine, char status) noexcept;

// Louisiana
void Louisiana(A2LFrame& f) noexcept;

}  // namespace levycalc::a2l
