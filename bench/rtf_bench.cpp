// Throughput of the RTF export next to a plain row export of the same
// memory dataset (the engine's rendering with a separator and a line end,
// about what a CSV row costs), both into a null stream. A third run gives
// every tenth row's cells a host font and background, so that the
// document's tables grow while rows are written.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "engine/Lumar.h"
#include "formats/LumarRTF.h"
#include "platform/data/MemDataSet.h"
#include "platform/rtl/Streams.h"

using namespace lumar;

namespace {

class TPlainRows : public TLumar {
protected:
    void WriteDataRow() override {
        std::string row;
        for (int i = 0; i < Columns().Count(); ++i) {
            if (i) row += ',';
            row += GetColData(i, true);
        }
        GetWriter().WriteLn(row);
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
    static const char* names[] = {"Zo\xeb M\xfcller", "Jos\xe9 Garc\xed" "a", "Mark Smith", "Olivia Rossi"};
    static const char* cities[] = {"M\xfcnchen", "Z\xfcrich", "New York, NY", "Lyon", "Oslo"};
    const TDateTime base = 43831;   // 1 January 2020
    for (int64_t i = 0; i < rows; ++i) {
        double price = 1.25 + static_cast<double>(i % 1000) / 7.0;
        int qty = static_cast<int>(i % 17) + 1;
        ds->AppendRecord({i + 1, names[i % 4], cities[i % 5], qty, price, price * qty,
                          TMemValue::Date(base + static_cast<double>(i % 1500)), i % 3 == 0});
    }
    ds->Open();
    built = rows;
    return *ds;
}

// Exports into a null stream; an export whose tables grow needs a stream it
// can read back, and gets a file.
template <class E>
void RunExport(benchmark::State& state, E& e, bool readable = false) {
    TMemDataSet& ds = Workload(state.range(0));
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
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void BM_PlainRows(benchmark::State& state) {
    TPlainRows e;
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
