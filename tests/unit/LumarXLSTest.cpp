// The spreadsheet export end to end: the records of the workbook and where
// the later insertions land, where each row and cell goes, typed cells,
// aggregates, strip styles, events, the sheet's limits and what Execute
// leaves on disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "HexBytes.h"
#include "TempDir.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Locale.h"
#include "support/Sources.h"
#include "support/WorkbookReader.h"
#include "xls/LumarXLS.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// Stands in for the cell records in an expected sequence, because which kinds of cell follow each
// other depends on the data.
constexpr uint16_t kCell = 0xFFFF;   // any cell record, in record sequences

bool IsCell(uint16_t id) {
    return id == BIFF_BLANK || id == BIFF_LABELSST || id == BIFF_NUMBER || id == BIFF_BOOLERR || id == BIFF_FORMULA;
}

// Record identifiers with runs of the same identifier (and of cells)
// collapsed to one.
std::vector<uint16_t> Sequence(const std::vector<TBiffRecord>& records) {
    std::vector<uint16_t> ids;
    for (const auto& r : records) {
        uint16_t id = IsCell(r.Id) ? kCell : r.Id;
        if (ids.empty() || ids.back() != id) ids.push_back(id);
    }
    return ids;
}

// Reads in binary mode, since a workbook's bytes must not go through line end translation. A file
// that can't be opened gives an empty string.
std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class LumarXLSTest : public ::testing::Test {
protected:
    // Dates, times and numbers are formatted with US English settings, so expected texts such as
    // m/d/yyyy or -1,234,567.25 don't depend on the machine that runs the tests.
    TFormatSettingsGuard Settings{TFormatSettings::UsEnglish()};
};

}  // namespace

TEST_F(LumarXLSTest, RecordSequenceWithBothBlocksInserted) {
    TMemDataSet ds;
    ds.AddFieldDef("Id", ftInteger);
    ds.AddFieldDef("Name", ftString, 200);
    // 100 distinct texts of 120 characters: the strings span three records.
    for (int i = 0; i < 100; ++i) ds.AppendRecord({i, std::to_string(i) + std::string(117, 'a' + i % 26)});
    ds.Open();
    TLumarXLS xls;
    xls.SetDataSet(&ds);
    TxlsFieldFormat& name = xls.FieldFormats().Add();
    name.SetFieldName("Name");
    name.Font().SetStyle(TxlsFontStyles().Include(xfsBold));
    // A user format needs a FORMAT record of its own, which is what makes the inserted block start
    // with FORMAT here.
    xls.UserFormats().Add("Id=0000");
    TxlsFieldFormat& id = xls.FieldFormats().Add();
    id.SetFieldName("Id");
    id.Fill().SetPattern(ptSolid);

    auto records = ExportRecords(xls);
    const std::vector<uint16_t> expected = {
        BIFF_BOF, BIFF_WRITEACCESS, BIFF_CODEPAGE, BIFF_DSF, BIFF_TABID, BIFF_FNGROUPCOUNT, BIFF_WINDOWPROTECT,
        BIFF_PROTECT, BIFF_PASSWORD, BIFF_PROT4REV, BIFF_PROT4REVPASS, BIFF_WINDOW1, BIFF_BACKUP, BIFF_HIDEOBJ,
        BIFF_DATEMODE, BIFF_PRECISION, BIFF_REFRESHALL, BIFF_BOOKBOOL, BIFF_FONT, BIFF_XF,
        BIFF_FORMAT, BIFF_FONT, BIFF_XF,                                    // the format block
        BIFF_BOUNDSHEET, BIFF_COUNTRY, BIFF_SST, BIFF_CONTINUE, BIFF_EOF,   // shared strings before EOF
        BIFF_BOF, BIFF_CALCMODE, BIFF_CALCCOUNT, BIFF_REFMODE, BIFF_ITERATION, BIFF_DELTA, BIFF_SAVERECALC,
        BIFF_PRINTHEADERS, BIFF_PRINTGRIDLINES, BIFF_GRIDSET, BIFF_GUTS, BIFF_DEFAULTROWHEIGHT, BIFF_WSBOOL,
        BIFF_HEADER, BIFF_FOOTER, BIFF_HCENTER, BIFF_VCENTER, BIFF_DEFCOLWIDTH, BIFF_COLINFO, BIFF_DIMENSIONS,
        kCell, BIFF_WINDOW2, BIFF_SELECTION, BIFF_EOF,
    };
    EXPECT_EQ(Sequence(records), expected);
    EXPECT_EQ(Find(records, BIFF_FONT).size(), 5u);       // 4 built in, the bold font
    // Id's fill, and the bold font that the Name cells and the captions share.
    EXPECT_EQ(Find(records, BIFF_XF).size(), 16u + 2u);
    // At two bytes a character the hundred texts come to about 24,000 bytes, so the SST record
    // needs two continuations.
    EXPECT_EQ(Find(records, BIFF_CONTINUE).size(), 2u);
    EXPECT_EQ(Find(records, BIFF_CODEPAGE)[0]->U16(0), ActiveCodePage());

    // BOUNDSHEET names the worksheet's BOF, wherever the blocks put it.
    auto bofs = Find(records, BIFF_BOF);
    ASSERT_EQ(bofs.size(), 2u);
    // The first four bytes of BOUNDSHEET are a position in the stream. The format block and the
    // shared strings are inserted before the worksheet, so a position taken before the insertions
    // would point into the middle of other records.
    EXPECT_EQ(Find(records, BIFF_BOUNDSHEET)[0]->U32(0), bofs[1]->Offset);
    EXPECT_EQ(bofs[1]->U16(2), BOF_WORKSHEET);

    // Rows 0 (captions) to 100, columns 0 and 1.
    EXPECT_EQ(Hex(Find(records, BIFF_DIMENSIONS)[0]->Data), "00 00 00 00 65 00 00 00 00 00 02 00 00 00");
    auto strings = SharedStrings(records);
    // The two captions are written first and take entries 0 and 1, so the text of record i is
    // entry i + 2.
    ASSERT_EQ(strings.size(), 102u);
    EXPECT_EQ(strings[2], "0" + std::string(117, 'a'));
    EXPECT_EQ(strings[101], "99" + std::string(117, 'a' + 99 % 26));
    auto cells = Cells(records);
    // The captions occupy row 0, which puts the last record, with Id 99, in row 100.
    EXPECT_EQ(cells.at({100, 1}).Text, strings[101]);
    EXPECT_EQ(cells.at({100, 0}).Number, 99);
    const TBiffRecord* format = Find(records, BIFF_FORMAT)[0];
    // Formats added by an export are numbered from 50 on. The text starts at byte 5 of the record,
    // after the number, the count and the option byte.
    EXPECT_EQ(format->U16(0), 50);
    EXPECT_EQ(format->Data.substr(5), "0000");
}

TEST_F(LumarXLSTest, AnExportWithoutRowsStillWritesTheWholeSequence) {
    auto ds = MakeIdNameDataSet(3);
    TLumarXLS xls;
    xls.SetDataSet(ds.get());
    xls.SetAllowCaptions(false);
    // Skips more records than the three there are, which leaves an open data set but no rows to
    // export.
    xls.SetSkipRecCount(10);
    auto records = ExportRecords(xls);
    EXPECT_EQ(Hex(Find(records, BIFF_SST)[0]->Data), "00 00 00 00 00 00 00 00");
    EXPECT_TRUE(Find(records, BIFF_CONTINUE).empty());
    EXPECT_TRUE(Find(records, BIFF_FORMAT).empty());
    EXPECT_EQ(Find(records, BIFF_FONT).size(), 4u);
    EXPECT_EQ(Find(records, BIFF_XF).size(), 16u);
    // The row bounds are both 0, while the two export columns are still counted.
    EXPECT_EQ(Hex(Find(records, BIFF_DIMENSIONS)[0]->Data), "00 00 00 00 00 00 00 00 00 00 02 00 00 00");
    EXPECT_EQ(Cells(records).size(), 0u);
    EXPECT_EQ(Find(records, BIFF_HEADER)[0]->Data.size(), 0u);
    EXPECT_EQ(Find(records, BIFF_BOUNDSHEET)[0]->U32(0), Find(records, BIFF_BOF)[1]->Offset);
    // The run goes through its stages to the end although no data row was written.
    EXPECT_EQ(xls.ExportStage(), esFooter);
}

TEST_F(LumarXLSTest, HeaderCaptionsMarginDataAndFooterRows) {
    auto ds = MakeIdNameDataSet(2);
    TLumarXLS xls;
    xls.SetDataSet(ds.get());
    // A tab splits a header line into cells, so the three lines give four cells in rows 0 to 2.
    xls.Header().SetText("Report\t2024\nsecond\nthird");
    xls.Footer().SetText("End");
    xls.SetStartDataCol(2);
    std::vector<std::pair<TxlsExportStage, int>> margins;
    // Called for the columns left of StartDataCol, here 0 and 1, in the caption row and in each
    // data row. Column 0 gets no text and so no cell, but its call is recorded all the same.
    xls.OnGetBeforeDataParams = [&](TLumarSpreadsheet& x, int col, int row, TxlsFormat&, std::string& s) {
        margins.emplace_back(x.ExportStage(), row);
        if (col == 1) s = "m" + std::to_string(row);
    };
    auto cells = Cells(ExportRecords(xls));

    EXPECT_EQ(cells.at({0, 0}).Text, "Report");
    EXPECT_EQ(cells.at({0, 1}).Text, "2024");
    EXPECT_EQ(cells.at({2, 0}).Text, "third");
    EXPECT_EQ(cells.at({3, 2}).Text, "Id");          // captions from StartDataCol on
    EXPECT_EQ(cells.at({3, 3}).Text, "Name");
    EXPECT_EQ(cells.at({4, 2}).Number, 1);           // first data row after 3 header rows and captions
    EXPECT_EQ(cells.at({5, 3}).Text, "Name2");
    EXPECT_EQ(cells.at({4, 1}).Text, "m4");          // margin cells
    EXPECT_FALSE(cells.count({4, 0}));
    EXPECT_EQ(cells.at({6, 0}).Text, "End");         // footer cells start in column 0
    EXPECT_EQ(cells.size(), 4u + 2u + 3u + 4u + 1u);   // header, captions, margins, data, footer
    // The first data row's margin cells still see the caption stage.
    using P = std::pair<TxlsExportStage, int>;
    // Rows 3, 4 and 5 each appear twice, once for each margin column.
    EXPECT_EQ(margins, (std::vector<P>{{esCaption, 3}, {esCaption, 3}, {esCaption, 4}, {esCaption, 4},
                                       {esData, 5}, {esData, 5}}));
}

TEST_F(LumarXLSTest, HeaderRowsBeyondTheLinesAskTheHandler) {
    auto ds = MakeIdNameDataSet(1);
    TLumarXLS xls;
    xls.SetDataSet(ds.get());
    xls.SetAllowCaptions(false);
    xls.Header().Add("only line");
    // One row more than there are header lines; row 1 has no text of its own and gets what the
    // handler supplies.
    xls.SetHeaderRows(2);
    int calls = 0;
    xls.OnGetHeaderParams = [&](TLumarSpreadsheet&, int col, int row, TxlsFormat& f, std::string& s) {
        ++calls;
        if (row == 1 && col == 4) {
            s = "from handler";
            f.Font().SetStyle(TxlsFontStyles().Include(xfsItalic));
        }
    };
    auto records = ExportRecords(xls);
    auto cells = Cells(records);
    // The handler is asked for all 256 columns of both header rows, including the row that has a
    // line, and not just for the two columns of the export.
    EXPECT_EQ(calls, 2 * 256);
    EXPECT_EQ(cells.at({0, 0}).Text, "only line");
    EXPECT_EQ(cells.at({1, 4}).Text, "from handler");
    EXPECT_EQ(cells.at({2, 0}).Number, 1);
    // Changes a handler makes stay in the option format.
    EXPECT_TRUE(xls.Options().HeaderFormat().Font().Style().Contains(xfsItalic));
    // The dimensions cover the header cell beyond the export's columns.
    EXPECT_EQ(Hex(Find(records, BIFF_DIMENSIONS)[0]->Data), "00 00 00 00 03 00 00 00 00 00 05 00 00 00");
}

TEST_F(LumarXLSTest, CellsTakeTheirColumnsTypes) {
    TMemDataSet ds;
    ds.AddFieldDef("Int", ftInteger);
    ds.AddFieldDef("Float", ftFloat);
    ds.AddFieldDef("Flag", ftBoolean);
    ds.AddFieldDef("Text", ftString, 10);
    ds.AddFieldDef("Raw", ftBytes, 4);
    ds.AddFieldDef("When", ftDateTime);
    // The 250 milliseconds are there to be dropped; the expected value further down has none.
    const double when = EncodeDate(2024, 3, 1) + EncodeTime(13, 45, 30, 250);
    ds.AppendRecord({7, 2.5, true, "abc", "xy", TMemValue::Date(when)});
    // Texts in typed columns. "12" is read as the number 12, while "not a number" and "nonsense"
    // give 0 and the export goes on. "TRUE" counts as true in any case of its letters, and an
    // empty text gives a blank cell.
    ds.AppendRecord({"12", "not a number", "TRUE", "", "xy", "nonsense"});
    // Nulls come out as the text "null", even in the number columns. "yes" is not a null but a
    // text that isn't recognised as true, so its cell holds false.
    ds.AppendRecord({nullptr, nullptr, "yes", nullptr, nullptr, nullptr});
    // The product overflows to infinity, which a number cell can't show. The record gives values
    // for four of the six fields.
    ds.AppendRecord({1, 1e308 * 10, false, "x"});
    ds.Open();
    TLumarXLS xls;
    xls.SetDataSet(&ds);
    xls.SetAllowCaptions(false);
    auto cells = Cells(ExportRecords(xls));

    // Every case sets both number and text, with 0 and "" for the one a cell doesn't have, so a
    // cell that carried both would be noticed.
    struct Expect { int row, col; uint16_t id; double number; const char* text; };
    const Expect expected[] = {
        {0, 0, BIFF_NUMBER, 7, ""},      {0, 1, BIFF_NUMBER, 2.5, ""},   {0, 2, BIFF_BOOLERR, 1, ""},
        {0, 3, BIFF_LABELSST, 0, "abc"}, {1, 0, BIFF_NUMBER, 12, ""},    {1, 1, BIFF_NUMBER, 0, ""},
        {1, 2, BIFF_BOOLERR, 1, ""},     {1, 3, BIFF_BLANK, 0, ""},      {1, 5, BIFF_NUMBER, 0, ""},
        {2, 0, BIFF_LABELSST, 0, "null"}, {2, 1, BIFF_LABELSST, 0, "null"}, {2, 2, BIFF_BOOLERR, 0, ""},
        {3, 1, BIFF_BOOLERR, 0x24, ""},  // infinite: the error #NUM!
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(testing::Message() << "cell " << e.row << "," << e.col);
        // Ends the test with the cell's position if the cell is missing; the lookup that follows
        // would throw without saying which one it wanted.
        ASSERT_TRUE(cells.count({e.row, e.col}));
        const TCell& c = cells.at({e.row, e.col});
        EXPECT_EQ(c.Id, e.id);
        EXPECT_EQ(c.Number, e.number);
        EXPECT_EQ(c.Text, e.text);
    }
    // A typed date-time keeps whole seconds, as its text would.
    EXPECT_DOUBLE_EQ(cells.at({0, 5}).Number, EncodeDate(2024, 3, 1) + EncodeTime(13, 45, 30, 0));
    // Unknown types write nothing, but a null is the null text in any column.
    EXPECT_FALSE(cells.count({0, 4}) || cells.count({1, 4}));
    EXPECT_EQ(cells.at({2, 4}).Text, "null");

    // With an empty null text a null cell is blank and keeps its format.
    xls.Formats().SetNullString("");
    TxlsFieldFormat& f = xls.FieldFormats().Add();
    f.SetFieldName("Float");
    f.Fill().SetPattern(ptSolid);
    cells = Cells(ExportRecords(xls));
    EXPECT_EQ(cells.at({2, 1}).Id, BIFF_BLANK);
    // The blank cell shares the XF of the filled cell in the same column. The next check rules out
    // that both simply fell back to the default XF 15.
    EXPECT_EQ(cells.at({2, 1}).XF, cells.at({0, 1}).XF);
    EXPECT_NE(cells.at({2, 1}).XF, 15);
}

TEST_F(LumarXLSTest, DateAndNumberColumnsShowTheirPicturesWithoutAFieldFormat) {
    TMemDataSet ds;
    ds.AddFieldDef("Day", ftDate);
    ds.AddFieldDef("At", ftTime);
    ds.AddFieldDef("N", ftInteger);
    ds.AppendRecord({TMemValue::Date(EncodeDate(2024, 5, 6)), TMemValue::Date(EncodeTime(8, 5, 0, 0)), 1});
    ds.Open();
    TLumarXLS xls;
    xls.SetDataSet(&ds);
    xls.SetAllowCaptions(false);
    auto records = ExportRecords(xls);
    auto cells = Cells(records);
    std::vector<std::string> formats;
    for (const TBiffRecord* r : Find(records, BIFF_FORMAT)) formats.push_back(r->Data.substr(5));
    EXPECT_EQ(formats, (std::vector<std::string>{"m/d/yyyy", "h:mm AM/PM", "#,###,##0"}));
    // New cell formats follow the sixteen built-in ones, 0 to 15, and are numbered in the order in
    // which the columns first need them.
    EXPECT_EQ(cells.at({0, 0}).XF, 16);
    EXPECT_EQ(cells.at({0, 1}).XF, 17);
    EXPECT_EQ(cells.at({0, 2}).XF, 18);
    // The number formats keep the default cell format's look otherwise.
    auto xfs = Find(records, BIFF_XF);
    // The second word, 32 00, is format number 50: the date picture, the first one this export
    // added.
    EXPECT_EQ(Hex(xfs[16]->Data), "01 00 32 00 01 00 20 00 00 50 00 00 00 00 00 00 00 00 09 04");

    // A handler starts from the column's number format and may replace it.
    std::vector<std::string> seen;
    // For number and date cells the string passed in is the picture of the cell and not its value,
    // so changing it changes how the cell is shown.
    xls.OnGetDataParams = [&](TLumarSpreadsheet&, int col, int, TxlsFormat&, std::string& text) {
        seen.push_back(text);
        if (col == 2) text = "0.0";
    };
    records = ExportRecords(xls);
    EXPECT_EQ(seen, (std::vector<std::string>{"m/d/yyyy", "h:mm AM/PM", "#,###,##0"}));
    // "0.0" takes the place of the integer picture. That picture is no longer used by any cell and
    // gets no record, so there are still three.
    EXPECT_EQ(Find(records, BIFF_FORMAT).size(), 3u);
}

TEST_F(LumarXLSTest, AggregateRowSumsTheDataRowsOfItsColumn) {
    TMemDataSet ds;
    for (const char* name : {"A", "B", "C"}) ds.AddFieldDef(name, ftInteger);
    for (int i = 0; i < 10; ++i) ds.AppendRecord({i, i * 10, i * 100});
    ds.Open();
    TLumarXLS xls;
    xls.SetDataSet(&ds);
    TxlsFieldFormat& sum = xls.FieldFormats().Add();
    // Field names match without regard to case: "b" finds column B.
    sum.SetFieldName("b");
    sum.SetAggregate(aggSum);
    auto records = ExportRecords(xls);
    auto formulas = Find(records, BIFF_FORMULA);
    ASSERT_EQ(formulas.size(), 1u);
    // Captions in row 0 and data in rows 1 to 10 put the aggregate in row 11.
    EXPECT_EQ(formulas[0]->U16(0), 11);
    EXPECT_EQ(formulas[0]->U16(2), 1);
    // The first 22 bytes are the fixed part of the record. After them 01 00 0A 00 gives the rows
    // summed, which leave out the caption in row 0, and 01 C0 carries column 1.
    EXPECT_EQ(Hex(formulas[0]->Data.substr(22)), "25 01 00 0A 00 01 C0 01 C0 42 01 04 00");
    auto cells = Cells(records);
    EXPECT_FALSE(cells.count({11, 0}) || cells.count({11, 2}));

    // Header rows past the header lines still come before the data; the
    // handler fills other cells of the row; strips leave aggregates alone.
    xls.Header().Add("title");
    // Three header rows with one line of text move everything down by three: captions in row 3,
    // data in rows 4 to 13 and the aggregate in row 14. The formula below has to follow with 04 00
    // 0D 00.
    xls.SetHeaderRows(3);
    xls.SetStripStyle(ssRow);
    xls.RowStyles().Add().Fill().SetPattern(ptSolid);
    // A value set here becomes a text cell in a column without an aggregate; in the sum's own
    // column the picture is changed and the formula stays. Column 2 gets neither and has no cell.
    xls.OnGetAggregateParams = [](TLumarSpreadsheet&, int col, TxlsFormat&, std::string& formatText, std::string& value) {
        if (col == 0) value = "Total";
        if (col == 1) formatText = "#,##0";
    };
    records = ExportRecords(xls);
    formulas = Find(records, BIFF_FORMULA);
    ASSERT_EQ(formulas.size(), 1u);
    EXPECT_EQ(formulas[0]->U16(0), 14);
    EXPECT_EQ(Hex(formulas[0]->Data.substr(22, 5)), "25 04 00 0D 00");
    cells = Cells(records);
    EXPECT_EQ(cells.at({14, 0}).Text, "Total");
    EXPECT_FALSE(cells.count({14, 2}));
    EXPECT_EQ(Find(records, BIFF_FORMAT).back()->Data.substr(5), "#,##0");

    // Without data rows there is nothing to aggregate.
    xls.SetSkipRecCount(10);
    EXPECT_TRUE(Find(ExportRecords(xls), BIFF_FORMULA).empty());
}

TEST_F(LumarXLSTest, RowStylesAlternateDownTheDataRows) {
    auto ds = MakeIdNameDataSet(5);
    TLumarXLS xls;
    xls.SetDataSet(ds.get());
    xls.SetAllowCaptions(false);
    xls.SetStripStyle(ssRow);
    xls.RowStyles().Add().Fill().SetPattern(ptSolid);
    xls.RowStyles().Add().Fill().SetPattern(ptChess);
    TxlsFieldFormat& ignored = xls.FieldFormats().Add();   // strips win over field formats
    ignored.SetFieldName("Id");
    ignored.Font().SetSize(20);
    auto records = ExportRecords(xls);
    auto cells = Cells(records);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 2; ++col) {
            int style = row % 2;
            // Each pair of style and column has its own XF, since the integer column needs a
            // number format that the text column doesn't. Row 3, column 1 uses the second style:
            // 16 + 1 * 2 + 1 = 19.
            EXPECT_EQ(cells.at({row, col}).XF, 16 + style * 2 + col) << row << "," << col;
        }
    // The size of 20 in the ignored field format would have needed a fifth font.
    EXPECT_EQ(Find(records, BIFF_FONT).size(), 4u);
}

TEST_F(LumarXLSTest, ADataHandlerThatChangesNothing) {
    auto ds = MakeIdNameDataSet(1);
    TLumarXLS xls;
    xls.SetDataSet(ds.get());
    xls.SetAllowCaptions(false);
    xls.Options().DataFormat().Font().SetName("Verdana");
    xls.Options().DataFormat().Fill().SetPattern(ptSolid);
    TxlsFieldFormat& id = xls.FieldFormats().Add();   // starts as the data format
    id.SetFieldName("Id");
    id.Borders().Top().SetStyle(bstThin);
    // Having a handler at all must not alter the result: the cells have to look as they would
    // without one. An empty handler is the simplest way to show this.
    xls.OnGetDataParams = [](TLumarSpreadsheet&, int, int, TxlsFormat&, std::string&) {};
    auto records = ExportRecords(xls);
    auto cells = Cells(records);
    auto xfs = Find(records, BIFF_XF);
    // The field-formatted cell keeps the data font (no font of its own).
    const TBiffRecord& idXF = *xfs.at(cells.at({0, 0}).XF);
    // The first word of an XF is its font. Both cells point to font 1, and the last check shows
    // that the changed data font added no FONT record.
    EXPECT_EQ(idXF.U16(0), 1);
    EXPECT_NE(idXF.U16(10), 0);   // its top border
    // A cell without a field format shows the whole data format.
    const TBiffRecord& nameXF = *xfs.at(cells.at({0, 1}).XF);
    EXPECT_EQ(nameXF.U16(0), 1);
    // The fill pattern sits in the top six bits of the four bytes at offset 14, so shifting by 26
    // leaves just the pattern.
    EXPECT_EQ(nameXF.U32(14) >> 26, static_cast<uint32_t>(ptSolid));
    EXPECT_EQ(Find(records, BIFF_FONT).size(), 4u);
}

TEST_F(LumarXLSTest, TextsBeyond32767CharactersFailWithTheirCell) {
    TMemDataSet ds;
    ds.AddFieldDef("A", ftInteger);
    ds.AddFieldDef("B", ftInteger);
    ds.AddFieldDef("Text", ftMemo);
    for (int i = 0; i < 4; ++i) ds.AppendRecord({i, i, "short"});
    ds.AppendRecord({9, 9, std::string(32767, 'x')});
    ds.AppendRecord({9, 9, std::string(32768, 'y')});
    ds.Open();
    TLumarXLS xls;
    xls.SetDataSet(&ds);
    xls.ExportedFields().SetText("A\nB\nText");
    // Stops after the fifth record, whose text has the greatest length allowed; the sixth, one
    // character longer, is not reached in this run.
    xls.SetExportRecCount(5);
    auto cells = Cells(ExportRecords(xls));
    EXPECT_EQ(cells.at({5, 2}).Text.size(), 32767u);
    // 0 lifts the limit, so the next run reaches the text that is too long.
    xls.SetExportRecCount(0);
    TMemoryStream out;
    try {
        xls.ExportToStream(out);
        FAIL() << "a text of 32768 characters must fail";
    } catch (const EXLSError& e) {
        // Messages count rows and columns from 1. With captions in row 0, the sixth record is in
        // row 6, reported as R7, and the third column as C3.
        EXPECT_STREQ(e.what(), "Cell R7,C3: String length more than 32767 bytes");
    }
    EXPECT_EQ(out.Size(), 0);   // no workbook comes of a failed run
}

TEST_F(LumarXLSTest, SheetsHoldAtMost65536RowsAnd256Columns) {
    TTempDir dir;
    const std::string target = dir.File("big.xls");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // export starts. Finding it again later shows that a run left the target alone.
    std::ofstream(target) << "previous";
    TMemDataSet ds;
    ds.AddFieldDef("N", ftInteger);
    for (int i = 0; i < 65536; ++i) ds.AppendRecord({i});
    ds.Open();
    TLumarXLS xls;
    xls.SetDataSet(&ds);
    xls.SetFileName(target);
    xls.SetAllowCaptions(false);
    xls.Execute();   // exactly 65536 rows fit
    EXPECT_NE(ReadFile(target), "previous");

    std::ofstream(target) << "previous";
    // The caption row makes it 65537 rows, one too many.
    xls.SetAllowCaptions(true);
    EXPECT_THROW(
        {
            try {
                xls.Execute();
            } catch (const EXLSError& e) {
                EXPECT_STREQ(e.what(), "The export needs more than 65536 worksheet rows, the most a worksheet holds; "
                                       "limit the rows with ExportRecCount");
                // The inner handler checks the message and passes the exception on, because
                // EXPECT_THROW has to see it to check the type.
                throw;
            }
        },
        EXLSError);
    EXPECT_EQ(ReadFile(target), "previous");

    auto small = MakeIdNameDataSet(1);
    xls.SetDataSet(small.get());
    // Two columns from 254 on take 254 and 255, the last ones a sheet has. Starting at 255 would
    // need a column 256, and the message counts 255 + 2 = 257.
    xls.SetStartDataCol(254);
    EXPECT_NO_THROW(xls.Execute());
    xls.SetStartDataCol(255);
    try {
        xls.Execute();
        FAIL() << "257 columns must fail";
    } catch (const EXLSError& e) {
        EXPECT_STREQ(e.what(),
                     "The export needs 257 worksheet columns (2 export columns from column 255 on); a worksheet "
                     "holds 256");
    }
}

TEST_F(LumarXLSTest, ExecuteReplacesTheTargetOnlyWithACompleteWorkbook) {
    TTempDir dir;
    const std::string target = dir.File("out.xls");
    auto ds = MakeIdNameDataSet(3);
    TLumarXLS xls;
    xls.SetDataSet(ds.get());
    xls.SetFileName(target);

    std::ofstream(target) << "previous";
    // Stops the run before any record is exported. Unlike the stop in the data below, this leaves
    // no workbook that could replace the target.
    xls.OnBeginExport = [](TLumar& sender) { sender.Abort(); };
    xls.Execute();   // stopped before the workbook could be closed
    EXPECT_EQ(ReadFile(target), "previous");

    xls.OnBeginExport = nullptr;
    xls.OnExportedRecord = [](TLumar& sender, int32_t recNo) {
        // Records are numbered from 0, so the first two are written. With the captions in row 0
        // they fill rows 1 and 2, and row 3 stays empty.
        if (recNo == 1) sender.Abort();
    };
    xls.Execute();   // stopped in the data: what was written is a workbook
    EXPECT_TRUE(xls.Aborted());
    // Goes through the container and the record structure of the file on disk, so this also shows
    // that the stopped run produced a file that can be read back.
    auto cells = Cells(SplitRecords(ReadWorkbookStream(ReadFile(target))));
    EXPECT_TRUE(cells.count({2, 0}));
    EXPECT_FALSE(cells.count({3, 0}));

    std::ofstream(target) << "previous";
    xls.OnExportedRecord = [](TLumar&, int32_t) { throw Exception("handler failed"); };
    EXPECT_THROW(xls.Execute(), Exception);
    EXPECT_EQ(ReadFile(target), "previous");

    // Execute can't run on a closed data set. The target still holds the text from before the
    // previous failure, so the same comparison serves both.
    ds->Close();
    EXPECT_THROW(xls.Execute(), Exception);
    EXPECT_EQ(ReadFile(target), "previous");
}

TEST_F(LumarXLSTest, TextsReachTheWorkbookAsUnicode) {
    TMemDataSet ds;
    ds.AddFieldDef("Name", ftString, 20);
    // The escapes are Windows-1252 bytes: 0xC4 is a capital A with diaeresis and 0x80 the euro
    // sign.
    ds.AppendRecord({"\xC4rger \x80"});
    ds.Open();
    TLumarXLS xls;
    xls.SetDataSet(&ds);
    xls.Options().SetSheetTitle("Umsatz \x80");
    xls.Options().SetPageHeader("Kosten in \x80");
    auto records = ExportRecords(xls);
    // Entries are UTF-16: the euro sign is U+20AC.
    const std::string& sst = Find(records, BIFF_SST)[0]->Data;
    // The length is given explicitly so that exactly these two bytes are searched for: 0x20AC with
    // its low byte first.
    EXPECT_NE(sst.find(std::string("\xAC\x20", 2)), std::string::npos);
    // The title has 8 characters, counted as characters and not as bytes. 01 marks the two-byte
    // form, and 55 00 is the letter U.
    EXPECT_EQ(Hex(Find(records, BIFF_BOUNDSHEET)[0]->Data.substr(6, 4)), "08 01 55 00");
    // The page header has 11 characters, 0x0B. The euro sign at its end puts the whole text into
    // the two-byte form.
    EXPECT_EQ(Hex(Find(records, BIFF_HEADER)[0]->Data.substr(0, 3)), "0B 00 01");
}

TEST_F(LumarXLSTest, ColumnsAreSizedToCaptionAndDataUnlessAWidthIsGiven) {
    TMemDataSet ds;
    ds.AddFieldDef("Name", ftString, 0);
    ds.AddFieldDef("Amount", ftFloat);
    ds.AddFieldDef("Day", ftDate);
    ds.AddFieldDef("Paid", ftBoolean);
    ds.AddFieldDef("Code", ftString, 0);
    ds.AppendRecord({"Jo", 1.5, TMemValue::Date(EncodeDate(2024, 5, 6)), true, "ab"});
    // The text has two lines, and the longer one, 40 characters, decides the width, not the sum of
    // both. The other values are chosen as the widest of their columns.
    ds.AppendRecord({std::string(40, 'x') + "\r\nshort", -1234567.25, TMemValue::Date(EncodeDate(2024, 9, 30)), false,
                     std::string(300, 'c')});
    ds.Open();
    TLumarXLS xls;
    xls.SetDataSet(&ds);
    xls.ColumnsWidth().Add("Paid=12");
    xls.ColumnsWidth().Add("Code=0");   // no width: sized like the others
    std::vector<int> widths;
    const auto records = ExportRecords(xls);
    // Bytes 4 and 5 hold the width in 1/256 of a character, so the division gives whole
    // characters. The casts to unsigned keep a byte above 127 from turning the result negative.
    for (const TBiffRecord* r : Find(records, BIFF_COLINFO))
        widths.push_back((static_cast<uint8_t>(r->Data[4]) | static_cast<uint8_t>(r->Data[5]) << 8) / 256);
    // The field is declared with size 0, so its display width is asked for instead of assumed; the
    // larger of it and the longest line counts.
    const int declared = ds.FieldByName("Name").DisplayWidth();
    // Calculated widths add one character to the longest text. The dates in the data have at most
    // 9 characters, but their column is sized for 10, as in 12/31/2024. The 300 characters of Code
    // are cut to the limit of 255, while the given 12 is taken as it is.
    EXPECT_EQ(widths, (std::vector<int>{
                          std::max(declared, 40) + 1,                              // the longest line
                          static_cast<int>(std::string("-1,234,567.25").size()) + 1,  // the widest number
                          10 + 1,                                                  // m/d/yyyy of late months
                          12,                                                      // given
                          255,                                                     // at most
                      }));
}

TEST_F(LumarXLSTest, SheetTitlesBecomeNamesThatSpreadsheetsKeep) {
    // Characters a sheet name can't have, the tab among them, are each replaced by an underscore,
    // so the length stays the same. An apostrophe is replaced at either end but kept inside, and
    // the last title is cut to 31 characters.
    const std::pair<const char*, const char*> cases[] = {
        {"Orders", "Orders"},
        {"Q1/Q2: [draft]? *\\", "Q1_Q2_ _draft__ __"},
        {"'quoted'", "_quoted_"},
        {"It's fine", "It's fine"},
        {"tab\there", "tab_here"},
        {"A title that is longer than thirty-one characters", "A title that is longer than thi"},
    };
    for (const auto& [title, name] : cases) {
        TLumarXLS xls;
        xls.Options().SetSheetTitle(title);
        TMemDataSet ds;
        ds.AddFieldDef("A", ftInteger);
        ds.AppendRecord({1});
        ds.Open();
        xls.SetDataSet(&ds);
        auto records = ExportRecords(xls);
        auto sheets = Find(records, BIFF_BOUNDSHEET);
        ASSERT_EQ(sheets.size(), 1u);
        // BOUNDSHEET: position, flags, name length, option byte, the name
        // in UTF-16 (of Latin characters here)
        const std::string& data = sheets[0]->Data;
        std::string read;
        // Takes the low byte of each two-byte character from offset 8 on, which is enough for the
        // Latin letters used here.
        for (size_t i = 8; i < data.size(); i += 2) read += data[i];
        // The length byte has to agree with the characters actually present, also after a title
        // was cut.
        EXPECT_EQ(static_cast<uint8_t>(data[6]), read.size());
        EXPECT_EQ(read, name) << title;
    }
}
