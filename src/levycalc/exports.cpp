// The exported entry points: a thin layer that binds the library-wide engine
// state and hands each record to the calculation of its tax.
#include "taxtypes/records.h"

#include "taxtypes/extended.h"

#include "TaxLocal/local_tax.h"
#include "taxcfunc/combined.h"

#include "taxcfunc/disability.h"
#include "taxcfunc/effective_date.h"
#include "taxcfunc/eic.h"
#include "taxcfunc/federal.h"
#include "taxcfunc/payroll.h"
#include "taxcfunc/state_entry.h"
#include "taxcfunc/supplemental.h"
#include "taxtypes/engine_state.h"

namespace {
// Zero-filled at load: no date, yearly amounts 0, no state code.
levycalc::EngineState g_engine;

// A result as the interface returns it: on x86 the 80 bits of the working
// value, written to memory and loaded whole, so that the host's control word
// (its precision and rounding) cannot touch them.
long double Result(levycalc::Extended v) noexcept { return levycalc::LongDoubleOf(v); }
}  // namespace

extern "C" {

int32_t LEVYCALC_CALL T1TaxYear(void) { return 2008; }

long double LEVYCALC_CALL T1Version(void) { return Result(levycalc::Real6(2.01L)); }

long double LEVYCALC_CALL T1Release(void) { return Result(levycalc::Real6(8.0L)); }

void LEVYCALC_CALL T1SetDate(const LevyString10* date) {
    levycalc::SetDate(g_engine, date ? date->View() : std::string_view{});
}

// Payroll-wide taxes, federal withholding, advance EIC, disability insurance and
// supplemental rates. A null record gives 0 and nothing is written.

long double LEVYCALC_CALL T1CalculateFICATax(const FicaTaxRecord* rec) {
    return Result(rec ? levycalc::CalculateFicaTax(g_engine, *rec) : levycalc::Extended());
}

long double LEVYCALC_CALL T1CalculateMEDTax(const MedTaxRecord* rec) {
    return Result(rec ? levycalc::CalculateMedTax(*rec) : levycalc::Extended());
}

long double LEVYCALC_CALL T1CalculateFEDTax(const FedTaxRecord* rec) {
    return Result(rec ? levycalc::CalculateFedTax(g_engine, *rec) : levycalc::Extended());
}

long double LEVYCALC_CALL T1CalculateEICTax(const EicRecord* rec) {
    return Result(rec ? levycalc::CalculateEicTax(g_engine, *rec) : levycalc::Extended());
}

long double LEVYCALC_CALL T1CalculateSDITax(SdiTaxRecord* rec) {
    return Result(rec ? levycalc::CalculateSdiTax(g_engine, *rec) : levycalc::Extended());
}

// The two 32-bit arguments after the code are not read; they are declared so
// that a 32-bit __stdcall caller's 12 bytes of arguments are removed.
long double LEVYCALC_CALL T1CalculateStateSuppTaxRate(const LevyString2* stateCode, int32_t, int32_t) {
    return Result(stateCode ? levycalc::StateSuppTaxRate(*stateCode) : levycalc::Extended());
}

}  // extern "C"

extern "C" long double LEVYCALC_CALL T1CalculateStateTax(AllTaxRecord* rec) {
    return Result(rec ? levycalc::CalculateStateTax(g_engine, *rec) : levycalc::Extended());
}

extern "C" long double LEVYCALC_CALL T1CalculateOneLocalTax(LocalTaxRecord* rec) {
    return Result(rec ? levycalc::CalculateOneLocalTax(g_engine, *rec) : levycalc::Extended());
}

extern "C" void LEVYCALC_CALL T1CalculateAllTax(AllTaxRecord* rec) {
    if (rec) levycalc::CalculateAllTax(g_engine, *rec);
}
