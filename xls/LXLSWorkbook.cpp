// The records of the export component's workbook, in stream order:
//
//   globals    BOF, WRITEACCESS ... BOOKBOOL, FONT 0 to 3, XF 0 to 15,
//              [format block: FORMAT, FONT 5.., XF 16..], BOUNDSHEET,
//              COUNTRY, [shared strings: SST, CONTINUE...], EOF
//   worksheet  BOF, CALCMODE ... WSBOOL, HEADER, FOOTER, HCENTER, VCENTER,
//              DEFCOLWIDTH, COLINFO per column, DIMENSIONS, the cells,
//              WINDOW2, SELECTION, EOF
//
// The bracketed blocks and the values of BOUNDSHEET and DIMENSIONS are only
// known when the last cell is written; they are inserted at remembered
// positions at the end, and every position behind an insertion moves on by
// the inserted size.

#include <algorithm>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"
#include "xls/LXLSWriter.h"
#include "platform/rtl/LittleEndian.h"
#include "xls/LumarXLS.h"
#include "xls/XLSSheetNames.h"

namespace lumar {

namespace {

constexpr uint32_t kRecordHeader = TBIFF_Header::Size;

}  // namespace

// ------------------------------------------------------------- globals

namespace {
constexpr int kBiffUtf16CodePage = 1200;
}  // namespace

void TLXLSWriter::WriteWorkbookStart() {
    WriteBOF(BOF_WORKBOOK_GLOBALS);
    WriteRecord(TBIFF_WRITEACCESS{});
    // Our texts reach the workbook as Unicode; CODEPAGE names the code page
    // they were converted from, or UTF-16 (1200) when they came from UTF-8,
    // which has no number of its own in a BIFF8 workbook.
    TBIFF_CODEPAGE codePage;
    codePage.CodePage = static_cast<uint16_t>(IsUtf8Active() ? kBiffUtf16CodePage : ActiveCodePage());
    WriteRecord(codePage);
    for (const auto& r : {FIXED_DSF, FIXED_TABID, FIXED_FNGROUPCOUNT, FIXED_WINDOWPROTECT, FIXED_PROTECT,
                          FIXED_PASSWORD, FIXED_PROT4REV, FIXED_PROT4REVPASS})
        WriteWord(r);
    WriteRecord(TBIFF_WINDOW_1{});
    for (const auto& r : {FIXED_BACKUP, FIXED_HIDEOBJ, FIXED_DATEMODE, FIXED_PRECISION, FIXED_REFRESHALL,
                          FIXED_BOOKBOOL})
        WriteWord(r);

    // Font 0 has the defaults; fonts 1 to 3 are the data font, the standard
    // font of every cell format without a font of its own.
    WriteRecord(TxlsFont().ToRecord());
    const TBIFF_FONT dataFont = Owner().Options().DataFormat().Font().ToRecord();
    for (int i = 0; i < 3; ++i) WriteRecord(dataFont);
    for (int i = 0; i <= XLS_LAST_BUILTIN_XF; ++i) WriteStandardFormat(i);

    FPositions.FormatPoint = GetCurrentPosition();
    WriteBOUNDSHEET();
    WriteRecord(TBIFF_COUNTRY{});
    FPositions.StringPoint = GetCurrentPosition();
    WriteBuffer(BIFF_EOF, 0);
}

void TLXLSWriter::WriteStandardFormat(int index) {
    if (index < 0 || index > XLS_LAST_BUILTIN_XF) throw EBIFFError(Format("No built-in cell format %d", index));
    WriteRecord(XF_8_DEFAULT[index]);
}

void TLXLSWriter::WriteTextFormat(uint16_t index, std::string_view text) {
    WriteRecord(TBIFF_FORMAT{index, std::string(text)});
}

void TLXLSWriter::WriteBOUNDSHEET() {
    TBIFF_BOUNDSHEET_8 sheet;
    sheet.Name = WorksheetName(Owner().Options().SheetTitle());
    FPositions.SheetPosField = GetCurrentPosition() + kRecordHeader;
    WriteRecord(sheet);
}

// ------------------------------------------------------ start of the sheet

void TLXLSWriter::WriteSheetStart() {
    OverwriteDWordAt(FPositions.SheetPosField, static_cast<uint32_t>(GetCurrentPosition()));
    WriteBOF(BOF_WORKSHEET);
    for (const auto& r : {FIXED_CALCMODE, FIXED_CALCCOUNT, FIXED_REFMODE, FIXED_ITERATION}) WriteWord(r);
    WriteRecord(TBIFF_DELTA{});
    for (const auto& r : {FIXED_SAVERECALC, FIXED_PRINTHEADERS, FIXED_PRINTGRIDLINES, FIXED_GRIDSET}) WriteWord(r);
    WriteRecord(TBIFF_GUTS{});
    WriteRecord(TBIFF_DEFAULTROWHEIGHT{});
    WriteWord(FIXED_WSBOOL);
    WriteCatchword(BIFF_HEADER, Owner().Options().PageHeader());
    WriteCatchword(BIFF_FOOTER, Owner().Options().PageFooter());
    for (const auto& r : {FIXED_HCENTER, FIXED_VCENTER, FIXED_DEFCOLWIDTH}) WriteWord(r);

    TLumarXLS& owner = Owner();
    FColumnInfo.clear();
    for (int i = 0; i < owner.Columns().Count(); ++i) {
        FColumnInfo.push_back(GetCurrentPosition());
        WriteCOLINFO(static_cast<uint16_t>(owner.StartDataCol() + i),
                     owner.ColumnWidths().Width(i, FormatSettings()));
    }

    FPositions.Dimensions = GetCurrentPosition();
    WriteDimension();
}

void TLXLSWriter::WriteDimension() { WriteRecord(TBIFF_DIMENSIONS_8{}); }

void TLXLSWriter::WriteCOLINFO(uint16_t col, int width) {
    // A column is at most 255 characters wide; the record keeps 1/256ths
    // of a character in 16 bits.
    constexpr int kMaxWidth = 255;
    TBIFF_COLINFO info;
    info.FirstCol = info.LastCol = col;
    info.Width = static_cast<uint16_t>(std::clamp(width, 0, kMaxWidth) * 256);
    WriteRecord(info);
}

void TLXLSWriter::WriteCatchword(uint16_t id, std::string_view text) {
    WriteRecord(TBIFF_CATCHWORD{id, std::string(text)});
}

// ------------------------------------------------------------------ cells

void TLXLSWriter::WriteBlank(uint16_t row, uint16_t col, uint16_t xf) { WriteRecord(TBIFF_BLANK{row, col, xf}); }

void TLXLSWriter::WriteString(uint16_t row, uint16_t col, std::string_view text, uint32_t sstIndex, uint16_t xf) {
    CheckOpen();
    CheckCellText(row, col, text);
    if (text.empty()) return;
    WriteRecord(TBIFF_LABELSST{row, col, xf, sstIndex});
}

void TLXLSWriter::WriteNumber(uint16_t row, uint16_t col, double value, uint16_t xf) {
    WriteRecord(TBIFF_NUMBER_3{row, col, xf, value});
}

void TLXLSWriter::WriteBoolean(uint16_t row, uint16_t col, bool value, uint16_t xf) {
    WriteRecord(TBIFF_BOOLERR{row, col, xf, static_cast<uint8_t>(value ? 1 : 0), 0});
}

void TLXLSWriter::WriteAggregate(uint16_t row, uint16_t col, uint16_t firstRow, uint16_t lastRow,
                                 TxlsAggregate aggregate, uint16_t xf) {
    if (aggregate < aggSum || aggregate > aggMax)
        throw EBIFFError(Format("No aggregate function %d", static_cast<int>(aggregate)));
    TBIFF_AGGREGATE f;
    f.Row = row;
    f.Col = col;
    f.XF = xf;
    f.FirstRow = firstRow;
    f.LastRow = lastRow;
    f.Function = static_cast<uint16_t>(FUNC_SUM + (aggregate - aggSum));
    WriteRecord(f);
}

// ----------------------------------------------------- end of the workbook

void TLXLSWriter::WriteSheetFinish() {
    WriteRecord(TBIFF_WINDOW_2_8{});
    WriteRecord(TBIFF_SELECTION{});
    WriteBuffer(BIFF_EOF, 0);
}

void TLXLSWriter::WriteXF() {
    TLumarXLS& owner = Owner();
    // Records are built once to learn their sizes and once more to write
    // them; the tables are small next to the sheet.
    int64_t size = 0;
    for (int i = 0; i < owner.TextFormats().Count(); ++i) {
        const TxlsTextFormat& f = owner.TextFormats()[i];
        size += kRecordHeader + TBIFF_FORMAT{f.FormatIndex, f.Text}.DataSize();
    }
    for (int i = 0; i < owner.Fonts().Count(); ++i) size += kRecordHeader + owner.Fonts()[i].ToRecord().DataSize();
    size += static_cast<int64_t>(owner.XFormats().Count()) * (kRecordHeader + TBIFF_XF_8::Size);

    OpenGap(FPositions.FormatPoint, size);
    for (int i = 0; i < owner.TextFormats().Count(); ++i)
        WriteTextFormat(owner.TextFormats()[i].FormatIndex, owner.TextFormats()[i].Text);
    for (int i = 0; i < owner.Fonts().Count(); ++i) WriteRecord(owner.Fonts()[i].ToRecord());
    for (int i = 0; i < owner.XFormats().Count(); ++i) {
        TBIFF_XF_8 xf;
        owner.XFormats()[i].ToXF(xf);
        WriteRecord(xf);
    }
    if (GetCurrentPosition() != FPositions.FormatPoint + size)
        throw EBIFFError("The format block does not fill the space made for it");

    // BOUNDSHEET moved with the block, and so did the worksheet it names.
    FPositions.SheetPosField += size;
    FPositions.StringPoint += size;
    FPositions.Dimensions += size;
    AddToDWordAt(FPositions.SheetPosField, static_cast<uint32_t>(size));
}

void TLXLSWriter::WriteSST() {
    const TxlsSharedStrings& strings = Owner().SharedStrings();
    const auto size = static_cast<int64_t>(strings.BlockSize());
    OpenGap(FPositions.StringPoint, size);
    strings.Write(*this);
    // The block lies behind BOUNDSHEET: only the worksheet moved.
    FPositions.Dimensions += size;
    AddToDWordAt(FPositions.SheetPosField, static_cast<uint32_t>(size));
}

void TLXLSWriter::WriteDIM(int64_t position, uint32_t firstRow, uint32_t lastRow, uint16_t firstCol,
                           uint16_t lastCol) {
    // Everything but the reserved word; the last row and column are stored
    // plus one, so an empty sheet's -1 becomes 0.
    uint8_t data[12];
    le::TByteWriter(data, sizeof data).U32(firstRow).U32(lastRow + 1).U16(firstCol).U16(static_cast<uint16_t>(lastCol + 1));
    OverwriteAt(position + kRecordHeader, data, sizeof data);
}

void TLXLSWriter::RewriteColumnWidths() {
    TLumarXLS& owner = Owner();
    constexpr int64_t kWidthOffset = kRecordHeader + 4;   // after the first and last column
    for (size_t i = 0; i < FColumnInfo.size(); ++i) {
        const int width = owner.ColumnWidths().Width(static_cast<int>(i), FormatSettings());
        uint8_t data[2];
        le::TByteWriter(data, sizeof data).U16(static_cast<uint16_t>(std::clamp(width, 0, XLS_MAX_COLUMN_WIDTH) * 256));
        OverwriteAt(FColumnInfo[i] + kWidthOffset, data, sizeof data);
    }
}

void TLXLSWriter::WriteWorkbookFinish(uint32_t rowCount, uint16_t colCount) {
    RewriteColumnWidths();
    WriteSheetFinish();
    WriteXF();
    WriteSST();
    WriteDIM(FPositions.Dimensions, 0, rowCount - 1, 0, static_cast<uint16_t>(colCount - 1));
    Commit();
}

}  // namespace lumar
