#include "platform/data/IsoDateTime.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace lumar {

namespace {

// 1 January 0001 and 31 December 9999 as TDateTime day numbers.
constexpr double kFirstDay = -693593;
constexpr double kLastDay = 2958465;
// Julian day number of 30 December 1899, 00:00.
constexpr double kJulianDayOfZero = 2415018.5;

// Days from 1 January 1970 to a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int MonthDays(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view s, size_t& pos, size_t count, int& value) {
    if (pos + count > s.size()) return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

// A zone designator at `pos` up to the end of the text: "Z", or an offset
// "+HH:MM", "+HHMM" or "+HH" (or "-"). `minutes` is the offset east of UTC.
bool ParseZone(std::string_view s, size_t pos, int& minutes) {
    minutes = 0;
    if (pos + 1 == s.size() && s[pos] == 'Z') return true;
    if (pos >= s.size() || (s[pos] != '+' && s[pos] != '-')) return false;
    const int sign = s[pos++] == '-' ? -1 : 1;
    int h, m = 0;
    if (!Digits(s, pos, 2, h)) return false;
    if (pos < s.size()) {
        if (s[pos] == ':') ++pos;
        if (!Digits(s, pos, 2, m)) return false;
    }
    if (pos != s.size() || h > 23 || m > 59) return false;
    minutes = sign * (h * 60 + m);
    return true;
}

// Parses a time of day at `pos` up to the end of the text, where a zone
// designator may follow; `zoneMinutes` is its offset east of UTC (0 without
// one).
bool ParseTime(std::string_view s, size_t pos, TDateTime& value, int& zoneMinutes) {
    zoneMinutes = 0;
    int h, n, sec = 0;
    if (!Digits(s, pos, 2, h) || !Expect(s, pos, ':') || !Digits(s, pos, 2, n)) return false;
    double fraction = 0;
    if (pos < s.size() && s[pos] == ':') {
        ++pos;
        if (!Digits(s, pos, 2, sec)) return false;
        if (pos < s.size() && s[pos] == '.') {
            ++pos;
            // Milliseconds are what a date-time value keeps and its texts
            // show: further digits are read past, so that 23:59:59.999999
            // stays in its second rather than rounding into the next day.
            double scale = 0.1;
            size_t start = pos;
            while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
                if (pos - start < 3) fraction += (s[pos] - '0') * scale;
                scale /= 10;
                ++pos;
            }
            if (pos == start) return false;
        }
    }
    if (h > 23 || n > 59 || sec > 59) return false;
    if (pos != s.size() && !ParseZone(s, pos, zoneMinutes)) return false;
    value = (h * 3600.0 + n * 60.0 + sec + fraction) / 86400.0;
    return true;
}

}  // namespace

bool TryIsoToTime(std::string_view text, TDateTime& value) {
    int zone;
    if (!ParseTime(text, 0, value, zone)) return false;
    // In UTC, within one day, as SQLite's time() reads it.
    value -= zone / 1440.0;
    value -= std::floor(value);
    return true;
}

bool TryIsoToDateTime(std::string_view text, TDateTime& value) {
    size_t pos = 0;
    int y, m, d;
    if (!Digits(text, pos, 4, y) || !Expect(text, pos, '-') || !Digits(text, pos, 2, m) || !Expect(text, pos, '-') ||
        !Digits(text, pos, 2, d))
        return false;
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > MonthDays(y, m)) return false;
    double day = static_cast<double>(DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) + 25569);
    if (pos == text.size()) {
        value = day;
        return true;
    }
    if (text[pos] != ' ' && text[pos] != 'T') return false;
    TDateTime time;
    int zone;
    if (!ParseTime(text, pos + 1, time, zone)) return false;
    if (zone != 0) {
        // The instant in UTC: the offset moves the time of day, and the
        // day with it when it crosses midnight.
        double minutes = time * 1440.0 - zone;
        double days = std::floor(minutes / 1440.0);
        day += days;
        time = (minutes - days * 1440.0) / 1440.0;
        if (day < kFirstDay || day > kLastDay) return false;
    }
    // Days before 30 December 1899 count down while their time of day
    // still counts up: -1.25 is 29 December 1899, 06:00.
    value = day < 0 ? day - time : day + time;
    return true;
}

bool TryDateTimeToIso(TDateTime value, TIsoParts parts, std::string& text) {
    TDateTimeParts p;
    if (!TryDecodeDateTime(value, p)) return false;
    char buf[32];
    char* out = buf;
    auto put = [&out](int v, int digits) {
        for (int i = digits - 1; i >= 0; --i, v /= 10) out[i] = static_cast<char>('0' + v % 10);
        out += digits;
    };
    if (parts != TIsoParts::Time) {
        put(p.Year, 4), *out++ = '-', put(p.Month, 2), *out++ = '-', put(p.Day, 2);
        if (parts == TIsoParts::DateTime) *out++ = ' ';
    }
    if (parts != TIsoParts::Date) {
        put(p.Hour, 2), *out++ = ':', put(p.Minute, 2), *out++ = ':', put(p.Second, 2);
        if (p.Millisecond != 0) *out++ = '.', put(p.Millisecond, 3);
    }
    text.assign(buf, out);
    return true;
}

bool TryJulianDayToDateTime(double julianDay, TDateTime& value) {
    return TryDayCountToDateTime(julianDay - kJulianDayOfZero, value);
}

bool TryDayCountToDateTime(double days, TDateTime& value) {
    if (!std::isfinite(days) || days < kFirstDay || days >= kLastDay + 1) return false;
    if (days < 0) {
        // As in TryIsoToDateTime: whole day down, time of day up.
        double day = std::floor(days);
        days = day - (days - day);
    }
    value = days;
    return true;
}

}  // namespace lumar
