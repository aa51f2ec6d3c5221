#pragma once
// Locale-aware text to number and date-time conversion.
//
// The Str* functions throw EConvertError with the classic messages:
//   '<text>' is not a valid integer value
//   '<text>' is not a valid floating point value
//   '<text>' is not a valid date
//   '<text>' is not a valid time
//   '<text>' is not a valid date and time

#include <cstdint>
#include <string_view>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Locale.h"

namespace lumar {

// Decimal 32-bit integer with optional sign and surrounding blanks; "$" or
// "0x" prefixes give hexadecimal. Out-of-range values do not convert.
bool TryStrToInt(std::string_view s, int32_t& value);
int32_t StrToInt(std::string_view s);
bool TryStrToInt64(std::string_view s, int64_t& value);
int32_t StrToIntDef(std::string_view s, int32_t def);

// Decimal number with the locale's decimal separator, optional sign and
// exponent, surrounding blanks allowed; no thousands separators.
bool TryStrToFloat(std::string_view s, double& value);
bool TryStrToFloat(std::string_view s, double& value, const TFormatSettings& fs);
double StrToFloat(std::string_view s);
double StrToFloat(std::string_view s, const TFormatSettings& fs);

// Dates in the order of ShortDateFormat (month-day-year, day-month-year or
// year-month-day) with the date separator; a missing year is the current
// year; two-digit years follow the century window. Times h[:n[:s[.z]]] with
// the time separator and an optional AM/PM marker (locale texts or AM/PM).
bool TryStrToDate(std::string_view s, TDateTime& value);
bool TryStrToTime(std::string_view s, TDateTime& value);
bool TryStrToDateTime(std::string_view s, TDateTime& value);
bool TryStrToDate(std::string_view s, TDateTime& value, const TFormatSettings& fs);
bool TryStrToTime(std::string_view s, TDateTime& value, const TFormatSettings& fs);
bool TryStrToDateTime(std::string_view s, TDateTime& value, const TFormatSettings& fs);
TDateTime StrToDate(std::string_view s);
TDateTime StrToTime(std::string_view s);
TDateTime StrToDateTime(std::string_view s);

}  // namespace lumar
