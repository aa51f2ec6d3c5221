// Placeholder implementations so the tree links while the real locale,
// picture and parser units are written. Removed when they land.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/rtl/Convert.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Locale.h"

namespace lumar {
TFormatSettings TFormatSettings::UsEnglish() { return TFormatSettings(); }
TFormatSettings& FormatSettings() { static TFormatSettings fs; return fs; }
void LoadLocaleFormatSettings() {}
TFormatSettingsGuard::TFormatSettingsGuard(const TFormatSettings& s) : FSaved(FormatSettings()) { FormatSettings() = s; }
TFormatSettingsGuard::~TFormatSettingsGuard() { FormatSettings() = FSaved; }
TFloatPicture::TFloatPicture(std::string_view p) : FPicture(p) {}
void TFloatPicture::FormatTo(double v, std::string& out, const TFormatSettings&) const { char b[64]; snprintf(b, 64, "%.2f", v); out += b; }
std::string TFloatPicture::Format(double v, const TFormatSettings& fs) const { std::string s; FormatTo(v, s, fs); return s; }
std::string FormatFloat(std::string_view p, double v) { return TFloatPicture(p).Format(v, FormatSettings()); }
std::string FormatFloat(std::string_view p, double v, const TFormatSettings& fs) { return TFloatPicture(p).Format(v, fs); }
void FloatToStrAppend(double v, std::string& out, const TFormatSettings&) { char b[64]; snprintf(b, 64, "%.15g", v); out += b; }
std::string FloatToStr(double v) { std::string s; FloatToStrAppend(v, s, FormatSettings()); return s; }
std::string FloatToStr(double v, const TFormatSettings& fs) { std::string s; FloatToStrAppend(v, s, fs); return s; }
TDateTimePicture::TDateTimePicture(std::string_view p) : FPicture(p) {}
void TDateTimePicture::FormatTo(TDateTime v, std::string& out, const TFormatSettings&) const { out += std::to_string(v); }
std::string TDateTimePicture::Format(TDateTime v, const TFormatSettings& fs) const { std::string s; FormatTo(v, s, fs); return s; }
std::string FormatDateTime(std::string_view p, TDateTime v) { return TDateTimePicture(p).Format(v, FormatSettings()); }
std::string DateToStr(TDateTime v) { return std::to_string(v); }
std::string TimeToStr(TDateTime v) { return std::to_string(v); }
std::string DateTimeToStr(TDateTime v) { return std::to_string(v); }
bool TryStrToInt(std::string_view s, int32_t& v) { std::string t(s); char* e; long long r = strtoll(t.c_str(), &e, 10); if (t.empty() || *e) return false; v = (int32_t)r; return true; }
int32_t StrToInt(std::string_view s) { int32_t v = 0; TryStrToInt(s, v); return v; }
bool TryStrToInt64(std::string_view s, int64_t& v) { int32_t x; bool ok = TryStrToInt(s, x); v = x; return ok; }
bool TryStrToFloat(std::string_view s, double& v) { std::string t(s); char* e; v = strtod(t.c_str(), &e); return !t.empty() && !*e; }
double StrToFloat(std::string_view s) { double v = 0; TryStrToFloat(s, v); return v; }
bool TryStrToDateTime(std::string_view, TDateTime&) { return false; }
TDateTime StrToDateTime(std::string_view) { return 0; }

// Date arithmetic (proleptic Gregorian calendar, day 0 = 30 December 1899).
bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) { static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}; return m == 2 && IsLeapYear(y) ? 29 : d[m - 1]; }
bool TryEncodeDate(int y, int m, int d, TDateTime& r) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return false;
    for (int i = 1; i < m; ++i) d += DaysInMonth(y, i);
    int p = y - 1;
    r = p * 365 + p / 4 - p / 100 + p / 400 + d - 693594;
    return true;
}
bool TryEncodeTime(int h, int n, int s, int ms, TDateTime& r) {
    if (h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59 || ms < 0 || ms > 999) return false;
    r = (h * 3600000.0 + n * 60000.0 + s * 1000.0 + ms) / 86400000.0;
    return true;
}
TDateTime EncodeDate(int y, int m, int d) { TDateTime r; if (!TryEncodeDate(y, m, d, r)) throw EConvertError("Invalid argument to date encode"); return r; }
TDateTime EncodeTime(int h, int n, int s, int ms) { TDateTime r; if (!TryEncodeTime(h, n, s, ms, r)) throw EConvertError("Invalid argument to time encode"); return r; }
void DecodeDate(TDateTime v, int& y, int& m, int& d) {
    long days = static_cast<long>(std::trunc(v)) + 693594;   // days since 1 January of year 1, from 1
    long n = days - 1;
    long y400 = n / 146097; n %= 146097;
    long y100 = n / 36524; if (y100 == 4) y100 = 3; n -= y100 * 36524;
    long y4 = n / 1461; n %= 1461;
    long y1 = n / 365; if (y1 == 4) y1 = 3; n -= y1 * 365;
    y = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    m = 1;
    while (n >= DaysInMonth(y, m)) { n -= DaysInMonth(y, m); ++m; }
    d = static_cast<int>(n + 1);
}
void DecodeTime(TDateTime v, int& h, int& n, int& s, int& ms) {
    long long t = std::llround(std::fabs(v - std::trunc(v)) * 86400000.0);
    ms = static_cast<int>(t % 1000); t /= 1000; s = static_cast<int>(t % 60); t /= 60; n = static_cast<int>(t % 60); h = static_cast<int>(t / 60);
}
int DayOfWeek(TDateTime v) { long d = static_cast<long>(std::trunc(v)); return static_cast<int>(((d - 1) % 7 + 7) % 7) + 1; }
TDateTime Now() { std::time_t t = std::time(nullptr); std::tm tm{}; localtime_r(&t, &tm); return EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) + EncodeTime(tm.tm_hour, tm.tm_min, tm.tm_sec, 0); }
TDateTime Date() { return std::trunc(Now()); }
}  // namespace lumar
