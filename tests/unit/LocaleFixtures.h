#pragma once
// Locale settings the format and parser tests pin: US English (what the
// C locale gives) and a German-like day-month-year locale with a comma as
// decimal separator.

#include "platform/rtl/Locale.h"

namespace lumar::testing {

inline TFormatSettings UsSettings() { return TFormatSettings::UsEnglish(); }

inline TFormatSettings GermanSettings() {
    TFormatSettings fs;
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = '.';
    fs.DateSeparator = '.';
    fs.TimeSeparator = ':';
    fs.ListSeparator = ';';
    fs.CurrencyString = "\x80";   // the euro sign in Windows-1252
    fs.ShortDateFormat = "dd.mm.yyyy";
    fs.LongDateFormat = "dddd, d. mmmm yyyy";
    fs.ShortTimeFormat = "hh:nn";
    fs.LongTimeFormat = "hh:nn:ss";
    fs.TimeAMString = "";
    fs.TimePMString = "";
    fs.ShortMonthNames = {"Jan", "Feb", "M\xE4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    fs.LongMonthNames = {"Januar", "Februar", "M\xE4rz",     "April",   "Mai",      "Juni",
                         "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    fs.ShortDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    fs.LongDayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    return fs;
}

// Year-month-day with '-' and the 24-hour clock, as ISO texts need.
inline TFormatSettings IsoSettings() {
    TFormatSettings fs;
    fs.DateSeparator = '-';
    fs.ShortDateFormat = "yyyy-mm-dd";
    fs.LongTimeFormat = "hh:nn:ss";
    fs.ShortTimeFormat = "hh:nn";
    return fs;
}

}  // namespace lumar::testing
