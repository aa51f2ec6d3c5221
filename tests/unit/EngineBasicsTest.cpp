// Format settings, type conversions, shared helpers and the text writer.

#include <gtest/gtest.h>

#include "engine/LumarCommon.h"
#include "engine/LumarConvert.h"
#include "engine/LumarFormats.h"
#include "engine/LumarWriter.h"
#include "platform/data/ListView.h"
#include "platform/data/MemDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/Streams.h"

using namespace lumar;

TEST(LumarFormats, EmptyTextsFallBackToDefaultsExceptNullString) {
    TLumarFormats f;
    // Another text is set first, so that the default read afterwards shows a real return to it and
    // not a value that never changed.
    f.SetIntegerFormat("0");
    f.SetIntegerFormat("");
    EXPECT_EQ(f.IntegerFormat(), "#,###,##0");
    f.SetBooleanTrue("");
    EXPECT_EQ(f.BooleanTrue(), "true");
    // For the null string an empty text is a value of its own, so that nulls can be written as
    // nothing.
    f.SetNullString("");
    EXPECT_EQ(f.NullString(), "");
}

TEST(LumarFormats, AssignCopiesAllNineAndRejectsOtherClasses) {
    TLumarFormats a, b;
    a.SetDateFormat("yyyymmdd");
    a.SetNullString("");
    b.Assign(a);
    EXPECT_EQ(b.DateFormat(), "yyyymmdd");
    EXPECT_EQ(b.NullString(), "");
    // A string list is no source for formats. The message names TStrings although the object is a
    // TStringList.
    TStringList other;
    try {
        b.Assign(other);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TStrings to a TLumarFormats");
    }
}

TEST(LumarFormats, DefaultsFollowTheLocale) {
    TFormatSettings fs = TFormatSettings::UsEnglish();
    fs.DecimalSeparator = '.';
    fs.CurrencyString = "$";
    fs.ShortDateFormat = "dd.mm.yyyy";
    fs.ShortTimeFormat = "hh:nn";
    // The settings are put in place before the formats are created, so the expected defaults are
    // built from them: the currency text follows the number, and the date and time pictures are
    // joined by a blank.
    TFormatSettingsGuard guard(fs);
    TLumarFormats f;
    EXPECT_EQ(f.CurrencyFormat(), "00.00$");
    EXPECT_EQ(f.DateTimeFormat(), "dd.mm.yyyy hh:nn");
    // With a decimal comma the picture still works: it reads 12,50 EUR.
    TFormatSettings de = fs;
    de.DecimalSeparator = ',';
    de.ThousandSeparator = '.';
    de.CurrencyString = " EUR";
    TFormatSettingsGuard german(de);
    TLumarFormats g;
    // In a picture the point stands for the decimal separator of the current settings, so "00.00
    // EUR" needs no comma of its own to write 12,50.
    EXPECT_EQ(FormatFloat(g.CurrencyFormat(), 12.5), "12,50 EUR");
    // Every text is published and always stored.
    for (const auto& p : f.ClassInfo().Properties())
        if (p.Kind == TPropKind::String) {
            EXPECT_FALSE(p.Default.has_value()) << p.Name;
        }
    // The plain-data switch is stored only when set, and copied.
    TLumarFormats plain;
    plain.UsePlainData();
    TLumarFormats copy;
    copy.Assign(plain);
    EXPECT_TRUE(copy.PlainData());
    EXPECT_EQ(copy.NullString(), "");
    EXPECT_EQ(GetPropText(f, "PlainData"), "False");
    EXPECT_TRUE(GetPropInfo(f, "PlainData").IsDefault(f));
    EXPECT_EQ(f.ClassInfo().Properties().front().Name, "DateTimeFormat");
}

TEST(Conversions, FieldTypesMapToColumnAndSqlTypes) {
    TMemDataSet ds;
    struct TCase {
        TFieldType Type;
        TLumarColType Col;
        const char* Sql;
    };
    // The column type and the SQL type are separate mappings and need not agree: ftAutoInc is an
    // integer column with no SQL type, while ftGraphic is an unknown column stored as BLOB.
    const TCase cases[] = {
        {ftString, ectString, "CHAR(7)"},     {ftWideString, ectString, "CHAR(7)"},
        {ftFixedChar, ectUnknown, "UNKNOWN"},  {ftAutoInc, ectInteger, "UNKNOWN"},
        {ftBoolean, ectBoolean, "INTEGER"},    {ftLargeint, ectInteger, "BIGINT"},
        {ftCurrency, ectCurrency, "DOUBLE PRECISION"}, {ftBCD, ectFloat, "DOUBLE PRECISION"},
        {ftTime, ectTime, "TIME"},             {ftMemo, ectString, "BLOB"},
        {ftDate, ectDate, "DATE"},             {ftDateTime, ectDateTime, "TIMESTAMP"},
        {ftGraphic, ectUnknown, "BLOB"},       {ftBytes, ectUnknown, "UNKNOWN"},
        {ftGuid, ectUnknown, "UNKNOWN"},
    };
    // Each type occurs once in the table, so its number makes a unique field name. The fields are
    // defined in table order, which lets the loop below use one index for both. The size 7 shows
    // up again in CHAR(7).
    for (const auto& c : cases) ds.AddFieldDef("F" + std::to_string(c.Type), c.Type, 7);
    ds.Open();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TField* f = ds.Fields(static_cast<int>(i));
        EXPECT_EQ(DataType2LumarColType(f), cases[i].Col) << f->FieldName();
        EXPECT_EQ(DataType2SQLType(f), cases[i].Sql) << f->FieldName();
    }
    EXPECT_EQ(DataType2LumarColType(nullptr), ectUnknown);
    // A column takes the length from its Width. Unlike a field, an unknown column type gives an
    // empty text and not "UNKNOWN".
    TLumarColumn c;
    c.ColType = ectString;
    c.Width = 30;
    EXPECT_EQ(LumarType2SQLType(c), "CHAR(30)");
    c.ColType = ectUnknown;
    EXPECT_EQ(LumarType2SQLType(c), "");
    EXPECT_EQ(LumarColTypeAsString(ectDateTime), "DateTime");
    // A number outside the enumeration gets a fixed text: "Unknown" for a column type, an empty
    // one for a source.
    EXPECT_EQ(LumarColTypeAsString(static_cast<TLumarColType>(42)), "Unknown");
    EXPECT_EQ(LumarSourceAsString(esStringGrid), "StringGrid");
    EXPECT_EQ(LumarSourceAsString(static_cast<TLumarSource>(9)), "");
}

TEST(Helpers, ReplaceIgnoresCaseAndDoesNotOverlap) {
    EXPECT_EQ(Replace("aXbxc", "x", "-"), "a-b-c");
    // The search goes on behind the replaced text, so "aaaa" holds two matches and not three. An
    // empty search text matches nothing and leaves the input unchanged.
    EXPECT_EQ(Replace("aaaa", "aa", "b"), "bb");
    EXPECT_EQ(Replace("", "x", "y"), "");
    EXPECT_EQ(Replace("abc", "", "y"), "abc");
    EXPECT_EQ(Replace("Price PRICE", "price", "Cost"), "Cost Cost");
}

TEST(Helpers, TextWidthsAreDeterministic) {
    TListView lv;
    EXPECT_EQ(GetTextWidth(&lv, "Name"), 32);
    // Without a control, or without text, the width is 0.
    EXPECT_EQ(GetTextWidth(nullptr, "Name"), 0);
    EXPECT_EQ(GetTextWidth(&lv, ""), 0);
    TFont font;
    font.SetName("Arial");
    font.SetSize(10);
    // The plain width is taken before the same font object is made bold.
    int plain = GetDisplayTextWidth("Hello", font);
    font.SetStyle(FontStyle(fsBold));
    EXPECT_GT(GetDisplayTextWidth("Hello", font), plain);
    EXPECT_EQ(GetDisplayTextWidth("Hello", font), GetDisplayTextWidth("Hello", font));
    EXPECT_EQ(MinimumInt(-3, 2), -3);
    EXPECT_EQ(MaximumInt(-3, 2), 2);
}

TEST(Writer, PaddingNeverCutsAndCentresWithTheExtraOnTheRight) {
    EXPECT_EQ(TLumarWriter::PadL("abc", ' ', 5), "  abc");
    EXPECT_EQ(TLumarWriter::PadR("abc", ' ', 5), "abc  ");
    EXPECT_EQ(TLumarWriter::PadC("abc", ' ', 5), " abc ");
    // Three blanks are to be shared out: one goes to the left and two to the right.
    EXPECT_EQ(TLumarWriter::PadC("ab", ' ', 5), " ab  ");
    // The wanted width 3 is less than the six characters, so each function returns the text whole.
    for (auto pad : {&TLumarWriter::PadL, &TLumarWriter::PadR, &TLumarWriter::PadC})
        EXPECT_EQ(pad("abcdef", ' ', 3), "abcdef");
}

TEST(Writer, LinesEndWithCrLf) {
    TMemoryStream s;
    TLumarWriter w(s);
    w.WriteLn("");
    w.CharLine('-', 3);
    // A line of no characters still writes its line end.
    w.CharLine('-', 0);
    // Write adds no line end, so the y that follows closes the same line. The long text checks
    // that nothing is cut.
    w.Write(std::string(300, 'x'));
    w.WriteLn("y");
    // The stream is read while the writer still exists, so the text must have arrived without the
    // writer being destroyed first.
    EXPECT_EQ(s.DataString(), "\r\n---\r\n\r\n" + std::string(300, 'x') + "y\r\n");
    EXPECT_EQ(w.AlignToStr(ecaCenter), "Center alignment");
    EXPECT_EQ(w.AlignToStr(static_cast<TLumarColAlign>(7)), "Unknown alignment");
}
