// levycalc batch: a payroll of many rows, CSV or JSON Lines, through the
// combined calculation on every core; each row written back in its place
// with its seven results.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "levycalc_engine.h"

namespace levycalc::cli {

enum class Format { Csv, Jsonl };

struct BatchOptions {
    std::string input = "-";             // "-": standard input
    std::string output = "-";            // "-": standard output
    std::optional<Format> inputFormat;   // none: a first character '{' is JSON Lines, anything else CSV
    std::optional<Format> outputFormat;  // none: the input's
    unsigned threads = 0;                // 0: every core
    bool keepGoing = false;
    bool warnings = false;
    bool progress = true;  // on a terminal only, in any case
    std::size_t maxErrors = 20;
    char delimiter = ',';             // of CSV, in and out
    std::vector<std::size_t> extras;  // figures after the seven, as indexes of kFigureNames
    bool replaceResults = false;      // a file with result columns is figured again
    bool compare = false;             // ... or compared with the figures it holds
    std::int32_t rules = LEVY_RULES_COMPATIBLE;
    bool bothRules = false;  // --rules both: the published figures and their differences beside the compatible
    std::string explain;     // --explain FILE: each row's statement, as JSON Lines; "" for none
};

// Runs the batch; returns the exit status (0, or 1 for bad data or a file
// that cannot be read or written). Messages go to standard error. An output
// that is the input file itself is a UsageError, before anything is read.
int RunBatch(const BatchOptions& options);

}  // namespace levycalc::cli
