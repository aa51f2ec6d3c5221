#pragma once
// Date and time values as SQL databases keep them in text and numbers:
// ISO 8601 texts ("2024-03-15", "13:45:00", "2024-03-15 13:45:00.250",
// also with 'T' between date and time) and Julian day numbers. Conversions
// give TDateTime values (days since 30 December 1899).
//
// A date-time may end with a UTC offset ('Z', "+02", "+0200", "+02:00",
// "-03:30", "+00:53:28"). A TDateTime holds no zone, so such a value becomes
// the UTC time of the same instant: "2024-03-15T13:45:00+02:00" is
// 15 March 2024, 11:45. Values without an offset are taken as they stand.

#include <string_view>

#include "platform/rtl/DateUtils.h"

namespace lumar {

// "YYYY-MM-DD", optionally followed by ' ' or 'T', a time of day and a UTC
// offset; false for text of another form and for a UTC time outside the
// years 1 to 9999.
bool TryIsoToDateTime(std::string_view text, TDateTime& value);
// "HH:MM", "HH:MM:SS" or "HH:MM:SS.fff" (any number of fraction digits);
// the value is the fraction of a day.
bool TryIsoToTime(std::string_view text, TDateTime& value);
// A Julian day number (the numbers SQLite's date functions take) as a
// date-time; false outside the years 1 to 9999.
bool TryJulianDayToDateTime(double julianDay, TDateTime& value);
// Days since 30 December 1899, 00:00, counted on one line (-0.75 is
// 29 December, 06:00) as a date-time, whose days before 1899 count down
// while their time of day counts up (-1.25); false outside the years 1 to
// 9999.
bool TryDayCountToDateTime(double days, TDateTime& value);

}  // namespace lumar
