#include "taxcfunc/statement_entry.h"

#include <cstring>
#include <string_view>
#include <type_traits>

#include "TaxLocal/local_tax.h"
#include "taxcfunc/combined.h"
#include "taxcfunc/disability.h"
#include "taxcfunc/effective_date.h"
#include "taxcfunc/eic.h"
#include "taxcfunc/federal.h"
#include "taxcfunc/payroll.h"
#include "taxcfunc/state_entry.h"
#include "taxcfunc/supplemental.h"
#include "taxtypes/trail.h"

namespace levycalc::statement_entry {

namespace {

static_assert(sizeof(EngineState) == kEngineStateSize, "both builds of the calculations give the state one size");
static_assert(std::is_trivially_copyable_v<EngineState>);

// The state of the engine as this build's, for one calculation, and back.
template <class Calculation>
auto OnState(void* bytes, Calculation&& calculate) noexcept {
    EngineState state;
    std::memcpy(&state, bytes, sizeof state);
    if constexpr (std::is_void_v<decltype(calculate(state))>) {
        calculate(state);
        std::memcpy(bytes, &state, sizeof state);
    } else {
        const auto result = calculate(state);
        std::memcpy(bytes, &state, sizeof state);
        return DoubleOf(result);
    }
}

}  // namespace

void SetDate(void* state, const char* date, std::size_t length) noexcept {
    OnState(state, [&](EngineState& s) { levycalc::SetDate(s, std::string_view(date, length)); });
}

double FicaTax(void* state, const FicaTaxRecord* rec) noexcept {
    return OnState(state, [&](EngineState& s) { return CalculateFicaTax(s, *rec); });
}

double MedTax(void* state, const MedTaxRecord* rec) noexcept {
    return OnState(state, [&](EngineState& s) { return CalculateMedTax(s, *rec); });
}

double FedTax(void* state, const FedTaxRecord* rec) noexcept {
    return OnState(state, [&](EngineState& s) { return CalculateFedTax(s, *rec); });
}

double StateTax(void* state, AllTaxRecord* rec) noexcept {
    return OnState(state, [&](EngineState& s) { return CalculateStateTax(s, *rec); });
}

double SdiTax(void* state, SdiTaxRecord* rec) noexcept {
    return OnState(state, [&](EngineState& s) { return CalculateSdiTax(s, *rec); });
}

double OneLocalTax(void* state, LocalTaxRecord* rec) noexcept {
    return OnState(state, [&](EngineState& s) { return CalculateOneLocalTax(s, *rec); });
}

double EicTax(void* state, const EicRecord* rec) noexcept {
    return OnState(state, [&](EngineState& s) { return CalculateEicTax(s, *rec); });
}

void AllTax(void* state, AllTaxRecord* rec) noexcept {
    OnState(state, [&](EngineState& s) { CalculateAllTax(s, *rec); });
}

double StateSuppTaxRate(void* state, const void* code) noexcept {
    return OnState(state, [&](EngineState& s) {
        CountedString<2> text;
        std::memcpy(&text, code, sizeof text);
        const Extended rate = levycalc::StateSuppTaxRate(text);
        const TrailSection section(s, TaxOf::SupplementalRate);
        if (rate.IsZero()) NoteRule(s, "no supplemental rate for the state code");
        NoteStep(s, StepKind::Result, "result", rate, ValueForm::Rate);
        return rate;
    });
}

}  // namespace levycalc::statement_entry
