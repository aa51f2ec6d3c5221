// Placeholder implementations so the tree links while the real locale,
// picture and parser units are written. Removed when they land.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/rtl/Convert.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Locale.h"

namespace lumar {
TFormatSettings TFormatSettings::UsEnglish() { return TFormatSettings(); }
// The settings live in a function-local static, built on the first call and handed out by
// reference, so an assignment through this function is seen by later callers in the whole process.
TFormatSettings& FormatSettings() { static TFormatSettings fs; return fs; }
void LoadLocaleFormatSettings() {}
// The initialiser copies the current settings before the body overwrites them; the other way round
// the copy would hold the new ones. The destructor puts the copy back, so nested guards must end
// in reverse order, as scopes make them.
TFormatSettingsGuard::TFormatSettingsGuard(const TFormatSettings& s) : FSaved(FormatSettings()) { FormatSettings() = s; }
TFormatSettingsGuard::~TFormatSettingsGuard() { FormatSettings() = FSaved; }
TFloatPicture::TFloatPicture(std::string_view p) : FPicture(p) {}
// Appends to `out` and leaves the text already there, which is why Format starts from an empty
// string. 2.5 adds "2.50".
void TFloatPicture::FormatTo(double v, std::string& out, const TFormatSettings&) const { char b[64]; snprintf(b, 64, "%.2f", v); out += b; }
std::string TFloatPicture::Format(double v, const TFormatSettings& fs) const { std::string s; FormatTo(v, s, fs); return s; }
std::string FormatFloat(std::string_view p, double v) { return TFloatPicture(p).Format(v, FormatSettings()); }
std::string FormatFloat(std::string_view p, double v, const TFormatSettings& fs) { return TFloatPicture(p).Format(v, fs); }
// Fifteen significant digits keep binary noise out of the text: 0.1 stays "0.1", where seventeen
// would show 0.10000000000000001.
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
// The view is copied because strtoll needs a terminated string. `e` stops at the first character
// not taken, so "12a" fails on the "a"; empty text leaves nothing over and needs its own test. On
// failure `v` keeps its value.
bool TryStrToInt(std::string_view s, int32_t& v) { std::string t(s); char* e; long long r = strtoll(t.c_str(), &e, 10); if (t.empty() || *e) return false; v = (int32_t)r; return true; }
int32_t StrToInt(std::string_view s) { int32_t v = 0; TryStrToInt(s, v); return v; }
bool TryStrToInt64(std::string_view s, int64_t& v) { int32_t x; bool ok = TryStrToInt(s, x); v = x; return ok; }
bool TryStrToFloat(std::string_view s, double& v) { std::string t(s); char* e; v = strtod(t.c_str(), &e); return !t.empty() && !*e; }
double StrToFloat(std::string_view s) { double v = 0; TryStrToFloat(s, v); return v; }
bool TryStrToDateTime(std::string_view, TDateTime&) { return false; }
TDateTime StrToDateTime(std::string_view) { return 0; }
}  // namespace lumar
#include <ctime>
#include "platform/rtl/DateUtils.h"
namespace lumar {
// Moves the day number to a count from 1 March of year 0, so that a leap day ends its year, then
// splits it into 400-year eras of 146097 days. For 25569, z is 719468, era 4, yoe 369, doy 306 and
// mp 10, giving 1 January 1970.
void DecodeDate(TDateTime v, int& y, int& m, int& d) { long z = (long)v - 25569 + 719468; long era = (z >= 0 ? z : z - 146096) / 146097; long doe = z - era * 146097; long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365; long doy = doe - (365 * yoe + yoe / 4 - yoe / 100); long mp = (5 * doy + 2) / 153; d = (int)(doy - (153 * mp + 2) / 5 + 1); m = (int)(mp < 10 ? mp + 3 : mp - 9); y = (int)(yoe + era * 400 + (m <= 2)); }
// Today in the local time zone as a whole day number, by the reverse of DecodeDate's steps:
// January and February count to the year before. The two must keep the same shifts to agree.
TDateTime Date() { time_t t = time(nullptr); struct tm tm; localtime_r(&t, &tm); long y = tm.tm_year + 1900, m = tm.tm_mon + 1; y -= m <= 2; long era = (y >= 0 ? y : y - 399) / 400; long yoe = y - era * 400; long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + tm.tm_mday - 1; long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy; return (double)(era * 146097 + doe - 719468 + 25569); }
}  // namespace lumar
