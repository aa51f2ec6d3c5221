/*
 * Checks the formatting model of the XLS export: how formats, fonts and options compare, copy and
 * fall back to defaults, and how they are stored. The same objects are reached in three ways:
 * through their setters, through INI sections, and through published properties named by a dotted
 * path. The INI tests write and read real files in a temporary directory, and several save one
 * object and load another to show that nothing the layout holds is lost. Refused values are
 * checked by exception type and, for INI files, by the exact message.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "HexBytes.h"
#include "TempDir.h"
#include "platform/rtl/Graphics.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Properties.h"
#include "xls/LumarXLS.h"
#include "xls/LumarXLSStyleFile.h"

using namespace lumar;

namespace {

// Binary mode keeps the CR LF pairs, which the INI comparison checks literally.
std::string ReadText(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream is closed at the end of the statement, so the text is on disk before a
// TIniFile opens the file.
void WriteText(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

}  // namespace

TEST(XLSFormattingModel, IsDefaultLooksAtEveryComparedProperty) {
    // Each case changes a fresh format in one way. The lambdas capture nothing, which lets them
    // convert to the plain function pointer.
    struct Case {
        const char* name;
        void (*change)(TxlsFormat&);
        bool isDefault;
    };
    // A border colour counts only once its line has a style, so setting it alone leaves the format
    // default. The font name is compared with its letter case: the default is "arial", so "Arial"
    // already differs.
    const Case cases[] = {
        {"fresh", [](TxlsFormat&) {}, true},
        {"border colour without a line", [](TxlsFormat& f) { f.Borders().Left().SetColor(clrRed); }, true},
        {"font name Arial", [](TxlsFormat& f) { f.Font().SetName("Arial"); }, false},
        {"bold", [](TxlsFormat& f) { f.Font().SetStyle(TxlsFontStyles().Include(xfsBold)); }, false},
        {"charset", [](TxlsFormat& f) { f.Font().SetCharset(0); }, false},
        {"diagonal line", [](TxlsFormat& f) { f.Borders().DiagUp().SetStyle(bstThin); }, false},
        {"fill pattern", [](TxlsFormat& f) { f.Fill().SetPattern(ptSolid); }, false},
        {"vertical alignment", [](TxlsFormat& f) { f.Alignment().SetVertical(valTop); }, false},
        {"wrap", [](TxlsFormat& f) { f.SetWrap(true); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TxlsFormat f;
        c.change(f);
        EXPECT_EQ(f.IsDefault(), c.isDefault);
        // Every case also goes through Assign and SetDefault, so a property that IsDefault
        // compares but one of those two forgets would show up here.
        TxlsFormat copy;
        copy.Assign(f);
        EXPECT_TRUE(copy.IsEqual(&f));
        f.SetDefault();
        EXPECT_TRUE(f.IsDefault());
    }
}

TEST(XLSFormattingModel, OptionsDefaultsAndSheetTitle) {
    TXLSOptions o;
    EXPECT_EQ(o.PageFooter(), "Page &P of &N");
    EXPECT_EQ(o.SheetTitle(), "Sheet 1");
    EXPECT_TRUE(o.CaptionsFormat().Font().Style().Contains(xfsBold));
    EXPECT_TRUE(o.DataFormat().IsDefault());
    // An empty title is not kept: it turns into "Sheet1", without the space that the initial
    // "Sheet 1" has. Assign then carries this replacement over.
    o.SetSheetTitle("");
    EXPECT_EQ(o.SheetTitle(), "Sheet1");

    TXLSOptions copy;
    o.SetPageHeader("Head");
    o.AggregateFormat().Fill().SetPattern(ptChess);
    copy.Assign(o);
    EXPECT_EQ(copy.PageHeader(), "Head");
    EXPECT_EQ(copy.SheetTitle(), "Sheet1");
    EXPECT_EQ(copy.AggregateFormat().Fill().Pattern(), ptChess);
}

TEST(XLSFormattingModel, FieldFormatsStartFromTheDataFormatAndKeepTheirNames) {
    TLumarXLS xls;
    xls.Options().DataFormat().Font().SetColor(clrRed);
    // Add copies the data format as it is at that moment, so the red font must be set first. A
    // field format built outside a collection starts from the plain defaults, hence black.
    TxlsFieldFormat& added = xls.FieldFormats().Add();
    EXPECT_EQ(added.Font().Color(), clrRed);
    EXPECT_EQ(TxlsFieldFormat().Font().Color(), clrBlack);

    added.SetFieldName("Amount");
    added.SetWidth(12);
    added.SetAggregate(aggAvg);
    TxlsFieldFormat other;
    other.SetFieldName("Other");
    // Assign copies the look, width and aggregate but leaves the target's field name, so one
    // field's format can serve as a template for another.
    other.Assign(added);
    EXPECT_EQ(other.FieldName(), "Other");
    EXPECT_EQ(other.Width(), 12);
    EXPECT_EQ(other.Aggregate(), aggAvg);
    EXPECT_EQ(other.Font().Color(), clrRed);

    // A copied collection formats the same fields.
    TLumarXLS target;
    target.SetFieldFormats(xls.FieldFormats());
    ASSERT_EQ(target.FieldFormats().Count(), 1);
    // Field names are looked up without regard to letter case.
    EXPECT_EQ(target.FieldFormats().IndexByName("AMOUNT"), 0);
    EXPECT_EQ(target.FieldFormats()[0].Aggregate(), aggAvg);

    EXPECT_EQ(added.GetDisplayName(), "Amount");
    xls.ColStyles().Add();
    xls.ColStyles().Add();
    xls.RowStyles().Add();
    // Styles are named by their zero-based place in their own collection, so the third column
    // style is Col_2. A format outside any collection falls back to its class name.
    EXPECT_EQ(xls.ColStyles().Add().GetDisplayName(), "Col_2");
    EXPECT_EQ(xls.RowStyles()[0].GetDisplayName(), "Row_0");
    EXPECT_EQ(TxlsFormat().GetDisplayName(), "TxlsFormat");
}

TEST(XLSFormattingModel, FontFromAFrameworkFont) {
    TFont font;
    font.SetName("Courier New");
    font.SetSize(12);
    font.SetStyle(FontStyle(fsBold) | FontStyle(fsUnderline) | FontStyle(fsStrikeOut));
    font.SetColor(clMaroon);
    TxlsFont x;
    // The script is set beforehand to show that Assign from a TFont resets it, since that font has
    // no such property.
    x.SetScript(fscSubscript);
    x.Assign(font);
    EXPECT_EQ(x.Name(), "Courier New");
    EXPECT_EQ(x.Size(), 12);
    // Underline leaves the style set and becomes a separate property, so just bold and strikeout
    // remain here.
    EXPECT_EQ(x.Style(), TxlsFontStyles().Include(xfsBold).Include(xfsStrikeOut));
    EXPECT_EQ(x.Underline(), fulSingle);
    EXPECT_EQ(x.Script(), fscNone);
    EXPECT_EQ(x.Color(), clrDarkRed);
    // A system colour has no palette match and ends as black, not as the dark red left by the
    // previous Assign.
    font.SetColor(clBtnFace);
    x.Assign(font);
    EXPECT_EQ(x.Color(), clrBlack);
    EXPECT_THROW(x.Assign(TxlsFill()), EConvertError);

    TxlsFont arial;
    arial.SetName("Arial");
    arial.SetStyle(TxlsFontStyles().Include(xfsBold));
    uint8_t buf[300];
    int len = arial.ToBIFF_FONT(buf);
    // The height is stored in twentieths of a point: size 10 gives 200, or C8 00. Bold is the
    // weight 700, or BC 02. The name follows as a length of 5, a flag byte and UTF-16 characters,
    // 26 bytes in all.
    EXPECT_EQ(Hex(buf, len), "C8 00 00 00 08 00 BC 02 00 00 00 00 01 00 05 01 41 00 72 00 69 00 61 00 6C 00");
    // 5000 points would be 100000 twentieths, more than the 16-bit height can hold, so building
    // the record throws instead of wrapping round.
    arial.SetSize(5000);
    EXPECT_THROW(arial.ToRecord(), EBIFFError);
}

// ------------------------------------------------------------ INI files

TEST(XLSFormatIni, AFreshFormatWritesEveryKeyInOrder) {
    TTempDir dir;
    std::string file = dir.File("f.ini");
    TIniFile ini(file);
    TxlsFieldFormat().SaveToIniFile(ini, "XLS_FIELD_AMOUNT");
    // The file is read while ini is still alive, so the save must have reached the disk by then.
    // Enumerations are stored as numbers and colours as names; script, wrap and the diagonal
    // borders have no keys.
    EXPECT_EQ(ReadText(file),
              "[XLS_FIELD_AMOUNT]\r\nFontName=arial\r\nFontSize=10\r\nFontColor=clBlack\r\nFontBold=0\r\n"
              "FontItalic=0\r\nFontStrikeOut=0\r\nFontUnderline=0\r\nHorAlignment=0\r\nVertAlignment=2\r\n"
              "BorderTop=0\r\nBorderTopColor=clBlack\r\nBorderBottom=0\r\nBorderBottomColor=clBlack\r\n"
              "BorderLeft=0\r\nBorderLeftColor=clBlack\r\nBorderRight=0\r\nBorderRightColor=clBlack\r\n"
              "FillPattern=0\r\nFillBackground=clWhite\r\nFillForeground=clBlack\r\nAggregate=0\r\n\r\n");
}

TEST(XLSFormatIni, FormatsSurviveARoundTripAndMissingKeysTakeDefaults) {
    TTempDir dir;
    TIniFile ini(dir.File("f.ini"));
    TxlsFieldFormat f;
    f.Font().SetName("Verdana");
    f.Font().SetSize(14);
    f.Font().SetColor(clrSkyBlue);
    f.Font().SetStyle(TxlsFontStyles().Include(xfsItalic).Include(xfsStrikeOut));
    f.Font().SetUnderline(fulDoubleAccounting);
    f.Alignment().SetHorizontal(halRight);
    f.Alignment().SetVertical(valJustify);
    f.Borders().Top().SetStyle(bstDouble);
    f.Borders().Right().SetColor(clrLihtGreen);
    f.Fill().SetPattern(ptThinGorizontal);
    f.Fill().SetBackground(clrGold);
    f.SetAggregate(aggMin);
    f.SaveToIniFile(ini, "S");

    TxlsFieldFormat back;
    back.LoadFromIniFile(ini, "S");
    EXPECT_TRUE(back.IsEqual(&f));
    EXPECT_EQ(back.Aggregate(), aggMin);

    // An empty section gives the defaults of the layout; what the layout
    // does not hold stays as it was.
    back.Font().SetScript(fscSuperscript);
    // Together with the script, wrap and a diagonal border are set because the layout has no key
    // for them; loading must leave all three alone.
    back.SetWrap(true);
    back.Borders().DiagDown().SetStyle(bstHair);
    back.LoadFromIniFile(ini, "EMPTY");
    EXPECT_EQ(back.Font().Script(), fscSuperscript);
    EXPECT_TRUE(back.Wrap());
    EXPECT_EQ(back.Borders().DiagDown().Style(), bstHair);
    // Once those three are cleared by hand, IsDefault can hold only if the load reset everything
    // else, such as Verdana, the double top border and the gold fill.
    back.Font().SetScript(fscNone);
    back.SetWrap(false);
    back.Borders().DiagDown().SetStyle(bstNone);
    EXPECT_TRUE(back.IsDefault());
}

TEST(XLSFormatIni, BadValuesNameTheKeyAndTheSection) {
    TTempDir dir;
    std::string file = dir.File("bad.ini");
    // One section per outcome: a word that is no colour, a number one past the last pattern, and a
    // valid colour that the palette lacks.
    WriteText(file, "[A]\r\nFontColor=purplish\r\n[B]\r\nFillPattern=19\r\n[C]\r\nFontColor=$00123456\r\n");
    TIniFile ini(file);
    TxlsFieldFormat f;
    try {
        f.LoadFromIniFile(ini, "A");
        FAIL() << "a colour that is no colour must fail";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(),
                     "Invalid colour \"purplish\" for FontColor in section [A]: expected a colour name (clRed, "
                     "clrRed ...), $00BBGGRR or #RRGGBB");
    }
    try {
        f.LoadFromIniFile(ini, "B");
        FAIL() << "a pattern past the last one must fail";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Invalid value 19 for FillPattern in section [B]: expected 0 to 18");
    }
    // Red is set first so that the final colour can only come from the load. $00123456 reads as
    // blue 12, green 34 and red 56.
    f.Font().SetColor(clrRed);
    f.LoadFromIniFile(ini, "C");   // a number outside the palette is its nearest colour
    EXPECT_EQ(f.Font().Color(), clrOliveGreen);
}

TEST(XLSFormatIni, StyleSectionsFillAComponent) {
    TTempDir dir;
    std::string file = dir.File("style.ini");
    WriteText(file,
              "[XLS]\r\nSheetTitle=Orders\r\nPageFooter=\r\nStripStyle=2\r\n"
              "[XLS_OPTION_DATA]\r\nFontName=Verdana\r\n"
              "[xls_field_amount]\r\nFontBold=1\r\nAggregate=1\r\n"
              "[XLS_OPTION_CAPTION]\r\nFontItalic=1\r\n"
              "[XLS_STYLE_0]\r\nFillPattern=1\r\nFillBackground=clYellow\r\n[XLS_STYLE_1]\r\n[OTHER]\r\nX=1\r\n");
    TLumarXLS xls;
    // Three row styles exist beforehand and two are expected afterwards: loading replaces the
    // strip styles and does not append to them.
    xls.RowStyles().Add();
    xls.RowStyles().Add();
    xls.RowStyles().Add();
    LoadXLSStyleSections(xls, TIniFile(file));
    EXPECT_EQ(xls.Options().SheetTitle(), "Orders");
    // A key that is present but empty overrides the default footer; it is not treated as missing.
    EXPECT_EQ(xls.Options().PageFooter(), "");
    EXPECT_EQ(xls.StripStyle(), ssRow);
    EXPECT_EQ(xls.Options().DataFormat().Font().Name(), "Verdana");
    EXPECT_TRUE(xls.Options().CaptionsFormat().Font().Style().Contains(xfsItalic));
    // Captions are bold in a new component, but their section has no FontBold key, so loading
    // turns bold off.
    EXPECT_FALSE(xls.Options().CaptionsFormat().Font().Style().Contains(xfsBold));
    // The field name comes from the rest of the section name, and both the prefix and the name
    // match in any letter case.
    ASSERT_EQ(xls.FieldFormats().Count(), 1);
    EXPECT_EQ(xls.FieldFormats().IndexByName("Amount"), 0);
    EXPECT_EQ(xls.FieldFormats()[0].Aggregate(), aggSum);
    EXPECT_TRUE(xls.FieldFormats()[0].Font().Style().Contains(xfsBold));
    // The strip styles are row and column styles alike: StripStyle, read
    // here or set later, chooses.
    for (TxlsFormats* styles : {&xls.RowStyles(), &xls.ColStyles()}) {
        ASSERT_EQ(styles->Count(), 2);
        EXPECT_EQ((*styles)[0].Fill().Background(), clrYellow);
        // The section XLS_STYLE_1 has no keys, yet it still counts as a style, one with default
        // values.
        EXPECT_EQ((*styles)[1].Fill().Pattern(), ptNone);
    }

    // What is saved reads back the same.
    TTempDir out;
    TIniFile saved(out.File("saved.ini"));
    SaveXLSStyleSections(xls, saved);
    TLumarXLS again;
    LoadXLSStyleSections(again, saved);
    EXPECT_EQ(again.Options().SheetTitle(), "Orders");
    EXPECT_EQ(again.StripStyle(), ssRow);
    EXPECT_TRUE(again.Options().DataFormat().IsEqual(&xls.Options().DataFormat()));
    EXPECT_TRUE(again.FieldFormats()[0].IsEqual(&xls.FieldFormats()[0]));
    EXPECT_EQ(again.RowStyles().Count(), 2);

    WriteText(file, "[XLS]\r\nStripStyle=7\r\n");
    EXPECT_THROW(LoadXLSStyleSections(xls, TIniFile(file)), EConvertError);
}

// ------------------------------------------------- published properties

TEST(XLSProperties, OptionsAndFormatsAreSetByName) {
    TLumarXLS xls;
    // A path walks from object to object and its last part names the property. Enumerations and
    // sets are given by their identifiers, and the text is converted to the property's type.
    SetPropText(xls, "Options.SheetTitle", "Report");
    SetPropText(xls, "Options.DataFormat.Font.Size", "12");
    SetPropText(xls, "Options.DataFormat.Font.Color", "clrRed");
    SetPropText(xls, "Options.CaptionsFormat.Font.Style", "[xfsItalic]");
    SetPropText(xls, "Options.HeaderFormat.Borders.Bottom.Style", "bstThick");
    SetPropText(xls, "StripStyle", "ssCol");
    SetPropText(xls, "StartDataCol", "2");
    EXPECT_EQ(xls.Options().SheetTitle(), "Report");
    EXPECT_EQ(xls.Options().DataFormat().Font().Size(), 12);
    EXPECT_EQ(xls.Options().DataFormat().Font().Color(), clrRed);
    EXPECT_EQ(xls.Options().CaptionsFormat().Font().Style(), TxlsFontStyles().Include(xfsItalic));
    EXPECT_EQ(xls.Options().HeaderFormat().Borders().Bottom().Style(), bstThick);
    EXPECT_EQ(xls.StripStyle(), ssCol);
    EXPECT_EQ(xls.StartDataCol(), 2);
    EXPECT_EQ(GetPropText(xls, "Options.PageFooter"), "Page &P of &N");

    // Values out of range and unknown colour names are refused, and the earlier value stays:
    // StartDataCol is still 2 below.
    EXPECT_THROW(SetPropText(xls, "StartDataCol", "256"), EPropertyError);
    EXPECT_THROW(SetPropText(xls, "HeaderRows", "-1"), EPropertyError);
    EXPECT_THROW(SetPropText(xls, "Options.DataFormat.Font.Color", "red"), EPropertyError);
    EXPECT_EQ(xls.StartDataCol(), 2);

    // Every declared default is what a new component holds.
    TLumarXLS fresh;
    int withDefault = 0;
    for (const auto& [path, text] : ListProperties(fresh)) {
        // The path is cut at its last dot: Options.DataFormat.Font.Size gives the holder
        // Options.DataFormat.Font and the name Size. A path without a dot belongs to the component
        // itself.
        size_t dot = path.rfind('.');
        TPersistent& holder = dot == std::string::npos ? fresh : GetPropObject(fresh, path.substr(0, dot));
        const TPropInfo& info = GetPropInfo(holder, dot == std::string::npos ? path : path.substr(dot + 1));
        // The caption font is bold, unlike the class default of a font.
        if (!info.Default || path == "Options.CaptionsFormat.Font.Style") continue;
        ++withDefault;
        EXPECT_TRUE(info.IsDefault(holder)) << path << " = " << text << ", declared " << *info.Default;
    }
    // Guards against a listing that is too short, with which the loop would pass after checking
    // little or nothing.
    EXPECT_GT(withDefault, 100);   // the five option formats are reached
    TLumarXLS copy;
    AssignPublished(copy, xls);
    EXPECT_EQ(copy.Options().DataFormat().Font().Size(), 12);
    EXPECT_EQ(copy.StartDataCol(), 2);
}
