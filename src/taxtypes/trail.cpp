#include "taxtypes/trail.h"

namespace levycalc {

TrailStep* Trail::Add(StepKind kind, const char* name, Extended value, ValueForm form) noexcept {
    if (!Steps) return nullptr;
    if (Count >= Capacity) {
        ++Dropped;
        return nullptr;
    }
    TrailStep& step = Steps[Count++];
    step = TrailStep{};
    step.Tax = Section;
    step.Kind = kind;
    step.Form = form;
    step.Departure = DepartureCode::None;
    step.OperandCount = 0;
    step.Name = name;
    step.Value = value;
    return &step;
}

void Trail::Depart(DepartureCode code) noexcept {
    for (std::uint32_t i = 0; i < DepartureCount; ++i)
        if (Departures[i].Code == code && Departures[i].Tax == Section) return;
    if (DepartureCount < kMaxDepartures) Departures[DepartureCount++] = {code, Section};
}

}  // namespace levycalc
