#pragma once
// TLumarSpreadsheet: what the two workbook exports share, the Excel 97-2003
// workbook (TLumarXLS, xls/) and the Office Open XML workbook (TLumarXLSX,
// xlsx/). A user switches between them without relearning anything: the
// same published properties, the same formatting model and the same six
// cell events, and the same sheet from the same settings.
//
// Every cell gets a cell format (an XF entry of the format tables)
// computed from the per-field formats, column or row strip styles, the
// option formats and the events in which the host may change a cell's
// text, look or number format. Numbers, dates and Booleans become typed
// cells, aggregates live formulas. The formats differ only in how a cell,
// the tables and the sheet are stored; they implement the writing steps
// declared at the end of the class.
//
// The work is split by concern:
//   LumarSpreadsheet.cpp            construction, properties, Execute, the
//                                   run's opening and closing, sheet limits
//   LumarSpreadsheetRows.cpp        header and footer rows, captions, data
//                                   rows and the aggregate row
//   LumarSpreadsheetFormatLinks.cpp cell formats: AddXF, GetXF and the
//                                   links of columns and strips to XF entries

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/LumarText.h"
#include "xls/XLSColumnWidths.h"
#include "xls/XLSFormat.h"
#include "xls/XLSFormatTables.h"
#include "xls/XLSOptions.h"

namespace lumar {

class TLumarSpreadsheet;

// Events. A handler changes the look of the cell through `Format`, its text
// through the string, and its number format (a picture such as "0.00")
// through `FormatText`. `Sender` is the export, of either format, so that
// one handler serves both.
using TGetHeaderFooterParamsEvent =
    std::function<void(TLumarSpreadsheet& Sender, int Col, int Row, TxlsFormat& Format, std::string& S)>;
using TGetCaptionParamsEvent =
    std::function<void(TLumarSpreadsheet& Sender, int Col, TxlsFormat& Format, std::string& Caption)>;
using TGetDataParamsEvent =
    std::function<void(TLumarSpreadsheet& Sender, int Col, int Row, TxlsFormat& Format, std::string& FormatText)>;
using TGetAggregateParamsEvent = std::function<void(TLumarSpreadsheet& Sender, int Col, TxlsFormat& Format,
                                                    std::string& FormatText, std::string& Value)>;

// Raised when an export does not fit a worksheet (rows, columns, cell
// formats, cell texts); nothing is written in place of the target.
class EXLSError : public Exception { using Exception::Exception; };

// A cell holds at most this many characters, in either format.
inline constexpr int XLS_MAX_CELL_TEXT = 32767;
// The span of a header or footer row: the columns whose events are raised
// and whose tab-separated fields are written, whatever the export columns.
inline constexpr int XLS_HEADER_COLUMNS = 256;

// Raises "Cell R<row>,C<col>: String length more than 32767 bytes" for a
// text a cell cannot hold.
void CheckCellText(int row, int col, std::string_view text);

// What a worksheet of a format holds.
struct TSheetLimits {
    int Rows;
    int Columns;
    int CellFormats;   // XF entries, the built-in ones included
};

class TLumarSpreadsheet : public TLumarFormatText {
    LUMAR_CLASS_INFO()
public:
    explicit TLumarSpreadsheet(TComponent* owner = nullptr);
    ~TLumarSpreadsheet() override;

    // ---- published
    TXLSOptions& Options() { return FOptions; }
    const TXLSOptions& Options() const { return FOptions; }
    void SetOptions(const TXLSOptions& v) { FOptions.Assign(v); }
    TxlsFieldFormats& FieldFormats() { return FFieldFormats; }
    const TxlsFieldFormats& FieldFormats() const { return FFieldFormats; }
    void SetFieldFormats(const TxlsFieldFormats& v) { FFieldFormats.Assign(v); }
    TxlsFormats& ColStyles() { return FColStyles; }
    const TxlsFormats& ColStyles() const { return FColStyles; }
    void SetColStyles(const TxlsFormats& v) { FColStyles.Assign(v); }
    TxlsFormats& RowStyles() { return FRowStyles; }
    const TxlsFormats& RowStyles() const { return FRowStyles; }
    void SetRowStyles(const TxlsFormats& v) { FRowStyles.Assign(v); }
    TxlsStripStyle StripStyle() const { return FStripStyle; }
    void SetStripStyle(TxlsStripStyle v) { FStripStyle = v; }
    // Header rows; 0 writes one row per line of Header.
    uint16_t HeaderRows() const { return FHeaderRows; }
    void SetHeaderRows(uint16_t v) { FHeaderRows = v; }
    // Worksheet column of the first export column; the columns before it
    // form a left margin.
    uint8_t StartDataCol() const { return FStartDataCol; }
    void SetStartDataCol(uint8_t v) { FStartDataCol = v; }
    // Footer rows; 0 writes one row per line of Footer.
    uint16_t FooterRows() const { return FFooterRows; }
    void SetFooterRows(uint16_t v) { FFooterRows = v; }

    TGetHeaderFooterParamsEvent OnGetHeaderParams;
    TGetCaptionParamsEvent OnGetCaptionParams;
    TGetHeaderFooterParamsEvent OnGetBeforeDataParams;
    TGetDataParamsEvent OnGetDataParams;
    TGetAggregateParamsEvent OnGetAggregateParams;
    TGetHeaderFooterParamsEvent OnGetFooterParams;

    // esNone until the first export, then the part of the sheet being
    // written; it keeps esFooter after an export.
    TxlsExportStage ExportStage() const { return FStage; }

    // Writes the workbook to FileName, then opens and prints it as asked.
    // A run that fails, or is stopped before it could close the workbook,
    // leaves an existing file of that name as it was. ExportToStream
    // writes the same workbook into a caller's stream.
    void Execute() override;

    // ---- operations of the run
    // XF index for cells that show `format` with the number format
    // `formatText` ("General" or empty for none); 15 for no format.
    uint16_t AddXF(const std::string& formatText, const TxlsFormat* format);
    void AddColumnToFormatList(int index);
    void AddColsToFormatList();
    void AddRowsToFormatList();
    // XF index of a data cell of export column `index` in the current row.
    uint16_t GetXF(int index);
    // First worksheet row of the data: the header rows and the caption row
    // come before it.
    int GetStartDataRow();
    // Writes the header or footer rows (see LumarSpreadsheetRows.cpp).
    void HeaderFooter(const TStringList& lines, int rows, TxlsFormat& format, const TGetHeaderFooterParamsEvent& event);
    // The margin cells left of the data in the current row.
    void DoOnGetBeforeDataParams();
    // Empties the tables and resets the counters.
    virtual void ClearTemporaryVariables();

    // ---- state of the run, read by the format writers
    TxlsTextFormatList& TextFormats() { return FTextFormats; }
    TxlsFontList& Fonts() { return FFonts; }
    TxlsXFormatList& XFormats() { return FXFormats; }
    TxlsXFormatFieldList& FieldLinks() { return FFieldLinks; }
    TxlsXFormatColRowList& StripLinks() { return FStripLinks; }
    // Next worksheet row to be written, from 0.
    int CurrentRow() const { return FCurrentRow; }
    // Export columns plus StartDataCol.
    int ColumnCount() const { return FColumnCount; }
    // Widths of the export columns, measured as the cells are written.
    const TxlsColumnWidths& ColumnWidths() const { return FColumnWidths; }
    // Data rows written by this run.
    int64_t DataRows() const { return FDataRows; }

protected:
    void BeginExport() override;
    void EndExport() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;

    // ---- the writing steps of a format, called in this order: the
    // workbook's start (the tables are empty), the sheet's start (the
    // format links are built and the column count is known), the cells row
    // by row and left to right in each row, the workbook's end.
    virtual TSheetLimits SheetLimits() const = 0;
    virtual void StartWorkbook() = 0;
    virtual void StartSheet() = 0;
    // `rowCount` rows and `colCount` columns hold the sheet's cells.
    virtual void FinishWorkbook(int rowCount, int colCount) = 0;
    // A text that is not empty.
    virtual void WriteTextCell(int row, int col, const std::string& text, uint16_t xf) = 0;
    // A number, or the error value #NUM! for one a cell cannot hold
    // (infinite, not a number).
    virtual void WriteNumberCell(int row, int col, double value, uint16_t xf) = 0;
    virtual void WriteBooleanCell(int row, int col, bool value, uint16_t xf) = 0;
    virtual void WriteBlankCell(int row, int col, uint16_t xf) = 0;
    // A formula applying `aggregate` to rows firstRow to lastRow of `col`.
    virtual void WriteAggregateCell(int row, int col, int firstRow, int lastRow, TxlsAggregate aggregate,
                                    uint16_t xf) = 0;
    // Raises for a font the format cannot store; called when a font first
    // enters the font table.
    virtual void CheckFont(const TxlsFont& font) const = 0;

private:
    // ---- LumarSpreadsheet.cpp
    void CheckColumnCount() const;
    // A column's width is given by a positive number in ColumnsWidth;
    // every other column is sized to its caption, declared width and data.
    void PrepareColumnWidths();
    // Fails when the current row lies past the sheet's last row.
    void CheckRow() const;
    void AdvanceRow() { ++FCurrentRow; }

    // ---- LumarSpreadsheetRows.cpp
    void WriteStringCell(int col, const std::string& text, uint16_t xf);
    void WriteDataCell(int index, int col);
    // Reads a numeric or date cell's value without a text round trip when
    // the field holds a typed value and no handler can change the text.
    bool TypedCellValue(int index, double& value);
    // Counts a number or date-time cell of column `index` for its width.
    void MeasureValue(int index, double value);
    // Whether a Boolean cell is TRUE: the field's typed value, else its text.
    bool BooleanCellValue(int index, const std::string& text);
    void WriteAggregateRow();

    // ---- LumarSpreadsheetFormatLinks.cpp
    // The spreadsheet number format of an export column's picture.
    std::string ColumnNumberFormat(int index) const;
    // XF of every export column without a handler, for the current row.
    void PrepareColumnXFs();
    uint16_t FallbackXF(int index);
    TxlsTextFormat* EnterTextFormat(const std::string& text);
    TxlsFont* EnterFont(const TxlsFont& font);

    TXLSOptions FOptions;
    TxlsFieldFormats FFieldFormats;
    TxlsFormats FColStyles;
    TxlsFormats FRowStyles;
    TxlsStripStyle FStripStyle = ssNone;
    uint16_t FHeaderRows = 0;
    uint8_t FStartDataCol = 0;
    uint16_t FFooterRows = 0;
    TxlsExportStage FStage = esNone;

    TxlsTextFormatList FTextFormats;
    TxlsFontList FFonts;
    TxlsXFormatList FXFormats;
    TxlsXFormatFieldList FFieldLinks;
    TxlsXFormatColRowList FStripLinks;
    TxlsColumnWidths FColumnWidths;
    uint16_t FLastFormatIndex = XLS_LAST_BUILTIN_FORMAT;
    uint16_t FLastXFIndex = XLS_LAST_BUILTIN_XF;
    uint16_t FLastFontIndex = XLS_LAST_BUILTIN_FONT;

    int FCurrentRow = 0;
    int FColumnCount = 0;
    int64_t FDataRows = 0;            // data rows written by this run
    bool FWorkbookDone = false;       // the run's workbook was committed
    // Per export column, from the links: XF of a data cell without a
    // handler; for row strips one row of XFs per row style.
    std::vector<uint16_t> FFieldXF;
    std::vector<std::vector<uint16_t>> FStripXF;
    // Per export column: XF of a cell that has no format from the links
    // (15, or the column's date format for date and time columns).
    std::vector<uint16_t> FFallbackXF;
    // Columns that hold cells: header and footer lines may reach past the
    // export columns.
    int FUsedColumns = 0;
    // Whether NullString could read as a number or a date, so that a typed
    // value must still be compared with it as text.
    bool FNullLooksLikeValue = false;
};

}  // namespace lumar
