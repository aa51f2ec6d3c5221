// Rendering throughput of the engine: a memory dataset of typed columns is
// exported through the record loop and the cell rendering into a null
// stream, one text row per record.

#include <benchmark/benchmark.h>

#include "engine/Lumar.h"
#include "platform/data/MemDataSet.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Streams.h"

using namespace lumar;

namespace {

// Writes every row as the concatenation of its formatted cells.
class TRowExport : public TLumar {
protected:
    void WriteDataRow() override {
        std::string row = GetDataRow(true);
        row += "\r\n";
        GetWriter().Write(row);
    }
};

TMemDataSet& Workload(int64_t rows) {
    static std::unique_ptr<TMemDataSet> ds;
    static int64_t built = -1;
    if (built == rows) return *ds;
    ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("Id", ftInteger);
    ds->AddFieldDef("Customer", ftString, 40);
    ds->AddFieldDef("City", ftString, 30);
    ds->AddFieldDef("Qty", ftSmallint);
    ds->AddFieldDef("Price", ftFloat);
    ds->AddFieldDef("Amount", ftCurrency);
    ds->AddFieldDef("OrderDate", ftDate);
    ds->AddFieldDef("Paid", ftBoolean);
    static const char* cities[] = {"Lyon", "Porto", "Graz", "Turku", "Cork"};
    TDateTime base = EncodeDate(2020, 1, 1);
    for (int64_t i = 0; i < rows; ++i) {
        double price = 1.25 + static_cast<double>(i % 1000) / 7.0;
        int qty = static_cast<int>(i % 17) + 1;
        ds->AppendRecord({i + 1, "Customer " + std::to_string(i % 5000), cities[i % 5], qty, price, price * qty,
                          TMemValue::Date(base + static_cast<double>(i % 1500)), i % 3 == 0});
    }
    ds->Open();
    built = rows;
    return *ds;
}

void BM_RenderRows(benchmark::State& state) {
    TMemDataSet& ds = Workload(state.range(0));
    TRowExport e;
    e.SetDataSet(&ds);
    e.SetAllowCaptions(false);
    for (auto _ : state) {
        TNullStream out;
        e.ExportToStream(out);
        benchmark::DoNotOptimize(out.BytesWritten());
    }
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_RenderRows)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
