/*
 * Checks how display pictures are translated into workbook number formats. Date pictures and float
 * pictures each have their own translator, and WorkbookNumberFormat picks between them, or settles
 * on General, by the column's type. The aim is that a cell looks in the workbook as it does in
 * text, so whatever means something else there is rewritten, quoted or escaped.
 */
#include <gtest/gtest.h>

#include "xls/XLSNumberFormats.h"

using namespace lumar;

TEST(XLSNumberFormats, DateTimePicturesBecomeNumberFormats) {
    TFormatSettings fs = TFormatSettings::UsEnglish();
    // Fixed here because dddddd expands to this setting.
    fs.LongDateFormat = "dddd, mmmm d, yyyy";
    // Minutes written nn become mm, and zzz becomes 000. Short forms expand from the settings: in
    // "ddddd t" the first part gives m/d/yyyy and t gives h:mm AM/PM. Loose characters that are no
    // date codes get a backslash.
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

TEST(XLSNumberFormats, FloatPicturesMeanInWorkbooksWhatTheyMeanInText) {
    // In "0.00;;'zero'" the empty second section becomes the first with a minus, -0.00. A fourth
    // section is dropped, and an empty first one makes the whole format General.
    const std::pair<const char*, const char*> cases[] = {
        {"#,###,##0.00", "#,###,##0.00"},
        {"00.00$", "00.00$"},
        {"0.00 'EUR';-0.00", "0.00 \"EUR\";-0.00"},
        // A percent sign or a letter is text in a picture, a code there.
        {"0.0%", "0.0\"%\""},
        {"0.00 kg", "0.00 \"kg\""},
        {"0.00\u20ac", "0.00\"\u20ac\""},
        {"0 'it\"s'", "0 \"it\"\\\"\"s\""},   // a double quote ends, is escaped, and text goes on
        {"0E+00", "0E+00"},
        {"0.0e-0", "0.0e-0"},
        {"0 E", "0 \"E\""},
        {"0/0", "0\"/\"0"},
        {"0.0.0", "0.00"},   // later decimal points are dropped
        // A comma anywhere groups thousands, and never scales.
        {"0.00,", "#,##0.00"},
        {"#0,", "#,0"},
        {".00,", "#,###.00"},
        {",0.0E+0", "0.0E+0"},
        // Empty sections fall back to the first one.
        {"0.00;", "0.00"},
        {"0.00;;'zero'", "0.00;-0.00;\"zero\""},
        {"0;(0);-;x", "0;(0);-"},
        {"", "General"},
        {";0", "General"},
    };
    for (const auto& [picture, expected] : cases) EXPECT_EQ(FloatPictureToNumberFormat(picture), expected) << picture;
}

TEST(XLSNumberFormats, AColumnsTypeChoosesTheTranslation) {
    const TFormatSettings fs = TFormatSettings::UsEnglish();
    EXPECT_EQ(WorkbookNumberFormat("0.0%", ectFloat, fs), "0.0\"%\"");
    EXPECT_EQ(WorkbookNumberFormat("000", ectInteger, fs), "000");
    EXPECT_EQ(WorkbookNumberFormat("0.00 'EUR'", ectCurrency, fs), "0.00 \"EUR\"");
    EXPECT_EQ(WorkbookNumberFormat("hh:nn", ectTime, fs), "hh:mm");
    // Text and boolean columns ignore their picture.
    EXPECT_EQ(WorkbookNumberFormat("0.00 kg", ectString, fs), "General");
    EXPECT_EQ(WorkbookNumberFormat("0", ectBoolean, fs), "General");
}
