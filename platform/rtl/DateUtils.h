#pragma once
// Date-time values: days since 30 December 1899 (day 0) in the integral
// part, the time of day as a fraction of a day. Before day 0 the integral
// part still counts the days and the time of day is the absolute value of
// the fraction: -1.25 is 29 December 1899, 06:00.

#include <cstdint>

namespace lumar {

using TDateTime = double;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Throw EConvertError "Invalid argument to date encode" /
// "Invalid argument to time encode" for values out of range (years
// 1..9999, hours 0..23, minutes and seconds 0..59, milliseconds 0..999).
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result);

// The value is first rounded to the nearest millisecond, so date and time
// always agree (23:59:59.9996 decodes as midnight of the next day). A value
// outside 1 January 0001 .. 31 December 9999 (or not a number) decodes as
// year, month and day 0 and time 0; TryDecodeDateTime tells it apart.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);

struct TDateTimeParts {
    int Year = 0, Month = 0, Day = 0;
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
    int DayOfWeek = 0;   // 1 = Sunday .. 7 = Saturday
};
bool TryDecodeDateTime(TDateTime value, TDateTimeParts& parts);
// Only the date of TryDecodeDateTime (the same rounding, the same range),
// for pictures that write nothing else.
bool TryDecodeDate(TDateTime value, int& year, int& month, int& day);

// Day of the week, 1 = Sunday .. 7 = Saturday (0 for a value out of range).
int DayOfWeek(TDateTime value);

// The local date and time now; today at midnight; the local current year.
TDateTime Now();
TDateTime Date();
int CurrentYear();

}  // namespace lumar
