// Starting an export from the export dialog: the component of the chosen
// type takes the dialog's settings and runs under a progress window, and
// its events reach the progress window and the host's handlers.
//
// The Excel cell formats of the Excel page are not copied yet: the page's
// lists are the next step of the dialog, which replaces bStartClick with
// the complete start.

#include "dialog/LumarDialog.h"
#include "dialog/LumarDialogColumns.h"
#include "dialog/LumarDialogForm.h"
#include "dialog/LumarDialogProgress.h"
#include "dialog/LumarProgressRelay.h"
#include "engine/LumarText.h"
#include "platform/rtl/SysUtils.h"
#include "ui/CodePageEdit.h"
#include "ui/ProgressMessages.h"
#include "ui/Questions.h"

namespace lumar {

namespace {

// The destination's file name without folder and extension, in upper case
// (the table of an SQL script without a table name).
std::string TableNameFromFile(const std::string& fileName) {
    std::string name = fileName.substr(fileName.find_last_of('/') + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return AnsiUpperCase(name);
}

// Forgets the progress window however the start ends.
class TProgressScope {
public:
    TProgressScope(TLumarDialogProgressF*& slot, TLumarDialogProgressF* window) : FSlot(slot) { FSlot = window; }
    ~TProgressScope() { FSlot = nullptr; }
    TProgressScope(const TProgressScope&) = delete;
    TProgressScope& operator=(const TProgressScope&) = delete;

private:
    TLumarDialogProgressF*& FSlot;
};

}  // namespace

void TLumarDialogF::BindRelay(TLumar& exporter) {
    TLumarDialog& d = FDialog;
    exporter.OnBeginExport = [this, &d](TLumar&) {
        NotifyProgress(FProgress, 1);
        if (d.OnBeginExport) d.OnBeginExport(*FCurrentExport);
    };
    exporter.OnEndExport = [this, &d](TLumar&) {
        if (!FCurrentExport->Aborted())
            NotifyProgress(FProgress, 8);
        else
            ProcessMessagesNow();
        if (d.OnEndExport) d.OnEndExport(*FCurrentExport);
    };
    exporter.OnSkippedRecord = [this, &d](TLumar&, int32_t recNo) {
        NotifyProgress(FProgress, pcSkipped);
        if (d.OnSkippedRecord) d.OnSkippedRecord(*FCurrentExport, recNo);
    };
    exporter.OnExportedRecord = [this, &d](TLumar&, int32_t recNo) {
        if (d.OnExportedRecord) d.OnExportedRecord(*FCurrentExport, recNo);
        NotifyProgress(FProgress, pcExported);
    };
    exporter.OnStopExport = [this, &d](TLumar&, bool& canContinue) {
        NotifyProgress(FProgress, 5);
        canContinue = AskContinueExport();
        if (d.OnStopExport) d.OnStopExport(d, canContinue);
        NotifyProgress(FProgress, canContinue ? 6 : 7);
    };
    exporter.OnGetExportText = [this, &d](TLumar&, int32_t colNo, std::string& text) {
        if (d.OnGetExportText) d.OnGetExportText(*FCurrentExport, colNo, text);
    };
    // Only the plain-text exports walk the rows before they write them.
    if (&exporter == &ASCIIExp || &exporter == &ClipExp)
        exporter.OnFetchedRecord = [this, &d](TLumar&, int32_t recNo) {
            if (d.OnFetchedRecord) d.OnFetchedRecord(*FCurrentExport, recNo);
            NotifyProgress(FProgress, pcFetched);
        };
}

void TLumarDialogF::bStartClick() {
    const TLumarDialogState& s = FState;
    const TAllowedExport t = GetExportType();

    // The memos take any text as it is typed; a character the code page
    // cannot hold stops the start before anything is written, and the memo
    // holding it is shown.
    for (QPlainTextEdit* memo : {memHeader, memFooter}) {
        const QString lost = FirstLostCharacter(memo->toPlainText());
        if (lost.isEmpty()) continue;
        Pages->setCurrentWidget(tshHeaderFooter);
        memo->setFocus();
        ShowErrorMessage(LostCharacterMessage(lost));
        return;
    }

    // The component of the type, with the settings of its page.
    TLumar* e = nullptr;
    switch (t) {
        case aeXLS:
            XLSExp.Options().SetPageHeader(s.XLSPageHeader);
            XLSExp.Options().SetPageFooter(s.XLSPageFooter);
            XLSExp.Options().SetSheetTitle(s.XLSSheetTitle);
            XLSExp.SetStripStyle(s.XLSStripStyle);
            e = &XLSExp;
            break;
        case aeWord:
        case aeRTF:
            RTFExp.Options().SetPageOrientation(s.RTFPageOrientation);
            e = &RTFExp;
            break;
        case aeHTML: {
            HTMLExp.SetTitle(s.HTMLTitle);
            HTMLExp.SetUsingCSS(s.HTMLUsingCSS);
            HTMLExp.SetCSSFileName(s.HTMLCSSFileName);
            HTMLExp.SetMaxRecords(s.HTMLFileRecCount);
            HTMLExp.SetGenerateIndex(s.HTMLGenerateIndex);
            THTMLOptions& html = HTMLExp.HTMLOptions();
            html.TextFont().SetName(s.HTMLFontName);
            html.SetBackgroundFileName(s.HTMLBackground);
            html.AdvancedAttributes().SetText(s.HTMLBodyAdvanced);
            TTableOptions& table = HTMLExp.TableOptions();
            table.SetCellPadding(s.HTMLCellPadding);
            table.SetCellSpacing(s.HTMLCellSpacing);
            table.SetBorder(s.HTMLBorderWidth);
            table.AdvancedAttributes().SetText(s.HTMLTableAdvanced);
            CopyHTMLColorsToExport();
            e = &HTMLExp;
            break;
        }
        case aeTXT:
            ASCIIExp.SetExportType(etTXT);
            ASCIIExp.SetAutoCalcColWidth(s.TXTAutoCalcColWidth);
            ASCIIExp.SetTXTSpacing(s.TXTSpacing);
            e = &ASCIIExp;
            break;
        case aeCSV:
            ASCIIExp.SetExportType(etCSV);
            ASCIIExp.SetCSVQuoteStrings(s.CSVQuoteStrings);
            ASCIIExp.SetCSVComma(s.CSVComma);
            e = &ASCIIExp;
            break;
        case aeDIFF: ASCIIExp.SetExportType(etDIF); e = &ASCIIExp; break;
        case aeSylk: ASCIIExp.SetExportType(etSYLK); e = &ASCIIExp; break;
        case aeXML:
            XMLExp.Options().SetStandAlone(s.XMLStandalone);
            XMLExp.Options().SetEncoding(s.XMLEncoding);
            e = &XMLExp;
            break;
        case aeDBF: e = &DBFExp; break;
        case aeLaTeX: e = &LaTeXExp; break;
        case aeSQL:
            SQLExp.SetTableName(s.SQLTableName.empty() ? TableNameFromFile(s.FileName) : s.SQLTableName);
            SQLExp.SetCreateTable(s.SQLCreateTable);
            SQLExp.SetCommitRecCount(s.SQLCommitRecCount);
            SQLExp.SetCommitAfterScript(s.SQLCommitAfterScript);
            SQLExp.SetCommitStatement(s.SQLCommitStatement);
            if (!s.SQLStatementTerm.empty()) SQLExp.SetStatementTerm(s.SQLStatementTerm[0]);
            e = &SQLExp;
            break;
        case aeClipboard: e = &ClipExp; break;
    }

    // What every export takes.
    e->SetAutoCalcStrType(FDialog.AutoCalcStrType());
    e->SetGoToFirstRecord(s.GoToFirstRecord);
    e->SetCurrentRecordOnly(s.CurrentRecordOnly);
    e->SetExportRecCount(s.ExportRecCount);
    e->SetSkipRecCount(s.SkipRecCount);
    e->Header() = QStringToAnsiLines(memHeader->toPlainText());
    e->Footer() = QStringToAnsiLines(memFooter->toPlainText());
    e->ExportedFields().Clear();
    const QStringList exported = ListCaptions(lstExportedFields);
    if (!exported.isEmpty()) {
        for (const QString& name : exported) e->ExportedFields().Add(QStringToAnsi(name));
    } else {
        // Without a choice, every field but the large objects.
        for (const QString& name : ListCaptions(lstAvailableFields))
            if (!FDialog.Columns().ColumnIsBlob(QStringToAnsi(name))) e->ExportedFields().Add(QStringToAnsi(name));
    }
    TLumarFormats& f = e->Formats();
    f.SetIntegerFormat(s.IntegerFmt);
    f.SetFloatFormat(s.FloatFmt);
    f.SetDateFormat(s.DateFmt);
    f.SetTimeFormat(s.TimeFmt);
    f.SetDateTimeFormat(s.DateTimeFmt);
    f.SetCurrencyFormat(s.CurrencyFmt);
    f.SetBooleanTrue(s.BooleanTrue);
    f.SetBooleanFalse(s.BooleanFalse);
    f.SetNullString(s.NullString);
    e->UserFormats().Clear();
    for (int i = 0; i < lstUserFormats->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lstUserFormats->topLevelItem(i);
        e->UserFormats().SetValue(QStringToAnsi(item->text(0)), QStringToAnsi(item->text(2)));
    }
    e->SetExportSource(FDialog.ExportSource());
    e->SetDataSet(FDialog.DataSet());
    e->SetListView(FDialog.ListView());
    e->SetDBGrid(FDialog.DBGrid());
    e->SetStringGrid(FDialog.StringGrid());
    if (auto* file = dynamic_cast<TLumarText*>(e)) {
        file->SetFileName(s.FileName);
        file->SetShowFile(s.ShowFile);
        file->SetPrintFile(s.PrintFile);
    }
    if (dynamic_cast<TLumarFormatText*>(e)) e->SetAllowCaptions(s.AllowCaptions);

    // The captions grid: a caption other than the field name, and the
    // alignment and width columns of the types that have them.
    e->Captions().Clear();
    for (int row = 0; row < sgrCaptions->rowCount(); ++row) {
        const std::string name = QStringToAnsi(sgrCaptions->Cell(0, row));
        const std::string caption = QStringToAnsi(sgrCaptions->Cell(1, row));
        if (caption != name) e->Captions().SetValue(name, caption);
        if (e == &ASCIIExp || e == &RTFExp) {
            e->ColumnsAlign().SetValue(name, QStringToAnsi(sgrCaptions->Cell(2, row)));
            e->ColumnsWidth().SetValue(name, QStringToAnsi(sgrCaptions->Cell(3, row)));
        } else if (e == &HTMLExp) {
            e->ColumnsAlign().SetValue(name, QStringToAnsi(sgrCaptions->Cell(2, row)));
        } else if (e == &XLSExp) {
            e->ColumnsWidth().SetValue(name, QStringToAnsi(sgrCaptions->Cell(2, row)));
        }
    }

    // The run, under the progress window.
    FCurrentExport = e;
    TLumarDialogProgressF progress(this, e);
    const TProgressScope scope(FProgress, &progress);
    progress.show();
    e->Execute();
    if (s.ShowFile) {
        if (!e->Aborted()) {
            PostProgress(&progress, 9);
            ProcessMessagesNow();
        }
    } else {
        ProcessMessagesUntil([&progress] { return progress.ModalResult() == mrOk; });
    }
}

}  // namespace lumar
