/*
 * Turns the export's events into codes posted to the progress window. The handlers set by
 * BindProgressWindow report through NotifyProgress, which also runs pending events after each
 * code.
 */
#include "dialog/LumarProgressRelay.h"

#include "engine/LumarConsts.h"
#include "ui/ProgressMessages.h"
#include "ui/QtText.h"
#include "ui/Questions.h"

namespace lumar {

void NotifyProgress(TLumarDialogProgressF* window, int code) {
    if (!window) return;
    PostProgress(window, code);
    ProcessPendingMessages();
}

bool AskContinueExport() {
    const TModalResult answer = Questions().MessageBox(
        {AnsiToQString(LEM_StopExportCaption), AnsiToQString(LEM_StopExportConfirm), miQuestion, mbYes | mbNo, mrNo});
    return answer != mrYes;
}

void BindProgressWindow(TLumar& exporter, TLumarDialogProgressF& window) {
    // The handlers keep this bare pointer, so the window must outlive them or they must be
    // replaced first.
    TLumarDialogProgressF* w = &window;
    exporter.OnBeginExport = [w](TLumar&) { NotifyProgress(w, 1); };
    exporter.OnFetchedRecord = [w](TLumar&, int32_t) { NotifyProgress(w, pcFetched); };
    exporter.OnSkippedRecord = [w](TLumar&, int32_t) { NotifyProgress(w, pcSkipped); };
    exporter.OnExportedRecord = [w](TLumar&, int32_t) { NotifyProgress(w, pcExported); };
    exporter.OnStopExport = [w](TLumar&, bool& canContinue) {
        NotifyProgress(w, 5);
        // The answer goes back to the exporter through the reference parameter, and the code that
        // follows tells the window the same decision.
        canContinue = AskContinueExport();
        NotifyProgress(w, canContinue ? 6 : 7);
    };
    exporter.OnEndExport = [w](TLumar& e) {
        if (!e.Aborted())
            NotifyProgress(w, 8);
        else
            ProcessMessagesNow();
    };
}

}  // namespace lumar
