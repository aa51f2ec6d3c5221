#pragma once
// Date and time values as SQL databases keep them in text and numbers:
// ISO 8601 texts ("2024-03-15", "13:45:00", "2024-03-15 13:45:00.250",
// also with 'T' between date and time and a trailing 'Z') and Julian day
// numbers. Conversions give TDateTime values (days since 30 December 1899).

#include <string_view>

#include "platform/rtl/DateUtils.h"

namespace lumar {

// "YYYY-MM-DD", optionally followed by ' ' or 'T' and a time of day.
bool TryIsoToDateTime(std::string_view text, TDateTime& value);
// "HH:MM", "HH:MM:SS" or "HH:MM:SS.fff" (any number of fraction digits);
// the value is the fraction of a day.
bool TryIsoToTime(std::string_view text, TDateTime& value);
// A Julian day number (the numbers SQLite's date functions take) as a
// date-time; false outside the years 1 to 9999.
bool TryJulianDayToDateTime(double julianDay, TDateTime& value);

}  // namespace lumar
