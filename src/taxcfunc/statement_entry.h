// The calculations for an engine that keeps a statement. The library compiles
// its calculations twice (taxtypes/trail.h): these functions of the build that
// notes the steps are what the engine interface calls for such an engine. They
// take the engine's state as its bytes and the records of the public header,
// which both builds share, and return each result as a double (every result
// is a Real6 value, which a double holds exactly).
#pragma once

#include <cstddef>

#include "taxtypes/records.h"

namespace levycalc::statement_entry {

void SetDate(void* state, const char* date, std::size_t length) noexcept;
double FicaTax(void* state, const FicaTaxRecord* rec) noexcept;
double MedTax(void* state, const MedTaxRecord* rec) noexcept;
double FedTax(void* state, const FedTaxRecord* rec) noexcept;
double StateTax(void* state, AllTaxRecord* rec) noexcept;
double SdiTax(void* state, SdiTaxRecord* rec) noexcept;
double OneLocalTax(void* state, LocalTaxRecord* rec) noexcept;
double EicTax(void* state, const EicRecord* rec) noexcept;
void AllTax(void* state, AllTaxRecord* rec) noexcept;
double StateSuppTaxRate(void* state, const void* code) noexcept;  // a LevyString2, as its bytes

}  // namespace levycalc::statement_entry
