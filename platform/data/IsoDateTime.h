#pragma once
// Date and time values as SQL databases keep them in text and numbers:
// ISO 8601 texts ("2024-03-15", "13:45:00", "2024-03-15 13:45:00.250",
// also with 'T' between date and time and a zone designator) and Julian day
// numbers. Conversions give TDateTime values (days since 30 December 1899),
// which carry no zone: a time with a zone designator ("Z", "+02:00",
// "-0530") is taken as the instant it names and given in UTC, the way
// SQLite's own date functions read it.

#include <string>
#include <string_view>

#include "platform/rtl/DateUtils.h"

namespace lumar {

// "YYYY-MM-DD", optionally followed by ' ' or 'T' and a time of day, which
// may end in a zone designator.
bool TryIsoToDateTime(std::string_view text, TDateTime& value);
// "HH:MM", "HH:MM:SS" or "HH:MM:SS.fff" (any number of fraction digits, of
// which the first three count),
// optionally with a zone designator; the value is the fraction of a day
// (in UTC, within one day, with a zone).
bool TryIsoToTime(std::string_view text, TDateTime& value);

// Which parts of a value an ISO 8601 text gives.
enum class TIsoParts { Date, Time, DateTime };
// "YYYY-MM-DD", "HH:MM:SS" or "YYYY-MM-DD HH:MM:SS", the time followed by
// ".fff" when the value has milliseconds. False for a value outside the
// years 1 to 9999.
bool TryDateTimeToIso(TDateTime value, TIsoParts parts, std::string& text);
// A Julian day number (the numbers SQLite's date functions take) as a
// date-time; false outside the years 1 to 9999.
bool TryJulianDayToDateTime(double julianDay, TDateTime& value);
// Days since 30 December 1899, 00:00, counted on one line (-0.75 is
// 29 December, 06:00) as a date-time, whose days before 1899 count down
// while their time of day counts up (-1.25); false outside the years 1 to
// 9999.
bool TryDayCountToDateTime(double days, TDateTime& value);

}  // namespace lumar
