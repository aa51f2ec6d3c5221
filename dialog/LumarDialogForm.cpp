/*
 * Creates the export dialog's window, fills it from its owner and keeps its controls in step with
 * the chosen export type. The constructor builds the controls, sets up the pickers and binds the
 * embedded exports before InitializeDialog copies the settings of FDialog and of those exports
 * into the window. A change of type runs through rgExportTypeClick, which adjusts the file name,
 * the visible pages, the start button and the captions grid. FState.FileName is shared by the
 * title, the start button and the extension change. Closing goes through done(), which can save
 * the options file first.
 */
#include "dialog/LumarDialogForm.h"

#include <QFontDatabase>

#include "dialog/LumarDialog.h"
#include "dialog/LumarDialogColumns.h"
#include "formats/html/LumarHTMLFileNames.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "ui/CodePageEdit.h"

namespace lumar {

namespace {

// The file name without its folder.
std::string FileNamePart(const std::string& path) {
    // Only "/" counts as a separator: "/tmp/a.xls" gives "a.xls", a name without one is returned
    // whole, and a path that ends in "/" gives an empty string.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Keeps a reference to the component, not a copy, so the component has to outlive the window.
TLumarDialogF::TLumarDialogF(TLumarDialog& dialog, QWidget* parent) : TForm(parent), FDialog(dialog) {
    setObjectName(QStringLiteral("LumarDialogF"));
    setSizeGripEnabled(true);
    // Has to come first, since the calls below work on the controls. InitializeDialog comes last
    // of the set-up steps because it uses both the pickers and the embedded exports.
    CreateControls();
    SetupPickers();
    ShowState();
    SetupExports();
    InitializeDialog();
    resize(700, 520);
}

TLumarDialogF::~TLumarDialogF() = default;

// ---------------------------------------------------------------- the owner

TDataSet* TLumarDialogF::GetDataSet() const { return FDialog.DataSet(); }
TListView* TLumarDialogF::GetListView() const { return FDialog.ListView(); }
TDBGrid* TLumarDialogF::GetDBGrid() const { return FDialog.DBGrid(); }
TStringGrid* TLumarDialogF::GetStringGrid() const { return FDialog.StringGrid(); }
TLumarSource TLumarDialogF::GetExportSource() const { return FDialog.ExportSource(); }
bool TLumarDialogF::GetAutoChangeFileExt() const { return FDialog.AutoChangeFileExt(); }
bool TLumarDialogF::GetSaveLoadButtons() const { return FDialog.SaveLoadButtons(); }
TCommonOptions TLumarDialogF::GetCommonOptions() const { return FDialog.CommonOptions(); }
bool TLumarDialogF::GetConfirmAbort() const { return FDialog.ConfirmAbort(); }
bool TLumarDialogF::GetAutoSaveOptions() const { return FDialog.AutoSaveOptions(); }
bool TLumarDialogF::GetAutoLoadOptions() const { return FDialog.AutoLoadOptions(); }

// -------------------------------------------------------- embedded exports

// The embedded exports (set up by TEmbeddedExports) report to the progress
// window and the host.
void TLumarDialogF::SetupExports() {
    // The list type is spelled out because the exports are of different classes and only their
    // common base, TLumar, gives the list one element type. A new embedded export has to be added
    // here, or it would not be bound to the progress window.
    for (TLumar* e : std::initializer_list<TLumar*>{&XLSExp, &RTFExp, &HTMLExp, &XMLExp, &DBFExp, &LaTeXExp,
                                                    &SQLExp, &ASCIIExp, &ClipExp})
        BindRelay(*e);
}

// What each picker opens with.
void TLumarDialogF::SetupPickers() {
    // Filter and extension of this picker depend on the export type, so rgExportTypeClick sets
    // them.
    sdExportFile.Save = true;
    odHTMLCSS.DefaultExtension = QStringLiteral("css");
    odHTMLCSS.Filter = AnsiToQString(LED_CSSFilter);
    opdHTMLBackground.Filter = AnsiToQString(LED_PictureFilter);
    for (TFileRequest* p : {&sdHTMLTemplate, &odHTMLTemplate}) {
        p->DefaultExtension = QStringLiteral("htf");
        p->Filter = AnsiToQString(LED_HTMLTemplateFilter);
    }
    sdHTMLTemplate.Title = AnsiToQString(LED_HTMLTemplateSaveTitle);
    sdHTMLTemplate.Save = true;
    odHTMLTemplate.Title = AnsiToQString(LED_HTMLTemplateLoadTitle);
    // The load and the save picker share extension and filter, so that a file saved by one is
    // listed by the other. Only the save picker gets the Save mark.
    for (TFileRequest* p : {&sdOptions, &odOptions}) {
        p->DefaultExtension = QStringLiteral("cfg");
        p->Filter = AnsiToQString(LED_OptionsFilter);
    }
    sdOptions.Save = true;
    for (TFileRequest* p : {&odXLSStyle, &sdXLSStyle}) {
        p->DefaultExtension = QStringLiteral("xst");
        p->Filter = AnsiToQString(LED_XLSStyleFilter);
    }
    sdXLSStyle.Save = true;
}

// ------------------------------------------------------------ initialising

void TLumarDialogF::InitializeDialog() {
    // 1. the first page and the record-constraints tab
    Pages->setCurrentWidget(tshExportType);
    pcExportType->setCurrentWidget(tshExportFormats);
    edFileName->setFocus();
    pcExportType->setTabVisible(pcExportType->indexOf(tshExportOptions),
                                HasCommonOption(GetCommonOptions(), coOptions));

    // 2. to 5. fields, formats, header and footer, texts
    FillFields();
    ResetStandardFormats();
    memHeader->setPlainText(AnsiLinesToQString(FDialog.Header()));
    // The component's text goes into the memo first, so the host's handler receives the lines as
    // they stand there and can change them. Its result then replaces the memo's text; without a
    // handler the component's text stays.
    if (FDialog.OnGetHeader) {
        TStringList lines = MemoLines(memHeader);
        FDialog.OnGetHeader(*this, lines);
        memHeader->setPlainText(AnsiLinesToQString(lines));
    }
    memFooter->setPlainText(AnsiLinesToQString(FDialog.Footer()));
    if (FDialog.OnGetFooter) {
        TStringList lines = MemoLines(memFooter);
        FDialog.OnGetFooter(*this, lines);
        memFooter->setPlainText(AnsiLinesToQString(lines));
    }
    SetCaptions();

    // 6. the component's starting values
    SetFileName(FDialog.FileName());
    SetShowFile(FDialog.ShowFile());
    SetPrintFile(FDialog.PrintFile());
    SetOptionsFileName(FDialog.OptionsFileName());
    SetGoToFirstRecord(FDialog.GoToFirstRecord());
    SetCurrentRecordOnly(FDialog.CurrentRecordOnly());
    SetExportRecCount(FDialog.ExportRecCount());
    SetSkipRecCount(FDialog.SkipRecCount());

    // 7. and 8. the types offered, and the rules of the first one
    FillAllowedExports();
    // FillAllowedExports selects a type but leaves the rules to its caller. They run after
    // FillFields, so that the captions grid has rows to fill, and after the file name is set, so
    // that its extension can follow the type.
    rgExportTypeClick();

    // 9. record range and the options-file buttons
    if (FDialog.ExportRecCount() > 0) rbExportOnly->setChecked(true);
    for (QPushButton* b : {bSaveOptions, bLoadOptions}) {
        b->setEnabled(GetSaveLoadButtons());
        b->setVisible(GetSaveLoadButtons());
    }

    // 10. user formats of the first field, captions
    if (cbxFormatFields->count() > 0) cbxFormatFields->setCurrentIndex(0);
    // Called outright, so that the suggestions are also refreshed when no field can be formatted;
    // the box is then simply cleared.
    cbxFormatFieldsChange();
    SetAllowCaptions(FDialog.AllowCaptions());

    // 11. and 12. Word / RTF and Excel
    SetRTFPageOrientation(RTFExp.Options().PageOrientation());
    SetXLSPageHeader(XLSExp.Options().PageHeader());
    SetXLSPageFooter(XLSExp.Options().PageFooter());
    SetXLSSheetTitle(XLSExp.Options().SheetTitle());
    SetXLSStripStyle(XLSExp.StripStyle());
    pcXLS->setCurrentWidget(tshXLSDataFormat);
    XLSEditor->pcXLSDataFormat->setCurrentWidget(XLSEditor->tshXLSFont);
    pcXLSFormats->setCurrentWidget(tshXLSFields);
    XLSShowStyleButtons();
    PrepareXLSPage();

    // 13. HTML
    pcHTML->setCurrentWidget(tshHTMLPreview);
    cbxHTMLFontName->addItems(QFontDatabase::families());
    SetHTMLTitle(HTMLExp.Title());
    SetHTMLUsingCSS(HTMLExp.UsingCSS());
    SetHTMLCSSFileName(HTMLExp.CSSFileName());
    SetHTMLFileRecCount(HTMLExp.MaxRecords());
    SetHTMLGenerateIndex(HTMLExp.GenerateIndex());
    // A maximum of 0 records stands for a single file, so the box is checked only for a larger
    // value. The handler after it runs in both cases and brings the dependent controls into line.
    if (HTMLExp.MaxRecords() > 0) chHTMLUseMultifile->setChecked(true);
    chHTMLUseMultifileClick();
    SetHTMLFontName(HTMLExp.HTMLOptions().TextFont().Name());
    cbxHTMLFontName->setCurrentText(AnsiToQString(FState.HTMLFontName));
    SetHTMLBackground(HTMLExp.HTMLOptions().BackgroundFileName());
    SetHTMLBodyAdvanced(HTMLExp.HTMLOptions().AdvancedAttributes().Text());
    SetHTMLCellPadding(HTMLExp.TableOptions().CellPadding());
    SetHTMLCellSpacing(HTMLExp.TableOptions().CellSpacing());
    SetHTMLBorderWidth(HTMLExp.TableOptions().Border());
    SetHTMLTableAdvanced(HTMLExp.TableOptions().AdvancedAttributes().Text());
    HTMLFillColors();
    {
        // Keeps the box from running its change handler while the index is set. The block ends the
        // silence, and the handler is then called once, even if the index did not change.
        const QSignalBlocker quiet(cbxHTMLTemplate);
        cbxHTMLTemplate->setCurrentIndex(HTMLExp.HTMLTemplate());
    }
    cbxHTMLTemplateChange();

    // 14. to 16. XML, SQL, ASCII
    SetXMLStandalone(XMLExp.Options().StandAlone());
    SetXMLEncoding(XMLExp.Options().Encoding());
    SetSQLTableName(SQLExp.TableName());
    SetSQLCreateTable(SQLExp.CreateTable());
    SetSQLCommitRecCount(SQLExp.CommitRecCount());
    SetSQLCommitAfterScript(SQLExp.CommitAfterScript());
    SetSQLCommitStatement(SQLExp.CommitStatement());
    // The terminator is a single character in the export but a text in the window, hence the
    // string of length one.
    SetSQLStatementTerm(std::string(1, SQLExp.StatementTerm()));
    SetTXTAutoCalcColWidth(ASCIIExp.AutoCalcColWidth());
    SetTXTSpacing(ASCIIExp.TXTSpacing());
    SetCSVQuoteStrings(ASCIIExp.CSVQuoteStrings());
    SetCSVComma(ASCIIExp.CSVComma());

    // 17. the options file, over everything above; a bad file is reported
    // and the window opens with what was read up to the error.
    if (GetAutoLoadOptions() && !FState.OptionsFileName.empty())
        HandleErrors([this] { LoadExportOptions(FState.OptionsFileName); });
}

void TLumarDialogF::ResetStandardFormats() {
    // Takes the formats from the component, not from the window, so whatever was typed into these
    // fields is overwritten.
    const TLumarFormats& f = FDialog.Formats();
    SetIntegerFmt(f.IntegerFormat());
    SetFloatFmt(f.FloatFormat());
    SetDateFmt(f.DateFormat());
    SetTimeFmt(f.TimeFormat());
    SetDateTimeFmt(f.DateTimeFormat());
    SetCurrencyFmt(f.CurrencyFormat());
    SetBooleanTrue(f.BooleanTrue());
    SetBooleanFalse(f.BooleanFalse());
    SetNullString(f.NullString());
}

// One item per offered type, carrying its ordinal; the first is selected
// (the caller runs the type-change rules).
void TLumarDialogF::FillAllowedExports() {
    // Each item carries its type's ordinal because its position can differ: with only HTML (3) and
    // CSV (7) allowed, items 0 and 1 carry 3 and 7. FFillingTypes is set for the whole refill,
    // including the selection of the first item.
    const TUpdateBracket bracket(rgExportType);
    FFillingTypes = true;
    rgExportType->ClearItems();
    for (int t = 0; t < AllowedExportCount; ++t)
        if (HasAllowedExport(FDialog.AllowedExports(), static_cast<TAllowedExport>(t)))
            rgExportType->AddItem(AnsiToQString(LumarExportCaptions[t]), t);
    rgExportType->SetItemIndex(0);
    FFillingTypes = false;
}

// ----------------------------------------------------------- type changes

void TLumarDialogF::rgExportTypeClick() {
    const TAllowedExport t = GetExportType();
    const bool clipboard = t == aeClipboard;
    // The clipboard needs no file, so the picker keeps the filter and extension of the type chosen
    // before.
    if (!clipboard) {
        sdExportFile.Filter = AnsiToQString(LumarExportFilters[t]);
        sdExportFile.DefaultExtension = AnsiToQString(LumarExportExtensions[t]);
    }
    ChangeFileExtension();
    for (QWidget* w : {static_cast<QWidget*>(bBrowse), static_cast<QWidget*>(laFileName),
                       static_cast<QWidget*>(edFileName), static_cast<QWidget*>(chShowFile)})
        w->setEnabled(!clipboard);

    // A page is shown when the type can use it and, for the general pages, when the host's common
    // options include it. Header and footer depend on coColons. For SQL the formats and captions
    // pages disappear, while header and footer remain possible.
    const TCommonOptions co = GetCommonOptions();
    ShowPage(tshHTML, t == aeHTML);
    ShowPage(tshXLS, t == aeXLS);
    ShowPage(tshSQL, t == aeSQL);
    ShowPage(tshRTF, t == aeWord || t == aeRTF);
    ShowPage(tshXML, t == aeXML);
    ShowPage(tshASCII, t == aeTXT || t == aeCSV);
    ShowPage(tshFormats, t != aeDBF && t != aeSQL && HasCommonOption(co, coFormats));
    ShowPage(tshFields, HasCommonOption(co, coFields));
    ShowPage(tshCaptions, t != aeXML && t != aeDBF && t != aeSQL && HasCommonOption(co, coCaptions));
    ShowPage(tshHeaderFooter, t != aeXML && t != aeDBF && HasCommonOption(co, coColons));

    ShowButtons();
    MakeStringGrid();
}

void TLumarDialogF::ChangeFileExtension() {
    const TAllowedExport t = GetExportType();
    // Leaves the name alone when the host has turned the change off, when the target is the
    // clipboard, or when there is no name to which an extension could be added.
    if (!GetAutoChangeFileExt() || t == aeClipboard || FState.FileName.empty()) return;
    // The table holds extensions without the dot, so it is added here: "/tmp/a.xls" with "csv"
    // becomes "/tmp/a.csv".
    SetFileName(ChangeFileExt(FState.FileName, std::string(".") + LumarExportExtensions[t]));
}

// Starting needs a file name, except for the clipboard. The state has to be worked out again
// whenever the type changes, as rgExportTypeClick does.
void TLumarDialogF::ShowButtons() { bStart->setEnabled(!FState.FileName.empty() || GetExportType() == aeClipboard); }

void TLumarDialogF::ShowTitle() {
    if (FState.FileName.empty())
        setWindowTitle(AnsiToQString(LED_Title));
    else
        setWindowTitle(AnsiToQString(Format(LED_AdvancedTitle, FileNamePart(FState.FileName).c_str())));
}

// Hides only the tab: the page remains in Pages with its index and the values in its controls, and
// comes back unchanged when the type is chosen again.
void TLumarDialogF::ShowPage(QWidget* page, bool shown) { Pages->setTabVisible(Pages->indexOf(page), shown); }

bool TLumarDialogF::PageShown(const QWidget* page) const {
    return Pages->isTabVisible(Pages->indexOf(const_cast<QWidget*>(page)));
}

void TLumarDialogF::PagesChange() {
    // Brought up to date on entering the page, since the list of user formats may have been
    // refilled in the meantime.
    if (Pages->currentWidget() == tshFormats) ShowFormatButtons();
    if (Pages->currentWidget() == tshXLS) PrepareXLSPage();
}

// ------------------------------------------------- file name, record range

std::optional<std::string> TLumarDialogF::PickFileName(TFileRequest& picker) {
    const std::optional<QString> picked = Questions().PickFile(picker);
    if (!picked) return std::nullopt;
    const QString lost = FirstLostCharacter(*picked);
    // Checked before the conversion: a name that lost a character in QStringToAnsi would point to
    // a different file. The user is told which character is the problem.
    if (!lost.isEmpty()) {
        Questions().MessageBox({AnsiToQString(LED_Title), LostCharacterMessage(lost), miError, mbOK, mrNone});
        return std::nullopt;
    }
    return QStringToAnsi(*picked);
}

void TLumarDialogF::bBrowseClick() {
    sdExportFile.FileName = AnsiToQString(FState.FileName);
    if (auto name = PickFileName(sdExportFile)) SetFileName(*name);
}

void TLumarDialogF::rbExportAllRecordsClick() {
    edExportRecCount->setEnabled(false);
    laExportRecCount_02->setEnabled(false);
    // A count of 0 stands for all records. rbExportOnlyClick sets no count and just opens the
    // field for one.
    SetExportRecCount(0);
}

void TLumarDialogF::rbExportOnlyClick() {
    edExportRecCount->setEnabled(true);
    laExportRecCount_02->setEnabled(true);
}

TStringList TLumarDialogF::MemoLines(const QPlainTextEdit* memo) const {
    return QStringToAnsiLines(memo->toPlainText());
}

// -------------------------------------------------------- showing, closing

void TLumarDialogF::FormShow() { ShowTitle(); }

// The options file, saved here when the host asks for it, is the next step
// of the dialog.
// A failed save is reported; the window closes all the same, so that it
// can always be closed.
void TLumarDialogF::FormClose() {
    // Needs both the host's wish and a name for the options file. HandleErrors wraps the save so
    // that an error does not stop done() from closing the window.
    if (GetAutoSaveOptions() && !FState.OptionsFileName.empty())
        HandleErrors([this] { SaveExportOptions(FState.OptionsFileName); });
}

void TLumarDialogF::done(int result) {
    // Runs before the base class closes the window, so the options are saved from controls that
    // are still in place. Accepting and rejecting a QDialog both end in done(), so the options are
    // saved after a cancel as well.
    FormClose();
    TForm::done(result);
}

}  // namespace lumar
