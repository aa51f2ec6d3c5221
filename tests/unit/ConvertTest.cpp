/*
 * Checks the conversions from text to integers, floating point numbers, dates and times, mostly
 * with tables of texts and the values they must give. The Try functions run through the tables of
 * good and bad texts; the throwing ones are then checked for their message, which ErrorOf catches
 * and returns. Format settings are either passed to the call or set for a scope with
 * TFormatSettingsGuard, which is where the calls without a settings argument get theirs. The last
 * test checks that ordinary texts are parsed without allocating memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "AllocationCounter.h"
#include "LocaleFixtures.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"

using namespace lumar;
using lumar::testing::GermanSettings;
using lumar::testing::IsoSettings;
using lumar::testing::UsSettings;

namespace {

// Returns the message of an EConvertError. When nothing is thrown the placeholder text comes back,
// so the comparison fails and shows why; an exception of another type passes through and fails the
// test.
template <typename F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return "(no error)";
}

// Adds the time as a fraction of a day, which holds from day 0 on. Before day 0 the time is
// subtracted instead: 12/29/1899 6:00 AM is -1 - 0.25 = -1.25, while this sum would give -0.75.
// That is why the date-and-time table writes that value out.
TDateTime At(int y, int m, int d, int h = 0, int n = 0, int s = 0, int ms = 0) {
    return EncodeDate(y, m, d) + EncodeTime(h, n, s, ms);
}

}  // namespace

TEST(StrToInt, AcceptsDecimalAndHexadecimal) {
    // Blanks and tabs around the number are ignored, and a sign goes before the hexadecimal
    // prefix: "-$10" is -16, but "$-1" is refused below. The value has to fit, not the digit
    // count: "$000000001" has nine digits and passes, "$100000000" needs 33 bits and fails.
    const struct {
        const char* Text;
        int32_t Value;
    } good[] = {
        {"1234", 1234},         {" -42 ", -42},          {"\t+7", 7},
        {"007", 7},             {"$1F", 31},             {"0x1F", 31},
        {"0XfF", 255},          {"-$10", -16},           {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"$7FFFFFFF", 2147483647},
        {"$FFFFFFFF", -1},      // hexadecimal is a bit pattern
        {"$000000001", 1},
    };
    for (const auto& c : good) {
        int32_t v = 0;
        EXPECT_TRUE(TryStrToInt(c.Text, v)) << c.Text;
        EXPECT_EQ(v, c.Value) << c.Text;
    }
    for (const char* bad : {"", " ", "+", "-", "2147483648", "-2147483649", "99999999999999999999", "$100000000",
                            "12a", "1 2", "1.0", "0x", "$", "x1", "1e3", "--1", "$-1"}) {
        // The 99 shows that a refused text leaves the output variable as it was.
        int32_t v = 99;
        EXPECT_FALSE(TryStrToInt(bad, v)) << bad;
        EXPECT_EQ(v, 99) << bad;
    }
    EXPECT_EQ(ErrorOf([] { StrToInt("12a"); }), "'12a' is not a valid integer value");
    // The default replaces the error only; a readable text such as " 12 " still gives its own
    // value.
    EXPECT_EQ(StrToIntDef("12a", -1), -1);
    EXPECT_EQ(StrToIntDef(" 12 ", -1), 12);
}

TEST(StrToInt, SixtyFourBits) {
    int64_t v = 0;
    EXPECT_TRUE(TryStrToInt64("9223372036854775807", v));
    EXPECT_EQ(v, std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(TryStrToInt64("-9223372036854775808", v));
    EXPECT_EQ(v, std::numeric_limits<int64_t>::min());
    EXPECT_TRUE(TryStrToInt64("$FFFFFFFFFFFFFFFF", v));
    EXPECT_EQ(v, -1);
    // This is 2 to the power of 32, which would come out as 0 if the value passed through 32 bits.
    EXPECT_TRUE(TryStrToInt64("4294967296", v));
    EXPECT_EQ(v, 4294967296);
    EXPECT_FALSE(TryStrToInt64("9223372036854775808", v));
    // This is 2 to the power of 64, which would wrap round to 0; the overflow has to be noticed
    // while the digits are added up. The text above is just one past the largest value.
    EXPECT_FALSE(TryStrToInt64("18446744073709551616", v));
    EXPECT_EQ(ErrorOf([] { StrToInt64("x"); }), "'x' is not a valid integer value");
}

TEST(StrToFloat, ParsesExactlyWithTheLocaleSeparator) {
    const TFormatSettings us = UsSettings();
    const struct {
        const char* Text;
        double Value;
    } good[] = {
        {"3.14159", 3.14159},
        {"0.1", 0.1},
        {" -1.5e3 ", -1500},
        {"+2.5E-3", 0.0025},
        {".5", 0.5},
        {"5.", 5},
        {"007", 7},
        {"1e308", 1e308},
        {"2.2250738585072014e-308", 2.2250738585072014e-308},
        {"9007199254740993", 9007199254740992.0},   // correctly rounded (to even)
        {"0.30000000000000004", 0.30000000000000004},
        {"1e-400", 0},                              // too small: zero
        {"-0", -0.0},
    };
    for (const auto& c : good) {
        // Starts at -1 so that the rows expecting 0 pass only if the parser writes the result.
        double v = -1;
        EXPECT_TRUE(TryStrToFloat(c.Text, v, us)) << c.Text;
        // Compared exactly, not within a tolerance: the parser must give the double nearest to the
        // text.
        EXPECT_EQ(v, c.Value) << c.Text;
    }
    // Too large is an error, while too small is not: "1e400" is refused here and "1e-400" gives 0
    // above. Thousands separators, hexadecimal and the words for infinity and not-a-number are
    // refused too.
    for (const char* bad : {"", " ", ".", "-", "e5", "1e", "1e+", "1,5", "1,234", "1.2.3", "inf", "nan", "INF",
                            "0x10", "1e400", "-1e400", "1 000", "1.5x", "$5", "1d5"}) {
        double v = 99;
        EXPECT_FALSE(TryStrToFloat(bad, v, us)) << bad;
        EXPECT_EQ(v, 99) << bad;
    }
    EXPECT_EQ(ErrorOf([&] { StrToFloat("abc", us); }), "'abc' is not a valid floating point value");
}

TEST(StrToFloat, GermanSeparator) {
    const TFormatSettings de = GermanSettings();
    double v = 0;
    EXPECT_TRUE(TryStrToFloat("1234,5", v, de));
    EXPECT_EQ(v, 1234.5);
    EXPECT_TRUE(TryStrToFloat("-0,1e-2", v, de));
    EXPECT_EQ(v, -0.001);
    // The point is not skipped as a thousands separator, which would turn "1.5" into 15.
    EXPECT_FALSE(TryStrToFloat("1.5", v, de));
    EXPECT_FALSE(TryStrToFloat("1.234,5", v, de));
    // Longer than the parser's stack buffer.
    const std::string longText = "0," + std::string(200, '0') + "15";
    EXPECT_TRUE(TryStrToFloat(longText, v, de));
    // The 15 ends at the 202nd decimal place, so the value is 15e-202, that is 1.5e-201.
    EXPECT_EQ(v, 1.5e-201);
    // From here on the calls without a settings argument read the comma too.
    TFormatSettingsGuard guard(de);
    EXPECT_EQ(StrToFloat("2,5"), 2.5);
    EXPECT_EQ(ErrorOf([] { StrToFloat("2.5"); }), "'2.5' is not a valid floating point value");
}

TEST(StrToDate, FollowsTheShortDateOrder) {
    const int year = CurrentYear();
    const struct {
        TFormatSettings Settings;
        const char* Text;
        TDateTime Value;
    } good[] = {
        {UsSettings(), "12/31/2024", At(2024, 12, 31)},
        {UsSettings(), "1/2/2024", At(2024, 1, 2)},
        {UsSettings(), " 12 / 31 / 2024 ", At(2024, 12, 31)},
        {UsSettings(), "2/29/2024", At(2024, 2, 29)},
        {UsSettings(), "12/31/0024", At(24, 12, 31)},     // four digits: taken as written
        {UsSettings(), "12/31/024", At(24, 12, 31)},
        {UsSettings(), "7/4", At(year, 7, 4)},            // no year: this year
        {GermanSettings(), "31.12.2024", At(2024, 12, 31)},
        {GermanSettings(), "4.7", At(year, 7, 4)},
        {IsoSettings(), "2024-12-31", At(2024, 12, 31)},
        {IsoSettings(), "12-31", At(year, 12, 31)},
    };
    for (const auto& c : good) {
        TDateTime v = -1;
        EXPECT_TRUE(TryStrToDate(c.Text, v, c.Settings)) << c.Text;
        EXPECT_EQ(v, c.Value) << c.Text;
    }
    // The separator has to be the locale's own, nothing may follow the date, and a trailing
    // separator is refused even though a date without a year is accepted. A year may have at most
    // four digits, and the day must exist: 2023 has no February 29.
    const struct {
        TFormatSettings Settings;
        const char* Text;
    } bad[] = {
        {UsSettings(), ""},           {UsSettings(), "2/29/2023"},   {UsSettings(), "13/1/2024"},
        {UsSettings(), "12-31-2024"}, {UsSettings(), "12/31/2024x"}, {UsSettings(), "12/31/"},
        {UsSettings(), "12/31/20245"}, {UsSettings(), "12"},         {UsSettings(), "12/31/2024 10:00"},
        {GermanSettings(), "12/31/2024"}, {GermanSettings(), "31.12."},
    };
    for (const auto& c : bad) {
        TDateTime v = -1;
        EXPECT_FALSE(TryStrToDate(c.Text, v, c.Settings)) << c.Text;
    }
    EXPECT_EQ(ErrorOf([] { StrToDate("2/30/2024", UsSettings()); }), "'2/30/2024' is not a valid date");
}

TEST(StrToDate, TwoDigitYearsFollowTheCenturyWindow) {
    const int year = CurrentYear();
    TFormatSettings us = UsSettings();
    // Writes both digits, so 5 becomes "1/1/05", and returns the full year the parser chose. The
    // settings are captured by reference, so the window changed further down applies to the later
    // calls.
    auto parse = [&](int twoDigits) {
        const std::string text = "1/1/" + std::to_string(twoDigits / 10) + std::to_string(twoDigits % 10);
        int y, m, d;
        DecodeDate(StrToDate(text, us), y, m, d);
        return y;
    };
    // With 50 the window runs from 50 years ago to 49 years ahead.
    EXPECT_EQ(parse((year - 50) % 100), year - 50);
    // In 2024, for example, 74 means 1974 and 73 means 2073: neighbouring numbers at the two ends
    // of the window.
    EXPECT_EQ(parse((year + 49) % 100), year + 49);
    EXPECT_EQ(parse(year % 100), year);
    us.TwoDigitYearCenturyWindow = 0;   // the current century
    // Integer division drops the last two digits of the year: 2024 gives 2000, so 99 is 2099 and 0
    // is 2000.
    EXPECT_EQ(parse(99), year / 100 * 100 + 99);
    EXPECT_EQ(parse(0), year / 100 * 100);
}

TEST(StrToTime, HoursMinutesSecondsAndMarkers) {
    // A number alone is an hour. The marker may stand before or after the time, with or without a
    // blank, and its first letter is enough. 12 AM is hour 0, and 12 PM stays 12.
    const struct {
        TFormatSettings Settings;
        const char* Text;
        TDateTime Value;
    } good[] = {
        {UsSettings(), "13:45", EncodeTime(13, 45, 0, 0)},
        {UsSettings(), "13", EncodeTime(13, 0, 0, 0)},
        {UsSettings(), " 1:45:30 ", EncodeTime(1, 45, 30, 0)},
        {UsSettings(), "13:45:30.5", EncodeTime(13, 45, 30, 500)},
        {UsSettings(), "13:45:30.123456", EncodeTime(13, 45, 30, 123)},   // truncated to milliseconds
        {UsSettings(), "1:45 PM", EncodeTime(13, 45, 0, 0)},
        {UsSettings(), "1:45pm", EncodeTime(13, 45, 0, 0)},
        {UsSettings(), "PM 1:45", EncodeTime(13, 45, 0, 0)},
        {UsSettings(), "12:00 AM", EncodeTime(0, 0, 0, 0)},
        {UsSettings(), "12:00 PM", EncodeTime(12, 0, 0, 0)},
        {UsSettings(), "11:59:59 p", EncodeTime(23, 59, 59, 0)},
        {UsSettings(), "9 a", EncodeTime(9, 0, 0, 0)},
        {GermanSettings(), "13:45:30,25", EncodeTime(13, 45, 30, 250)},
        {GermanSettings(), "1:45 PM", EncodeTime(13, 45, 0, 0)},   // AM and PM whatever the locale
    };
    for (const auto& c : good) {
        TDateTime v = -1;
        EXPECT_TRUE(TryStrToTime(c.Text, v, c.Settings)) << c.Text;
        EXPECT_EQ(v, c.Value) << c.Text;
    }
    TFormatSettings localMarkers = UsSettings();
    localMarkers.TimeAMString = "vorm.";
    localMarkers.TimePMString = "nachm.";
    TDateTime v = 0;
    // The locale's own markers count as well, again whatever their case.
    EXPECT_TRUE(TryStrToTime("3:15 NACHM.", v, localMarkers));
    EXPECT_EQ(v, EncodeTime(15, 15, 0, 0));
    // With a marker the hour must lie between 1 and 12, so "13:00 PM" and "0:30 AM" fail although
    // 13:45 alone is fine. A separator must be followed by digits, and a fraction may only follow
    // the seconds, which rules out "13.45".
    for (const char* bad : {"", "abc", "24:00", "13:60", "13:45:60", "13:", "13:45:", "13:45:30.", "13:00 PM",
                            "0:30 AM", "1:45 PX", "1:45 PM PM", "1:2:3:4", "13.45", "12/31/2024"}) {
        TDateTime w = -1;
        EXPECT_FALSE(TryStrToTime(bad, w, UsSettings())) << bad;
    }
    EXPECT_EQ(ErrorOf([] { StrToTime("25:00", UsSettings()); }), "'25:00' is not a valid time");
}

TEST(StrToDateTime, DateBlankTime) {
    // Either half may be missing: a date alone means midnight, a time alone falls on day 0.
    const struct {
        TFormatSettings Settings;
        const char* Text;
        TDateTime Value;
    } good[] = {
        {UsSettings(), "12/31/2024 13:45:00", At(2024, 12, 31, 13, 45)},
        {UsSettings(), "12/31/2024  1:45 PM", At(2024, 12, 31, 13, 45)},
        {UsSettings(), "12/31/2024", At(2024, 12, 31)},
        {UsSettings(), "13:45", EncodeTime(13, 45, 0, 0)},
        {UsSettings(), "12/29/1899 6:00 AM", -1.25},   // before day 0 the time counts away from zero
        {IsoSettings(), "2024-12-31 13:45:00", At(2024, 12, 31, 13, 45)},
        {IsoSettings(), "2024-12-31 13:45:00.250", At(2024, 12, 31, 13, 45, 0, 250)},
        {GermanSettings(), "31.12.2024 13:45", At(2024, 12, 31, 13, 45)},
    };
    for (const auto& c : good) {
        TDateTime v = -1;
        EXPECT_TRUE(TryStrToDateTime(c.Text, v, c.Settings)) << c.Text;
        EXPECT_EQ(v, c.Value) << c.Text;
    }
    // The blank between date and time is required, and one valid half does not make up for a bad
    // one.
    for (const char* bad : {"", "12/31/202413:45", "12/31/2024 25:00", "12/31/2024 13:45 x", "x 12/31/2024",
                            "2/30/2024 10:00", "12/31/2024 10:00 12/31/2024"}) {
        TDateTime v = -1;
        EXPECT_FALSE(TryStrToDateTime(bad, v, UsSettings())) << bad;
    }
    EXPECT_EQ(ErrorOf([] { StrToDateTime("31.12.2024", UsSettings()); }), "'31.12.2024' is not a valid date and time");
    TFormatSettingsGuard guard(IsoSettings());
    EXPECT_EQ(StrToDateTime("2024-12-31 00:00:01"), At(2024, 12, 31, 0, 0, 1));
    EXPECT_EQ(StrToDate("2024-12-31"), At(2024, 12, 31));
    EXPECT_EQ(StrToTime("00:00:01"), EncodeTime(0, 0, 1, 0));
}

TEST(Parsers, TypicalTextsAllocateNothing) {
    // The settings are made before the count is taken, so that building them is not counted.
    const TFormatSettings us = UsSettings();
    const TFormatSettings iso = IsoSettings();
    const TFormatSettings de = GermanSettings();
    int32_t i = 0;
    double f = 0, g = 0;
    TDateTime d = 0, dt = 0;
    const auto before = lumar::testing::AllocationCount();
    // One plain expression instead of an assertion for each call, so that no assertion runs
    // between the two readings of the allocation count.
    const bool ok = TryStrToInt("1234", i) && TryStrToFloat("3.14159", f, us) && TryStrToFloat("3,14159", g, de) &&
                    TryStrToDate("12/31/2024", d, us) && TryStrToDateTime("2024-12-31 13:45:00", dt, iso);
    EXPECT_EQ(lumar::testing::AllocationCount(), before);
    EXPECT_TRUE(ok);
    EXPECT_EQ(f, g);
}
