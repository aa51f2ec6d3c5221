// Cost of rendering and parsing one cell with the platform's pictures and
// parsers: the per-cell work of the export engine.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/rtl/Convert.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/FloatFormat.h"

using namespace lumar;

namespace {

// Changes just the date separator, the date picture and the time picture of the US settings, so
// that they fit the text BM_ParseDateTime reads.
TFormatSettings IsoSettings() {
    TFormatSettings fs = TFormatSettings::UsEnglish();
    fs.DateSeparator = '-';
    fs.ShortDateFormat = "yyyy-mm-dd";
    fs.LongTimeFormat = "hh:nn:ss";
    return fs;
}

void BM_FloatPicture(benchmark::State& state) {
    const TFormatSettings fs = TFormatSettings::UsEnglish();
    const TFloatPicture picture("#,###,##0.00");
    std::string out;
    // clear() keeps the capacity, so text of up to 64 characters is appended without an allocation
    // in the timed loop.
    out.reserve(64);
    double v = 1234.5678;
    for (auto _ : state) {
        out.clear();
        picture.FormatTo(v, out, fs);
        benchmark::DoNotOptimize(out.data());
        // The number moves on with each pass: 1234.5678, 1235.8178, 1237.0678.
        v += 1.25;
    }
}
BENCHMARK(BM_FloatPicture);

void BM_FloatToStr(benchmark::State& state) {
    const TFormatSettings fs = TFormatSettings::UsEnglish();
    std::string out;
    out.reserve(64);
    // A third has no exact binary or decimal form, which gives the conversion a long run of digits
    // to settle.
    double v = 1.0 / 3;
    for (auto _ : state) {
        out.clear();
        FloatToStrAppend(v, out, fs);
        benchmark::DoNotOptimize(out.data());
        v += 0.1;
    }
}
BENCHMARK(BM_FloatToStr);

void BM_DateTimePicture(benchmark::State& state) {
    const TFormatSettings fs = TFormatSettings::UsEnglish();
    const TDateTimePicture picture("m/d/yyyy h:mm AMPM");
    std::string out;
    out.reserve(64);
    // A TDateTime counts days with the time as the fraction, so the two parts simply add up; 13:45
    // is about 0.573.
    TDateTime v = EncodeDate(2024, 12, 31) + EncodeTime(13, 45, 0, 0);
    for (auto _ : state) {
        out.clear();
        picture.FormatTo(v, out, fs);
        benchmark::DoNotOptimize(out.data());
        // A hundredth of a day is 14.4 minutes: the time changes with each pass and the date about
        // every 100 passes.
        v += 0.01;
    }
}
BENCHMARK(BM_DateTimePicture);

void BM_ParseInt(benchmark::State& state) {
    int32_t v;
    for (auto _ : state) benchmark::DoNotOptimize(TryStrToInt("1234", v));
}
BENCHMARK(BM_ParseInt);

void BM_ParseFloat(benchmark::State& state) {
    const TFormatSettings fs = TFormatSettings::UsEnglish();
    double v;
    for (auto _ : state) benchmark::DoNotOptimize(TryStrToFloat("3.14159", v, fs));
}
BENCHMARK(BM_ParseFloat);

void BM_ParseDate(benchmark::State& state) {
    const TFormatSettings fs = TFormatSettings::UsEnglish();
    TDateTime v;
    for (auto _ : state) benchmark::DoNotOptimize(TryStrToDate("12/31/2024", v, fs));
}
BENCHMARK(BM_ParseDate);

void BM_ParseDateTime(benchmark::State& state) {
    // The text below is in year-month-day order, unlike the month-first text of BM_ParseDate, so
    // it needs these settings.
    const TFormatSettings fs = IsoSettings();
    TDateTime v;
    for (auto _ : state) benchmark::DoNotOptimize(TryStrToDateTime("2024-12-31 13:45:00", v, fs));
}
BENCHMARK(BM_ParseDateTime);

}  // namespace

BENCHMARK_MAIN();
