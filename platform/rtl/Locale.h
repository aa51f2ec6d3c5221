#pragma once
// Locale settings: date and time formats, separators, currency, day and
// month names. One process-wide instance is "the current locale"; it starts
// from the process's POSIX locale (C/POSIX gives fixed US-English settings).

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lumar {

struct TFormatSettings {
    // One character each; a ThousandSeparator, DateSeparator or
    // TimeSeparator of '\0' means the locale has none and nothing is written.
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
    char DateSeparator = '/';
    char TimeSeparator = ':';
    char ListSeparator = ',';
    std::string CurrencyString = "$";
    int CurrencyDecimals = 2;
    // Date-time pictures of the picture language (FormatDateTime).
    std::string ShortDateFormat = "m/d/yyyy";
    std::string LongDateFormat = "dddd, mmmm d, yyyy";
    std::string ShortTimeFormat = "h:mm AMPM";
    std::string LongTimeFormat = "h:mm:ss AMPM";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> LongMonthNames{"January", "February", "March",     "April",
                                               "May",     "June",     "July",      "August",
                                               "September", "October", "November", "December"};
    // Sunday first.
    std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    // Two-digit years read by the date parsers fall in the 100 years that
    // start this many years before the current year (with 50 in 2025:
    // 1975..2074). 0 puts them in the current century.
    int TwoDigitYearCenturyWindow = 50;

    // The fixed US-English settings (what the C/POSIX locale maps to).
    static TFormatSettings UsEnglish();
};

// The current locale's settings; mutable so that hosts and tests can pin them.
TFormatSettings& FormatSettings();

// Reloads FormatSettings() from the process's POSIX locale (LC_ALL, LC_TIME,
// LC_NUMERIC, LC_MONETARY, LANG); the C/POSIX locale gives UsEnglish().
// Each category stands alone: one that names a locale the system lacks, or
// C/POSIX, keeps the US-English values of its settings.
void LoadLocaleFormatSettings();

// The code page that matches the character set of the process's POSIX
// locale (LC_ALL, LC_CTYPE, LANG): UTF-8 (65001) for a UTF-8 locale and for
// C/POSIX, as current tools treat it; a Windows code page for a locale in
// that code page; UTF-8 for any other character set, since UTF-8 keeps every
// character such a locale can show.
int LocaleCodePage();

// The settings LoadLocaleFormatSettings would install, without installing them.
TFormatSettings ReadLocaleFormatSettings();

// Converts a strftime date or time format (as a locale gives it) into the
// date-time picture language: %d -> dd, %e -> d, %m -> mm, %b -> mmm,
// %B -> mmmm, %y -> yy, %Y -> yyyy, %H %I -> hh, %k %l -> h, %M -> nn,
// %S -> ss, %p -> AMPM, %a -> ddd, %A -> dddd, %D %F %T %R %r expanded;
// literal letters are quoted; elements without an equivalent are dropped.
// `ampmTimeFormat` is what %r stands for (the locale's T_FMT_AMPM).
std::string StrftimeToPicture(std::string_view format, std::string_view ampmTimeFormat = "%I:%M:%S %p");

// The decimal separator alone, for TFormatSettingsGuard.
struct TDecimalSeparatorOnly {
    char Separator;
};

// Sets FormatSettings() for the lifetime of the guard, then restores it.
class TFormatSettingsGuard {
public:
    explicit TFormatSettingsGuard(const TFormatSettings& settings);
    // Changes only the decimal separator: cheap enough to wrap each value
    // that must be written with "." whatever the locale.
    explicit TFormatSettingsGuard(TDecimalSeparatorOnly only);
    ~TFormatSettingsGuard();
    TFormatSettingsGuard(const TFormatSettingsGuard&) = delete;
    TFormatSettingsGuard& operator=(const TFormatSettingsGuard&) = delete;

private:
    std::optional<TFormatSettings> FSaved;   // none: only the separator changed
    char FSavedDecimalSeparator;
};

}  // namespace lumar
