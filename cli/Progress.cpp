#include "cli/Progress.h"

#include <unistd.h>

#include <cstdio>

namespace lumar::cli {

bool StdErrIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

void TProgress::Attach(TLumar& exporter) {
    if (!FEnabled) return;
    exporter.OnFetchedRecord = [this](TLumar&, int32_t recNo) { Tick("reading", recNo, false); };
    exporter.OnExportedRecord = [this](TLumar&, int32_t recNo) { Tick("exported", int64_t{recNo} + 1, false); };
}

void TProgress::Tick(const char* what, int64_t rows, bool force) {
    if (what != FWhat) {
        // A new pass: its rate counts from its own start.
        FStart = std::chrono::steady_clock::now();
        FWhat = what;
    }
    FRows = rows;
    // The clock is read every few thousand rows only: it costs more than a row.
    if (!force && (rows & 4095) != 0) return;
    auto now = std::chrono::steady_clock::now();
    if (!force && now - FLast < std::chrono::milliseconds(200)) return;
    FLast = now;
    double seconds = std::chrono::duration<double>(now - FStart).count();
    double rate = seconds > 0 ? static_cast<double>(rows) / seconds : 0;
    std::fprintf(stderr, "\rlumar-export: %s %lld rows, %.0f rows/s   ", what, static_cast<long long>(rows), rate);
    std::fflush(stderr);
}

void TProgress::Finish() {
    if (!FEnabled || FRows == 0) return;
    Tick(FWhat, FRows, true);
    std::fputc('\n', stderr);
}

}  // namespace lumar::cli
