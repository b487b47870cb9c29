// What a LevyEngine is: the state the calculations carry from call to call,
// owned by the host instead of the library. Only the engine functions see
// inside it, so it can grow without touching a host.
#pragma once

#include "taxtypes/records.h"  // before any public header

#ifndef LEVYCALC_NOTED_ENGINE
#define LEVYCALC_NOTED_ENGINE 0
#endif

#include "levycalc_engine.h"
#include <cstddef>
#include <memory>
#include <string>

#include "taxtypes/engine_state.h"
#include "taxtypes/trail.h"

struct LevyEngine {
    levycalc::EngineState State{};
    // The statement of the last calculation, when the host asked for one
    // (levy_engine_set_trail): State.Notes then points at it.
    levycalc::Trail Statement{};
    std::unique_ptr<levycalc::TrailStep[]> Steps;
};

// The calculations of the build that notes their steps (taxcfunc/
// statement_entry.h, whose declarations these repeat under that build's
// namespace): an engine that keeps a statement runs them. A library compiled
// without that build (a single compilation of every source) keeps no
// statement; the names then stand for the same functions of the one build.
#if LEVYCALC_NOTED_ENGINE
namespace levycalc_noted::statement_entry {
void SetDate(void* state, const char* date, std::size_t length) noexcept;
double FicaTax(void* state, const FicaTaxRecord* rec) noexcept;
double MedTax(void* state, const MedTaxRecord* rec) noexcept;
double FedTax(void* state, const FedTaxRecord* rec) noexcept;
double StateTax(void* state, AllTaxRecord* rec) noexcept;
double SdiTax(void* state, SdiTaxRecord* rec) noexcept;
double OneLocalTax(void* state, LocalTaxRecord* rec) noexcept;
double EicTax(void* state, const EicRecord* rec) noexcept;
void AllTax(void* state, AllTaxRecord* rec) noexcept;
double StateSuppTaxRate(void* state, const void* code) noexcept;
}  // namespace levycalc_noted::statement_entry
namespace levycalc::api {
namespace noted = levycalc_noted::statement_entry;
}
#else
#include "taxcfunc/statement_entry.h"
namespace levycalc::api {
namespace noted = levycalc::statement_entry;
}
#endif

namespace levycalc::api {

// True when this build of the library can keep statements: it holds the
// calculations that note their steps.
inline constexpr bool kKeepsStatements = LEVYCALC_NOTED_ENGINE != 0;

// The text of a value in a statement (trail_api.cpp): an amount of whole
// cents with two decimals, another Real6 with the fewest digits that read
// back as it, an extended value with 20 significant digits.
std::string ValueText(Extended v, ValueForm form);

// True when the engine keeps a statement and this library can figure one: the
// calculation then runs in the build that notes its steps.
inline bool KeepsStatement(const EngineState& state) noexcept { return kKeepsStatements && state.Notes; }

// The departures a trail holds, at most capacity of them, into out, as the
// interface gives them; returns the number written.
std::int32_t DeparturesOf(const Trail& trail, LevyDepartureUse* out, std::int32_t capacity) noexcept;

// A new statement for the calculation about to run on the engine: the last
// one is cleared, and the yearly amounts of the pay date are derived again
// (to the same values) so that the statement shows where they come from.
inline void BeginStatement(LevyEngine& engine) noexcept {
    engine.Statement.Clear();
    if (engine.State.Notes) engine.State.DateSet = false;
}

}  // namespace levycalc::api
