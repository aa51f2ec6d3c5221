#include <gtest/gtest.h>

#include "xls/XLSNumberFormats.h"

using namespace lumar;

TEST(XLSNumberFormats, DateTimePicturesBecomeNumberFormats) {
    TFormatSettings fs = TFormatSettings::UsEnglish();
    fs.LongDateFormat = "dddd, mmmm d, yyyy";
    const std::pair<const char*, const char*> cases[] = {
        {"m/d/yyyy", "m/d/yyyy"},
        {"dd.mm.yy", "dd.mm.yy"},
        {"h:mm AMPM", "h:mm AM/PM"},
        {"hh:nn:ss", "hh:mm:ss"},
        {"hh:nn:ss.zzz", "hh:mm:ss.000"},
        {"h:mm am/pm", "h:mm AM/PM"},
        {"h a/p", "h A/P"},
        {"mmmm d, yyyy", "mmmm d, yyyy"},
        {"ddddd t", "m/d/yyyy h:mm AM/PM"},
        {"dddddd", "dddd, mmmm d, yyyy"},
        {"c", "m/d/yyyy h:mm:ss AM/PM"},
        {"", "m/d/yyyy h:mm:ss AM/PM"},
        {"yyyy-mm-dd'T'hh:nn", "yyyy-mm-dd\"T\"hh:mm"},
        {"\"Week\" d", "\"Week\" d"},
        {"d-mmm (ddd) @ x0", "d-mmm (ddd) \\@ \\x\\0"},
    };
    for (const auto& [picture, expected] : cases)
        EXPECT_EQ(DateTimePictureToNumberFormat(picture, fs), expected) << picture;
}

TEST(XLSNumberFormats, FloatPicturesKeepAllButTheirQuotes) {
    EXPECT_EQ(FloatPictureToNumberFormat("#,###,##0.00"), "#,###,##0.00");
    EXPECT_EQ(FloatPictureToNumberFormat("00.00$"), "00.00$");
    EXPECT_EQ(FloatPictureToNumberFormat("0.00 'EUR';-0.00"), "0.00 \"EUR\";-0.00");
}
