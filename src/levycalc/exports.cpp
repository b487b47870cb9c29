// The exported entry points: a thin layer that binds the library-wide engine
// state and hands each record to the calculation of its tax.
#include "taxtypes/records.h"

#include "taxcfunc/effective_date.h"
#include "taxcfunc/state_entry.h"
#include "taxtypes/engine_state.h"

namespace {
// Zero-filled at load: no date, yearly amounts 0, no state code.
levycalc::EngineState g_engine;
}  // namespace

extern "C" {

int32_t LEVYCALC_CALL T1TaxYear(void) { return 2008; }

long double LEVYCALC_CALL T1Version(void) { return levycalc::Real6(2.01L); }

long double LEVYCALC_CALL T1Release(void) { return levycalc::Real6(8.0L); }

void LEVYCALC_CALL T1SetDate(const LevyString10* date) {
    levycalc::SetDate(g_engine, date ? date->View() : std::string_view{});
}

}  // extern "C"

extern "C" long double LEVYCALC_CALL T1CalculateStateTax(AllTaxRecord* rec) {
    return rec ? levycalc::CalculateStateTax(g_engine, *rec) : 0.0L;
}
