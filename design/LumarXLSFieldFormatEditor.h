#pragma once
// The XLS field-format editor: the four option formats (header, caption,
// aggregate, footer) and one field format per data field of a TLumarXLS,
// edited in one window and written back on OK. The editing itself (the
// font, border, fill and aggregate pages, the sample cell, the reset
// buttons, several entries at once) is the export dialog's cell-format
// editor (dialog/XlsFormatEditor.h); this window adds the list of entries
// and what goes in and out of the component.

#include <QPushButton>
#include <QTreeWidget>

#include "ui/Forms.h"

namespace lumar {

class TLumarXLS;
class TxlsFormat;
class TXlsFormatEditor;

class TLumarXLSFieldFormatEditorF : public TForm {
public:
    explicit TLumarXLSFieldFormatEditorF(TLumarXLS& xls, QWidget* owner = nullptr);

    QTreeWidget* lstXLSFields;
    TXlsFormatEditor* Editor;
    QPushButton* bOk;
    QPushButton* bCancel;

    // The four option entries, then the component's fields.
    void LoadFields();
    // "Editing <name>.FieldsFormats".
    void ShowTitle();
    // Writes the entries into the component's Options and FieldFormats.
    void ApplyChanges();

private:
    void AddEntry(const QString& caption, int image, const TxlsFormat& look);

    TLumarXLS& FXLS;
};

// Runs the editor modally; true when OK was chosen and the component's
// Options and FieldFormats were rewritten. Fails with "Parameter AExport
// cannot be nil" without a component.
bool RunExcelFieldFormatEditor(TLumarXLS* xls);

}  // namespace lumar
