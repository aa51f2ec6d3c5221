// The rows of the worksheet, top to bottom: header rows, the caption row,
// one row per source row, the aggregate row and footer rows. Each cell's
// text and look may be changed by the host's events; data cells become
// numbers, dates, Booleans or strings by their column's type.

#include <cmath>

#include "platform/data/DBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/SysUtils.h"
#include "xls/LumarXLS.h"

namespace lumar {

namespace {

// AddXF takes this text to mean that the cell needs no number format entry of its own.
constexpr const char* kGeneral = "General";
// The error value #NUM!, for a number a cell cannot hold (infinite, NaN).
constexpr uint8_t kErrorNum = 0x24;
// A Boolean cell shows TRUE or FALSE.
constexpr int kBooleanChars = 5;

// Field `index` of a tab-separated line, empty past the last field.
std::string_view TabField(std::string_view line, int index) {
    // Each pass skips one field. For "a", tab, tab, "b", index 1 starts at 2, where the next tab
    // also stands, and gives an empty field; index 2 starts at 3 and takes the rest, "b"; index 3
    // finds no further tab and returns empty.
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) return {};
        start = tab + 1;
    }
    size_t end = line.find('\t', start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}


}  // namespace

uint32_t TLumarXLS::AddSST(const std::string& text) { return FSharedStrings.Add(text); }

// The number of rows above the data is also the zero-based index of the first data row. Three
// header lines and a caption row give 4; a positive FHeaderRows of 5 replaces the line count and
// gives 6.
int TLumarXLS::GetStartDataRow() {
    int header = FHeaderRows > 0 ? FHeaderRows : Header().Count();
    return header + (AllowCaptions() ? 1 : 0);
}

void TLumarXLS::WriteStringCell(int col, const std::string& text, uint16_t xf) {
    // Empty text leaves no record, no shared string and no trace in FUsedColumns.
    if (text.empty()) return;
    uint32_t index = AddSST(text);
    GetXLSWriter().WriteString(static_cast<uint16_t>(FCurrentRow), static_cast<uint16_t>(col), text, index, xf);
    // FUsedColumns is a count, so text in column 4 raises it to 5, and text further left never
    // lowers it.
    if (col >= FUsedColumns) FUsedColumns = col + 1;
}

// ----------------------------------------------------- header and footer

void TLumarXLS::HeaderFooter(const TStringList& lines, int rows, TxlsFormat& format,
                             const TGetHeaderFooterParamsEvent& event) {
    // A positive row count overrides the number of lines: 5 rows for 2 lines add 3 rows that start
    // out empty for the event to fill, while 1 row leaves the second line out.
    const int count = rows > 0 ? rows : lines.Count();
    for (int r = 0; r < count; ++r) {
        CheckRow();
        std::string_view line = r < lines.Count() ? std::string_view(lines[r]) : std::string_view();
        for (int j = 0; j < XLS_MAX_COLUMNS; ++j) {
            std::string s(TabField(line, j));
            // The event is asked for empty cells too, so it can add text anywhere in the row. The
            // format is the caller's own object and is not reset between cells, so a change made
            // by the handler stays in force for the cells and rows after it.
            if (event) event(*this, j, FCurrentRow, format, s);
            // The format is looked up only once there is text, so that empty cells use up no XF
            // entries.
            if (!s.empty()) WriteStringCell(j, s, AddXF(kGeneral, &format));
        }
        AdvanceRow();
    }
}

// Fills the columns to the left of the export columns in caption, data and aggregate rows. Each
// cell starts from a fresh copy of the data format, so a handler's change to one does not reach
// the next.
void TLumarXLS::DoOnGetBeforeDataParams() {
    if (!OnGetBeforeDataParams || FStartDataCol == 0) return;
    for (int j = 0; j < FStartDataCol; ++j) {
        TxlsFormat format;
        format.Assign(FOptions.DataFormat());
        std::string s;
        OnGetBeforeDataParams(*this, j, FCurrentRow, format, s);
        if (!s.empty()) WriteStringCell(j, s, AddXF(kGeneral, &format));
    }
}

// ------------------------------------------------------------- captions

void TLumarXLS::WriteCaptionRow() {
    FStage = esCaption;
    CheckRow();
    DoOnGetBeforeDataParams();
    for (int i = 0; i < Columns().Count(); ++i) {
        TxlsFormat format;
        format.Assign(FOptions.CaptionsFormat());
        std::string caption = Columns()[i].Caption;
        if (OnGetCaptionParams) OnGetCaptionParams(*this, FStartDataCol + i, format, caption);
        // Tested after the handler, which may have cleared the caption or supplied one. The column
        // keeps its position either way.
        if (caption.empty()) continue;
        // A look left at the default uses the built-in format and adds no XF entry.
        uint16_t xf = format.IsDefault() ? XLS_LAST_BUILTIN_XF : AddXF(kGeneral, &format);
        WriteStringCell(FStartDataCol + i, caption, xf);
    }
    AdvanceRow();
}

// ------------------------------------------------------------ data rows

void TLumarXLS::WriteDataRow() {
    CheckRow();
    DoOnGetBeforeDataParams();
    FStage = esData;
    for (int i = 0; i < Columns().Count(); ++i) WriteDataCell(i, static_cast<uint16_t>(FStartDataCol + i));
    AdvanceRow();
    // WriteAggregateRow relies on this count to tell whether there are rows to aggregate.
    ++FDataRows;
}

// Gives the source's own number or date, sparing a trip through text. On false the caller must not
// use the value and has to work from the cell's text instead.
bool TLumarXLS::TypedCellValue(int index, double& value) {
    // A text handler may replace what the cell holds, so the field's value cannot stand in for the
    // text.
    if (OnGetExportText || FNullLooksLikeValue) return false;
    const TLumarColumn& column = Columns()[index];
    TField* field = ColumnField(column);
    // A null goes the text way, where it ends up as a blank cell or as the null string.
    if (!field || field->IsNull()) return false;
    switch (column.ColType) {
        case ectInteger:
        case ectFloat:
        case ectCurrency: return field->TypedNumber(value);
        case ectDate:
        case ectTime:
        case ectDateTime:
            return field->TypedDateTimeAsText(value);
        default: return false;
    }
}

bool TLumarXLS::BooleanCellValue(int index, const std::string& text) {
    // The value the source holds, unless a handler may have changed the
    // text; a field's own text for true ("True") counts as well as
    // BooleanTrue, which names the true text of sources that hold text.
    const TField* field = ColumnField(Columns()[index]);
    // Left unset on purpose: it is read only after TypedBoolean has returned true.
    bool value;
    if (!OnGetExportText && field && field->TypedBoolean(value)) return value;
    // Text that matches neither word gives FALSE. Without a field, only BooleanTrue counts.
    return SameText(text, Formats().BooleanTrue()) || (field && SameText(text, "True"));
}

void TLumarXLS::WriteNumberCell(uint16_t col, double value, uint16_t xf) {
    TLXLSWriter& w = GetXLSWriter();
    const auto row = static_cast<uint16_t>(FCurrentRow);
    if (std::isfinite(value))
        w.WriteNumber(row, col, value, xf);
    else
        w.WriteRecord(TBIFF_BOOLERR{row, col, xf, kErrorNum, 1});
}

// Tries the typed value first, then the text: empty text gives a blank cell, the null string a
// string cell, and other text is converted by column type. GetXF can raise OnGetDataParams, so
// either way calls it just once per cell.
void TLumarXLS::WriteDataCell(int index, uint16_t col) {
    const TLumarColumn& column = Columns()[index];
    double value;
    if (TypedCellValue(index, value)) {
        MeasureValue(index, value);
        WriteNumberCell(col, value, GetXF(index));
        return;
    }
    const std::string text = GetColData(index, false);
    const uint16_t xf = GetXF(index);
    TLXLSWriter& w = GetXLSWriter();
    const auto row = static_cast<uint16_t>(FCurrentRow);
    if (text.empty()) {
        // A blank record carries the XF entry, so that fill and borders show on a cell without a
        // value.
        w.WriteBlank(row, col, xf);
        return;
    }
    // This test has to come before the conversion by type: a null string such as "n/a" in a number
    // column would otherwise fail to parse and be written as 0.
    if (text == Formats().NullString()) {
        FColumnWidths.MeasureText(index, text);
        WriteStringCell(col, text, xf);
        return;
    }
    switch (column.ColType) {
        case ectInteger:
        case ectFloat:
        case ectCurrency:
            // Text that does not read as a number gives 0.
            if (!TryStrToFloat(text, value)) value = 0;
            MeasureValue(index, value);
            WriteNumberCell(col, value, xf);
            break;
        case ectDate:
        case ectTime:
        case ectDateTime:
            // Unreadable text gives 0 here as well; the assignment also matters because
            // TypedCellValue may have left the value unset.
            if (!TryStrToDateTime(text, value)) value = 0;
            MeasureValue(index, value);
            WriteNumberCell(col, value, xf);
            break;
        case ectString:
            FColumnWidths.MeasureText(index, text);
            WriteStringCell(col, text, xf);
            break;
        case ectBoolean:
            // The cell stores a Boolean, so the length of the source's text has no bearing on the
            // width.
            FColumnWidths.MeasureChars(index, kBooleanChars);
            w.WriteBoolean(row, col, BooleanCellValue(index, text), xf);
            break;
        case ectUnknown: break;
    }
}

// Only numbers are measured by their value; for dates and times the column alone is enough.
void TLumarXLS::MeasureValue(int index, double value) {
    if (IsNumericColType(Columns()[index].ColType))
        FColumnWidths.MeasureNumber(index, value);
    else
        FColumnWidths.MeasureDateTime(index);
}

// ------------------------------------------------------- aggregate row

void TLumarXLS::WriteAggregateRow() {
    // The last field format naming a column decides its aggregate.
    Columns().EmptyTags();
    bool tagged = false;
    for (int k = 0; k < FFieldFormats.Count(); ++k) {
        const TxlsFieldFormat& f = FFieldFormats[k];
        int i = Columns().IndexOfName(f.FieldName());
        if (i < 0 || f.Aggregate() == aggNone) continue;
        // Stored one higher than the format's index, so that 0 can mean no aggregate. If formats 0
        // and 3 both name this column, the tag ends as 4 and FFieldFormats[3] is used below.
        Columns()[i].Tag = k + 1;
        tagged = true;
    }
    // Without data rows there is nothing to aggregate, and the formulas'
    // ranges would run backwards.
    if (!tagged || FDataRows == 0) return;

    FStage = esAggregate;
    CheckRow();
    DoOnGetBeforeDataParams();
    const auto firstRow = static_cast<uint16_t>(GetStartDataRow());
    // The current row is the aggregate row itself, so the range ends one above it: with data
    // starting at row 4 and 10 data rows, this is row 14 and the range runs from 4 to 13.
    const auto lastRow = static_cast<uint16_t>(FCurrentRow - 1);
    bool written = false;
    for (int i = 0; i < Columns().Count(); ++i) {
        const int col = FStartDataCol + i;
        const int tag = Columns()[i].Tag;
        // An untagged column is visited only for a handler, which may put text there.
        if (tag == 0 && !OnGetAggregateParams) continue;
        TxlsFormat format;
        format.Assign(FOptions.AggregateFormat());
        std::string formatText = kGeneral, value;
        if (tag > 0) {
            formatText = ColumnNumberFormat(i);
            if (formatText.empty()) formatText = kGeneral;
        }
        // The handler gets the export column's index, not the worksheet column that
        // OnGetCaptionParams gets. In a column with an aggregate its text is ignored, as the
        // formula takes the cell.
        if (OnGetAggregateParams) OnGetAggregateParams(*this, i, format, formatText, value);
        if (tag > 0) {
            // Checked again because the handler may have emptied the format text.
            if (formatText.empty()) formatText = kGeneral;
            uint16_t xf = XLS_LAST_BUILTIN_XF;
            if (formatText != kGeneral)
                xf = AddXF(formatText, &format);
            else if (!format.IsDefault())
                xf = AddXF(kGeneral, &format);
            GetXLSWriter().WriteAggregate(static_cast<uint16_t>(FCurrentRow), static_cast<uint16_t>(col), firstRow,
                                          lastRow, FFieldFormats[tag - 1].Aggregate(), xf);
            written = true;
        } else if (!value.empty()) {
            WriteStringCell(col, value, AddXF(kGeneral, &format));
            written = true;
        }
    }
    if (written) AdvanceRow();
}

}  // namespace lumar
