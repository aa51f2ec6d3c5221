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
}  // namespace lumar
