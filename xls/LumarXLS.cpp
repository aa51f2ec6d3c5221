#include "xls/LumarXLS.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "platform/rtl/Convert.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"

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

const TClassInfo& TLumarXLS::StaticClassInfo() {
    static const TClassInfo info("TLumarXLS", &TLumarFormatText::StaticClassInfo(), [](TClassInfo& c) {
        PublishDeclared(c, "ColumnsWidth");
        TPropertyBuilder<TLumarXLS> b(c);
        b.Object("Options", "TXLSOptions", [](TLumarXLS& x) -> TXLSOptions& { return x.Options(); });
        b.Object("FieldFormats", "TxlsFieldFormats", [](TLumarXLS& x) -> TxlsFieldFormats& { return x.FieldFormats(); });
        b.Object("ColStyles", "TxlsFormats", [](TLumarXLS& x) -> TxlsFormats& { return x.ColStyles(); });
        b.Object("RowStyles", "TxlsFormats", [](TLumarXLS& x) -> TxlsFormats& { return x.RowStyles(); });
        b.Enum("StripStyle", "TxlsStripStyle", XlsStripStyleNames(), &TLumarXLS::StripStyle, &TLumarXLS::SetStripStyle,
               ssNone);
        b.Int(
            "HeaderRows", [](const TLumarXLS& x) { return static_cast<int>(x.HeaderRows()); },
            [](TLumarXLS& x, int v) { x.SetHeaderRows(InRange<uint16_t>("HeaderRows", v)); }, 0);
        b.Int(
            "StartDataCol", [](const TLumarXLS& x) { return static_cast<int>(x.StartDataCol()); },
            [](TLumarXLS& x, int v) { x.SetStartDataCol(InRange<uint8_t>("StartDataCol", v)); }, 0);
        b.Int(
            "FooterRows", [](const TLumarXLS& x) { return static_cast<int>(x.FooterRows()); },
            [](TLumarXLS& x, int v) { x.SetFooterRows(InRange<uint16_t>("FooterRows", v)); }, 0);
    });
    return info;
}

TLumarXLS::TLumarXLS(TComponent* owner)
    : TLumarFormatText(owner), FFieldFormats(this), FColStyles(this), FRowStyles(this) {}

TLumarXLS::~TLumarXLS() = default;

std::unique_ptr<TLumarWriter> TLumarXLS::CreateWriter(TStream& stream) {
    return std::make_unique<TLXLSWriter>(*this, stream);
}

TLXLSWriter& TLumarXLS::GetXLSWriter() const { return static_cast<TLXLSWriter&>(GetWriter()); }

void TLumarXLS::Execute() {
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

void TLumarXLS::ClearTemporaryVariables() {
    FFieldLinks.Clear();
    FStripLinks.Clear();
    FXFormats.Clear();
    FFonts.Clear();
    FTextFormats.Clear();
    FSharedStrings.Clear();
    FLastFormatIndex = XLS_LAST_BUILTIN_FORMAT;
    FLastXFIndex = XLS_LAST_BUILTIN_XF;
    FLastFontIndex = XLS_LAST_BUILTIN_FONT;
    FCurrentRow = 0;
    FFieldXF.clear();
    FStripXF.clear();
    FFallbackXF.clear();
    FUsedColumns = 0;
}

void TLumarXLS::CheckColumnCount() const {
    int count = Columns().Count() + FStartDataCol;
    if (count > XLS_MAX_COLUMNS)
        throw EXLSError(Format("The export needs %d worksheet columns (%d export columns from column %d on); a "
                               "worksheet holds %d",
                               count, Columns().Count(), FStartDataCol, XLS_MAX_COLUMNS));
}

void TLumarXLS::PrepareColumnWidths() {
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

void TLumarXLS::CheckRow() const {
    if (FCurrentRow >= XLS_MAX_ROWS)
        throw EXLSError(Format("The export needs more than %d worksheet rows, the most a worksheet holds; limit the "
                               "rows with ExportRecCount",
                               XLS_MAX_ROWS));
}

void TLumarXLS::BeginExport() {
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

    TLXLSWriter& w = GetXLSWriter();
    w.WriteWorkbookStart();
    switch (FStripStyle) {
        case ssCol: AddColsToFormatList(); break;
        case ssRow: AddRowsToFormatList(); break;
        case ssNone:
            for (int i = 0; i < Columns().Count(); ++i) AddColumnToFormatList(i);
            break;
    }
    FColumnCount = Columns().Count() + FStartDataCol;
    w.WriteSheetStart();
    PrepareColumnXFs();

    FStage = esHeader;
    HeaderFooter(Header(), FHeaderRows, FOptions.HeaderFormat(), OnGetHeaderParams);
}

void TLumarXLS::EndExport() {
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
            GetXLSWriter().WriteWorkbookFinish(static_cast<uint32_t>(FCurrentRow),
                                               static_cast<uint16_t>(std::max(FColumnCount, FUsedColumns)));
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
