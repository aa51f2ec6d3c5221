#pragma once
// The progress line on standard error: rows done and rows per second,
// rewritten in place a few times a second.

#include <chrono>
#include <cstdint>

#include "engine/Lumar.h"

namespace lumar::cli {

class TProgress {
public:
    // Shows nothing unless `enabled`.
    explicit TProgress(bool enabled) : FEnabled(enabled) {}
    // Follows the export's pre-passes and data rows.
    void Attach(TLumar& exporter);
    // Ends the line with the final figures.
    void Finish();

private:
    void Tick(const char* what, int64_t rows, bool force);

    bool FEnabled;
    int64_t FRows = 0;
    const char* FWhat = "";
    std::chrono::steady_clock::time_point FStart = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point FLast = FStart;
};

// True when standard error is a terminal.
bool StdErrIsTerminal();

}  // namespace lumar::cli
