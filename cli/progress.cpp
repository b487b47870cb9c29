#include "progress.h"

#include <unistd.h>

#include <cstdio>

#include "io.h"

namespace levycalc::cli {

namespace {

std::string Duration(double seconds) {
    const long s = static_cast<long>(seconds + 0.5);
    if (s < 60) return std::to_string(s) + " s";
    if (s < 3600) return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
    return std::to_string(s / 3600) + " h " + std::to_string(s / 60 % 60) + " min";
}

}  // namespace

void Progress::Update(std::uint64_t rows, std::uint64_t bytes) {
    if (!enabled_ || rows < kShownFrom) return;
    const auto now = std::chrono::steady_clock::now();
    if (shown_ && now - last_ < std::chrono::milliseconds(250)) return;
    last_ = now;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    std::string line = "\rlevycalc: " + std::to_string(rows) + " rows";
    if (elapsed > 0)
        line += ", " + std::to_string(static_cast<std::uint64_t>(static_cast<double>(rows) / elapsed)) + " rows/s";
    if (total_ > 0 && bytes > 0 && bytes <= total_)
        line += ", " + Duration(elapsed * static_cast<double>(total_ - bytes) / static_cast<double>(bytes)) + " left";
    line += "\x1b[K";
    Put(line);
    shown_ = true;
}

void Progress::Clear() {
    if (shown_) Put("\r\x1b[K");
}

void Progress::Finish(std::uint64_t rows) {
    if (!enabled_ || rows < kShownFrom) return;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    char rate[64] = "";
    if (elapsed > 0) std::snprintf(rate, sizeof rate, ", %.0f rows/s", static_cast<double>(rows) / elapsed);
    char took[32];
    std::snprintf(took, sizeof took, "%.1f s", elapsed);
    Put("\rlevycalc: " + std::to_string(rows) + " rows in " + took + rate + "\x1b[K\n");
    shown_ = false;
}

void Progress::Put(const std::string& s) { WriteAll(STDERR_FILENO, s.data(), s.size()); }

}  // namespace levycalc::cli
