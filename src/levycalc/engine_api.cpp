// The calculations on engines a host owns: each function is the entry point of
// the same name in exports.cpp with the host's engine in place of the
// library-wide one. Results are returned as double, which holds every Real6
// value exactly.
#include <new>

#include "levycalc/engine.h"

#include "TaxLocal/local_tax.h"
#include "taxcfunc/combined.h"
#include "taxcfunc/disability.h"
#include "taxcfunc/effective_date.h"
#include "taxcfunc/eic.h"
#include "taxcfunc/federal.h"
#include "taxcfunc/payroll.h"
#include "taxcfunc/state_entry.h"
#include "taxcfunc/supplemental.h"

namespace {

// A result of the calculations as a double: exact, because every result is a
// Real6 value (40-bit significand, exponent well inside double's range).
double Exact(levycalc::Extended result) noexcept { return levycalc::DoubleOf(result); }

// An engine that keeps a statement runs the build of the calculations that
// notes their steps (engine.h); a library built without it keeps none.
bool Noted(const LevyEngine& engine) noexcept { return levycalc::api::KeepsStatement(engine.State); }

}  // namespace

extern "C" {

const char* levy_version(void) { return LEVYCALC_VERSION_STRING; }

LevyEngine* levy_engine_create(void) {
    LevyEngine* engine = new (std::nothrow) LevyEngine{};
    if (engine) engine->State.Taken = &engine->Statement;  // its results carry their departures
    return engine;
}

void levy_engine_free(LevyEngine* engine) { delete engine; }

int levy_engine_set_rules(LevyEngine* engine, int32_t rules) {
    if (!engine) return -1;
    switch (rules) {
        case LEVY_RULES_COMPATIBLE: levycalc::SetRules(engine->State, levycalc::RuleSet::Compatible); return 0;
        case LEVY_RULES_PUBLISHED: levycalc::SetRules(engine->State, levycalc::RuleSet::Published); return 0;
        default: return -1;
    }
}

int32_t levy_engine_rules(const LevyEngine* engine) {
    return engine && engine->State.Rules == levycalc::RuleSet::Published ? LEVY_RULES_PUBLISHED : LEVY_RULES_COMPATIBLE;
}

void levy_set_date(LevyEngine* engine, const LevyString10* date) {
    if (!engine) return;
    levycalc::api::BeginStatement(*engine);
    const std::string_view text = date ? date->View() : std::string_view{};
    if (Noted(*engine)) levycalc::api::noted::SetDate(&engine->State, text.data(), text.size());
    else levycalc::SetDate(engine->State, text);
}

double levy_calculate_fica_tax(LevyEngine* engine, const FicaTaxRecord* rec) {
    if (!engine || !rec) return 0.0;
    levycalc::api::BeginStatement(*engine);
    if (Noted(*engine)) return levycalc::api::noted::FicaTax(&engine->State, rec);
    return Exact(levycalc::CalculateFicaTax(engine->State, *rec));
}

double levy_calculate_med_tax(LevyEngine* engine, const MedTaxRecord* rec) {
    if (!engine || !rec) return 0.0;
    levycalc::api::BeginStatement(*engine);
    if (Noted(*engine)) return levycalc::api::noted::MedTax(&engine->State, rec);
    return Exact(levycalc::CalculateMedTax(*rec));
}

double levy_calculate_fed_tax(LevyEngine* engine, const FedTaxRecord* rec) {
    if (!engine || !rec) return 0.0;
    levycalc::api::BeginStatement(*engine);
    if (Noted(*engine)) return levycalc::api::noted::FedTax(&engine->State, rec);
    return Exact(levycalc::CalculateFedTax(engine->State, *rec));
}

double levy_calculate_state_tax(LevyEngine* engine, AllTaxRecord* rec) {
    if (!engine || !rec) return 0.0;
    levycalc::api::BeginStatement(*engine);
    if (Noted(*engine)) return levycalc::api::noted::StateTax(&engine->State, rec);
    return Exact(levycalc::CalculateStateTax(engine->State, *rec));
}

double levy_calculate_sdi_tax(LevyEngine* engine, SdiTaxRecord* rec) {
    if (!engine || !rec) return 0.0;
    levycalc::api::BeginStatement(*engine);
    if (Noted(*engine)) return levycalc::api::noted::SdiTax(&engine->State, rec);
    return Exact(levycalc::CalculateSdiTax(engine->State, *rec));
}

double levy_calculate_one_local_tax(LevyEngine* engine, LocalTaxRecord* rec) {
    if (!engine || !rec) return 0.0;
    levycalc::api::BeginStatement(*engine);
    if (Noted(*engine)) return levycalc::api::noted::OneLocalTax(&engine->State, rec);
    return Exact(levycalc::CalculateOneLocalTax(engine->State, *rec));
}

double levy_calculate_eic_tax(LevyEngine* engine, const EicRecord* rec) {
    if (!engine || !rec) return 0.0;
    levycalc::api::BeginStatement(*engine);
    if (Noted(*engine)) return levycalc::api::noted::EicTax(&engine->State, rec);
    return Exact(levycalc::CalculateEicTax(engine->State, *rec));
}

void levy_calculate_all_tax(LevyEngine* engine, AllTaxRecord* rec) {
    if (!engine || !rec) return;
    levycalc::api::BeginStatement(*engine);
    if (Noted(*engine)) levycalc::api::noted::AllTax(&engine->State, rec);
    else levycalc::CalculateAllTax(engine->State, *rec);
}

// The rate depends on the code alone; the engine is taken for the same shape
// as every other calculation.
double levy_calculate_state_supp_tax_rate(LevyEngine* engine, const LevyString2* stateCode) {
    if (!engine || !stateCode) return 0.0;
    levycalc::api::BeginStatement(*engine);
    if (Noted(*engine)) return levycalc::api::noted::StateSuppTaxRate(&engine->State, stateCode);
    return Exact(levycalc::StateSuppTaxRate(*stateCode));
}

}  // extern "C"
