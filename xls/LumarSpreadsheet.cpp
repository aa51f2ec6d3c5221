#include "xls/LumarSpreadsheet.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "platform/rtl/Convert.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TextMeasure.h"

namespace lumar {

namespace {

// An integer property whose C++ type is narrower than the registry's text.
template <class T>
T InRange(const char* name, int value) {
    if (value < 0 || value > std::numeric_limits<T>::max())
        throw EPropertyError(Format("Invalid value \"%d\" for property %s: expected 0 to %d", value, name,
                                    static_cast<int>(std::numeric_limits<T>::max())));
    return static_cast<T>(value);
}

}  // namespace

void CheckCellText(int row, int col, std::string_view text) {
    if (Utf16Units(text) > static_cast<size_t>(XLS_MAX_CELL_TEXT))
        throw EXLSError(Format("Cell R%d,C%d: String length more than 32767 bytes", row + 1, col + 1));
}

const TClassInfo& TLumarSpreadsheet::StaticClassInfo() {
    static const TClassInfo info("TLumarSpreadsheet", &TLumarFormatText::StaticClassInfo(), [](TClassInfo& c) {
        PublishDeclared(c, "ColumnsWidth");
        TPropertyBuilder<TLumarSpreadsheet> b(c);
        b.Object("Options", "TXLSOptions", [](auto& x) -> auto& { return x.Options(); });
        b.Object("FieldFormats", "TxlsFieldFormats", [](auto& x) -> auto& { return x.FieldFormats(); });
        b.Object("ColStyles", "TxlsFormats", [](auto& x) -> auto& { return x.ColStyles(); });
        b.Object("RowStyles", "TxlsFormats", [](auto& x) -> auto& { return x.RowStyles(); });
        b.Enum("StripStyle", "TxlsStripStyle", XlsStripStyleNames(), &TLumarSpreadsheet::StripStyle, &TLumarSpreadsheet::SetStripStyle,
               ssNone);
        b.Int(
            "HeaderRows", [](const TLumarSpreadsheet& x) { return static_cast<int>(x.HeaderRows()); },
            [](TLumarSpreadsheet& x, int v) { x.SetHeaderRows(InRange<uint16_t>("HeaderRows", v)); }, 0);
        b.Int(
            "StartDataCol", [](const TLumarSpreadsheet& x) { return static_cast<int>(x.StartDataCol()); },
            [](TLumarSpreadsheet& x, int v) { x.SetStartDataCol(InRange<uint8_t>("StartDataCol", v)); }, 0);
        b.Int(
            "FooterRows", [](const TLumarSpreadsheet& x) { return static_cast<int>(x.FooterRows()); },
            [](TLumarSpreadsheet& x, int v) { x.SetFooterRows(InRange<uint16_t>("FooterRows", v)); }, 0);
    });
    return info;
}

TLumarSpreadsheet::TLumarSpreadsheet(TComponent* owner)
    : TLumarFormatText(owner), FFieldFormats(this), FColStyles(this), FRowStyles(this) {}

TLumarSpreadsheet::~TLumarSpreadsheet() = default;

void TLumarSpreadsheet::Execute() {
    // The workbook goes beside the target and replaces it once complete; a
    // half-written workbook is of no use to anyone, so a failed run never
    // replaces the file, whatever KeepPartialFile says.
    TFileOutput output(FileName());
    FWorkbookDone = false;
    try {
        ExportToStream(output);
    } catch (const EWriteError&) {
        // A write that fell short only says so; the file knows the system's
        // reason (a full disk, say) and raises it here.
        output.Flush();
        throw;
    }
    // A run stopped before the workbook was closed leaves the target alone.
    if (!FWorkbookDone) return;
    output.Commit();
    ShowResult();
}

void TLumarSpreadsheet::ClearTemporaryVariables() {
    FFieldLinks.Clear();
    FStripLinks.Clear();
    FXFormats.Clear();
    FFonts.Clear();
    FTextFormats.Clear();
    FLastFormatIndex = XLS_LAST_BUILTIN_FORMAT;
    FLastXFIndex = XLS_LAST_BUILTIN_XF;
    FLastFontIndex = XLS_LAST_BUILTIN_FONT;
    FCurrentRow = 0;
    FFieldXF.clear();
    FStripXF.clear();
    FFallbackXF.clear();
    FUsedColumns = 0;
}

void TLumarSpreadsheet::CheckColumnCount() const {
    const int count = Columns().Count() + FStartDataCol;
    const int most = SheetLimits().Columns;
    if (count > most)
        throw EXLSError(Format("The export needs %d worksheet columns (%d export columns from column %d on); a "
                               "worksheet holds %d",
                               count, Columns().Count(), FStartDataCol, most));
}

void TLumarSpreadsheet::PrepareColumnWidths() {
    std::vector<TxlsColumnWidths::TColumn> widths;
    for (int i = 0; i < Columns().Count(); ++i) {
        const TLumarColumn& column = Columns()[i];
        TxlsColumnWidths::TColumn w;
        w.Picture = column.Format;
        w.Type = column.ColType;
        // A width of 0, a negative one or text that is no number would hide
        // the column; only a positive number is taken as given. The width
        // pass of AutoCalcColWidth measures on top of a given width.
        const int line = ColumnsWidth().IndexOfName(column.Name);
        int32_t given = 0;
        if (line >= 0 && !AutoCalcColWidth() && TryStrToInt(ColumnsWidth().ValueFromIndex(line), given) && given > 0)
            w.Given = given;
        else
            w.Least = std::max(static_cast<int>(column.Caption.size()), column.Width);
        widths.push_back(std::move(w));
    }
    FColumnWidths.Reset(std::move(widths));
}

void TLumarSpreadsheet::CheckRow() const {
    const int most = SheetLimits().Rows;
    if (FCurrentRow >= most)
        throw EXLSError(Format("The export needs more than %d worksheet rows, the most a worksheet holds; limit the "
                               "rows with ExportRecCount",
                               most));
}

void TLumarSpreadsheet::BeginExport() {
    TLumarFormatText::BeginExport();
    ClearTemporaryVariables();
    FWorkbookDone = false;
    FDataRows = 0;
    CheckColumnCount();
    PrepareColumnWidths();
    TDateTime ignored;
    double ignoredNumber;
    const std::string& null = Formats().NullString();
    FNullLooksLikeValue = !null.empty() && (TryStrToFloat(null, ignoredNumber) || TryStrToDateTime(null, ignored));

    StartWorkbook();
    switch (FStripStyle) {
        case ssCol: AddColsToFormatList(); break;
        case ssRow: AddRowsToFormatList(); break;
        case ssNone:
            for (int i = 0; i < Columns().Count(); ++i) AddColumnToFormatList(i);
            break;
    }
    FColumnCount = Columns().Count() + FStartDataCol;
    StartSheet();
    PrepareColumnXFs();

    FStage = esHeader;
    HeaderFooter(Header(), FHeaderRows, FOptions.HeaderFormat(), OnGetHeaderParams);
}

void TLumarSpreadsheet::EndExport() {
    // The engine closes a run with EndExport also when a step failed; the
    // exception is then still being handled. The workbook stays unfinished
    // in that case: no aggregate or footer rows after a failure, and nothing
    // replaces the target.
    const bool failed = std::current_exception() != nullptr;
    try {
        if (!failed) {
            WriteAggregateRow();
            FStage = esFooter;
            HeaderFooter(Footer(), FFooterRows, FOptions.FooterFormat(), OnGetFooterParams);
            FinishWorkbook(FCurrentRow, std::max(FColumnCount, FUsedColumns));
            FWorkbookDone = true;
        }
    } catch (...) {
        ClearTemporaryVariables();
        throw;
    }
    ClearTemporaryVariables();
    TLumarFormatText::EndExport();
}

}  // namespace lumar
