/*
 * Stores the spreadsheet export's settings: captions start out bold, an empty sheet title is
 * replaced on the way in, and copying passes each cell format through its own Assign.
 */
#include "xls/XLSOptions.h"

namespace lumar {

void SetDefaultXLSCaption(TxlsFormat& format) {
    format.SetDefault();
    format.Font().SetStyle(format.Font().Style().Include(xfsBold));
}

TXLSOptions::TXLSOptions() { SetDefaultXLSCaption(FCaptionsFormat); }

void TXLSOptions::SetSheetTitle(const std::string& v) {
    if (v == FSheetTitle) return;
    FSheetTitle = v.empty() ? "Sheet1" : v;
}

// A source of another class goes to the inherited Assign; copying an object onto itself returns
// early.
void TXLSOptions::Assign(const TPersistent& source) {
    if (auto* o = dynamic_cast<const TXLSOptions*>(&source)) {
        if (o == this) return;
        FPageHeader = o->FPageHeader;
        FPageFooter = o->FPageFooter;
        SetSheetTitle(o->FSheetTitle);
        FHeaderFormat.Assign(o->FHeaderFormat);
        FCaptionsFormat.Assign(o->FCaptionsFormat);
        FDataFormat.Assign(o->FDataFormat);
        FAggregateFormat.Assign(o->FAggregateFormat);
        FFooterFormat.Assign(o->FFooterFormat);
        return;
    }
    TPersistent::Assign(source);
}

}  // namespace lumar
