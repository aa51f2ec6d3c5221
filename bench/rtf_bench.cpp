// Throughput of the RTF export next to a plain row export of the same
// memory dataset (the engine's rendering with a separator and a line end,
// about what a CSV row costs), both into a null stream. A third run gives
// every tenth row's cells a host font and background, so that the
// document's tables grow while rows are written.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/support/OrdersWorkload.h"
#include "formats/rtf/LumarRTF.h"
#include "platform/rtl/Streams.h"

using namespace lumar;
using namespace lumar::bench;

namespace {

// Exports into a null stream; an export whose tables grow needs a stream it
// can read back, and gets a file.
template <class E>
void RunExport(benchmark::State& state, E& e, bool readable = false) {
    TMemDataSet& ds = OrdersWorkload(state.range(0));
    e.SetDataSet(&ds);
    const std::string path = "/tmp/lumar_rtf_bench.rtf";
    for (auto _ : state) {
        TNullStream null;
        std::unique_ptr<TFileStream> file;
        if (readable) file = std::make_unique<TFileStream>(path, fmCreate);
        TStream& out = file ? static_cast<TStream&>(*file) : null;
        e.ExportToStream(out);
        state.counters["MB"] = static_cast<double>(out.Size()) / 1e6;
    }
    std::remove(path.c_str());
    CountRows(state);
}

void BM_PlainRows(benchmark::State& state) {
    TSeparatedRows e;
    RunExport(state, e);
}

void BM_RTF(benchmark::State& state) {
    TLumarRTF e;
    RunExport(state, e);
}

void BM_RTFWithCellParams(benchmark::State& state) {
    TLumarRTF e;
    e.OnGetCellParams = [](TLumar&, int32_t recNo, int32_t colNo, const std::string&, TLumarColAlign&, TFont& font,
                           TColor& background) {
        if (recNo % 10 != 0) return;
        font.SetName(colNo % 2 ? "Courier New" : "Times New Roman");
        background = static_cast<TColor>(0x101010 * (colNo + 1));
    };
    RunExport(state, e, true);
}

}  // namespace

BENCHMARK(BM_PlainRows)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RTF)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RTFWithCellParams)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
