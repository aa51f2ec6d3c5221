#include "platform/rtl/DateUtils.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/rtl/Exceptions.h"

namespace lumar {
namespace {

constexpr int64_t kMSecsPerDay = 86400000;

// Days from 1 March of year 0 (proleptic Gregorian) and back; the usual
// era-based arithmetic, exact for every year we accept.
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

// Only for the days of the years we accept (0 <= z < 2^32), which lets the
// divisions by constants run on unsigned 32-bit numbers, the cheapest.
void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
    const auto days = static_cast<uint32_t>(z);
    const uint32_t era = days / 146097;
    const uint32_t doe = days - era * 146097;
    const uint32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const uint32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const uint32_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int64_t>(yoe + era * 400) + (m <= 2);
}

constexpr int64_t kDay0 = DaysFromCivil(1899, 12, 30);
constexpr int64_t kFirstDay = DaysFromCivil(1, 1, 1) - kDay0;       // -693593
constexpr int64_t kLastDay = DaysFromCivil(9999, 12, 31) - kDay0;   // 2958465
static_assert(kFirstDay == -693593 && kLastDay == 2958465);

// Splits a value into whole days and milliseconds of the day, rounding to
// the nearest millisecond first. False for values out of range.
bool SplitValue(TDateTime value, int64_t& days, int64_t& msOfDay) {
    // The bound keeps value * kMSecsPerDay inside int64 and rejects NaN.
    if (!(std::fabs(value) < 1e9)) return false;
    if (value == std::trunc(value)) {
        // A date without a time (most of them): the same result without the
        // rounding and the 64-bit divisions.
        days = static_cast<int64_t>(value);
        msOfDay = 0;
        return days >= kFirstDay && days <= kLastDay;
    }
    const int64_t ms = std::llround(value * static_cast<double>(kMSecsPerDay));
    days = ms / kMSecsPerDay;                 // truncates towards zero
    msOfDay = ms % kMSecsPerDay;
    if (msOfDay < 0) msOfDay = -msOfDay;      // before day 0 the time is the fraction's magnitude
    return days >= kFirstDay && days <= kLastDay;
}

// Year, month and day of a day number from SplitValue (in range).
void DateOfDay(int64_t days, int& year, int& month, int& day) {
    int64_t y;
    CivilFromDays(days + kDay0, y, month, day);
    year = static_cast<int>(y);
}

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    result = static_cast<TDateTime>(DaysFromCivil(year, month, day) - kDay0);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return false;
    const int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    result = static_cast<TDateTime>(ms) / static_cast<TDateTime>(kMSecsPerDay);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime r;
    if (!TryEncodeDate(year, month, day, r)) throw EConvertError("Invalid argument to date encode");
    return r;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    TDateTime r;
    if (!TryEncodeTime(hour, minute, second, millisecond, r)) throw EConvertError("Invalid argument to time encode");
    return r;
}

bool TryDecodeDateTime(TDateTime value, TDateTimeParts& parts) {
    parts = TDateTimeParts{};
    int64_t days, ms;
    if (!SplitValue(value, days, ms)) return false;
    DateOfDay(days, parts.Year, parts.Month, parts.Day);
    parts.Hour = static_cast<int>(ms / 3600000);
    parts.Minute = static_cast<int>(ms / 60000 % 60);
    parts.Second = static_cast<int>(ms / 1000 % 60);
    parts.Millisecond = static_cast<int>(ms % 1000);
    // Day 0 (30 December 1899) was a Saturday.
    parts.DayOfWeek = static_cast<int>(((days + 6) % 7 + 7) % 7) + 1;
    return true;
}

bool TryDecodeDate(TDateTime value, int& year, int& month, int& day) {
    year = month = day = 0;
    int64_t days, ms;
    if (!SplitValue(value, days, ms)) return false;
    DateOfDay(days, year, month, day);
    return true;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) { TryDecodeDate(value, year, month, day); }

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
    TDateTimeParts p;
    TryDecodeDateTime(value, p);
    hour = p.Hour;
    minute = p.Minute;
    second = p.Second;
    millisecond = p.Millisecond;
}

int DayOfWeek(TDateTime value) {
    TDateTimeParts p;
    TryDecodeDateTime(value, p);
    return p.DayOfWeek;
}

namespace {
std::tm LocalNow(int& millisecond) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    millisecond = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}
}  // namespace

TDateTime Now() {
    int ms;
    const std::tm tm = LocalNow(ms);
    return EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) + EncodeTime(tm.tm_hour, tm.tm_min, tm.tm_sec % 60, ms);
}

TDateTime Date() {
    int ms;
    const std::tm tm = LocalNow(ms);
    return EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

int CurrentYear() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_year + 1900;
}

}  // namespace lumar
