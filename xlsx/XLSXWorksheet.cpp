/*
 * Writes the cells of the sheet as XML text into FBuffer and hands it to the zip part in large
 * pieces. Each cell method calls OpenCell, which changes rows when needed and leaves the cell's
 * start tag open, and then adds the type, the value and the closing tags. Finish must come last:
 * it closes the rows, fills in the region reserved by the constructor and ends the part.
 */
#include "xlsx/XLSXWorksheet.h"

#include <cmath>

#include "platform/rtl/SysUtils.h"
#include "xls/LumarSpreadsheet.h"
#include "xlsx/XLSXText.h"

namespace lumar {

namespace {

// The buffer goes to the compressor in pieces of about this size.
constexpr size_t kFlushAt = 1 << 16;

constexpr std::string_view kSheetStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";

}  // namespace

TXLSXWorksheet::TXLSXWorksheet(TZipWriter& zip, std::string_view name, int64_t reserve) : FZip(zip) {
    // The XML declaration and the worksheet tag also go into the reserved region, so their length
    // is added and the caller's reserve counts for the head alone.
    FZip.BeginPart(name, static_cast<int64_t>(kSheetStart.size()) + reserve);
    FBuffer.reserve(kFlushAt + 4096);
    FBuffer += "<sheetData>";
}

void TXLSXWorksheet::Flush() {
    FZip.Write(FBuffer);
    FBuffer.clear();
}

void TXLSXWorksheet::OpenCell(int row, int col, int style) {
    if (row != FRow) {
        if (FRow >= 0) FBuffer += "</row>";
        // The buffer is emptied only between rows, so it can grow past kFlushAt by the length of a
        // row.
        if (FBuffer.size() >= kFlushAt) Flush();
        FRow = row;
        FRowDigits.clear();
        AppendInt(FRowDigits, static_cast<int64_t>(row) + 1);
        FBuffer += "<row r=\"";
        FBuffer += FRowDigits;
        FBuffer += "\">";
    }
    // The letters are worked out again only when the column changes, which spares the work when a
    // sheet of one column is written downwards.
    if (col != FCachedCol) {
        FCachedCol = col;
        FColLetters = ColumnLetters(col);
    }
    // Every cell carries its reference: the format lets a cell that follows
    // its neighbour leave it out (a third less to compress), but gnumeric
    // then fails to place the cells.
    FBuffer += "<c r=\"";
    FBuffer += FColLetters;
    FBuffer += FRowDigits;
    FBuffer += '"';
    // Style 0 is what a reader assumes without the attribute. The tag stays open here so that the
    // caller can add a type attribute.
    if (style != 0) {
        FBuffer += " s=\"";
        AppendInt(FBuffer, style);
        FBuffer += '"';
    }
}

void TXLSXWorksheet::Text(int row, int col, std::string_view text, int style) {
    OpenCell(row, col, style);
    FBuffer += NeedsSpacePreserved(text) ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                                         : " t=\"inlineStr\"><is><t>";
    const int64_t units = AppendCellText(FBuffer, text);
    // The length is known only once the text has been converted, so the check follows the append.
    // The message counts from 1: the first cell is R1,C1.
    if (units > XLSX_MAX_CELL_TEXT)
        throw EXLSError(Format("Cell R%d,C%d: String length more than %d characters (%lld)", row + 1, col + 1,
                               XLSX_MAX_CELL_TEXT, static_cast<long long>(units)));
    FBuffer += "</t></is></c>";
}

void TXLSXWorksheet::Number(int row, int col, double value, int style) {
    OpenCell(row, col, style);
    // A cell value has no form for infinity or NaN, so an error cell takes its place.
    if (!std::isfinite(value)) {
        FBuffer += " t=\"e\"><v>#NUM!</v></c>";
        return;
    }
    FBuffer += "><v>";
    AppendNumber(FBuffer, value);
    FBuffer += "</v></c>";
}

void TXLSXWorksheet::Boolean(int row, int col, bool value, int style) {
    OpenCell(row, col, style);
    FBuffer += value ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>";
}

void TXLSXWorksheet::Blank(int row, int col, int style) {
    OpenCell(row, col, style);
    FBuffer += "/>";
}

void TXLSXWorksheet::Formula(int row, int col, std::string_view formula, double value, int style) {
    // This must be decided before OpenCell, as FormulaError opens the cell itself.
    if (!std::isfinite(value)) return FormulaError(row, col, formula, "#NUM!", style);
    OpenCell(row, col, style);
    FBuffer += "><f>";
    // The formula is copied as it stands, so the caller passes it as UTF-8 with the XML escapes
    // already done. The same holds for FormulaError and its error text.
    FBuffer += formula;
    FBuffer += "</f><v>";
    AppendNumber(FBuffer, value);
    FBuffer += "</v></c>";
}

void TXLSXWorksheet::FormulaError(int row, int col, std::string_view formula, std::string_view error, int style) {
    OpenCell(row, col, style);
    FBuffer += " t=\"e\"><f>";
    FBuffer += formula;
    FBuffer += "</f><v>";
    FBuffer += error;
    FBuffer += "</v></c>";
}

void TXLSXWorksheet::Finish(std::string_view head, std::string_view tail) {
    // A sheet without cells has no open row, and its sheetData stays empty.
    if (FRow >= 0) FBuffer += "</row>";
    FBuffer += "</sheetData>";
    FBuffer += tail;
    FBuffer += "</worksheet>";
    // The rest of the buffer must reach the part before EndPart closes the deflate stream.
    Flush();
    std::string start(kSheetStart);
    start += head;
    // The blanks fall between the head and the sheetData tag, where XML ignores them. EndPart
    // would refuse the part if this were left out.
    FZip.FillReserve(start, ' ');
    FZip.EndPart();
}

}  // namespace lumar
