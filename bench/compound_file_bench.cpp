// Throughput of the compound-file writer: a 50 MB "Workbook" stream stored
// in a container, written to a null stream (the container work alone) and
// to a memory stream (plus copying every byte once). The memory stream is
// reused across iterations: first touches of fresh memory cost the same
// for any writer and would swamp what is measured here.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/rtl/Streams.h"
#include "xls/CompoundFile.h"

namespace {

constexpr size_t kStreamSize = 50u * 1000 * 1000;

const std::string& Workbook() {
    static const std::string data = [] {
        std::string d(kStreamSize, '\0');
        for (size_t i = 0; i < d.size(); ++i) d[i] = static_cast<char>(i * 131 + (i >> 9));
        return d;
    }();
    return data;
}

void BM_CompoundFileToNullStream(benchmark::State& state) {
    const std::string& data = Workbook();
    for (auto _ : state) {
        lumar::TNullStream out;
        lumar::WriteCompoundFile(out, u"Workbook", data);
        benchmark::DoNotOptimize(out.BytesWritten());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_CompoundFileToNullStream)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CompoundFileToMemoryStream(benchmark::State& state) {
    const std::string& data = Workbook();
    lumar::TMemoryStream out;
    lumar::WriteCompoundFile(out, u"Workbook", data);   // touch the memory once, untimed
    for (auto _ : state) {
        out.Clear();
        lumar::WriteCompoundFile(out, u"Workbook", data);
        benchmark::DoNotOptimize(out.Memory());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_CompoundFileToMemoryStream)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
