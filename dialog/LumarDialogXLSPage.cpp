// The Excel page's part in the rest of the dialog. The page's cell formats
// (one per field, one per sheet part, the strip styles) are its own step;
// until then these are the places where the rest of the dialog tells the
// page what happened: the lists are filled, a field entry is added, the
// exported fields changed, the page became current.

#include "dialog/LumarDialogForm.h"

namespace lumar {

// Empties the Excel field list and adds the four option entries.
void TLumarDialogF::FillXLSLists() {}

// One field entry per column of the column list, in column order.
void TLumarDialogF::AddXLSFieldEntry(const QString&) {}

// Brings the field entries in line with the exported fields.
void TLumarDialogF::CorrectXLSFieldsList() {}

// The page became current (or the window was initialised).
void TLumarDialogF::PrepareXLSPage() {
    if (pcXLS->currentWidget() == nullptr) pcXLS->setCurrentWidget(tshXLSDataFormat);
}

}  // namespace lumar
