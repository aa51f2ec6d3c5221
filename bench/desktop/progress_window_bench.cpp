// What the progress window costs an export: the orders workload exported as
// CSV into a null stream, once plainly and once reporting every record to a
// shown progress window (offscreen) the way the export dialog does: a
// posted notification per record and a pass of pending events when due.
// Wall time, since the window's work (repaints, the clock) is part of the
// cost; the two alternate over several repetitions and the fastest of each
// counts, which keeps the figure steady on a busy machine. Prints the extra
// time in per cent (the goal is under 10), also in CPU time, and the cost of
// one notification on its own.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench/support/OrdersWorkload.h"
#include "dialog/LumarDialogProgress.h"
#include "dialog/LumarProgressRelay.h"
#include "formats/LumarASCII.h"
#include "platform/rtl/Streams.h"
#include "ui/ProgressMessages.h"

using namespace lumar;
using namespace lumar::bench;

namespace {

void Export(benchmark::State& state, bool underWindow) {
    TMemDataSet& ds = OrdersWorkload(state.range(0));
    for (auto _ : state) {
        TLumarASCII e;
        e.SetExportType(etCSV);
        e.SetDataSet(&ds);
        TLumarDialogProgressF window(nullptr, &e);
        if (underWindow) {
            window.show();
            BindProgressWindow(e, window);
        }
        TNullStream out;
        e.ExportToStream(out);
        ProcessMessagesNow();
        if (underWindow && window.ExportedRows() != state.range(0)) state.SkipWithError("rows were not counted");
        benchmark::DoNotOptimize(out.BytesWritten());
    }
    CountRows(state);
}

void BM_CsvExport(benchmark::State& state) { Export(state, false); }
void BM_CsvExportUnderProgressWindow(benchmark::State& state) { Export(state, true); }

// One record's notification: a post and the check whether a pass of
// pending events is due (and the pass when it is).
void BM_NotifyExportedRecord(benchmark::State& state) {
    TLumarDialogProgressF window(nullptr, nullptr);
    window.show();
    for (auto _ : state) NotifyProgress(&window, pcExported);
    ProcessMessagesNow();
    if (window.ExportedRows() != static_cast<int64_t>(state.iterations())) state.SkipWithError("miscounted");
}

// One pass of pending events while the counter moves: the notification,
// the label's new text and the window's repaint.
void BM_PassOfPendingEvents(benchmark::State& state) {
    TLumarDialogProgressF window(nullptr, nullptr);
    window.show();
    for (auto _ : state) {
        PostProgress(&window, pcExported);
        ProcessMessagesNow();
    }
}

// Shows the runs as usual and keeps the fastest real and CPU time of each.
class TKeepTimes : public benchmark::ConsoleReporter {
public:
    struct TBest {
        double Real = 0, Cpu = 0;
    };
    std::map<std::string, TBest> Best;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            const std::string name = r.run_name.function_name;
            TBest& b = Best[name];
            const double real = r.GetAdjustedRealTime(), cpu = r.GetAdjustedCPUTime();
            if (b.Real == 0 || real < b.Real) b.Real = real;
            if (b.Cpu == 0 || cpu < b.Cpu) b.Cpu = cpu;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

BENCHMARK(BM_CsvExport)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_CsvExportUnderProgressWindow)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseRealTime();
BENCHMARK(BM_NotifyExportedRecord)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PassOfPendingEvents)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The two exports alternate, so that a busy spell of the machine does
    // not fall on one of them only.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    TKeepTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto plain = reporter.Best["BM_CsvExport"], windowed = reporter.Best["BM_CsvExportUnderProgressWindow"];
    if (plain.Real > 0 && windowed.Real > 0) {
        const double extra = (windowed.Real / plain.Real - 1) * 100, extraCpu = (windowed.Cpu / plain.Cpu - 1) * 100;
        std::fprintf(stderr,
                     "bench: the progress window adds %.1f%% wall time (%.1f%% CPU time) to a 1,000,000-row CSV "
                     "export, fastest of 5 runs each (goal under 10%%): %s\n",
                     extra, extraCpu, extra < 10 ? "goal met" : "GOAL MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
