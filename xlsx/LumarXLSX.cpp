/*
 * Writes an export as a single-sheet .xlsx package. StartWorkbook checks the settings, StartSheet
 * opens the worksheet part in the ZIP stream, and the cell methods send their cells to it while
 * number cells also feed per-column totals. WriteAggregateCell stores those totals as the cached
 * results of its formulas. FinishWorkbook closes the sheet with a head for which room was only
 * reserved at the start, since the used range is known last, and then adds the remaining parts.
 * Rows and columns are zero-based here and become one-based in the XML text.
 */
#include "xlsx/LumarXLSX.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/LumarWriter.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"
#include "xlsx/XLSXPackage.h"
#include "xlsx/XLSXStyles.h"
#include "xlsx/XLSXText.h"
#include "xlsx/XLSXWorksheet.h"
#include "xlsx/ZipWriter.h"

namespace lumar {

namespace {

// The largest font a spreadsheet program shows, in points.
constexpr int kMaxFontSize = 409;
// Bytes of the worksheet head that do not depend on the column count, and
// the most one column's width element takes.
constexpr int64_t kHeadFixed = 1024;
// Two five-digit column numbers make the element 55 bytes long without its width, which leaves
// nine digits for that.
constexpr int64_t kHeadPerColumn = 64;

// Indexed by TxlsAggregate, so the order must follow the enum.
constexpr const char* kFunctions[] = {"", "SUM", "AVERAGE", "MIN", "MAX"};

// A page header or footer text; one without a section code (&L, &C, &R)
// is centred, which readers only understand when the code is written.
void AppendPageText(std::string& s, const char* element, const std::string& text) {
    if (text.empty()) return;
    s += std::string("<") + element + ">";
    const bool sections = text.find("&L") != std::string::npos || text.find("&C") != std::string::npos ||
                          text.find("&R") != std::string::npos;
    // Written already escaped, as it does not pass through AppendXmlText. "Page &P of &N" has no
    // section code and so gets &C in front.
    if (!sections) s += "&amp;C";
    AppendXmlText(s, text);
    s += std::string("</") + element + ">";
}

std::string AbsoluteRef(int row, int col) {
    std::string s = "$" + ColumnLetters(col) + "$";
    AppendInt(s, static_cast<int64_t>(row) + 1);
    return s;
}

}  // namespace

// The run's writer: the package over the run's stream, and the worksheet
// part while the rows are written.
class TLXLSXWriter : public TLumarWriter {
public:
    explicit TLXLSXWriter(TStream& stream) : TLumarWriter(stream), Zip(stream) {}
    TZipWriter Zip;
    std::unique_ptr<TXLSXWorksheet> Sheet;
};

const TClassInfo& TLumarXLSX::StaticClassInfo() {
    static const TClassInfo info("TLumarXLSX", &TLumarSpreadsheet::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TLumarXLSX> b(c);
        b.Bool("FreezeCaptions", &TLumarXLSX::FreezeCaptions, &TLumarXLSX::SetFreezeCaptions, false);
        b.Bool("AutoFilter", &TLumarXLSX::AutoFilter, &TLumarXLSX::SetAutoFilter, false);
    });
    return info;
}

TLumarXLSX::TLumarXLSX(TComponent* owner) : TLumarSpreadsheet(owner) {}

TLumarXLSX::~TLumarXLSX() = default;

std::unique_ptr<TLumarWriter> TLumarXLSX::CreateWriter(TStream& stream) {
    return std::make_unique<TLXLSXWriter>(stream);
}

TLXLSXWriter& TLumarXLSX::Writer() const { return static_cast<TLXLSXWriter&>(GetWriter()); }

TSheetLimits TLumarXLSX::SheetLimits() const { return {XLSX_MAX_ROWS, XLSX_MAX_COLUMNS, XLSX_MAX_CELL_FORMATS}; }

void TLumarXLSX::CheckFont(const TxlsFont& font) const {
    if (font.Size() < 1 || font.Size() > kMaxFontSize)
        throw EXLSError(Format("Font size %d of font \"%s\" is outside 1 to %d points", font.Size(),
                               font.Name().c_str(), kMaxFontSize));
    font.ToRecord();   // a colour outside the palette
}

void TLumarXLSX::StartWorkbook() {
    // Settings that cannot be written fail before any row is.
    FSheetName = XLSXSheetName(Options().SheetTitle());
    CheckFont(Options().DataFormat().Font());
    // Left over from an earlier run, the row would give an export without captions a filter range.
    FCaptionRow = -1;
    FTotals.clear();
}

// SheetHead must fit in this many bytes; ten columns reserve 1024 + 10 * 64 = 1664.
int64_t TLumarXLSX::HeadReserve() const { return kHeadFixed + kHeadPerColumn * Columns().Count(); }

void TLumarXLSX::StartSheet() {
    FFirstDataRow = GetStartDataRow();
    FTotals.assign(static_cast<size_t>(ColumnCount()), TColumnTotals{});
    Writer().Sheet = std::make_unique<TXLSXWorksheet>(Writer().Zip, XLSX_SHEET_PART, HeadReserve());
}

void TLumarXLSX::WriteCaptionRow() {
    // Taken before the inherited method writes the row, which may move CurrentRow on.
    FCaptionRow = CurrentRow();
    TLumarSpreadsheet::WriteCaptionRow();
}

void TLumarXLSX::WriteTextCell(int row, int col, const std::string& text, uint16_t xf) {
    Writer().Sheet->Text(row, col, text, XLSXStyleIndex(xf));
}

void TLumarXLSX::WriteNumberCell(int row, int col, double value, uint16_t xf) {
    // Numbers above FFirstDataRow stay out of the totals, though their cells are still written
    // below.
    if (row >= FFirstDataRow && static_cast<size_t>(col) < FTotals.size()) {
        TColumnTotals& t = FTotals[static_cast<size_t>(col)];
        // One infinite or NaN value marks the column for the rest of the run, and its aggregates
        // then show #NUM!.
        if (!std::isfinite(value)) {
            t.Error = true;
        } else {
            t.Sum += value;
            // The first value replaces the initial 0; otherwise 5 and 8 would give a minimum of 0.
            t.Min = t.Count == 0 ? value : std::min(t.Min, value);
            t.Max = t.Count == 0 ? value : std::max(t.Max, value);
            ++t.Count;
        }
    }
    Writer().Sheet->Number(row, col, value, XLSXStyleIndex(xf));
}

void TLumarXLSX::WriteBooleanCell(int row, int col, bool value, uint16_t xf) {
    Writer().Sheet->Boolean(row, col, value, XLSXStyleIndex(xf));
}

void TLumarXLSX::WriteBlankCell(int row, int col, uint16_t xf) {
    Writer().Sheet->Blank(row, col, XLSXStyleIndex(xf));
}

// Writes the formula together with the result gathered by WriteNumberCell. Column 2 with rows 1 to
// 9 and aggSum gives SUM(C2:C10). The result comes from the whole column's totals, not from the
// given rows, so the range has to cover the column's data rows for the two to agree.
void TLumarXLSX::WriteAggregateCell(int row, int col, int firstRow, int lastRow, TxlsAggregate aggregate,
                                    uint16_t xf) {
    if (aggregate < aggSum || aggregate > aggMax)
        throw EXLSError(Format("No aggregate function %d", static_cast<int>(aggregate)));
    // Without data rows the range is the empty one between the captions
    // and this row, as the binary workbook writes it.
    const int top = std::min(firstRow, lastRow), bottom = std::max(firstRow, lastRow);
    std::string formula = kFunctions[aggregate];
    formula += '(';
    AppendCellRef(formula, top, col);
    formula += ':';
    AppendCellRef(formula, bottom, col);
    formula += ')';

    const TColumnTotals t = static_cast<size_t>(col) < FTotals.size() ? FTotals[static_cast<size_t>(col)]
                                                                       : TColumnTotals{};
    TXLSXWorksheet& sheet = *Writer().Sheet;
    const int style = XLSXStyleIndex(xf);
    // Comes before the switch because an error cell spoils whichever function runs over the range.
    if (t.Error) return sheet.FormulaError(row, col, formula, "#NUM!", style);
    switch (aggregate) {
        case aggSum: return sheet.Formula(row, col, formula, t.Sum, style);
        case aggAvg:
            // No numbers leave Sum, Min and Max at 0, which is what SUM, MIN and MAX return then;
            // only the average needs an error.
            if (t.Count == 0) return sheet.FormulaError(row, col, formula, "#DIV/0!", style);
            return sheet.Formula(row, col, formula, t.Sum / static_cast<double>(t.Count), style);
        case aggMin: return sheet.Formula(row, col, formula, t.Min, style);
        case aggMax: return sheet.Formula(row, col, formula, t.Max, style);
        default: break;
    }
}

std::string TLumarXLSX::FilterRange() const {
    if (!FAutoFilter || FCaptionRow < 0 || Columns().Count() == 0) return {};
    // The limit is applied before narrowing to int. A caption row of 4 with 95 data rows ends at
    // index 99, so eight columns from C give $C$5:$J$100.
    const int lastRow = FCaptionRow + static_cast<int>(std::min<int64_t>(DataRows(), XLSX_MAX_ROWS));
    return AbsoluteRef(FCaptionRow, StartDataCol()) + ":" +
           AbsoluteRef(lastRow, StartDataCol() + Columns().Count() - 1);
}

// Elements stand in the order the worksheet schema fixes: dimension, sheetViews, sheetFormatPr,
// cols.
std::string TLumarXLSX::SheetHead(int rowCount, int colCount) const {
    std::string s = "<dimension ref=\"";
    if (rowCount > 0 && colCount > 0) {
        s += "A1:";
        AppendCellRef(s, rowCount - 1, colCount - 1);
    } else {
        s += "A1";
    }
    s += "\"/><sheetViews><sheetView workbookViewId=\"0\"";
    // The index of the first data row is also the number of rows above it: 2 freezes two rows and
    // makes A3 the top cell below. At 0 there is nothing to freeze.
    const int frozen = FFreezeCaptions ? FFirstDataRow : 0;
    if (frozen > 0 && frozen < XLSX_MAX_ROWS) {
        s += "><pane ySplit=\"";
        AppendInt(s, frozen);
        s += "\" topLeftCell=\"A";
        AppendInt(s, frozen + 1);
        s += "\" activePane=\"bottomLeft\" state=\"frozen\"/><selection pane=\"bottomLeft\"/></sheetView>";
    } else {
        s += "/>";
    }
    s += "</sheetViews><sheetFormatPr defaultRowHeight=\"12.75\"/>";
    if (Columns().Count() > 0) {
        s += "<cols>";
        for (int i = 0; i < Columns().Count(); ++i) {
            const int col = StartDataCol() + i + 1;
            const int width = std::clamp(ColumnWidths().Width(i, FormatSettings()), 0, XLS_MAX_COLUMN_WIDTH);
            s += "<col min=\"";
            AppendInt(s, col);
            s += "\" max=\"";
            AppendInt(s, col);
            s += "\" width=\"";
            AppendInt(s, width);
            s += "\" customWidth=\"1\"/>";
        }
        s += "</cols>";
    }
    return s;
}

std::string TLumarXLSX::SheetTail() const {
    std::string s;
    const std::string filter = FilterRange();
    if (!filter.empty()) {
        std::string ref = filter;
        // The sheet's filter takes a relative reference, C5:J100, while the workbook's defined
        // name keeps the dollar signs.
        ref.erase(std::remove(ref.begin(), ref.end(), '$'), ref.end());
        s += "<autoFilter ref=\"" + ref + "\"/>";
    }
    s += "<pageMargins left=\"0.75\" right=\"0.75\" top=\"1\" bottom=\"1\" header=\"0.5\" footer=\"0.5\"/>";
    const std::string& header = Options().PageHeader();
    const std::string& footer = Options().PageFooter();
    if (!header.empty() || !footer.empty()) {
        s += "<headerFooter>";
        AppendPageText(s, "oddHeader", header);
        AppendPageText(s, "oddFooter", footer);
        s += "</headerFooter>";
    }
    return s;
}

// The worksheet part has to be finished before other parts enter the same ZIP stream. Styles can
// be written now because the cells that use the fonts and formats are out, and Zip.Finish comes
// last to complete the archive.
void TLumarXLSX::FinishWorkbook(int rowCount, int colCount) {
    TLXLSXWriter& w = Writer();
    w.Sheet->Finish(SheetHead(rowCount, colCount), SheetTail());
    w.Sheet.reset();
    w.Zip.AddPart("[Content_Types].xml", XLSXContentTypesPart());
    w.Zip.AddPart("_rels/.rels", XLSXPackageRelsPart());
    w.Zip.AddPart("xl/workbook.xml", XLSXWorkbookPart(FSheetName, FilterRange()));
    w.Zip.AddPart("xl/_rels/workbook.xml.rels", XLSXWorkbookRelsPart());
    w.Zip.AddPart(XLSX_STYLES_PART,
                  XLSXStylesPart(Options().DataFormat().Font(), TextFormats(), Fonts(), XFormats()));
    w.Zip.Finish();
}

}  // namespace lumar
