#pragma once
// Date-time values: days since 30 December 1899 (day 0) in the integral
// part, the time of day as a fraction of a day.

#include <cstdint>

namespace lumar {

using TDateTime = double;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Throw EConvertError "Invalid argument to date encode" /
// "Invalid argument to time encode" for values out of range.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result);

void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);
// Day of the week, 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime value);

TDateTime Now();
TDateTime Date();

}  // namespace lumar
