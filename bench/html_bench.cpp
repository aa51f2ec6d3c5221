// HTML export throughput: the rows of a memory dataset with eight typed
// columns written as an HTML table into a null stream, next to the same
// rows written as plain separated text, so that the cost of the markup
// shows as the difference.

#include <benchmark/benchmark.h>

#include "bench/support/OrdersWorkload.h"
#include "formats/html/LumarHTML.h"
#include "platform/rtl/Streams.h"

using namespace lumar;
using namespace lumar::bench;

namespace {

template <class Export>
void RunRows(benchmark::State& state, Export& e) {
    TMemDataSet& ds = OrdersWorkload(state.range(0));
    e.SetDataSet(&ds);
    int64_t bytes = 0;
    for (auto _ : state) {
        TNullStream out;
        e.ExportToStream(out);
        bytes = out.BytesWritten();
    }
    CountRows(state);
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_SeparatedRows(benchmark::State& state) {
    TSeparatedRows e;
    RunRows(state, e);
}

void BM_HTMLRows(benchmark::State& state) {
    TLumarHTML e;
    RunRows(state, e);
}

}  // namespace

BENCHMARK(BM_SeparatedRows)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HTMLRows)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
