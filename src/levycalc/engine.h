// What a LevyEngine is: the state the calculations carry from call to call,
// owned by the host instead of the library. Only the engine functions see
// inside it, so it can grow without touching a host.
#pragma once

#include "taxtypes/records.h"  // before any public header

#include "levycalc_engine.h"
#include <memory>

#include "taxtypes/engine_state.h"
#include "taxtypes/trail.h"

struct LevyEngine {
    levycalc::EngineState State{};
    // The statement of the last calculation, when the host asked for one
    // (levy_engine_set_trail): State.Notes then points at it.
    levycalc::Trail Statement{};
    std::unique_ptr<levycalc::TrailStep[]> Steps;
};

namespace levycalc::api {

// A new statement for the calculation about to run on the engine: the last
// one is cleared, and the yearly amounts of the pay date are derived again
// (to the same values) so that the statement shows where they come from.
inline void BeginStatement(LevyEngine& engine) noexcept {
    engine.Statement.Clear();
    if (engine.State.Notes) engine.State.DateSet = false;
}

}  // namespace levycalc::api
