// The SQL, XML, LaTeX and DBF exports over a memory table of eight typed
// columns, written to a file, next to a bare walk of the same rows that
// renders every cell (the work every format shares).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "formats/LumarDBF.h"
#include "formats/LumarLaTeX.h"
#include "formats/LumarSQL.h"
#include "formats/LumarXML.h"
#include "platform/data/MemDataSet.h"
#include "platform/rtl/Streams.h"

using namespace lumar;

namespace {

std::unique_ptr<TMemDataSet> Table(int rows) {
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("ID", ftInteger);
    ds->AddFieldDef("NAME", ftString, 30);
    ds->AddFieldDef("PRICE", ftFloat);
    ds->AddFieldDef("BORN", ftDate);
    ds->AddFieldDef("ACTIVE", ftBoolean);
    ds->AddFieldDef("CITY", ftString, 20);
    ds->AddFieldDef("QTY", ftInteger);
    ds->AddFieldDef("TOTAL", ftCurrency);
    for (int i = 0; i < rows; ++i)
        ds->AppendRecord({i, "Name & \"number\" " + std::to_string(i), i * 1.25, TMemValue::Date(40000 + i % 5000),
                          i % 3 == 0, "City_" + std::to_string(i % 100), i % 1000, i * 0.01});
    ds->Open();
    return ds;
}

// Renders every cell with formatting and writes nothing.
class TRenderOnly : public TLumar {
protected:
    void WriteDataRow() override { benchmark::DoNotOptimize(GetDataRow(true)); }
};

template <class E>
void Export(benchmark::State& state) {
    auto ds = Table(static_cast<int>(state.range(0)));
    const std::string file = "/tmp/lumar_dataformats_bench.out";
    for (auto _ : state) {
        E e;
        e.SetDataSet(ds.get());
        if constexpr (std::is_base_of_v<TLumarText, E>) {
            e.SetFileName(file);
            e.Execute();
        } else {
            TNullStream out;
            e.ExportToStream(out);
        }
    }
    std::remove(file.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One row under N columns that all have the same name: each needs a name of
// its own (NAME, NAME_2, ...), which must cost linear time in N.
void ExportEqualNames(benchmark::State& state) {
    const int columns = static_cast<int>(state.range(0));
    auto ds = std::make_unique<TMemDataSet>();
    std::vector<TMemValue> row;
    for (int i = 0; i < columns; ++i) {
        ds->AddFieldDef("NAME", ftInteger);
        row.emplace_back(i);
    }
    ds->AppendRecord(row);
    ds->Open();
    for (auto _ : state) {
        TLumarXML e;
        e.SetDataSet(ds.get());
        TNullStream out;
        e.ExportToStream(out);
    }
    state.SetItemsProcessed(state.iterations() * columns);
}

}  // namespace

BENCHMARK(Export<TRenderOnly>)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Export<TLumarSQL>)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Export<TLumarXML>)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Export<TLumarLaTeX>)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Export<TLumarDBF>)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportEqualNames)->Arg(8000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
