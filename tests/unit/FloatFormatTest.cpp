#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <limits>

#include "AllocationCounter.h"
#include "LocaleFixtures.h"
#include "platform/rtl/FloatFormat.h"

using namespace lumar;
using lumar::testing::GermanSettings;
using lumar::testing::UsSettings;

namespace {

struct TPictureCase {
    const char* Picture;
    double Value;
    const char* Expected;
};

void CheckPictures(const TFormatSettings& fs, std::initializer_list<TPictureCase> cases) {
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.Picture, c.Value, fs), c.Expected) << "picture \"" << c.Picture << "\", value " << c.Value;
}

}  // namespace

TEST(FormatFloat, PlaceholdersGroupingAndLiterals) {
    CheckPictures(UsSettings(), {
        {"#,###,##0.00", 1234567.891, "1,234,567.89"},
        {"#,###,##0.00", 0, "0.00"},
        {"#,###,##0.00", 0.5, "0.50"},
        {"#,###,##0", 1234567, "1,234,567"},
        {"#,###,##0", 999.5, "1,000"},
        {"#,###,##0", 100, "100"},
        {"#,##0", 1234567, "1,234,567"},          // more digits than placeholders
        {"0,000", 5, "0,005"},
        {"0.00,", 1234.5, "1,234.50"},             // a comma anywhere groups
        {"0.00", 3.14159, "3.14"},
        {"0.00", 0.05, "0.05"},
        {"0.000", 0.005, "0.005"},
        {"#.##", 0.5, ".5"},
        {"#.00", 0.5, ".50"},
        {"#.##", 0, ""},
        {"#", 0, ""},
        {"0.##", 5, "5"},
        {"0.0##", 1, "1.0"},
        {"0.###", 1.5, "1.5"},
        {"0.0.0", 1.25, "1.25"},                   // only the first point counts
        {"000", 7, "007"},
        {"00.00$", 12.5, "12.50$"},
        {"0%", 50, "50%"},                         // no scaling
        {"000-000", 123456, "123-456"},
        {"0-0", 123456, "12345-6"},
        {"'Total: '#,##0", 1500, "Total: 1,500"},
        {"\"#\"0", 5, "#5"},
        {"0 'E+0'", 5, "5 E+0"},                   // quoted exponent is text
        {"0x", 5, "5x"},
        {"#,##0", 123456789012345678.0, "123,456,789,012,346,000"},
        // Padding zeros beyond any run of digits a value brings, grouped.
        {"0,000000000000000000000000000000000000000000000000000000000000.0", 1234.5,
         "0,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,001,234.5"},
    });
}

TEST(FormatFloat, RoundsHalfAwayFromZeroOnFifteenDigits) {
    CheckPictures(UsSettings(), {
        {"0.00", 2.675, "2.68"},    // binary value lies just below 2.675
        {"0.00", 0.125, "0.13"},
        {"0.00", 1.005, "1.01"},
        {"0.00", -2.675, "-2.68"},
        {"0", 0.5, "1"},
        {"0", 1.5, "2"},
        {"0", 2.5, "3"},
        {"0", -0.5, "-1"},
        {"0.0", 0.05, "0.1"},
        {"0.00", 9.995, "10.00"},
        {"#,##0.00", 999999.995, "1,000,000.00"},
        {"0", 0.4999999999999999, "1"},     // 15 digits first: 0.500000000000000
    });
}

// The rounding rule against an independent reference built from the exact
// decimal expansion of each double (printf with enough digits): 15
// significant digits half away from zero, then the picture's decimals half
// away from zero.
namespace {

// "0", "0.0", "0.00", ...: the picture of `decimals` places.
std::string Zeros(int decimals) { return decimals ? "0." + std::string(decimals, '0') : "0"; }

std::string ExactReference(double x, int decimals) {
    char exact[900];
    std::snprintf(exact, sizeof exact, "%.780e", x);
    std::string digits;
    const char* p = exact;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    int exponent = std::atoi(p + 1) + 1;   // 0.ddd x 10^exponent
    auto roundUp = [](std::string& d) {    // adds one in the last place
        int k = static_cast<int>(d.size()) - 1;
        while (k >= 0 && d[k] == '9') d[k--] = '0';
        if (k < 0) return true;
        ++d[k];
        return false;
    };
    std::string d15 = digits.substr(0, 15);
    if (digits[15] >= '5' && roundUp(d15)) {
        d15 = "1" + d15.substr(0, 14);
        ++exponent;
    }
    const int keep = exponent + decimals;
    if (keep < 0) return Zeros(decimals);
    std::string kept = keep <= 15 ? d15.substr(0, keep) : d15 + std::string(keep - 15, '0');
    if (keep < 15 && d15[keep] >= '5' && roundUp(kept)) kept = "1" + kept;
    while (static_cast<int>(kept.size()) < decimals + 1) kept = "0" + kept;
    std::string whole = kept.substr(0, kept.size() - decimals);
    const size_t nonZero = whole.find_first_not_of('0');
    whole = nonZero == std::string::npos ? "0" : whole.substr(nonZero);
    return decimals ? whole + "." + kept.substr(kept.size() - decimals) : whole;
}

}  // namespace

// Random values, ties and near-ties included.
TEST(FormatFloat, RoundingMatchesTheExactExpansionOnRandomValues) {
    std::mt19937_64 random(11);
    for (int i = 0; i < 20000; ++i) {
        double x;
        switch (i % 4) {
            case 0: x = std::ldexp(static_cast<double>(random() % 1000000) / 1e6 + 0.5, static_cast<int>(random() % 50) - 25); break;
            case 1: x = static_cast<double>(random() % 10000000) / 1000; break;
            case 2: x = std::strtod((std::to_string(random() % 100000) + "5e-" + std::to_string(random() % 8)).c_str(), nullptr); break;
            default: x = static_cast<double>(random() % 1000) / 7.0 * static_cast<double>(random() % 17 + 1); break;
        }
        const int decimals = static_cast<int>(random() % 6);
        const std::string picture = Zeros(decimals);
        ASSERT_EQ(FormatFloat(picture, x, UsSettings()), ExactReference(x, decimals)) << "value " << x << ", picture " << picture;
    }
}

// Values whose sixteenth significant digit is a 5 in decimal: the double
// lies just above or below the tie, and only the exact expansion tells
// which way the fifteen digits round. The fast scaling must get these right
// or leave them to the exact path.
TEST(FormatFloat, NearTiesAtTheFifteenthDigitRoundByTheExactValue) {
    std::mt19937_64 random(17);
    for (int i = 0; i < 20000; ++i) {
        const std::string text = std::to_string(100000000000000ULL + random() % 900000000000000ULL) + "5e-" +
                                 std::to_string(random() % 12);
        const double x = std::strtod(text.c_str(), nullptr);
        const int decimals = static_cast<int>(random() % 6);
        ASSERT_EQ(FormatFloat(Zeros(decimals), x, UsSettings()), ExactReference(x, decimals)) << "value " << text;
    }
}

TEST(FormatFloat, SectionsAndSigns) {
    CheckPictures(UsSettings(), {
        {"#,##0.00;(#,##0.00)", -1234.5, "(1,234.50)"},
        {"#,##0.00;(#,##0.00)", 1234.5, "1,234.50"},
        {"#,##0.00;(#,##0.00);Zero", 0, "Zero"},
        {"#,##0.00;(#,##0.00);Zero", -0.001, "Zero"},   // rounds to zero: zero section
        {"#,##0.00;(#,##0.00)", -0.001, "0.00"},        // no zero section: the first one
        {"0.00;;Zero", -5, "-5.00"},                    // empty negative section
        {"0.00;", -5, "-5.00"},
        {"0.00;;Zero", 0, "Zero"},
        {"0.00;-0.00;", 0, "0.00"},                     // empty zero section
        {"$#,##0.00", -5, "-$5.00"},                    // the minus leads
        {"0.00", -0.001, "0.00"},                       // no minus on a rounded zero
        {"0.00", -0.005, "-0.01"},
        {"0.00", -0.0, "0.00"},
        {"'a;b' 0;'neg' 0", -3, "neg 3"},               // ';' inside quotes
        {";0", 5, "5"},                                 // empty chosen section: general form
        {";(0)", -5, "(5)"},
    });
}

TEST(FormatFloat, Scientific) {
    CheckPictures(UsSettings(), {
        {"0.00E+00", 12345, "1.23E+04"},
        {"0.00E-00", 12345, "1.23E04"},
        {"0.00E+00", 0.000123, "1.23E-04"},
        {"0.00E-00", 0.000123, "1.23E-04"},
        {"0.00e+000", 0, "0.00e+000"},
        {"0.###E+0", 1.5, "1.5E+0"},
        {"##0.0E+0", 12345, "123.5E+2"},
        {"0.00E+00", -99999, "-1.00E+05"},
        {"0.00E+00", 1e300, "1.00E+300"},
        {"0E+0", 5e-300, "5E-300"},
    });
}

TEST(FormatFloat, GeneralFormForHugeEmptyAndNonFiniteValues) {
    const double inf = std::numeric_limits<double>::infinity();
    CheckPictures(UsSettings(), {
        {"#,##0", 1e18, "1E18"},
        {"#,##0.00", -2.5e19, "-2.5E19"},
        {"", 3.14159, "3.14159"},
        {"0.00", std::nan(""), "NAN"},
        {"0.00", inf, "INF"},
        {"0.00;(0.00)", -inf, "-INF"},
    });
}

TEST(FormatFloat, UsesTheLocaleSeparators) {
    CheckPictures(GermanSettings(), {
        {"#,###,##0.00", 1234567.891, "1.234.567,89"},
        {"0.00", -0.5, "-0,50"},
        {"#.##", 0.25, ",25"},
        {"0.00E+00", 12345, "1,23E+04"},
        {"", 1.5, "1,5"},
    });
    TFormatSettings none = UsSettings();
    none.ThousandSeparator = '\0';
    EXPECT_EQ(FormatFloat("#,##0", 1234567, none), "1234567");
}

TEST(FormatFloat, ExactDecimalsKeepEveryDigitThePictureShows) {
    const std::string big = "12345678901234567890.1234567890";
    struct Case {
        const char* picture;
        std::string decimal;
        const char* expected;
    } cases[] = {
        {"0.0000000000", big, "12345678901234567890.1234567890"},
        {"#,##0.00", big, "12,345,678,901,234,567,890.12"},
        {"0.00;(0.00)", "-" + big, "(12345678901234567890.12)"},
        {"0", "99999999999999999999.5", "100000000000000000000"},
        {"0.00", "0.005", "0.01"},
        {"0.00", "-0.0049999999999999999999", "0.00"},          // zero: no minus sign
        {"0.00;-0.00;zero", "-0.0049999999999999999999", "zero"},
        {"#,##0.00 \"EUR\"", "1234567.890123456789", "1,234,567.89 EUR"},
        {"0.00E+00", big, "1.23E+19"},
        {"", "-00012.3400", "-12.34"},                           // general: the digits themselves
        {"", "0.000", "0"},
        {"0.00", "1" + std::string(70, '0'), "1E70"},            // beyond the digits kept: as a double
    };
    for (const auto& c : cases) {
        std::string out;
        TFloatPicture(c.picture).FormatDecimalTo(c.decimal, out, UsSettings());
        EXPECT_EQ(out, c.expected) << "picture \"" << c.picture << "\", value " << c.decimal;
    }
    std::string german;
    TFloatPicture("#,##0.00").FormatDecimalTo(big, german, GermanSettings());
    EXPECT_EQ(german, "12.345.678.901.234.567.890,12");
    german.clear();
    DecimalToStrAppend(big, german, GermanSettings());
    EXPECT_EQ(german, "12345678901234567890,123456789");
}

TEST(FloatToStr, GeneralFormWithFifteenDigits) {
    const TFormatSettings us = UsSettings();
    const struct {
        double Value;
        const char* Expected;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-0.5, "-0.5"},
        {3.14159, "3.14159"},
        {100, "100"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {1.5e-7, "1.5E-7"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-1.25e-10, "-1.25E-10"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {1234567890123455.0, "1.23456789012346E15"},   // exact ties go away from zero
        {1234567890123445.0, "1.23456789012345E15"},
        {std::ldexp(1.0, -22), "2.38418579101563E-7"},  // 2.384185791015625E-7 exactly
        {std::numeric_limits<double>::max(), "1.79769313486232E308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {std::nan(""), "NAN"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.Value, us), c.Expected) << c.Value;
    EXPECT_EQ(FloatToStr(-1.5e-7, GermanSettings()), "-1,5E-7");
    EXPECT_EQ(FloatToStr(1234.5, GermanSettings()), "1234,5");
}

TEST(FloatToStr, UsesTheCurrentSettings) {
    TFormatSettingsGuard guard(GermanSettings());
    EXPECT_EQ(FloatToStr(2.5), "2,5");
    EXPECT_EQ(FormatFloat("0.0", 2.25), "2,3");
}

TEST(FloatPicture, FormatToAppendsWithoutAllocating) {
    const TFormatSettings us = UsSettings();
    const TFloatPicture grouped("#,###,##0.00;(#,###,##0.00);-");
    const TFloatPicture scientific("0.000E+00");
    std::string out;
    out.reserve(256);
    const auto before = lumar::testing::AllocationCount();
    for (double v : {1234567.891, -0.004, 0.0, 1.0 / 3, 2.675, 1e17})
        grouped.FormatTo(v, out, us), out += '|';
    scientific.FormatTo(6.02214076e23, out, us);
    out += '|';
    FloatToStrAppend(1.0 / 7, out, us);
    out += '|';
    FloatToStrAppend(std::ldexp(1.0, -22), out, us);   // decided on the exact expansion
    EXPECT_EQ(lumar::testing::AllocationCount(), before);
    EXPECT_EQ(out, "1,234,567.89|-|-|0.33|2.68|100,000,000,000,000,000.00|6.022E+23|0.142857142857143|"
                   "2.38418579101563E-7");
}

// The pictures both tests below run over: fixed, grouped, sectioned,
// scientific, optional fraction digits, literals, and none at all.
const char* const kPictures[] = {"#,###,##0",      "0",          "0.00",        "#,##0.00;(#,##0.00);'zero'",
                                 "00.00$",         "#.##",       "0.0E+00",     "'n='#,##0",
                                 "#,##0.000 'kg'", "0;-0;",      "",            "##0.0#"};

TEST(FloatPicture, IntegersFormatAsTheirDoubles) {
    const TFormatSettings fs = UsSettings();
    std::mt19937_64 rng(7);
    std::vector<int64_t> values = {0, 1, -1, 9, 10, 999, -1000, 999'999'999'999'999, -999'999'999'999'999,
                                   1'000'000'000'000'000, (int64_t{1} << 53) - 1, -(int64_t{1} << 53)};
    for (int i = 0; i < 2000; ++i) values.push_back(static_cast<int64_t>(rng() % 2'000'000'000'000'000) - 1'000'000'000'000'000);
    for (const char* picture : kPictures) {
        const TFloatPicture p(picture);
        for (int64_t v : values) {
            std::string integer, viaDouble;
            p.FormatIntegerTo(v, integer, fs);
            p.FormatTo(static_cast<double>(v), viaDouble, fs);
            ASSERT_EQ(integer, viaDouble) << "picture \"" << picture << "\", value " << v;
        }
    }
}

// A double and an integer go to the picture's number straight from their
// scaled digits; exact decimal text goes digit string by digit string. A
// value of at most 15 significant digits must come out the same both ways,
// in every locale: grouped or not, padding zeros, optional fraction digits,
// numbers below one, literals and sections.
TEST(FloatPicture, ScaledNumbersWriteWhatTheirDecimalTextWrites) {
    TFormatSettings noGrouping = UsSettings();
    noGrouping.ThousandSeparator = '\0';
    std::mt19937_64 rng(23);
    const std::string extra[] = {"000,000.000", "#,##0.0#####", "0000000000000000000000000000000000000000.00"};
    std::vector<std::string> pictures(std::begin(kPictures), std::end(kPictures));
    pictures.insert(pictures.end(), std::begin(extra), std::end(extra));
    // Without a picture, a double takes the general form and decimal text
    // stays as it is: not the same text by design.
    pictures.erase(std::find(pictures.begin(), pictures.end(), ""));
    for (const TFormatSettings& fs : {UsSettings(), GermanSettings(), noGrouping}) {
        for (const std::string& picture : pictures) {
            const TFloatPicture p(picture);
            for (int i = 0; i < 3000; ++i) {
                uint64_t limit = 10;   // 1 to 15 digits
                for (int k = 0; k < i % 15; ++k) limit *= 10;
                const uint64_t mantissa = rng() % limit;
                const int decimals = static_cast<int>(rng() % 9);
                const bool negative = i % 3 == 0;
                std::string text = std::to_string(mantissa);
                if (text.size() <= static_cast<size_t>(decimals)) text.insert(0, decimals + 1 - text.size(), '0');
                text.insert(text.size() - decimals, ".");
                const double value = (negative ? -1.0 : 1.0) * std::strtod(text.c_str(), nullptr);
                std::string viaDouble, viaText;
                p.FormatTo(value, viaDouble, fs);
                p.FormatDecimalTo((negative ? "-" : "") + text, viaText, fs);
                ASSERT_EQ(viaDouble, viaText)
                    << "picture \"" << picture << "\", value " << (negative ? "-" : "") << text;
                if (decimals == 0) {
                    std::string viaInteger;
                    p.FormatIntegerTo((negative ? -1 : 1) * static_cast<int64_t>(mantissa), viaInteger, fs);
                    ASSERT_EQ(viaInteger, viaText) << "picture \"" << picture << "\", value " << text;
                }
            }
        }
    }
}

TEST(FloatPicture, WidthFollowsMagnitudeWhereThePictureSaysSo) {
    const TFormatSettings fs = UsSettings();
    // Magnitudes in increasing order, each of both signs: text widths must
    // not shrink along them (within a sign), for the pictures that claim it.
    std::vector<double> magnitudes = {0.0001, 0.004, 0.005, 0.5, 0.994, 0.995, 1, 9.994, 9.995, 99.5, 999.999, 1000,
                                      12345.678, 999999.995, 1e7, 123456789012.5, 9.99999999999999e14};
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> exponent(-5, 14.9);
    for (int i = 0; i < 3000; ++i) magnitudes.push_back(std::pow(10.0, exponent(rng)));
    std::sort(magnitudes.begin(), magnitudes.end());
    int claimed = 0;
    for (const char* picture : kPictures) {
        const TFloatPicture p(picture);
        if (!p.WidthFollowsMagnitude()) continue;
        ++claimed;
        for (double sign : {1.0, -1.0}) {
            size_t last = 0;
            for (double m : magnitudes) {
                const size_t width = p.Format(sign * m, fs).size();
                ASSERT_GE(width, last) << "picture \"" << picture << "\", value " << sign * m;
                last = width;
            }
        }
    }
    EXPECT_EQ(claimed, 7) << "fixed-point pictures claim it; scientific, '#' decimals and none do not";
}
