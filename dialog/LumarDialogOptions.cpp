// The export dialog and its options file. The window reads itself into a
// TExportOptions (options/ExportOptions.h) and back; the file is written
// from that record and read into it (options/ExportOptionsFile.h), the same
// way lumar-export --options reads it, so a saved file repeats the export
// from a script exactly as Start does here.
//
// A file is saved on the "Save Export Options..." button and when the
// window closes (AutoSaveOptions), and loaded on "Load Export Options..."
// and when the window opens (AutoLoadOptions). A load changes only what
// the window shows (and the RTF fonts); nothing is exported.

#include "dialog/LumarDialog.h"
#include "dialog/LumarDialogColumns.h"
#include "dialog/LumarDialogForm.h"
#include "options/ExportOptionsFile.h"
#include "platform/rtl/IniFiles.h"
#include "ui/ListItems.h"

namespace lumar {

namespace {

// Hands out the shared_ptr kept in the item's data, so the caller gets the same format object the
// list holds, not a copy of it.
std::shared_ptr<TxlsFormat> EntryFormat(const QTreeWidgetItem* item) {
    return ItemData(item).value<std::shared_ptr<TxlsFormat>>();
}

// Keeps the list's order and looks at top-level items only. Each entry points to the item's own
// format object, so a later edit of that object shows in the record as well.
std::vector<TXlsEntry> Entries(const QTreeWidget* list) {
    std::vector<TXlsEntry> entries;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        entries.push_back({QStringToAnsi(item->text(0)), EntryFormat(item)});
    }
    return entries;
}

std::vector<std::string> Lines(const TStringList& lines) {
    std::vector<std::string> v;
    for (int i = 0; i < lines.Count(); ++i) v.push_back(lines[i]);
    return v;
}

QString LinesText(const std::vector<std::string>& lines) {
    TStringList list;
    for (const std::string& line : lines) list.Add(line);
    return AnsiLinesToQString(list);
}

}  // namespace

// Defaults and Columns come from the dialog component FDialog, while State, the lists, the memos
// and the caption grid come from the window. Saving, loading and Start all take their record from
// this call, so a new window option must be covered both here and in ApplyOptions to survive a
// save and a load.
TExportOptions TLumarDialogF::ExtractOptions() const {
    TExportOptions o;
    o.Allowed = FDialog.AllowedExports();
    o.Common = GetCommonOptions();
    TLumarDialogState& d = o.Defaults;
    d.FileName = FDialog.FileName();
    d.ShowFile = FDialog.ShowFile();
    d.PrintFile = FDialog.PrintFile();
    d.GoToFirstRecord = FDialog.GoToFirstRecord();
    d.CurrentRecordOnly = FDialog.CurrentRecordOnly();
    d.ExportRecCount = FDialog.ExportRecCount();
    d.SkipRecCount = FDialog.SkipRecCount();
    d.AllowCaptions = FDialog.AllowCaptions();
    const TLumarFormats& f = FDialog.Formats();
    d.IntegerFmt = f.IntegerFormat();
    d.FloatFmt = f.FloatFormat();
    d.DateFmt = f.DateFormat();
    d.TimeFmt = f.TimeFormat();
    d.DateTimeFmt = f.DateTimeFormat();
    d.CurrencyFmt = f.CurrencyFormat();
    d.BooleanTrue = f.BooleanTrue();
    d.BooleanFalse = f.BooleanFalse();
    d.NullString = f.NullString();
    const TLumarDialogColumns& columns = FDialog.Columns();
    for (int i = 0; i < columns.Count(); ++i)
        o.Columns.push_back({columns[i].Name, columns[i].IsBlob(), columns[i].Align, columns[i].Width});

    o.Type = GetExportType();
    o.State = FState;
    // The list order is recorded because ApplyOptions moves the fields back in that order.
    for (const QString& name : ListCaptions(lstExportedFields)) o.Exported.push_back(QStringToAnsi(name));
    for (int i = 0; i < lstUserFormats->topLevelItemCount(); ++i) {
        // Only column 0 (the field) and column 2 (its format) are recorded. ApplyOptions passes
        // the same pair to AddUserFormatItem, so the text of column 1 is not part of the record.
        const QTreeWidgetItem* item = lstUserFormats->topLevelItem(i);
        o.UserFormats.emplace_back(QStringToAnsi(item->text(0)), QStringToAnsi(item->text(2)));
    }
    o.Header = Lines(MemoLines(memHeader));
    o.Footer = Lines(MemoLines(memFooter));
    // Rows are recorded by position. AlignColumn and WidthColumn are negative when the grid has no
    // such column, and Align or Width then stays empty.
    for (int row = 0; row < sgrCaptions->rowCount(); ++row) {
        TCaptionRow r{QStringToAnsi(sgrCaptions->Cell(0, row)), QStringToAnsi(sgrCaptions->Cell(1, row)), {}, {}};
        if (sgrCaptions->AlignColumn() >= 0) r.Align = QStringToAnsi(sgrCaptions->Cell(sgrCaptions->AlignColumn(), row));
        if (sgrCaptions->WidthColumn() >= 0) r.Width = QStringToAnsi(sgrCaptions->Cell(sgrCaptions->WidthColumn(), row));
        o.Grid.push_back(r);
    }
    // The fonts are held by the RTFExp component, so they are read from its options and not from
    // the window's state.
    o.RTFDefaultFont = RTFExp.Options().DefaultFont();
    o.RTFHeaderFont = RTFExp.Options().HeaderFont();
    o.XlsFields = Entries(lstXLSFields);
    o.XlsOptions = Entries(lstXLSOptions);
    o.XlsStyles = Entries(lstXLSStyles);
    return o;
}

// Allowed, Common, Defaults, Columns, XlsFields and XlsOptions are not written back here. The
// lists are emptied before they are filled, so what they showed before does not mix with the
// record.
void TLumarDialogF::ApplyOptions(const TExportOptions& o) {
    const TLumarDialogState& s = o.State;
    SetFileName(s.FileName);
    SetExportType(o.Type);
    SetShowFile(s.ShowFile);
    SetPrintFile(s.PrintFile);
    SetGoToFirstRecord(s.GoToFirstRecord);
    SetCurrentRecordOnly(s.CurrentRecordOnly);
    SetExportRecCount(s.ExportRecCount);
    SetSkipRecCount(s.SkipRecCount);
    SetAllowCaptions(s.AllowCaptions);
    SetIntegerFmt(s.IntegerFmt);
    SetFloatFmt(s.FloatFmt);
    SetDateFmt(s.DateFmt);
    SetTimeFmt(s.TimeFmt);
    SetDateTimeFmt(s.DateTimeFmt);
    SetCurrencyFmt(s.CurrencyFmt);
    SetBooleanTrue(s.BooleanTrue);
    SetBooleanFalse(s.BooleanFalse);
    SetNullString(s.NullString);

    lstUserFormats->clear();
    for (const auto& [field, format] : o.UserFormats) AddUserFormatItem(AnsiToQString(field), AnsiToQString(format));
    ShowFormatButtons();

    // All fields go back to the available list first, since the next loop looks for names only
    // there. Counting down keeps the indexes valid while items leave the list: with three items it
    // takes 2, 1, 0, while counting up would miss the one that slid into place 0.
    for (int i = lstExportedFields->topLevelItemCount() - 1; i >= 0; --i)
        MoveToAvailable(lstExportedFields->topLevelItem(i));
    for (const std::string& name : o.Exported) {
        // Qt::MatchFixedString ignores case, so "PRICE" finds "Price". A name with no match, such
        // as a field the data no longer has, is skipped without an error.
        const QList<QTreeWidgetItem*> found = lstAvailableFields->findItems(AnsiToQString(name), Qt::MatchFixedString);
        if (!found.isEmpty()) MoveToExported(found.first(), -1);
    }
    CorrectXLSFieldsList();

    memHeader->setPlainText(LinesText(o.Header));
    memFooter->setPlainText(LinesText(o.Footer));
    // Rows are matched by position and both sizes limit the loop: with five grid rows and three
    // recorded ones, rows 0 to 2 change and rows 3 and 4 keep their text. Column 0 is recorded but
    // not written back.
    for (int row = 0; row < sgrCaptions->rowCount() && row < static_cast<int>(o.Grid.size()); ++row) {
        const TCaptionRow& r = o.Grid[static_cast<size_t>(row)];
        sgrCaptions->SetCell(1, row, AnsiToQString(r.Caption));
        if (sgrCaptions->AlignColumn() >= 0) sgrCaptions->SetCell(sgrCaptions->AlignColumn(), row, AnsiToQString(r.Align));
        if (sgrCaptions->WidthColumn() >= 0) sgrCaptions->SetCell(sgrCaptions->WidthColumn(), row, AnsiToQString(r.Width));
    }

    // The fonts are set on the component, so the two font boxes have to be told to repaint.
    RTFExp.Options().SetDefaultFont(o.RTFDefaultFont);
    RTFExp.Options().SetHeaderFont(o.RTFHeaderFont);
    pbRTFDefaultFont->Invalidate();
    pbRTFHeaderFont->Invalidate();
    SetRTFPageOrientation(s.RTFPageOrientation);
    SetXLSPageHeader(s.XLSPageHeader);
    SetXLSPageFooter(s.XLSPageFooter);
    SetXLSSheetTitle(s.XLSSheetTitle);
    SetXLSStripStyle(s.XLSStripStyle);
    SetHTMLTitle(s.HTMLTitle);
    SetHTMLUsingCSS(s.HTMLUsingCSS);
    SetHTMLCSSFileName(s.HTMLCSSFileName);
    SetHTMLFileRecCount(s.HTMLFileRecCount);
    SetHTMLGenerateIndex(s.HTMLGenerateIndex);
    SetHTMLFontName(s.HTMLFontName);
    SetHTMLBackground(s.HTMLBackground);
    SetHTMLBodyAdvanced(s.HTMLBodyAdvanced);
    SetHTMLCellPadding(s.HTMLCellPadding);
    SetHTMLCellSpacing(s.HTMLCellSpacing);
    SetHTMLBorderWidth(s.HTMLBorderWidth);
    SetHTMLTableAdvanced(s.HTMLTableAdvanced);
    // The casts rely on the THTMLColor values running from 0 to HTMLColorCount - 1 without gaps.
    for (int i = 0; i < HTMLColorCount; ++i)
        SetHTMLColor(static_cast<THTMLColor>(i), s.HTMLColor(static_cast<THTMLColor>(i)));
    SetXMLStandalone(s.XMLStandalone);
    SetXMLEncoding(s.XMLEncoding);
    SetSQLTableName(s.SQLTableName);
    SetSQLCreateTable(s.SQLCreateTable);
    SetSQLCommitRecCount(s.SQLCommitRecCount);
    SetSQLCommitAfterScript(s.SQLCommitAfterScript);
    SetSQLCommitStatement(s.SQLCommitStatement);
    SetSQLStatementTerm(s.SQLStatementTerm);
    SetTXTAutoCalcColWidth(s.TXTAutoCalcColWidth);
    SetTXTSpacing(s.TXTSpacing);
    SetCSVQuoteStrings(s.CSVQuoteStrings);
    SetCSVComma(s.CSVComma);

    // The field and option entries share their formats with `o`; the strip
    // styles may have grown.
    {
        const TUpdateBracket bracket(lstXLSStyles);
        // QTreeWidget::clear deletes its items, so the editor must let go of its current item
        // first or it would keep a pointer to a deleted one.
        XLSEditor->ForgetItem(XLSEditor->CurrentItem());
        lstXLSStyles->clear();
        for (const TXlsEntry& e : o.XlsStyles) AddXLSStyleEntry(AnsiToQString(e.Caption), e.Format);
    }
    // Selecting waits until the bracket's block has ended and the list is complete. An empty list
    // has no item 0 to select.
    if (lstXLSStyles->topLevelItemCount() > 0) SelectListItem(lstXLSStyles->topLevelItem(0));
    XLSShowStyleButtons();
    XLSEditor->Refresh();
}

// The :: prefix is needed because this method hides the free function of the same name.
void TLumarDialogF::SaveExportOptions(const std::string& fileName) {
    ::lumar::SaveExportOptions(ExtractOptions(), fileName);
}

// The record starts as a copy of what the window shows, so an option the reader leaves alone keeps
// its present value. The result of CheckOptionsFile is not used, so it can stop the load only by
// throwing, and the window is still unchanged at that point.
void TLumarDialogF::LoadExportOptions(const std::string& fileName) {
    CheckOptionsFile(fileName, false);
    TExportOptions o = ExtractOptions();
    const TIniFile ini(fileName);
    try {
        ::lumar::LoadExportOptions(ini, o, *this);
    } catch (...) {
        // What was read before the bad value stays applied.
        ApplyOptions(o);
        // Passes the same exception on, so the caller still learns that the load failed although
        // part of it took effect.
        throw;
    }
    ApplyOptions(o);
}

void TLumarDialogF::bSaveOptionsClick() {
    // The picker opens on the last used name. When no name comes back, neither the stored name nor
    // a file is touched.
    sdOptions.FileName = AnsiToQString(FState.OptionsFileName);
    if (const std::optional<std::string> name = PickFileName(sdOptions)) {
        // The name is stored before the file is written, so it stays the current one even if
        // writing throws.
        SetOptionsFileName(*name);
        SaveExportOptions(*name);
    }
}

void TLumarDialogF::bLoadOptionsClick() {
    odOptions.FileName = AnsiToQString(FState.OptionsFileName);
    if (const std::optional<std::string> name = PickFileName(odOptions)) {
        // Stored before loading, so a failed load still leaves this name for the next attempt.
        // ApplyOptions does not set the options file name.
        SetOptionsFileName(*name);
        LoadExportOptions(*name);
    }
}

}  // namespace lumar
