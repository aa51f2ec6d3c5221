#pragma once
// TLumarXLS: exports the rows of a source into a one-sheet workbook (BIFF8
// records in a compound document).
//
// Every cell gets a cell format (XF) computed from the per-field formats,
// column or row strip styles, the option formats and six events in which
// the host may change a cell's text, look or number format. Numbers,
// dates and Booleans become typed cells, aggregates live formulas.
//
// The work is split by concern:
//   LumarXLS.cpp            construction, properties, Execute, the run's
//                           opening and closing, sheet limits
//   LumarXLSRows.cpp        header and footer rows, captions, data rows and
//                           the aggregate row
//   LumarXLSFormatLinks.cpp cell formats: AddXF, GetXF and the links of
//                           columns and strips to XF entries
//   LXLSWorkbook.cpp        the records of the workbook (writer members)
//   LumarXLSStyleFile.cpp   the export's formats as INI sections

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/LumarText.h"
#include "xls/LXLSWriter.h"
#include "xls/XLSColumnWidths.h"
#include "xls/XLSFormat.h"
#include "xls/XLSFormatTables.h"
#include "xls/XLSOptions.h"
#include "xls/XLSSharedStrings.h"

namespace lumar {

class TLumarXLS;

// Events. A handler changes the look of the cell through `Format`, its text
// through the string, and its number format (a picture such as "0.00")
// through `FormatText`.
using TGetHeaderFooterParamsEvent =
    std::function<void(TLumarXLS& Sender, int Col, int Row, TxlsFormat& Format, std::string& S)>;
using TGetCaptionParamsEvent =
    std::function<void(TLumarXLS& Sender, int Col, TxlsFormat& Format, std::string& Caption)>;
using TGetDataParamsEvent =
    std::function<void(TLumarXLS& Sender, int Col, int Row, TxlsFormat& Format, std::string& FormatText)>;
using TGetAggregateParamsEvent = std::function<void(TLumarXLS& Sender, int Col, TxlsFormat& Format,
                                                    std::string& FormatText, std::string& Value)>;

// Raised when an export does not fit a worksheet (rows, columns, cell
// formats); nothing is written in place of the target.
class EXLSError : public Exception { using Exception::Exception; };

// Limits of a BIFF8 worksheet.
inline constexpr int XLS_MAX_ROWS = 65536;
inline constexpr int XLS_MAX_COLUMNS = 256;
inline constexpr int XLS_MAX_CELL_TEXT = 32767;

class TLumarXLS : public TLumarFormatText {
    LUMAR_CLASS_INFO()
public:
    explicit TLumarXLS(TComponent* owner = nullptr);
    ~TLumarXLS() override;

    // ---- published
    TXLSOptions& Options() { return FOptions; }
    const TXLSOptions& Options() const { return FOptions; }
    void SetOptions(const TXLSOptions& v) { FOptions.Assign(v); }
    TxlsFieldFormats& FieldFormats() { return FFieldFormats; }
    void SetFieldFormats(const TxlsFieldFormats& v) { FFieldFormats.Assign(v); }
    TxlsFormats& ColStyles() { return FColStyles; }
    void SetColStyles(const TxlsFormats& v) { FColStyles.Assign(v); }
    TxlsFormats& RowStyles() { return FRowStyles; }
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
    // writes the same compound document into a caller's stream.
    void Execute() override;

    // ---- operations of the run
    // XF index for cells that show `format` with the number format
    // `formatText` ("General" or empty for none); 15 for no format.
    uint16_t AddXF(const std::string& formatText, const TxlsFormat* format);
    void AddColumnToFormatList(int index);
    void AddColsToFormatList();
    void AddRowsToFormatList();
    // Index of `text` in the shared-string table, entered when new.
    uint32_t AddSST(const std::string& text);
    // XF index of a data cell of export column `index` in the current row.
    uint16_t GetXF(int index);
    // First worksheet row of the data: the header rows and the caption row
    // come before it.
    int GetStartDataRow();
    // Writes the header or footer rows (see LumarXLSRows.cpp).
    void HeaderFooter(const TStringList& lines, int rows, TxlsFormat& format, const TGetHeaderFooterParamsEvent& event);
    // The margin cells left of the data in the current row.
    void DoOnGetBeforeDataParams();
    // Empties the tables and the shared strings and resets the counters.
    void ClearTemporaryVariables();

    // ---- state of the run, read by the record writers
    TLXLSWriter& GetXLSWriter() const;
    TxlsTextFormatList& TextFormats() { return FTextFormats; }
    TxlsFontList& Fonts() { return FFonts; }
    TxlsXFormatList& XFormats() { return FXFormats; }
    TxlsXFormatFieldList& FieldLinks() { return FFieldLinks; }
    TxlsXFormatColRowList& StripLinks() { return FStripLinks; }
    TxlsSharedStrings& SharedStrings() { return FSharedStrings; }
    // Next worksheet row to be written, from 0.
    int CurrentRow() const { return FCurrentRow; }
    // Export columns plus StartDataCol.
    int ColumnCount() const { return FColumnCount; }
    // Widths of the export columns, measured as the cells are written.
    const TxlsColumnWidths& ColumnWidths() const { return FColumnWidths; }

protected:
    std::unique_ptr<TLumarWriter> CreateWriter(TStream& stream) override;
    void BeginExport() override;
    void EndExport() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;

private:
    // ---- LumarXLS.cpp
    void CheckColumnCount() const;
    // A column's width is given by a positive number in ColumnsWidth;
    // every other column is sized to its caption, declared width and data.
    void PrepareColumnWidths();
    // Fails when the current row lies past the sheet's last row.
    void CheckRow() const;
    void AdvanceRow() { ++FCurrentRow; }

    // ---- LumarXLSRows.cpp
    void WriteStringCell(int col, const std::string& text, uint16_t xf);
    // A number, or the error value #NUM! for one a cell cannot hold.
    void WriteNumberCell(uint16_t col, double value, uint16_t xf);
    void WriteDataCell(int index, uint16_t col);
    // Reads a numeric or date cell's value without a text round trip when
    // the field holds a typed value and no handler can change the text.
    bool TypedCellValue(int index, double& value);
    // Counts a number or date-time cell of column `index` for its width.
    void MeasureValue(int index, double value);
    // Whether a Boolean cell is TRUE: the field's typed value, else its text.
    bool BooleanCellValue(int index, const std::string& text);
    void WriteAggregateRow();

    // ---- LumarXLSFormatLinks.cpp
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
    TxlsSharedStrings FSharedStrings;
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
