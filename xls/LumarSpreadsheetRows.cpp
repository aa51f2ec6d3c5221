// The rows of the worksheet, top to bottom: header rows, the caption row,
// one row per source row, the aggregate row and footer rows. Each cell's
// text and look may be changed by the host's events; data cells become
// numbers, dates, Booleans or strings by their column's type.

#include <algorithm>
#include <vector>

#include "platform/data/DBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/SysUtils.h"
#include "xls/LumarSpreadsheet.h"

namespace lumar {

namespace {

constexpr const char* kGeneral = "General";
// A Boolean cell shows TRUE or FALSE.
constexpr int kBooleanChars = 5;

// The tab-separated fields of a line; none for an empty line.
std::vector<std::string_view> TabFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (start < line.size()) {
        size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) tab = line.size();
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    return fields;
}

}  // namespace

int TLumarSpreadsheet::GetStartDataRow() {
    int header = FHeaderRows > 0 ? FHeaderRows : Header().Count();
    return header + (AllowCaptions() ? 1 : 0);
}

void TLumarSpreadsheet::WriteStringCell(int col, const std::string& text, uint16_t xf) {
    if (text.empty()) return;
    WriteTextCell(FCurrentRow, col, text, xf);
    if (col >= FUsedColumns) FUsedColumns = col + 1;
}

// ----------------------------------------------------- header and footer

// A row spans the first 256 columns, and as many more as the export
// columns or the line's fields reach, up to the sheet's last column; text
// past that column fails the export rather than go missing.
void TLumarSpreadsheet::HeaderFooter(const TStringList& lines, int rows, TxlsFormat& format,
                                     const TGetHeaderFooterParamsEvent& event) {
    const int count = rows > 0 ? rows : lines.Count();
    const int most = SheetLimits().Columns;
    for (int r = 0; r < count; ++r) {
        CheckRow();
        const auto fields = TabFields(r < lines.Count() ? std::string_view(lines[r]) : std::string_view());
        const int span = std::min(most, std::max({XLS_HEADER_COLUMNS, FColumnCount, static_cast<int>(fields.size())}));
        for (size_t j = static_cast<size_t>(span); j < fields.size(); ++j)
            if (!fields[j].empty())
                throw EXLSError(Format("Line %d of the %s has text for worksheet column %zu; a worksheet holds %d "
                                       "columns",
                                       r + 1, FStage == esFooter ? "footer" : "header", j + 1, most));
        for (int j = 0; j < span; ++j) {
            std::string s(j < static_cast<int>(fields.size()) ? fields[static_cast<size_t>(j)] : std::string_view());
            if (event) event(*this, j, FCurrentRow, format, s);
            if (!s.empty()) WriteStringCell(j, s, AddXF(kGeneral, &format));
        }
        AdvanceRow();
    }
}

void TLumarSpreadsheet::DoOnGetBeforeDataParams() {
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

void TLumarSpreadsheet::WriteCaptionRow() {
    FStage = esCaption;
    CheckRow();
    DoOnGetBeforeDataParams();
    for (int i = 0; i < Columns().Count(); ++i) {
        TxlsFormat format;
        format.Assign(FOptions.CaptionsFormat());
        std::string caption = Columns()[i].Caption;
        if (OnGetCaptionParams) OnGetCaptionParams(*this, FStartDataCol + i, format, caption);
        if (caption.empty()) continue;
        uint16_t xf = format.IsDefault() ? XLS_LAST_BUILTIN_XF : AddXF(kGeneral, &format);
        WriteStringCell(FStartDataCol + i, caption, xf);
    }
    AdvanceRow();
}

// ------------------------------------------------------------ data rows

void TLumarSpreadsheet::WriteDataRow() {
    CheckRow();
    DoOnGetBeforeDataParams();
    FStage = esData;
    for (int i = 0; i < Columns().Count(); ++i) WriteDataCell(i, FStartDataCol + i);
    AdvanceRow();
    ++FDataRows;
}

bool TLumarSpreadsheet::TypedCellValue(int index, double& value) {
    if (OnGetExportText || FNullLooksLikeValue) return false;
    const TLumarColumn& column = Columns()[index];
    TField* field = ColumnField(column);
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

bool TLumarSpreadsheet::BooleanCellValue(int index, const std::string& text) {
    // The value the source holds, unless a handler may have changed the
    // text; a field's own text for true ("True") counts as well as
    // BooleanTrue, which names the true text of sources that hold text.
    const TField* field = ColumnField(Columns()[index]);
    bool value;
    if (!OnGetExportText && field && field->TypedBoolean(value)) return value;
    return SameText(text, Formats().BooleanTrue()) || (field && SameText(text, "True"));
}

void TLumarSpreadsheet::WriteDataCell(int index, int col) {
    const TLumarColumn& column = Columns()[index];
    const int row = FCurrentRow;
    double value;
    if (TypedCellValue(index, value)) {
        MeasureValue(index, value);
        WriteNumberCell(row, col, value, GetXF(index));
        return;
    }
    const std::string text = GetColData(index, false);
    const uint16_t xf = GetXF(index);
    if (text.empty()) {
        WriteBlankCell(row, col, xf);
        return;
    }
    if (text == Formats().NullString()) {
        FColumnWidths.MeasureText(index, text);
        WriteStringCell(col, text, xf);
        return;
    }
    // A value that does not fit its column's type (text in a date column)
    // is written as text; other text that does not read as a number or date
    // gives 0.
    const bool misfit = ColIsMisfit(index);
    auto textCell = [&] {
        FColumnWidths.MeasureText(index, text);
        WriteStringCell(col, text, xf);
    };
    switch (column.ColType) {
        case ectInteger:
        case ectFloat:
        case ectCurrency:
            if (!TryStrToFloat(text, value)) {
                if (misfit) return textCell();
                value = 0;
            }
            MeasureValue(index, value);
            WriteNumberCell(row, col, value, xf);
            break;
        case ectDate:
        case ectTime:
        case ectDateTime:
            if (!TryStrToDateTime(text, value)) {
                if (misfit) return textCell();
                value = 0;
            }
            MeasureValue(index, value);
            WriteNumberCell(row, col, value, xf);
            break;
        case ectString: textCell(); break;
        case ectBoolean:
            if (misfit) return textCell();
            FColumnWidths.MeasureChars(index, kBooleanChars);
            WriteBooleanCell(row, col, BooleanCellValue(index, text), xf);
            break;
        case ectUnknown: break;
    }
}

void TLumarSpreadsheet::MeasureValue(int index, double value) {
    if (IsNumericColType(Columns()[index].ColType))
        FColumnWidths.MeasureNumber(index, value);
    else
        FColumnWidths.MeasureDateTime(index);
}

// ------------------------------------------------------- aggregate row

void TLumarSpreadsheet::WriteAggregateRow() {
    // The last field format naming a column decides its aggregate.
    Columns().EmptyTags();
    bool tagged = false;
    for (int k = 0; k < FFieldFormats.Count(); ++k) {
        const TxlsFieldFormat& f = FFieldFormats[k];
        int i = Columns().IndexOfName(f.FieldName());
        if (i < 0 || f.Aggregate() == aggNone) continue;
        Columns()[i].Tag = k + 1;
        tagged = true;
    }
    // Without data rows there is nothing to aggregate, and the formulas'
    // ranges would run backwards.
    if (!tagged || FDataRows == 0) return;

    FStage = esAggregate;
    CheckRow();
    DoOnGetBeforeDataParams();
    const int firstRow = GetStartDataRow();
    const int lastRow = FCurrentRow - 1;
    bool written = false;
    for (int i = 0; i < Columns().Count(); ++i) {
        const int col = FStartDataCol + i;
        const int tag = Columns()[i].Tag;
        if (tag == 0 && !OnGetAggregateParams) continue;
        TxlsFormat format;
        format.Assign(FOptions.AggregateFormat());
        std::string formatText = kGeneral, value;
        if (tag > 0) {
            formatText = ColumnNumberFormat(i);
            if (formatText.empty()) formatText = kGeneral;
        }
        if (OnGetAggregateParams) OnGetAggregateParams(*this, i, format, formatText, value);
        if (tag > 0) {
            if (formatText.empty()) formatText = kGeneral;
            uint16_t xf = XLS_LAST_BUILTIN_XF;
            if (formatText != kGeneral)
                xf = AddXF(formatText, &format);
            else if (!format.IsDefault())
                xf = AddXF(kGeneral, &format);
            WriteAggregateCell(FCurrentRow, col, firstRow, lastRow, FFieldFormats[tag - 1].Aggregate(), xf);
            written = true;
        } else if (!value.empty()) {
            WriteStringCell(col, value, AddXF(kGeneral, &format));
            written = true;
        }
    }
    if (written) AdvanceRow();
}

}  // namespace lumar
