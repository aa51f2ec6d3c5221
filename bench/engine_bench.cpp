// Rendering throughput of the engine: a memory dataset of typed columns is
// exported through the record loop and the cell rendering into a null
// stream, one text row per record.

#include <benchmark/benchmark.h>

#include "bench/support/OrdersWorkload.h"
#include "platform/rtl/Streams.h"

using namespace lumar;
using namespace lumar::bench;

namespace {

// Every row as its formatted cells joined by commas.
void BM_RenderRows(benchmark::State& state) {
    TMemDataSet& ds = OrdersWorkload(state.range(0));
    TSeparatedRows e;
    e.SetDataSet(&ds);
    e.SetAllowCaptions(false);
    for (auto _ : state) {
        TNullStream out;
        e.ExportToStream(out);
        benchmark::DoNotOptimize(out.BytesWritten());
    }
    CountRows(state);
}

}  // namespace

BENCHMARK(BM_RenderRows)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
