// Starting an export from the export dialog: the window is read into plain
// options and those are copied into the component of the chosen type
// (options/ExportOptions.h, as lumar-export --options does), which runs
// under a progress window; its events reach the progress window and the
// host's handlers.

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
        // Without ConfirmAbort the button stops the export at once.
        canContinue = GetConfirmAbort() ? AskContinueExport() : false;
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

    // The component of the type, with the dialog's settings.
    TLumar* e = &CopyToExport(ExtractOptions(), *this, FDialog.AutoCalcStrType());
    e->SetExportSource(FDialog.ExportSource());
    e->SetDataSet(FDialog.DataSet());
    e->SetListView(FDialog.ListView());
    e->SetDBGrid(FDialog.DBGrid());
    e->SetStringGrid(FDialog.StringGrid());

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
