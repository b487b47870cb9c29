// What a LevyEngine is: the state the calculations carry from call to call,
// owned by the host instead of the library. Only the engine functions see
// inside it, so it can grow without touching a host.
#pragma once

#include "taxtypes/records.h"  // before any public header

#include "levycalc_engine.h"
#include "taxtypes/engine_state.h"

struct LevyEngine {
    levycalc::EngineState State{};
    // What an engine will record about its calculations (an account of each
    // amount, say) goes here, beside the state.
};
