// HTML export throughput: the rows of a memory dataset with eight typed
// columns written as an HTML table into a null stream, next to the same
// rows written as plain separated text, so that the cost of the markup
// shows as the difference.

#include <benchmark/benchmark.h>

#include "engine/Lumar.h"
#include "formats/LumarHTML.h"
#include "platform/data/MemDataSet.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Streams.h"

using namespace lumar;

namespace {

// Every row as its formatted cells joined by commas.
class TSeparatedRows : public TLumar {
protected:
    void WriteDataRow() override {
        FRow.clear();
        for (int i = 0; i < Columns().Count(); ++i) {
            if (i) FRow += ',';
            FRow += GetColData(i, true);
        }
        FRow += "\r\n";
        GetWriter().Write(FRow);
    }

private:
    std::string FRow;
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
    static const char* cities[] = {"Lyon", "Porto", "Graz", "Turku", "Cork & Kerry"};
    TDateTime base = 43831;   // 2020-01-01
    for (int64_t i = 0; i < rows; ++i) {
        double price = 1.25 + static_cast<double>(i % 1000) / 7.0;
        int qty = static_cast<int>(i % 17) + 1;
        ds->AppendRecord({i + 1, "Customer <" + std::to_string(i % 5000) + ">", cities[i % 5], qty, price,
                          price * qty, TMemValue::Date(base + static_cast<double>(i % 1500)), i % 3 == 0});
    }
    ds->Open();
    built = rows;
    return *ds;
}

template <class Export>
void RunRows(benchmark::State& state, Export& e) {
    TMemDataSet& ds = Workload(state.range(0));
    e.SetDataSet(&ds);
    int64_t bytes = 0;
    for (auto _ : state) {
        TNullStream out;
        e.ExportToStream(out);
        bytes = out.BytesWritten();
    }
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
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
