/*
 * Turns the choices of the export dialog, held as plain data, into a configured export component.
 * TEmbeddedExports owns the components with their starting values, while SetType and
 * FillXlsEntries prepare the grid and the Excel lists of the options record. CopyToExport then
 * picks the component for the type, writes the settings of that type and after them the common
 * ones. A component can be started more than once, so the header, footer, field, caption and style
 * lists are emptied before they are filled again. Columns, grid rows and Excel entries are matched
 * by name, ignoring case.
 */
#include "options/ExportOptions.h"

#include "engine/LumarText.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "xls/XLSOptions.h"

namespace lumar {

namespace {

// Any value other than centre or right counts as left.
std::string AlignText(TLumarColAlign align) {
    switch (align) {
        case ecaCenter: return LED_Align_Center;
        case ecaRight: return LED_Align_Right;
        default: return LED_Align_Left;
    }
}

// Each call makes a separate object, so changing the format of one entry does not touch another.
std::shared_ptr<TxlsFormat> NewFieldFormat() {
    auto f = std::make_shared<TxlsFieldFormat>();
    f->SetDefault();
    return f;
}

}  // namespace

// ------------------------------------------------------------ pages and grid

bool TExportOptions::FormatsShown() const {
    // A page needs both a type that uses it and its option in Common: an SQL export hides the
    // formats page even when coFormats is set.
    return Type != aeDBF && Type != aeSQL && HasCommonOption(Common, coFormats);
}
bool TExportOptions::HeaderFooterShown() const {
    return Type != aeXML && Type != aeDBF && HasCommonOption(Common, coColons);
}
bool TExportOptions::CaptionsShown() const {
    // SQL has no captions page, although it does keep the header and footer page.
    return Type != aeXML && Type != aeDBF && Type != aeSQL && HasCommonOption(Common, coCaptions);
}
bool TExportOptions::GridHasAlign() const {
    // HTML has alignment without width and Excel has width without alignment. CopyToExport makes
    // the same split when it copies the cells, so the two must change together.
    return Type == aeWord || Type == aeRTF || Type == aeHTML || Type == aeTXT;
}
bool TExportOptions::GridHasWidth() const {
    return Type == aeXLS || Type == aeWord || Type == aeRTF || Type == aeTXT;
}

bool TExportOptions::SetType(TAllowedExport type) {
    // The range is tested first, so HasAllowedExport is asked only about values inside the
    // enumeration. A refused type leaves the record as it was.
    if (type < 0 || type >= AllowedExportCount || !HasAllowedExport(Allowed, type)) return false;
    if (type != Type) {
        // Type must be set before the grid is reset, because ResetGridColumns asks GridHasAlign
        // and GridHasWidth about the new type. Choosing the current type again skips the reset and
        // so keeps edited cells.
        Type = type;
        ResetGridColumns();
    }
    return true;
}

// Both cells are cleared first, so a row without a matching column, or a type without that grid
// column, ends up blank. Going from RTF to Excel, a column of width 12 keeps "12" as its width and
// loses its alignment text. Captions are not touched.
void TExportOptions::ResetGridColumns() {
    for (TCaptionRow& row : Grid) {
        row.Align.clear();
        row.Width.clear();
        for (const TOptionsColumn& c : Columns) {
            if (!SameText(c.Name, row.Name)) continue;
            if (GridHasAlign()) row.Align = AlignText(c.Align);
            if (GridHasWidth()) row.Width = std::to_string(c.Width);
        }
    }
}

// ------------------------------------------------------------ the components

TEmbeddedExports::TEmbeddedExports() {
    XLSExp.Options().SetPageFooter(TXLSOptions::DefaultPageFooter);
    XLSExp.Options().SetSheetTitle(TXLSOptions::DefaultSheetTitle);
    SetDefaultXLSCaption(XLSExp.Options().CaptionsFormat());

    TFont font;
    font.SetName("Arial");
    font.SetSize(10);
    font.SetColor(clWindowText);
    font.SetStyle(0);
    RTFExp.Options().SetDefaultFont(font);
    // SetDefaultFont has already copied the font, so making it bold here reaches only the header
    // font.
    font.SetStyle(FontStyle(fsBold));
    RTFExp.Options().SetHeaderFont(font);

    HTMLExp.SetGenerateIndex(true);
    TTableOptions& table = HTMLExp.TableOptions();
    table.SetHeadersRowBgColor(clRed);
    table.SetHeadersRowFontColor(clWhite);
    // Colours hold blue in the high byte and red in the low one: 0xEC7A00 is red 0, green 122,
    // blue 236, the reverse of the order in an HTML colour.
    table.SetTableBgColor(0xEC7A00);
    table.SetTableFontColor(clWhite);
    table.SetOddRowBgColor(0xCE6B00);
    THTMLOptions& html = HTMLExp.HTMLOptions();
    html.SetBackgroundColor(0x993333);
    html.SetLinkColor(0x7DEF69);
    html.SetVLinkColor(clFuchsia);
    html.SetALinkColor(clLime);
    html.TextFont().SetName("Arial");
    html.TextFont().SetSize(8);   // 11 pixels
    html.TextFont().SetColor(clWhite);
    html.SetDefaultOptions(DefaultOption(doFontSize));

    XMLExp.Options().SetVersion("1.0");

    // The document declares the code page its text is written in: the
    // active one (a fixed other code page would mislabel every character
    // outside ASCII).
    LaTeXExp.Options().SetDocumentParams("a4paper");
    LaTeXExp.Options().SetCodePage(ActiveCodePage());
    LaTeXExp.Options().SetLanguages("english");

    SQLExp.SetCommitStatement("COMMIT WORK;");
    ASCIIExp.SetCSVComma(';');
    ClipExp.SetSeparator(';');
    // No clipboard viewer is started; a desktop has its own clipboard tools.
    ClipExp.SetClipboardViewer("");
}

// Word and RTF share one component, and so do the four text types. What one type sets is still
// there when the other starts, which is why CopyTypeSettings sets the export type of ASCIIExp each
// time.
TLumar& TEmbeddedExports::ExportFor(TAllowedExport type) {
    switch (type) {
        case aeXLS: return XLSExp;
        case aeWord:
        case aeRTF: return RTFExp;
        case aeHTML: return HTMLExp;
        case aeXML: return XMLExp;
        case aeDBF: return DBFExp;
        case aeLaTeX: return LaTeXExp;
        case aeSQL: return SQLExp;
        case aeClipboard: return ClipExp;
        default: return ASCIIExp;   // TXT, CSV, DIF, SYLK
    }
}

// ------------------------------------------------------------ Excel entries

void FillXlsEntries(TExportOptions& o, const TLumarXLS& xls) {
    o.XlsFields.clear();
    // Field entries start from default formats and take nothing from `xls`, which supplies only
    // the four option entries.
    for (const TOptionsColumn& c : o.Columns) o.XlsFields.push_back({c.Name, NewFieldFormat()});
    o.XlsOptions.clear();
    const TXLSOptions& x = xls.Options();
    // This array, the captions below and the targets in CopyTypeSettings are matched by position.
    // Reordering one alone would put a format on the wrong sheet part.
    const TxlsFormat* parts[XlsOptionCount] = {&x.HeaderFormat(), &x.CaptionsFormat(), &x.AggregateFormat(),
                                               &x.FooterFormat()};
    const char* captions[XlsOptionCount] = {LED_XLS_Header, LED_XLS_Caption, LED_XLS_Aggregate, LED_XLS_Footer};
    for (int i = 0; i < XlsOptionCount; ++i) {
        auto f = NewFieldFormat();
        // The entry gets its own copy, so editing it leaves the component alone until
        // CopyTypeSettings assigns it back.
        f->Assign(*parts[i]);
        o.XlsOptions.push_back({captions[i], f});
    }
}

void ResetXlsEntry(TXlsEntry& entry) {
    if (!entry.Format) return;
    // The caption entry is recognised by its text, so it has to be created with LED_XLS_Caption,
    // as FillXlsEntries does.
    if (SameText(entry.Caption, LED_XLS_Caption))
        SetDefaultXLSCaption(*entry.Format);
    else
        entry.Format->SetDefault();
}

void ResetAllXlsEntries(TExportOptions& o) {
    // Formats are reset in place and not replaced, so a window item sharing the pointer sees the
    // new values.
    for (auto* list : {&o.XlsFields, &o.XlsOptions, &o.XlsStyles})
        for (TXlsEntry& e : *list) ResetXlsEntry(e);
}

// ------------------------------------------------------------ starting

std::string TableNameFromFile(const std::string& fileName) {
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole
    // name.
    std::string name = fileName.substr(fileName.find_last_of('/') + 1);
    // The folder is already gone, so a dot in it cannot cut the name: "/data.v2/orders" gives
    // "ORDERS". Only the last extension is dropped, so "order.items.sql" gives "ORDER.ITEMS".
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return AnsiUpperCase(name);
}

std::vector<std::string> FieldsToExport(const TExportOptions& o) {
    // An explicit choice is returned as it is, in its own order and with any large objects it
    // names.
    if (!o.Exported.empty()) return o.Exported;
    std::vector<std::string> names;
    for (const TOptionsColumn& c : o.Columns)
        if (!c.IsBlob) names.push_back(c.Name);
    return names;
}

void CopyHTMLColors(const TLumarDialogState& s, TLumarHTML& h) {
    // The page's ten colours are a template's colours but the font name,
    // which stays the export's own.
    THTMLTemplateColors c = TemplateColorsOf(h.HTMLOptions(), h.TableOptions());
    // The table holds pointers to members, so index 0 writes BackgroundColor and index 9
    // ALinkColor. Its order must stay that of THTMLColor.
    for (int i = 0; i < HTMLColorCount; ++i) c.*HTMLTemplatePlaces[i] = s.HTMLColor(static_cast<THTMLColor>(i));
    ApplyTemplateColors(c, h.HTMLOptions(), h.TableOptions());
}

namespace {

// Writes only what belongs to o.Type; components of other types keep what they have.
void CopyTypeSettings(const TExportOptions& o, TEmbeddedExports& x) {
    const TLumarDialogState& s = o.State;
    switch (o.Type) {
        case aeXLS: {
            TLumarXLS& xls = x.XLSExp;
            xls.Options().SetPageHeader(s.XLSPageHeader);
            xls.Options().SetPageFooter(s.XLSPageFooter);
            xls.Options().SetSheetTitle(s.XLSSheetTitle);
            xls.SetStripStyle(s.XLSStripStyle);
            // The sheet parts from the option entries; the data format stays.
            TXLSOptions& parts = xls.Options();
            TxlsFormat* targets[XlsOptionCount] = {&parts.HeaderFormat(), &parts.CaptionsFormat(),
                                                   &parts.AggregateFormat(), &parts.FooterFormat()};
            // A list with fewer than four entries leaves the remaining parts with their present
            // formats. The entries that are there must have a format, since it is dereferenced
            // untested.
            for (int i = 0; i < XlsOptionCount && i < static_cast<int>(o.XlsOptions.size()); ++i)
                targets[i]->Assign(*o.XlsOptions[i].Format);
            // One field format per exported field (emptied first, so a second
            // start does not add to the first one's).
            xls.FieldFormats().Clear();
            std::vector<std::string> names = o.Exported;
            if (names.empty())
                for (const TOptionsColumn& c : o.Columns) names.push_back(c.Name);
            // The outer loop runs over the names, so formats are added in export order and not in
            // the order of XlsFields. A name without an entry adds nothing.
            for (const std::string& name : names)
                for (const TXlsEntry& entry : o.XlsFields)
                    if (SameText(entry.Caption, name)) {
                        TxlsFieldFormat& f = xls.FieldFormats().Add();
                        f.SetFieldName(entry.Caption);
                        f.Assign(*entry.Format);
                    }
            // Both lists are emptied even when no strip style is chosen; otherwise the stripes of
            // an earlier start would remain.
            xls.ColStyles().Clear();
            xls.RowStyles().Clear();
            // The styles go into one list only: columns for ssCol, rows for any other style.
            if (s.XLSStripStyle != ssNone)
                for (const TXlsEntry& style : o.XlsStyles)
                    (s.XLSStripStyle == ssCol ? xls.ColStyles() : xls.RowStyles()).Add().Assign(*style.Format);
            break;
        }
        case aeWord:
        case aeRTF:
            x.RTFExp.Options().SetPageOrientation(s.RTFPageOrientation);
            x.RTFExp.Options().SetDefaultFont(o.RTFDefaultFont);
            x.RTFExp.Options().SetHeaderFont(o.RTFHeaderFont);
            break;
        case aeHTML: {
            TLumarHTML& h = x.HTMLExp;
            h.SetTitle(s.HTMLTitle);
            h.SetUsingCSS(s.HTMLUsingCSS);
            h.SetCSSFileName(s.HTMLCSSFileName);
            h.SetMaxRecords(s.HTMLFileRecCount);
            h.SetGenerateIndex(s.HTMLGenerateIndex);
            THTMLOptions& html = h.HTMLOptions();
            // Only the font name is set here; the text colour arrives with CopyHTMLColors below,
            // and the size stays as the component has it.
            html.TextFont().SetName(s.HTMLFontName);
            html.SetBackgroundFileName(s.HTMLBackground);
            html.AdvancedAttributes().SetText(s.HTMLBodyAdvanced);
            TTableOptions& table = h.TableOptions();
            table.SetCellPadding(s.HTMLCellPadding);
            table.SetCellSpacing(s.HTMLCellSpacing);
            table.SetBorder(s.HTMLBorderWidth);
            table.AdvancedAttributes().SetText(s.HTMLTableAdvanced);
            CopyHTMLColors(s, h);
            break;
        }
        case aeTXT:
            x.ASCIIExp.SetExportType(etTXT);
            x.ASCIIExp.SetAutoCalcColWidth(s.TXTAutoCalcColWidth);
            x.ASCIIExp.SetTXTSpacing(s.TXTSpacing);
            break;
        case aeCSV:
            x.ASCIIExp.SetExportType(etCSV);
            x.ASCIIExp.SetCSVQuoteStrings(s.CSVQuoteStrings);
            x.ASCIIExp.SetCSVComma(s.CSVComma);
            break;
        case aeDIFF: x.ASCIIExp.SetExportType(etDIF); break;
        case aeSylk: x.ASCIIExp.SetExportType(etSYLK); break;
        case aeXML:
            x.XMLExp.Options().SetStandAlone(s.XMLStandalone);
            x.XMLExp.Options().SetEncoding(s.XMLEncoding);
            break;
        case aeSQL:
            // With no table name and the file "/tmp/orders.sql", the script uses ORDERS.
            x.SQLExp.SetTableName(s.SQLTableName.empty() ? TableNameFromFile(s.FileName) : s.SQLTableName);
            x.SQLExp.SetCreateTable(s.SQLCreateTable);
            x.SQLExp.SetCommitRecCount(s.SQLCommitRecCount);
            x.SQLExp.SetCommitAfterScript(s.SQLCommitAfterScript);
            x.SQLExp.SetCommitStatement(s.SQLCommitStatement);
            // Only the first character of the text is used. The test protects the access to it,
            // and an empty text keeps the component's present terminator.
            if (!s.SQLStatementTerm.empty()) x.SQLExp.SetStatementTerm(s.SQLStatementTerm[0]);
            break;
        default: break;   // DBF, LaTeX and the clipboard keep their own settings
    }
}

}  // namespace

TLumar& CopyToExport(const TExportOptions& o, TEmbeddedExports& x, bool autoCalcStrType) {
    const TLumarDialogState& s = o.State;
    TLumar& e = x.ExportFor(o.Type);
    // Works on the same object that `e` refers to, so the common settings below are added to those
    // of the type.
    CopyTypeSettings(o, x);

    e.SetAutoCalcStrType(autoCalcStrType);
    e.SetGoToFirstRecord(s.GoToFirstRecord);
    e.SetCurrentRecordOnly(s.CurrentRecordOnly);
    e.SetExportRecCount(s.ExportRecCount);
    e.SetSkipRecCount(s.SkipRecCount);
    e.Header().Clear();
    for (const std::string& line : o.Header) e.Header().Add(line);
    e.Footer().Clear();
    for (const std::string& line : o.Footer) e.Footer().Add(line);
    e.ExportedFields().Clear();
    // An empty choice is resolved here, so the component gets explicit names and large objects
    // stay out unless chosen.
    for (const std::string& name : FieldsToExport(o)) e.ExportedFields().Add(name);
    TLumarFormats& f = e.Formats();
    f.SetIntegerFormat(s.IntegerFmt);
    f.SetFloatFormat(s.FloatFmt);
    f.SetDateFormat(s.DateFmt);
    f.SetTimeFormat(s.TimeFmt);
    f.SetDateTimeFormat(s.DateTimeFmt);
    f.SetCurrencyFormat(s.CurrencyFmt);
    f.SetBooleanTrue(s.BooleanTrue);
    f.SetBooleanFalse(s.BooleanFalse);
    f.SetNullString(s.NullString);
    e.UserFormats().Clear();
    for (const auto& [field, format] : o.UserFormats) e.UserFormats().SetValue(field, format);
    // The cast gives null for a component not derived from TLumarText, and the file settings are
    // then skipped.
    if (auto* file = dynamic_cast<TLumarText*>(&e)) {
        file->SetFileName(s.FileName);
        file->SetShowFile(s.ShowFile);
        file->SetPrintFile(s.PrintFile);
    }
    // Components outside TLumarFormatText keep their own caption setting.
    if (dynamic_cast<TLumarFormatText*>(&e)) e.SetAllowCaptions(s.AllowCaptions);

    // The captions grid: a caption other than the field name, and the
    // alignment and width cells of the types that have them.
    e.Captions().Clear();
    for (const TCaptionRow& row : o.Grid) {
        // A caption equal to the field name is not stored. The comparison is exact, so "Id" for
        // the field "ID" does count as a caption.
        if (row.Caption != row.Name) e.Captions().SetValue(row.Name, row.Caption);
        // Comparing addresses finds the component whatever type led to it, so Word is covered by
        // RTFExp. CSV, DIF and SYLK pass here too, with the cells that ResetGridColumns leaves
        // blank for them.
        if (&e == &x.ASCIIExp || &e == &x.RTFExp) {
            e.ColumnsAlign().SetValue(row.Name, row.Align);
            e.ColumnsWidth().SetValue(row.Name, row.Width);
        } else if (&e == &x.HTMLExp) {
            e.ColumnsAlign().SetValue(row.Name, row.Align);
        } else if (&e == &x.XLSExp) {
            e.ColumnsWidth().SetValue(row.Name, row.Width);
        }
    }
    // The reference points into `x`, which must therefore outlive the export.
    return e;
}

}  // namespace lumar
