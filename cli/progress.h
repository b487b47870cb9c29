// The progress of a long batch on a terminal: one line on standard error,
// rewritten as the rows are figured (rows, rows per second, time left), and
// at the end the rows and the time they took.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace levycalc::cli {

class Progress {
 public:
    // Shows nothing unless enabled, nor for a batch of fewer rows than
    // kShownFrom. totalBytes: the input's size (0: unknown, no time left).
    Progress(bool enabled, std::uint64_t totalBytes)
        : enabled_(enabled), total_(totalBytes), start_(std::chrono::steady_clock::now()) {}

    static constexpr std::uint64_t kShownFrom = 5000;

    // rows figured so far, of the input's first bytes.
    void Update(std::uint64_t rows, std::uint64_t bytes);
    // Before another message: the line of progress goes.
    void Clear();
    void Finish(std::uint64_t rows);

 private:
    static void Put(const std::string& s);

    bool enabled_;
    std::uint64_t total_;
    std::chrono::steady_clock::time_point start_, last_;
    bool shown_ = false;
};

}  // namespace levycalc::cli
