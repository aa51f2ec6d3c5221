/*
 * Checks how the XLS export gathers cell looks into shared tables and packs each look into an XF
 * record. AddXF takes a number format and a TxlsFormat, finds an equal entry or makes one, and
 * returns its index; XFImage turns that entry into hex text so that a test can compare it byte by
 * byte. New entries are numbered from 16, and the font and number format tables grow along with
 * them. The last test reaches the same tables from inside a running export, through its begin
 * event.
 */
#include <gtest/gtest.h>

#include "HexBytes.h"
#include "support/Sources.h"
#include "xls/LumarXLS.h"

using namespace lumar;

namespace {

std::string XFImage(const TxlsXFormat& entry) {
    TBIFF_XF_8 xf;
    entry.ToXF(xf);
    uint8_t buf[TBIFF_XF_8::Size];
    return Hex(buf, xf.SaveTo(buf));
}

// The index is the number AddXF returned, not a position: index 16 is XFormats()[0]. The entry is
// dereferenced at once, so it must exist.
std::string XFImage(TLumarXLS& xls, uint16_t index) { return XFImage(*xls.XFormats().FormatByFormatIndex(index)); }

}  // namespace

TEST(XLSFormatTables, EqualLooksShareOneEntryAndNewOnesAreNumberedInOrder) {
    TLumarXLS xls;
    TxlsFormat plain, filled, bold, italic;
    filled.Fill().SetPattern(ptSolid);
    filled.Fill().SetBackground(clrYellow);
    bold.Font().SetStyle(TxlsFontStyles().Include(xfsBold));
    italic.Font().SetStyle(TxlsFontStyles().Include(xfsItalic));

    EXPECT_EQ(xls.AddXF("0.00", nullptr), 15);   // no format: the default cell format
    EXPECT_EQ(xls.AddXF("General", &plain), 16);
    EXPECT_EQ(xls.AddXF("", &plain), 16);         // empty counts as General
    EXPECT_EQ(xls.AddXF("0.00", &plain), 17);
    EXPECT_EQ(xls.AddXF("General", &filled), 18);
    EXPECT_EQ(xls.AddXF("0.00", &bold), 19);
    EXPECT_EQ(xls.AddXF("0.00", &italic), 20);
    // Bold with 0.00 finds entry 19 again, so seven adds with a format leave five entries, 16 to
    // 20.
    EXPECT_EQ(xls.AddXF("0.00", &bold), 19);
    EXPECT_EQ(xls.XFormats().Count(), 5);

    // General needs no entry here, so 0.00 is the only one, numbered 50 (32 hex in the images
    // below). Fonts are shared too: bold and italic give two, however many entries use them.
    ASSERT_EQ(xls.TextFormats().Count(), 1);
    EXPECT_EQ(xls.TextFormats()[0].FormatIndex, 50);
    ASSERT_EQ(xls.Fonts().Count(), 2);
    EXPECT_EQ(xls.Fonts()[0].FontIndex(), 5);
    EXPECT_EQ(xls.Fonts()[1].FontIndex(), 6);

    // No font of its own: the standard font 1; fill and alignment always.
    EXPECT_EQ(XFImage(xls, 16), "01 00 00 00 01 00 20 00 00 50 00 00 00 00 00 00 00 00 09 04");
    EXPECT_EQ(XFImage(xls, 17), "01 00 32 00 01 00 20 00 00 50 00 00 00 00 00 00 00 00 09 04");
    // Solid is pattern 1, which lands in byte 17 as 04; the yellow background replaces the default
    // 09 in byte 18 with 0D.
    EXPECT_EQ(XFImage(xls, 18), "01 00 00 00 01 00 20 00 00 50 00 00 00 00 00 00 00 04 0D 04");
    // A font of its own changes two places: its index 5 leads the record, and 08 is added to byte
    // 9, so 50 becomes 58.
    EXPECT_EQ(XFImage(xls, 19), "05 00 32 00 01 00 20 00 00 58 00 00 00 00 00 00 00 00 09 04");
}

// An entry whose font equals the data format's font stores a null font and relies on the standard
// one. With Verdana as the data font, the format left at arial is the one that needs its own font.
TEST(XLSFormatTables, TheDataFontIsTheStandardFont) {
    TLumarXLS xls;
    xls.Options().DataFormat().Font().SetName("Verdana");
    TxlsFormat same, defaultFont;
    same.SetFont(xls.Options().DataFormat().Font());
    EXPECT_EQ(xls.AddXF("General", &same), 16);
    EXPECT_EQ(xls.XFormats()[0].Font(), nullptr);
    EXPECT_EQ(xls.AddXF("General", &defaultFont), 17);
    ASSERT_NE(xls.XFormats()[1].Font(), nullptr);
    EXPECT_EQ(xls.XFormats()[1].Font()->Name(), "arial");
}

TEST(XLSFormatTables, BordersAlignmentAndWrapInTheXFRecord) {
    TLumarXLS xls;
    TxlsFormat f;
    f.Borders().Left().SetStyle(bstThin);
    f.Borders().Left().SetColor(clrRed);
    f.Borders().Right().SetColor(clrBlue);           // no line: no colour either
    EXPECT_EQ(XFImage(xls, xls.AddXF("General", &f)),
              "01 00 00 00 01 00 20 00 00 70 01 00 0A 00 00 00 00 00 09 04");

    f.Borders().Bottom().SetStyle(bstDouble);
    f.Borders().Bottom().SetColor(clrGreen);
    f.Borders().DiagUp().SetStyle(bstDashed);
    f.Borders().DiagUp().SetColor(clrTeal);
    // These three share byte 6: centre gives 2, wrap 8 and top 0, together 0A. The 20 seen there
    // before was the default bottom alignment.
    f.Alignment().SetHorizontal(halCenter);
    f.Alignment().SetVertical(valTop);
    f.SetWrap(true);
    f.Fill().SetPattern(ptChess);
    // Bottom style 6 in bits 12-15; colour 0x11 in bits 7-13 of the field
    // at 14, the diagonal's colour 0x15 in 14-20 and style 3 in 21-24, the
    // pattern 2 in 26-31; DiagUp sets bit 15 of the word at 12.
    EXPECT_EQ(XFImage(xls, xls.AddXF("General", &f)),
              "01 00 00 00 01 00 0A 00 00 70 01 60 0A 80 80 48 65 08 09 04");
}

TEST(XLSFormatTables, ALimitOf4050CellFormats) {
    TLumarXLS xls;
    TxlsFormat f;
    // 16 built-in formats and 4034 of the export's own.
    for (int i = 0; i < 4034; ++i) ASSERT_EQ(xls.AddXF("0" + std::string(i % 200, '#') + "." + std::to_string(i / 200), &f), 16 + i);
    // The loop made this text at i = 5, so the full table answers 21. At i = 205 the text also has
    // five # but ends in .1, which keeps all 4034 texts distinct.
    EXPECT_EQ(xls.AddXF("0" + std::string(5, '#') + ".0", &f), 16 + 5);   // existing looks still resolve
    try {
        xls.AddXF("another", &f);
        FAIL() << "the 4051st cell format must be refused";
    } catch (const EXLSError& e) {
        EXPECT_STREQ(e.what(),
                     "The export needs more than 4050 cell formats, the most a workbook holds; use fewer "
                     "distinct cell looks and number formats");
    }
}

TEST(XLSFormatTables, StripStylesRepeatOverTheColumns) {
    auto ds = test::MakeIdNameDataSet(1);
    ds->AddFieldDef("C", ftString, 5);
    TLumarXLS xls;
    xls.SetDataSet(ds.get());
    for (TxlsPattern p : {ptSolid, ptChess, ptCells}) xls.ColStyles().Add().Fill().SetPattern(p);
    // Five columns against three styles.
    xls.ExportedFields().SetText("Id\nName\nId\nName\nId");
    xls.SetStripStyle(ssCol);
    // The expectations run while ExportToStream is under way, when the exported columns are known.
    // The sender is the TLumarXLS above, so the downcast holds.
    xls.OnBeginExport = [](TLumar& sender) {
        auto& x = static_cast<TLumarXLS&>(sender);
        std::vector<TxlsPattern> patterns;
        x.AddColsToFormatList();
        for (int i = 0; i < 5; ++i) {
            // Column i takes style i modulo 3: column 3 is solid again and column 4 chess.
            int xf = x.StripLinks().XFIndexByNumber(i);
            patterns.push_back(x.XFormats().FormatByFormatIndex(xf)->Fill().Pattern());
        }
        EXPECT_EQ(patterns, (std::vector<TxlsPattern>{ptSolid, ptChess, ptCells, ptSolid, ptChess}));
    };
    TMemoryStream out;
    xls.ExportToStream(out);
}
