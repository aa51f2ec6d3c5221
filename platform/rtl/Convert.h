#pragma once
// Locale-aware text to number and date-time conversion.
//
// The Str* functions throw EConvertError with the classic messages:
//   '<text>' is not a valid integer value
//   '<text>' is not a valid floating point value
//   '<text>' is not a valid date
//   '<text>' is not a valid time
//   '<text>' is not a valid date and time
// None of the parsers allocates.

#include <cstdint>
#include <string_view>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Locale.h"

namespace lumar {

// Decimal integer with optional sign and surrounding blanks (spaces, tabs);
// "$" or "0x" after the sign give hexadecimal. Decimal values outside the
// type's range do not convert; hexadecimal ones convert up to all bits set
// (as the classic routines do, "$FFFFFFFF" is -1) and fail beyond.
bool TryStrToInt(std::string_view s, int32_t& value);
int32_t StrToInt(std::string_view s);
bool TryStrToInt64(std::string_view s, int64_t& value);
int64_t StrToInt64(std::string_view s);
int32_t StrToIntDef(std::string_view s, int32_t def);

// Decimal number with the locale's decimal separator, optional sign and
// exponent, surrounding blanks allowed; no thousands separators, no
// hexadecimal, no INF/NAN. The result is the correctly rounded double.
// Values too large for a double do not convert; values too small become 0.
bool TryStrToFloat(std::string_view s, double& value);
bool TryStrToFloat(std::string_view s, double& value, const TFormatSettings& fs);
double StrToFloat(std::string_view s);
double StrToFloat(std::string_view s, const TFormatSettings& fs);

// Dates: two or three numbers separated by the date separator (blanks
// allowed around each), in the order of ShortDateFormat (its first d, m or
// y decides: month-day-year, day-month-year or year-month-day). Without a
// year the current year; a year of one or two digits falls in the century
// window (TwoDigitYearCenturyWindow), longer ones are taken as written.
//
// Times: h[:n[:s[<decimal separator>fraction]]] with the time separator, the
// fraction of a second truncated to milliseconds, and an optional marker
// before or after: the locale's TimeAMString/TimePMString, AM, PM, A or P
// (ignoring case); with a marker the hour must be 1..12.
//
// Date and time: a date, one or more blanks, a time; a date alone or a time
// alone also converts.
bool TryStrToDate(std::string_view s, TDateTime& value);
bool TryStrToTime(std::string_view s, TDateTime& value);
bool TryStrToDateTime(std::string_view s, TDateTime& value);
bool TryStrToDate(std::string_view s, TDateTime& value, const TFormatSettings& fs);
bool TryStrToTime(std::string_view s, TDateTime& value, const TFormatSettings& fs);
bool TryStrToDateTime(std::string_view s, TDateTime& value, const TFormatSettings& fs);
TDateTime StrToDate(std::string_view s);
TDateTime StrToTime(std::string_view s);
TDateTime StrToDateTime(std::string_view s);
TDateTime StrToDate(std::string_view s, const TFormatSettings& fs);
TDateTime StrToTime(std::string_view s, const TFormatSettings& fs);
TDateTime StrToDateTime(std::string_view s, const TFormatSettings& fs);

}  // namespace lumar
