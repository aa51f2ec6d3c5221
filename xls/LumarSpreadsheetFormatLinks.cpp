// Cell formats of the export: every distinct look of a cell becomes one XF
// entry, every distinct font one FONT entry and every distinct number
// format one FORMAT entry, numbered in order of first use. Export columns
// and strip positions are linked to their XF entries when the run starts,
// so that a data cell without a handler finds its format at once.

#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"
#include "xls/LumarSpreadsheet.h"
#include "xls/XLSNumberFormats.h"

namespace lumar {

namespace {

constexpr const char* kGeneral = "General";
constexpr size_t kMaxNumberFormat = 255;

// XF 0 is a style format, never a cell's: it marks a fallback not made yet.
constexpr uint16_t kFallbackNotYet = 0;

// Whether a format looks like the default cell format but for its font.
bool HasOnlyAFont(const TxlsFormat& f) {
    TxlsFormat plain;
    plain.SetFont(f.Font());
    return f.IsEqual(&plain);
}

}  // namespace

TxlsTextFormat* TLumarSpreadsheet::EnterTextFormat(const std::string& text) {
    int i = FTextFormats.ListIndexByString(text);
    if (i >= 0) return &FTextFormats[i];
    if (text.size() > kMaxNumberFormat)
        throw EXLSError(Format("Number format \"%.40s...\" is longer than %zu characters", text.c_str(),
                               kMaxNumberFormat));
    auto entry = std::make_unique<TxlsTextFormat>();
    entry->Text = text;
    entry->FormatIndex = ++FLastFormatIndex;
    return &FTextFormats.Add(std::move(entry));
}

TxlsFont* TLumarSpreadsheet::EnterFont(const TxlsFont& font) {
    int i = FFonts.ListIndexByFont(font);
    if (i >= 0) return &FFonts[i];
    CheckFont(font);   // a font the format cannot store fails at its first use
    auto entry = std::make_unique<TxlsFont>();
    entry->Assign(font);
    entry->SetFontIndex(++FLastFontIndex);
    return &FFonts.Add(std::move(entry));
}

uint16_t TLumarSpreadsheet::AddXF(const std::string& formatText, const TxlsFormat* format) {
    if (!format) return XLS_LAST_BUILTIN_XF;
    const std::string& text = formatText.empty() ? std::string(kGeneral) : formatText;
    const bool ownFormat = text != kGeneral;
    const bool ownFont = !format->Font().IsEqual(&FOptions.DataFormat().Font());

    // The candidate refers to the caller's font and a scratch number format
    // while it is looked up; only a new entry takes table entries.
    TxlsTextFormat scratch;
    scratch.Text = text;
    auto entry = std::make_unique<TxlsXFormat>(ownFont ? &format->Font() : nullptr,
                                               ownFormat ? &scratch : nullptr);
    entry->SetBorders(format->Borders());
    entry->SetFill(format->Fill());
    entry->SetAlignment(format->Alignment());
    entry->SetWrap(format->Wrap());
    int found = FXFormats.FormatIndexByFormat(*entry);
    if (found >= 0) return static_cast<uint16_t>(found);

    const int most = SheetLimits().CellFormats;
    if (FLastXFIndex + 1 >= most)
        throw EXLSError(Format("The export needs more than %d cell formats, the most a workbook holds; use fewer "
                               "distinct cell looks and number formats",
                               most));
    entry->SetFont(ownFont ? EnterFont(format->Font()) : nullptr);
    entry->SetTextFormat(ownFormat ? EnterTextFormat(text) : nullptr);
    entry->SetIndex(++FLastXFIndex);
    return FXFormats.Add(std::move(entry)).Index();
}

std::string TLumarSpreadsheet::ColumnNumberFormat(int index) const {
    const TLumarColumn& column = Columns()[index];
    return WorkbookNumberFormat(column.Format, column.ColType, FormatSettings());
}

void TLumarSpreadsheet::AddColumnToFormatList(int index) {
    const TLumarColumn& column = Columns()[index];
    int k = FFieldFormats.IndexByName(column.Name);
    uint16_t xf = AddXF(ColumnNumberFormat(index), k >= 0 ? &FFieldFormats[k] : nullptr);
    if (xf != XLS_LAST_BUILTIN_XF && FFieldLinks.ListIndexByFieldName(column.Name) < 0) {
        auto link = std::make_unique<TxlsXFormatField>();
        link->FieldName = column.Name;
        link->XFormat = FXFormats.FormatByFormatIndex(xf);
        FFieldLinks.Add(std::move(link));
    }
}

void TLumarSpreadsheet::AddColsToFormatList() {
    if (FColStyles.Empty()) return;
    for (int i = 0; i < Columns().Count(); ++i) {
        uint16_t xf = AddXF(ColumnNumberFormat(i), &FColStyles[i % FColStyles.Count()]);
        auto link = std::make_unique<TxlsXFormatColRow>();
        link->Number = i;
        link->XFormat = FXFormats.FormatByFormatIndex(xf);
        FStripLinks.Add(std::move(link));
    }
}

void TLumarSpreadsheet::AddRowsToFormatList() {
    for (int r = 0; r < FRowStyles.Count(); ++r)
        for (int i = 0; i < Columns().Count(); ++i) {
            uint16_t xf = AddXF(ColumnNumberFormat(i), &FRowStyles[r]);
            auto link = std::make_unique<TxlsXFormatColRow>();
            link->Number = r * 1000 + i;
            link->XFormat = FXFormats.FormatByFormatIndex(xf);
            FStripLinks.Add(std::move(link));
        }
}

void TLumarSpreadsheet::PrepareColumnXFs() {
    const int columns = Columns().Count();
    FFieldXF.assign(columns, XLS_LAST_BUILTIN_XF);
    FFallbackXF.assign(columns, XLS_LAST_BUILTIN_XF);
    FStripXF.clear();
    // Field formats apply only when no strip style is chosen.
    if (FStripStyle == ssNone)
        for (int i = 0; i < columns; ++i)
            FFieldXF[i] = static_cast<uint16_t>(FFieldLinks.FormatIndexByFieldName(Columns()[i].Name));
    int stripRows = FStripStyle == ssCol ? 1 : FStripStyle == ssRow ? FRowStyles.Count() : 0;
    for (int r = 0; r < stripRows; ++r) {
        std::vector<uint16_t> row(columns);
        for (int i = 0; i < columns; ++i)
            row[i] = static_cast<uint16_t>(FStripLinks.XFIndexByNumber(FStripStyle == ssCol ? i : r * 1000 + i));
        FStripXF.push_back(std::move(row));
    }
    // A cell without a linked format takes the data format and its
    // column's number format; the default cell format (15) already is the
    // data font with nothing else, so a plain data format on a column
    // without a number format needs no entry.
    const bool plainData = HasOnlyAFont(FOptions.DataFormat());
    for (int i = 0; i < columns; ++i)
        if (!plainData || ColumnNumberFormat(i) != kGeneral) FFallbackXF[i] = kFallbackNotYet;
}

uint16_t TLumarSpreadsheet::FallbackXF(int index) {
    uint16_t& xf = FFallbackXF.at(index);
    // Made at first use, so that columns without data cells add nothing.
    if (xf == kFallbackNotYet) xf = AddXF(ColumnNumberFormat(index), &FOptions.DataFormat());
    return xf;
}

uint16_t TLumarSpreadsheet::GetXF(int index) {
    uint16_t xf = FFieldXF.at(index);
    if (xf == XLS_LAST_BUILTIN_XF && !FStripXF.empty()) {
        size_t r = FStripStyle == ssRow ? static_cast<size_t>(RecordCounter()) % FStripXF.size() : 0;
        xf = FStripXF[r][index];
    }
    if (!OnGetDataParams) return xf == XLS_LAST_BUILTIN_XF ? FallbackXF(index) : xf;

    // A handler gets the cell's look to change: the entry's look on the
    // data font when the cell has an XF entry, otherwise the data format.
    TxlsFormat format;
    std::string formatText;
    if (xf != XLS_LAST_BUILTIN_XF) {
        const TxlsXFormat* entry = FXFormats.FormatByFormatIndex(xf);
        format.SetFont(FOptions.DataFormat().Font());
        format.LoadFromTxlsXFormat(*entry);
        if (entry->TextFormat()) formatText = entry->TextFormat()->Text;
    } else {
        format.Assign(FOptions.DataFormat());
        formatText = ColumnNumberFormat(index);
    }
    OnGetDataParams(*this, FStartDataCol + index, FCurrentRow, format, formatText);
    if (formatText.empty()) formatText = ColumnNumberFormat(index);
    return AddXF(formatText, &format);
}

}  // namespace lumar
