#pragma once
// The benchmarks' shared memory workload: orders with eight typed columns
// (Id, Customer, City, Qty, Price, Amount, OrderDate, Paid) whose texts hold
// accented letters and characters that formats escape, and the reference
// export every format is compared with: formatted cells joined by commas.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Lumar.h"
#include "platform/data/MemDataSet.h"

namespace lumar::bench {

// Built once per row count and kept for the following runs.
inline TMemDataSet& OrdersWorkload(int64_t rows) {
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
    static const char* names[] = {"Zo\xeb M\xfcller", "Jos\xe9 Garc\xed" "a", "Mark \"Smithy\" Smith", "Rossi & <Co>"};
    static const char* cities[] = {"M\xfcnchen", "Z\xfcrich", "New York, NY", "Lyon", "Oslo"};
    const TDateTime base = 43831;   // 1 January 2020
    for (int64_t i = 0; i < rows; ++i) {
        double price = 1.25 + static_cast<double>(i % 1000) / 7.0;
        int qty = static_cast<int>(i % 17) + 1;
        ds->AppendRecord({i + 1, std::string(names[i % 4]) + " " + std::to_string(i % 5000), cities[i % 5], qty,
                          price, price * qty, TMemValue::Date(base + static_cast<double>(i % 1500)), i % 3 == 0});
    }
    ds->Open();
    built = rows;
    return *ds;
}

// Formatted cells joined by commas, one line per row: about what a CSV row
// costs, the yardstick of the other formats.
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

// Rows per second of CPU time over all iterations of `state`.
inline void CountRows(benchmark::State& state) {
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

}  // namespace lumar::bench
