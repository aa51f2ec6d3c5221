// Cost of the decode layer: reading the benchmark workload's rows from
// SQLite into typed fields, and the per-cell pieces of it (ISO dates,
// UTF-8 text into the active code page, the short date picture that
// renders a date field). The render side is measured by the other benches.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/data/Field.h"
#include "platform/data/IsoDateTime.h"
#include "platform/data/SqliteDataSet.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTimeFormat.h"

using namespace lumar;

namespace {

constexpr int kRows = 200000;

// The workload database of bench/workload.sql, built once per run in the
// temporary folder.
const std::string& WorkloadDb() {
    static const std::string path = [] {
        std::string p = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/lumar-decode-bench-" +
                        std::to_string(::getpid()) + ".db";
        std::ifstream in(LUMAR_WORKLOAD_SQL);
        std::stringstream sql;
        sql << "CREATE TEMP TABLE params AS SELECT " << kRows << " AS n;" << in.rdbuf();
        sqlite3* db = nullptr;
        char* error = nullptr;
        std::remove(p.c_str());
        const bool ok = sqlite3_open(p.c_str(), &db) == SQLITE_OK &&
                        sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, &error) == SQLITE_OK;
        const std::string why = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        sqlite3_close(db);
        if (!ok) throw std::runtime_error("decode_bench: cannot build the workload: " + why);
        std::atexit([] { std::remove(WorkloadDb().c_str()); });
        return p;
    }();
    return path;
}

// Every row of the workload loaded into its fields, in code page `state.range(0)`.
void BM_SqliteRows(benchmark::State& state) {
    SetActiveCodePage(static_cast<int>(state.range(0)));
    TSqliteDataSet ds;
    ds.SetDatabaseName(WorkloadDb());
    ds.SetTableName("orders");
    ds.Open();
    for (auto _ : state) {
        int64_t rows = 0;
        for (ds.First(); !ds.Eof(); ds.Next()) ++rows;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(kRows) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    SetActiveCodePage(1252);
}
BENCHMARK(BM_SqliteRows)->Arg(kUtf8CodePage)->Arg(1252)->Unit(benchmark::kMillisecond);

void BM_IsoDate(benchmark::State& state) {
    TDateTime v;
    for (auto _ : state) benchmark::DoNotOptimize(TryIsoToDateTime("2024-03-15", v));
}
BENCHMARK(BM_IsoDate);

void BM_IsoDateTime(benchmark::State& state) {
    TDateTime v;
    for (auto _ : state) benchmark::DoNotOptimize(TryIsoToDateTime("2024-03-15 13:45:07", v));
}
BENCHMARK(BM_IsoDateTime);

// A typical name with one accented letter, in code page `state.range(0)`.
void BM_Utf8Text(benchmark::State& state) {
    SetActiveCodePage(static_cast<int>(state.range(0)));
    std::string out;
    out.reserve(64);
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(Utf8ToAnsiAppend("Customer Number 4711, Jos\xC3\xA9 Garc\xC3\xAD" "a", out));
    }
    SetActiveCodePage(1252);
}
BENCHMARK(BM_Utf8Text)->Arg(kUtf8CodePage)->Arg(1252);

// What the export does per date cell with the default short date picture.
void BM_DateField(benchmark::State& state) {
    const TFormatSettings fs = TFormatSettings::UsEnglish();
    const TDateTimePicture picture(fs.ShortDateFormat);
    TField field(nullptr, "OrderDate", ftDate, 0, 0);
    std::string out;
    out.reserve(64);
    TDateTime day = EncodeDate(2020, 1, 1);
    for (auto _ : state) {
        field.SetDateTime(day);
        TDateTime v;
        field.TypedDateTimeAsText(v);
        out.clear();
        picture.FormatTo(v, out, fs);
        benchmark::DoNotOptimize(out.data());
        day = day < 45000 ? day + 1 : 43831;
    }
}
BENCHMARK(BM_DateField);

}  // namespace

BENCHMARK_MAIN();
