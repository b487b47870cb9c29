// What the commands say of how a paycheck was figured: the departures from
// the published rules its figures took, and the statement of its calculation
// (each step of each tax, as the engine recorded it), as text and as JSON.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "levycalc_engine.h"

namespace levycalc::cli {

// The departures a paycheck's figures took: those of the combined
// calculation, then those of the advance credit, each use once.
struct Departures {
    std::int32_t count = 0;
    std::array<LevyDepartureUse, 2 * LEVY_MAX_DEPARTURES> uses{};

    void Clear() { count = 0; }
    // Adds the departures of the engine's last calculation.
    void Take(const LevyEngine* engine);
};

// "DEPARTURE_MI_RATE_2007": the name a departure goes by among warnings.
std::string DepartureCode(std::int32_t code);

// What the standing of a departure means for the figure that took it.
std::string_view StandingText(std::int32_t standing);

// The result column a tax's figure is written in (FedTax ... Local2Tax,
// EicPayment); "" for a tax without one (the pay date's yearly amounts).
std::string_view ColumnOfTax(std::int32_t tax);

// The statement of a paycheck: the steps of each calculation it took (the
// combined calculation, then the advance credit), and the library's JSON
// object of them, the taxes and departures of both in one.
struct Statement {
    std::vector<LevyTrailStep> steps;
    std::string json;

    void Clear() {
        steps.clear();
        json.clear();
    }
    // Adds the statement of the engine's last calculation (an engine that
    // keeps one: levy_engine_set_trail). withSteps: read its steps too, not
    // only its JSON.
    void Take(const LevyEngine* engine, bool withSteps = true);

 private:
    std::string scratch_;  // the library's text, before it is taken
};

// The JSON objects of two statements of the library as one: the taxes of
// both, then their departures; the rules of the first, the steps dropped of
// both. Either empty: the other.
std::string JoinStatementJson(const std::string& first, const std::string& second);

// An amount as the statement shows it: a value of whole cents (two
// decimals) with thousands separators, "1,209.35"; any other text as the
// library gives it.
std::string GroupedAmount(std::string_view text);

// A rate the library writes as a decimal fraction ("0.04703") as a
// percentage, every digit kept: "4.703%". A text that is no plain decimal as
// it stands.
std::string PercentOf(std::string_view text);

// The statement as text: a heading for each tax (its label, taxLabel(tax))
// and a line for each of its steps, then the departures taken, each with its
// standing.
std::string StatementText(const Statement& statement, const Departures& departures,
                          std::string (*taxLabel)(std::int32_t tax, const void* context), const void* context);

// The JSON array of the departures taken: code, tax, standing, text.
std::string DeparturesJson(const Departures& departures);

}  // namespace levycalc::cli
