#pragma once
// Reporting a running export to its progress window: each event of the
// export becomes a notification posted to the window, followed by a pass
// of pending events (ui/ProgressMessages.h), so the window repaints, its
// clock runs and its button can be pressed while the export works on the
// UI thread.
//
//   OnBeginExport     code 1          OnFetchedRecord  code 2
//   OnSkippedRecord   code 3          OnExportedRecord code 4
//   OnStopExport      code 5, the stop question, then 6 (go on) or 7 (stop)
//   OnEndExport       code 8 unless the export was aborted
//
// BindProgressWindow replaces those six events of the export; the export
// dialog, which also relays them to the host, calls the pieces itself.

#include "dialog/LumarDialogProgress.h"
#include "engine/Lumar.h"

namespace lumar {

void BindProgressWindow(TLumar& exporter, TLumarDialogProgressF& window);

// Posts `code` to the window (when there is one) and lets pending events
// run.
void NotifyProgress(TLumarDialogProgressF* window, int code);

// "Do you want to abort export?" with Yes and No, No being the default;
// true (go on) unless the answer is Yes.
bool AskContinueExport();

}  // namespace lumar
