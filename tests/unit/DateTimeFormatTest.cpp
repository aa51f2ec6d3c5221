/*
 * Checks the conversion between dates, times and day numbers, and the writing of such values
 * through pictures. Dates are whole days counted from 30 December 1899 and times are fractions of
 * a day, so most values are built by adding EncodeDate and EncodeTime. The picture tests run
 * tables of picture, value and expected text through one checker with fixed US or German settings,
 * which keeps the machine's locale out of the results. The later tests compare parsed pictures
 * with a second source: a fuller picture, a plain walk through the calendar or a stated greatest
 * width.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AllocationCounter.h"
#include "LocaleFixtures.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/Exceptions.h"

using namespace lumar;
using lumar::testing::GermanSettings;
using lumar::testing::UsSettings;

namespace {

// Tuesday, 5 March 2024, 14:07:09.045.
TDateTime Afternoon() { return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45); }

struct TCase {
    const char* Picture;
    TDateTime Value;
    const char* Expected;
};

// The check does not stop at a failure, so one run reports every wrong row of a table, each with
// its picture.
void CheckPictures(const TFormatSettings& fs, std::initializer_list<TCase> cases) {
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(c.Picture, c.Value, fs), c.Expected) << "picture \"" << c.Picture << "\"";
}

}  // namespace

TEST(DateUtils, EncodesAndDecodesAroundDayZero) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_EQ(EncodeDate(2024, 12, 31), 45657);
    // Days before day 0 are negative; 1 January of year 1 is the lowest date accepted.
    EXPECT_EQ(EncodeDate(1, 1, 1), -693593);
    EXPECT_EQ(EncodeDate(9999, 12, 31), 2958465);
    EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
    // Days of the week count from Sunday as 1, which makes Saturday 7 and Tuesday 3.
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7);   // Saturday
    EXPECT_EQ(DayOfWeek(Afternoon()), 3);                 // Tuesday
    EXPECT_EQ(DayOfWeek(-1.25), 6);                       // Friday 29 December 1899

    int y, m, d, h, n, s, ms;
    // Before day 0 the time of day is the fraction's magnitude.
    DecodeDate(-1.25, y, m, d);
    // The whole part, -1, gives 29 December, and the magnitude of the fraction, 0.25, gives 06:00.
    DecodeTime(-1.25, h, n, s, ms);
    EXPECT_EQ(std::vector<int>({y, m, d, h, n, s, ms}), std::vector<int>({1899, 12, 29, 6, 0, 0, 0}));
    // The whole part of -0.75 is 0, so the date is day 0 itself and the time is 18:00, not 06:00
    // of the day before.
    DecodeDate(-0.75, y, m, d);
    DecodeTime(-0.75, h, n, s, ms);
    EXPECT_EQ(std::vector<int>({y, m, d, h}), std::vector<int>({1899, 12, 30, 18}));
    DecodeDate(EncodeDate(1600, 2, 29), y, m, d);
    EXPECT_EQ(std::vector<int>({y, m, d}), std::vector<int>({1600, 2, 29}));

    // The time rounds to the nearest millisecond, carrying into the date.
    DecodeTime(EncodeTime(10, 0, 0, 0) + 0.6 / 86400000, h, n, s, ms);
    EXPECT_EQ(std::vector<int>({h, n, s, ms}), std::vector<int>({10, 0, 0, 1}));
    // This is 0.4 ms short of midnight and rounds to 86400000 ms, a full day. Both decoders must
    // see the same carry: if only the time rounded, the result would be 31 December at 00:00,
    // almost a day early.
    const TDateTime almostMidnight = EncodeDate(2024, 12, 31) + 86399999.6 / 86400000;
    DecodeDate(almostMidnight, y, m, d);
    DecodeTime(almostMidnight, h, n, s, ms);
    EXPECT_EQ(std::vector<int>({y, m, d, h, n, s, ms}), std::vector<int>({2025, 1, 1, 0, 0, 0, 0}));
    // A whole day of milliseconds, each decoded back exactly.
    for (int i = 0; i < 86400000; i += 999) {
        // A step of 999 ms changes the milliseconds on each pass (0, 999, then 1 s 998 ms), so
        // hours, minutes, seconds and milliseconds are all exercised without trying every value.
        DecodeTime(EncodeDate(2024, 1, 1) + EncodeTime(i / 3600000, i / 60000 % 60, i / 1000 % 60, i % 1000), h, n, s,
                   ms);
        ASSERT_EQ(((h * 60 + n) * 60 + s) * 1000 + ms, i);
    }
}

TEST(DateUtils, RejectsValuesOutOfRange) {
    TDateTime v;
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, v));
    EXPECT_FALSE(TryEncodeDate(0, 1, 1, v));
    EXPECT_FALSE(TryEncodeDate(10000, 1, 1, v));
    EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, v));
    EXPECT_FALSE(TryEncodeTime(0, 0, 60, 0, v));
    EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, v));
    try {
        EncodeDate(2024, 13, 1);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid argument to date encode");
    }
    EXPECT_THROW(EncodeTime(-1, 0, 0, 0), EConvertError);
    int y, m, d;
    // Decoding does not throw for a value without a date but sets year, month and day to 0. The
    // same holds below for the day before 1 January of year 1.
    DecodeDate(std::nan(""), y, m, d);
    EXPECT_EQ(y + m + d, 0);
    DecodeDate(EncodeDate(1, 1, 1) - 1, y, m, d);
    EXPECT_EQ(y + m + d, 0);
}

TEST(FormatDateTime, DateElements) {
    const TDateTime v = Afternoon();
    // One or two y write two digits of the year, three or more write all four, padded with zeros:
    // year 12 becomes "0012". Upper and lower case letters mean the same element.
    CheckPictures(UsSettings(), {
        {"yyyymmdd", v, "20240305"},
        {"dd/mm/yy", v, "05/03/24"},
        {"d/m/y", v, "5/3/24"},
        {"yyy", v, "2024"},
        {"yyyyy", v, "2024"},
        {"mmmm d, yyyy", v, "March 5, 2024"},
        {"ddd dddd mmm", v, "Tue Tuesday Mar"},
        {"ddddd", v, "3/5/2024"},
        {"dddddd", v, "Tuesday, March 5, 2024"},
        {"YYYY-MM-DD", v, "2024-03-05"},
        {"Dd", v, "55"},   // runs count only the same character
        {"yyyy", EncodeDate(12, 1, 1), "0012"},
        {"yy", EncodeDate(2007, 1, 1), "07"},
    });
}

TEST(FormatDateTime, TimeElementsAndTwelveHourClock) {
    const TDateTime v = Afternoon();
    const TDateTime early = EncodeTime(0, 30, 0, 0);
    const TDateTime noon = EncodeTime(12, 0, 0, 0);
    // A twelve-hour marker anywhere outside quotes changes the hour of the whole picture, so 0:30
    // is written as 12:30. The markers with a slash keep the case they are written in, while ampm
    // takes its text from the settings. Quoted text between h and m does not end the rule that m
    // means minutes.
    CheckPictures(UsSettings(), {
        {"h:nn:ss", v, "14:07:09"},
        {"hh:mm", v, "14:07"},              // m after h is minutes
        {"h:mm mm/dd", v, "14:07 03/05"},   // ... but not once another letter came between
        {"hh 'o''clock' mm", v, "14 oclock 07"},
        {"z zz zzz zzzz", v, "45 45 045 045"},
        {"hh:nn am/pm", v, "02:07 pm"},
        {"hh:nn AM/PM", v, "02:07 PM"},
        {"h:nn Am/Pm", early, "12:30 Am"},
        {"h:nn a/p", v, "2:07 p"},
        {"h:nn A/P", noon, "12:00 P"},
        {"h:nn ampm", v, "2:07 PM"},
        {"h:nn ampm", early, "12:30 AM"},
        {"am/pm h", v, "pm 2"},             // a marker before the hour counts too
        {"h 'am/pm'", v, "14 am/pm"},       // quoted: no marker
        {"h", noon, "12"},
        {"t", v, "2:07 PM"},
        {"tt", v, "2:07:09 PM"},
        {"nn:ss", v, "07:09"},
    });
}

TEST(FormatDateTime, CompoundsSeparatorsAndLiterals) {
    const TDateTime v = Afternoon();
    // The picture c leaves out the time when hours, minutes and seconds are all zero, and an empty
    // picture acts as c. A quote that is never closed runs to the end, and letters that are no
    // element are copied as they are.
    CheckPictures(UsSettings(), {
        {"c", v, "3/5/2024 2:07:09 PM"},
        {"c", EncodeDate(2024, 3, 5), "3/5/2024"},                        // nothing at midnight
        {"c", EncodeDate(2024, 3, 5) + EncodeTime(0, 0, 0, 5), "3/5/2024"}, // milliseconds do not count
        {"", v, "3/5/2024 2:07:09 PM"},
        {"yyyy-mm-dd hh:nn:ss", v, "2024-03-05 14:07:09"},
        {"'yyyy' yyyy", v, "yyyy 2024"},
        {"\"at\" h", v, "at 14"},
        {"'open", v, "open"},
        {"dd.mm.yyyy", v, "05.03.2024"},
        {"yyyy-mm-dd hh:nn", -1.25, "1899-12-29 06:00"},
        {"Q1 x", v, "Q1 x"},
    });
    // Locale separators for '/' and ':'; none when the separator is '\0'.
    TFormatSettings odd = UsSettings();
    odd.DateSeparator = '-';
    odd.TimeSeparator = '.';
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", v, odd), "05-03-2024 14.07");
    odd.DateSeparator = '\0';
    EXPECT_EQ(FormatDateTime("dd/mm", v, odd), "0503");
    // Locale pictures nest one level only (c still writes its blank).
    odd.ShortDateFormat = "ddddd|yyyy|c|t";
    // The outer ddddd opens the short date picture. Inside it ddddd, c and t are a second level
    // and write nothing, which leaves the bars, the year and the blank that c puts between date
    // and time.
    EXPECT_EQ(FormatDateTime("ddddd", v, odd), "|2024| |");
}

TEST(FormatDateTime, GermanLocale) {
    const TDateTime v = Afternoon();
    // The settings have no morning and afternoon texts, so ampm writes nothing.
    CheckPictures(GermanSettings(), {
        {"dddddd", v, "Dienstag, 5. M\xE4rz 2024"},
        {"dd/mm/yyyy", v, "05.03.2024"},
        {"c", v, "05.03.2024 14:07:09"},
        {"t", v, "14:07"},
        {"ampm", v, ""},
    });
    const TFormatSettings de = GermanSettings();
    EXPECT_EQ(DateToStr(v, de), "05.03.2024");
    EXPECT_EQ(TimeToStr(v, de), "14:07:09");
    EXPECT_EQ(DateTimeToStr(v, de), "05.03.2024 14:07:09");
}

TEST(FormatDateTime, StandardTextsFollowTheCurrentSettings) {
    // The calls below pass no settings and so read the current ones; without the guard their texts
    // would depend on the machine.
    TFormatSettingsGuard guard(UsSettings());
    EXPECT_EQ(DateToStr(Afternoon()), "3/5/2024");
    EXPECT_EQ(TimeToStr(Afternoon()), "2:07:09 PM");
    EXPECT_EQ(DateTimeToStr(Afternoon()), "3/5/2024 2:07:09 PM");
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5)), "3/5/2024");
}

TEST(FormatDateTime, ValuesOutOfRangeFail) {
    const TFormatSettings us = UsSettings();
    try {
        // The value lies beyond the last day, 2958465, so the message can only show it as a
        // number.
        FormatDateTime("yyyy", 1e7, us);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'10000000' is not a valid date and time");
    }
    EXPECT_THROW(FormatDateTime("hh", std::nan(""), us), EConvertError);
    // The time is less than a microsecond short of midnight and ends on 1 January 10000, which is
    // out of range. The 0.999 below is some 86 seconds short and stays in 9999.
    EXPECT_THROW(FormatDateTime("yyyy", EncodeDate(9999, 12, 31) + 0.99999999999, us), EConvertError);
    EXPECT_EQ(FormatDateTime("yyyy", EncodeDate(9999, 12, 31) + 0.999, us), "9999");
}

TEST(DateTimePicture, FormatToAppendsWithoutAllocating) {
    const TFormatSettings us = UsSettings();
    const TDateTimePicture iso("yyyy-mm-dd hh:nn:ss.zzz");
    const TDateTimePicture words("dddd, mmmm d, yyyy h:nn am/pm");
    const TDateTimePicture standard("c");
    std::string out;
    // The room is reserved, and the pictures are parsed, before the count is taken, so that only
    // FormatTo is measured. The texts are compared after the second count for the same reason.
    out.reserve(256);
    const auto before = lumar::testing::AllocationCount();
    iso.FormatTo(Afternoon(), out, us);
    out += '|';
    words.FormatTo(Afternoon(), out, us);
    out += '|';
    standard.FormatTo(Afternoon(), out, us);
    EXPECT_EQ(lumar::testing::AllocationCount(), before);
    EXPECT_EQ(out, "2024-03-05 14:07:09.045|Tuesday, March 5, 2024 2:07 pm|3/5/2024 2:07:09 PM");
}

// A picture of numeric date elements only decodes no more than the date: it
// must round and range-check every value as the full decode does, so its
// text is the date part of a picture that also writes the time.
TEST(DateTimePicture, DateOnlyPicturesWriteTheDateTheFullDecodeGives) {
    const TFormatSettings us = UsSettings();
    const TDateTimePicture date("m/d/yyyy");
    const TDateTimePicture full("m/d/yyyy hh:nn:ss.zzz");
    const TDateTime last = EncodeDate(9999, 12, 31);
    // The values lie in pairs around the rounding limit: 0.99999999 is about 0.86 ms short of
    // midnight and keeps its day, 0.9999999999 is under 0.01 ms short and moves to the next.
    for (TDateTime v : {0.0, -0.0, 0.5, -0.5, -1.25, -1.9999999999, 0.99999999, 0.9999999999, 45366.0, 45366.99999999,
                        45366.9999999999, -693593.0, -693593.999, last, last + 0.999, last + 0.99999999999, last + 1,
                        -693594.0, 1e7, -1e7, std::nan(""), HUGE_VAL}) {
        std::string expected, got;
        try {
            expected = full.Format(v, us);
            // The first blank of the full picture follows the date, so cutting there leaves the
            // date alone. If Format throws, the message takes the place of the text, and both
            // pictures must fail with the same one.
            expected.resize(expected.find(' '));
        } catch (const EConvertError& e) {
            expected = e.Message();
        }
        try {
            got = date.Format(v, us);
        } catch (const EConvertError& e) {
            got = e.Message();
        }
        EXPECT_EQ(got, expected) << v;
    }
}

// Every day of the years 1 to 9999 decodes to the date a plain walk through
// the calendar reaches, and writes its digits in full.
TEST(DateUtils, EveryDayDecodesToTheDateTheCalendarWalkReaches) {
    const TFormatSettings us = UsSettings();
    const TDateTimePicture picture("yyyy-mm-dd|m/d/yy");
    int y = 1, m = 1, d = 1;
    std::string out;
    for (TDateTime v = EncodeDate(1, 1, 1); v <= EncodeDate(9999, 12, 31); v += 1) {
        int year, month, day;
        ASSERT_TRUE(TryDecodeDate(v, year, month, day)) << v;
        ASSERT_TRUE(year == y && month == m && day == d) << v << ": " << year << "-" << month << "-" << day;
        // A day is at most 31, so d % 97 == 1 holds only on the first of a month; the second
        // condition adds every day of the years 1000, 2000 and so on.
        if (d % 97 == 1 || y % 1000 == 0) {   // a sample of the texts
            char expected[32];
            std::snprintf(expected, sizeof expected, "%04d-%02d-%02d|%d/%d/%02d", y, m, d, m, d, y % 100);
            // FormatTo appends, so the text of the last sample has to go first.
            out.clear();
            picture.FormatTo(v, out, us);
            ASSERT_EQ(out, expected);
        }
        // After 31 December 2024 the day becomes 32, which is past the month, so the day returns
        // to 1, the year goes to 2025 and the month to 1.
        if (++d > DaysInMonth(y, m)) d = 1, m = m == 12 ? (++y, 1) : m + 1;
    }
    EXPECT_EQ(y, 10000);
}

// The widest text of a picture of numeric date elements; names and times
// make it depend on the value.
TEST(DateTimePicture, MostColumnsOfNumericDatePictures) {
    const TFormatSettings us = UsSettings();
    // Most is the sum of the widest parts, so m/d/yyyy gives 2 + 1 + 2 + 1 + 4 = 10; -1 means that
    // no width is promised.
    const struct {
        const char* Picture;
        int Most;
    } cases[] = {
        {"m/d/yyyy", 10}, {"yyyy-mm-dd", 10}, {"d.m.yy", 8}, {"ddmmyyyy", 8}, {"'day' d", 6},
        {"mmm d, yyyy", -1}, {"dddd", -1}, {"m/d/yyyy hh:nn", -1}, {"c", -1}, {"ddddd", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TDateTimePicture(c.Picture).MostColumns(us), c.Most) << c.Picture;
        if (c.Most < 0) continue;
        // No date of the calendar is wider.
        const TDateTimePicture picture(c.Picture);
        for (TDateTime v : {EncodeDate(2024, 12, 31), EncodeDate(9999, 12, 28), EncodeDate(1, 1, 1)})
            EXPECT_LE(static_cast<int>(picture.Format(v, us).size()), c.Most) << c.Picture;
    }
}
