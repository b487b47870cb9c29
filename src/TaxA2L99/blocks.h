// The state blocks of the A to L family, one per state file, in the order the
// codes are compared. Each block passes its own published rows to the frame.
#pragma once

#include <span>

#include "TaxA2L99/frame.h"

namespace levycalc::a2l {

using Entry = StateEntry<A2LFrame>;
using Block = void (*)(A2LFrame&) noexcept;

// Every A to L code with a formula, in the order the codes are compared. This
// is the one list of the family's codes: benchmarks and tests iterate it.
std::span<const Entry> StateEntries() noexcept;

// The registry row of a record's code (exactly, length byte included), or null.
const Entry* FindEntry(const CountedString<2>& code) noexcept;

void Alabama(A2LFrame& f) noexcept;
void Arizona(A2LFrame& f) noexcept;
void Arkansas(A2LFrame& f) noexcept;
void California(A2LFrame& f) noexcept;
void Colorado(A2LFrame& f) noexcept;
void Connecticut(A2LFrame& f) noexcept;
void Delaware(A2LFrame& f) noexcept;
void DistrictOfColumbia(A2LFrame& f) noexcept;
void Georgia(A2LFrame& f) noexcept;
void Hawaii(A2LFrame& f) noexcept;
void Idaho(A2LFrame& f) noexcept;
void Illinois(A2LFrame& f) noexcept;
void Indiana(A2LFrame& f) noexcept;
void Iowa(A2LFrame& f) noexcept;
void Kansas(A2LFrame& f) noexcept;
void Kentucky(A2LFrame& f) noexcept;
void Louisiana(A2LFrame& f) noexcept;

}  // namespace levycalc::a2l
