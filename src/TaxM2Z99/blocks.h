// The state blocks of the M to Z family, one per state file, in the order the
// codes are compared. Each block passes its own published rows to the frame.
#pragma once

#include <span>
#include <string_view>

#include "TaxM2Z99/frame.h"

namespace levycalc::m2z {

using Entry = StateEntry<M2ZFrame>;
using Block = void (*)(M2ZFrame&) noexcept;

void Maine(M2ZFrame& f) noexcept;
void Maryland(M2ZFrame& f) noexcept;
// True when a local code, trimmed as the formula before 2002 trims it, is one
// of the two-digit county codes that choose a county schedule then.
bool IsMarylandCountyCode(std::string_view code) noexcept;
void Massachusetts(M2ZFrame& f) noexcept;
void Michigan(M2ZFrame& f) noexcept;
void Minnesota(M2ZFrame& f) noexcept;
void Missouri(M2ZFrame& f) noexcept;
void Mississippi(M2ZFrame& f) noexcept;
void Montana(M2ZFrame& f) noexcept;
void Nebraska(M2ZFrame& f) noexcept;
void NewJersey(M2ZFrame& f) noexcept;
void NewMexico(M2ZFrame& f) noexcept;
void NewYork(M2ZFrame& f) noexcept;
void NorthCarolina(M2ZFrame& f) noexcept;
void NorthDakota(M2ZFrame& f) noexcept;
void Ohio(M2ZFrame& f) noexcept;
void Oklahoma(M2ZFrame& f) noexcept;
void Oregon(M2ZFrame& f) noexcept;
void Pennsylvania(M2ZFrame& f) noexcept;
void PuertoRico(M2ZFrame& f) noexcept;
void RhodeIsland(M2ZFrame& f) noexcept;
void SouthCarolina(M2ZFrame& f) noexcept;
void Utah(M2ZFrame& f) noexcept;
void Vermont(M2ZFrame& f) noexcept;
void Virginia(M2ZFrame& f) noexcept;
void WestVirginia(M2ZFrame& f) noexcept;
void Wisconsin(M2ZFrame& f) noexcept;

// Every M to Z code with a formula, in the order the codes are compared. This
// is the one list of the family's codes: benchmarks and tests iterate it.
std::span<const Entry> StateEntries() noexcept;

// The registry row of a record's code (exactly, length byte included), or null.
const Entry* FindEntry(const CountedString<2>& code) noexcept;

}  // namespace levycalc::m2z
