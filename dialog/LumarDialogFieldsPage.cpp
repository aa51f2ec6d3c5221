// The pages filled from the dialog's column list: the fields page (which
// fields are exported, in which order), the user formats of the formats
// page and the captions grid.
//
// Each field entry carries its position in the column list, so that a
// field returning to the available list finds its place there.

#include "dialog/LumarDialog.h"
#include "dialog/LumarDialogColumns.h"
#include "dialog/LumarDialogForm.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"
#include "ui/CodePageEdit.h"
#include "ui/ListItems.h"

namespace lumar {

namespace {

// Picture numbers for the list entries. MoveToExported and MoveToAvailable set them again after a
// move, so that the picture matches the list the entry is in.
constexpr int imgAvailable = 0, imgExported = 1, imgUserFormat = 2;

// Gives the first selected entry, or null when nothing is selected. The callers treat null as
// "nothing to do" and act on one entry even if more are selected.
QTreeWidgetItem* Selected(const QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// Valid for entries of the two field lists, whose data FillFields sets to the column index.
// Entries of the user format list are added without such an index.
int Position(const QTreeWidgetItem* item) { return ItemData(item).toInt(); }

// Picture suggestions for a column type, from the locale.
QStringList FormatSuggestions(TLumarColType type) {
    // Read anew on each call, so the suggestions follow the locale settings in force at that
    // moment.
    const TFormatSettings& f = FormatSettings();
    QStringList s;
    auto add = [&s](const std::string& picture) { s << AnsiToQString(picture); };
    switch (type) {
        case ectInteger: add("#,###,##0"); add("0"); break;
        case ectFloat: add("#,###,##0.00"); add("#,###,##0.000"); add("#,###,##0.0000"); add("0.00"); break;
        // Digits, the decimal separator, two decimals and the currency, as
        // the common currency picture has them.
        case ectCurrency: add("00" + std::string(1, f.DecimalSeparator) + "00" + f.CurrencyString); break;
        case ectDate: add(f.ShortDateFormat); add(f.LongDateFormat); break;
        case ectTime: add(f.ShortTimeFormat); add(f.LongTimeFormat); break;
        // Eight pictures: the two dates alone, the four pairings of a date with a time, and the
        // two times alone.
        case ectDateTime:
            add(f.ShortDateFormat);
            add(f.LongDateFormat);
            add(f.ShortDateFormat + " " + f.ShortTimeFormat);
            add(f.ShortDateFormat + " " + f.LongTimeFormat);
            add(f.LongDateFormat + " " + f.ShortTimeFormat);
            add(f.LongDateFormat + " " + f.LongTimeFormat);
            add(f.ShortTimeFormat);
            add(f.LongTimeFormat);
            break;
        // Any other type gets an empty list, and cbxFormatFieldsChange then leaves the box with no
        // suggestion selected.
        default: break;
    }
    return s;
}

QString AlignText(TLumarColAlign align) {
    switch (align) {
        case ecaCenter: return AnsiToQString(LED_Align_Center);
        case ecaRight: return AnsiToQString(LED_Align_Right);
        default: return AnsiToQString(LED_Align_Left);
    }
}

}  // namespace

// ------------------------------------------------------------ filling

void TLumarDialogF::FillFields() {
    const TLumarDialogColumns& columns = FDialog.Columns();
    {
        // The brackets last until the inner block ends, so the lists are refilled as one update.
        // The selection and CorrectXLSFieldsList come after the block, when the lists are
        // complete.
        const TUpdateBracket available(lstAvailableFields), formats(lstUserFormats), grid(sgrCaptions);
        lstAvailableFields->clear();
        cbxFormatFields->clear();
        lstUserFormats->clear();
        sgrCaptions->setRowCount(0);
        // At the first filling the grid may not have its layout yet, because MakeStringGrid runs
        // later. The rows added below need at least a name and a caption column.
        if (sgrCaptions->columnCount() < 2) sgrCaptions->setColumnCount(2);
        FillXLSLists();
        for (int i = 0; i < columns.Count(); ++i) {
            const TLumarDialogColumn& c = columns[i];
            const QString name = AnsiToQString(c.Name);
            AddListItem(lstAvailableFields, name, {}, imgAvailable, i);
            AddXLSFieldEntry(name);
            // Relies on the order of TLumarColType: the types up to ectDateTime are the ones
            // offered for formatting. The type is stored as the entry's data, where
            // cbxFormatFieldsChange reads it back.
            if (c.ColType <= ectDateTime) cbxFormatFields->addItem(name, static_cast<int>(c.ColType));
            // Only a column whose picture differs from its default appears as a user format, so a
            // fresh column list leaves this list empty.
            if (c.CanBeFormatted() && !c.IsDefaultFormat()) AddUserFormatItem(name, AnsiToQString(c.Format));
            sgrCaptions->AddFieldRow(name, AnsiToQString(c.Caption));
        }
    }
    if (lstAvailableFields->topLevelItemCount() > 0) SelectListItem(lstAvailableFields->topLevelItem(0));
    CorrectXLSFieldsList();
}

QStringList TLumarDialogF::ListCaptions(const QTreeWidget* list) const {
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i) names << list->topLevelItem(i)->text(0);
    return names;
}

// ------------------------------------------------------------ moving fields

int TLumarDialogF::GetIndexOfNewAvailableFields(const QTreeWidgetItem* item) const {
    // Counts the entries from the top up to the first one with a larger column position. With
    // positions 0, 2 and 5 in the list, a returning field 3 gets index 2. If the user has dragged
    // the list into the order 5, 0, 2, the same field gets index 0, because the search stops at
    // the 5.
    const int position = Position(item);
    int index = 0;
    while (index < lstAvailableFields->topLevelItemCount() &&
           Position(lstAvailableFields->topLevelItem(index)) <= position)
        ++index;
    return index;
}

// An index of -1 appends and 0 inserts at the front. The picture is set on the entry that
// MoveListItem returns, not on the one passed in, and is left alone when the result is null.
void TLumarDialogF::MoveToExported(QTreeWidgetItem* item, int index) {
    if (QTreeWidgetItem* moved = MoveListItem(item, lstExportedFields, true, index))
        SetItemImageIndex(moved, imgExported);
}

// The target index is worked out before the move starts, while the entry still stands in the
// exported list and its position can be read.
void TLumarDialogF::MoveToAvailable(QTreeWidgetItem* item) {
    if (QTreeWidgetItem* moved = MoveListItem(item, lstAvailableFields, true, GetIndexOfNewAvailableFields(item)))
        SetItemImageIndex(moved, imgAvailable);
}

void TLumarDialogF::bAddOneExportedFieldClick() {
    QTreeWidgetItem* item = Selected(lstAvailableFields);
    if (!item) return;
    MoveToExported(item, -1);
    CorrectXLSFieldsList();
}

// In front of the fields already exported, in the available order.
void TLumarDialogF::bAddAllExportedFieldClick() {
    // Going backwards and inserting at 0 keeps the order: with A, B, C available and X exported, C
    // goes first, then B, then A, which gives A, B, C, X. It also keeps the remaining indexes
    // valid while entries leave the list.
    for (int i = lstAvailableFields->topLevelItemCount() - 1; i >= 0; --i)
        MoveToExported(lstAvailableFields->topLevelItem(i), 0);
    CorrectXLSFieldsList();
}

void TLumarDialogF::bDelOneExportedFieldClick() {
    QTreeWidgetItem* item = Selected(lstExportedFields);
    if (!item) return;
    MoveToAvailable(item);
    CorrectXLSFieldsList();
}

void TLumarDialogF::bDelAllExportedFieldClick() {
    // Backwards because each move shortens the list. The order of the result does not depend on it
    // as long as the available list is in column order, since each field looks up its own place.
    for (int i = lstExportedFields->topLevelItemCount() - 1; i >= 0; --i)
        MoveToAvailable(lstExportedFields->topLevelItem(i));
    CorrectXLSFieldsList();
}

// Only the two field lists start drags that mean something here.
bool TLumarDialogF::FieldsListDragOver(QObject* source) const {
    return source == lstAvailableFields || source == lstExportedFields;
}

// From either list: the dragged entry goes to the end of the exported list.
void TLumarDialogF::lstExportedFieldsDragDrop(QObject* source, const QPoint&) {
    if (!FieldsListDragOver(source)) return;
    // The cast rests on the check above, which lets through only the two field lists, both tree
    // widgets. An entry dragged within the exported list also ends up last.
    QTreeWidgetItem* item = Selected(static_cast<QTreeWidget*>(source));
    if (!item) return;
    MoveToExported(item, -1);
    CorrectXLSFieldsList();
}

// From the exported list: back to its place. Within the available list:
// the dragged entry takes the place of the entry it is dropped on, and
// keeps its column position.
void TLumarDialogF::lstAvailableFieldsDragDrop(QObject* source, const QPoint& position) {
    if (source == lstExportedFields) {
        if (QTreeWidgetItem* item = Selected(lstExportedFields)) MoveToAvailable(item);
        CorrectXLSFieldsList();
        return;
    }
    if (source != lstAvailableFields) return;
    QTreeWidgetItem* dragged = Selected(lstAvailableFields);
    QTreeWidgetItem* target = lstAvailableFields->itemAt(position);
    // A drop on the empty area below the entries has no target, and a drop on the entry itself
    // changes nothing.
    if (!dragged || !target || dragged == target) return;
    const int from = ItemIndex(dragged);
    int to = ItemIndex(target);
    // With A, B, C, D, dragging A onto C changes the index from 2 to 3; once the old A is gone the
    // order is B, C, A, D, so A has C's former place. Dragging D onto B needs no correction and
    // gives A, D, B, C.
    if (to > from) ++to;   // the dragged entry above it goes away afterwards
    // CorrectXLSFieldsList is not called on this path, since the exported fields stay as they
    // were.
    if (QTreeWidgetItem* moved = MoveListItem(dragged, lstAvailableFields, true, to)) {
        SetItemImageIndex(moved, imgAvailable);
        SelectListItem(moved);
    }
}

// ------------------------------------------------------------ user formats

void TLumarDialogF::cbxFormatFieldsChange() {
    cbxUserFormats->clear();
    if (cbxFormatFields->currentIndex() < 0) return;
    cbxUserFormats->addItems(FormatSuggestions(static_cast<TLumarColType>(cbxFormatFields->currentData().toInt())));
    cbxUserFormats->setCurrentIndex(cbxUserFormats->count() > 0 ? 0 : -1);
}

// The columns are field name, "=" and picture, so the picture is text(2), which
// bEditUserFormatClick reads and replaces.
QTreeWidgetItem* TLumarDialogF::AddUserFormatItem(const QString& fieldName, const QString& format) {
    QTreeWidgetItem* item = AddListItem(lstUserFormats, fieldName, {QStringLiteral("="), format}, imgUserFormat);
    SelectListItem(item);
    return item;
}

// One entry per field: a new picture replaces the field's entry.
void TLumarDialogF::bAddUserFormatClick() {
    const QString format = cbxUserFormats->currentText();
    const QString field = cbxFormatFields->currentText();
    if (format.isEmpty() || cbxFormatFields->currentIndex() < 0) return;
    // Backwards, because taking an entry out shifts those after it. The loop does not stop at the
    // first match, and takeTopLevelItem hands over ownership, so the entry has to be deleted here.
    for (int i = lstUserFormats->topLevelItemCount() - 1; i >= 0; --i)
        if (lstUserFormats->topLevelItem(i)->text(0).compare(field, Qt::CaseInsensitive) == 0)
            delete lstUserFormats->takeTopLevelItem(i);
    AddUserFormatItem(field, format);
    ShowFormatButtons();
}

void TLumarDialogF::bEditUserFormatClick() {
    QTreeWidgetItem* item = Selected(lstUserFormats);
    if (!item) return;
    const QString current = item->text(2);
    const std::optional<QString> answer =
        Questions().InputBox({AnsiToQString(LEM_NewFormatValue), AnsiToQString(LEM_EnterValue), current});
    if (!answer || *answer == current) return;
    // Refuses a picture with a character that the conversion from QString would lose. The entry
    // then keeps its old picture.
    const QString lost = FirstLostCharacter(*answer);
    if (!lost.isEmpty()) {
        ShowErrorMessage(LostCharacterMessage(lost));
        return;
    }
    item->setText(2, *answer);
}

void TLumarDialogF::bDeleteUserFormatClick() {
    QTreeWidgetItem* item = Selected(lstUserFormats);
    if (!item) return;
    // Deleting a QTreeWidgetItem also takes it out of its tree. The first remaining entry is
    // selected next, and the loop in bClearUserFormatsClick depends on that to reach them all.
    delete item;
    if (lstUserFormats->topLevelItemCount() > 0) SelectListItem(lstUserFormats->topLevelItem(0));
    ShowFormatButtons();
}

// Deletes as long as an entry is selected: with none selected at the start
// nothing is deleted.
void TLumarDialogF::bClearUserFormatsClick() {
    while (Selected(lstUserFormats)) bDeleteUserFormatClick();
    ShowFormatButtons();
}

// The buttons depend on whether the list has entries, not on the selection; the handlers check the
// selection themselves.
void TLumarDialogF::ShowFormatButtons() {
    const bool any = lstUserFormats->topLevelItemCount() > 0;
    for (QPushButton* b : {bEditUserFormat, bDeleteUserFormat, bClearUserFormats}) b->setEnabled(any);
}

// ------------------------------------------------------------ captions grid

// The grid's columns for the export type; alignments and widths are shown
// anew from the column list, captions stay.
void TLumarDialogF::MakeStringGrid() {
    // The last two arguments of SetLayout are the indexes of the align and the width column, -1
    // where the type has none. They have to match the order of the heads, because
    // SetGridColumnValues writes through AlignColumn() and WidthColumn().
    const TAllowedExport t = GetExportType();
    const QString name = AnsiToQString(LED_Captions_FeldName), caption = AnsiToQString(LED_Captions_Caption),
                  width = AnsiToQString(LED_Captions_Width), align = AnsiToQString(LED_Captions_Align);
    const QString both = QStringLiteral(" && ");
    QString tab;
    if (t == aeWord || t == aeRTF || t == aeTXT) {
        sgrCaptions->SetLayout({name, caption, align, width}, {150, 150, 78, 60}, 2, 3);
        tab = caption + both + width + both + align;
    } else if (t == aeXLS) {
        sgrCaptions->SetLayout({name, caption, width}, {181, 181, 78}, -1, 2);
        tab = caption + both + width;
    } else if (t == aeHTML) {
        sgrCaptions->SetLayout({name, caption, align}, {181, 181, 78}, 2, -1);
        tab = caption + both + align;
    } else {
        sgrCaptions->SetLayout({name, caption}, {220, 220}, -1, -1);
        tab = caption;
    }
    Pages->setTabText(Pages->indexOf(tshCaptions), tab);
    SetGridColumnValues();
}

// Finds the rows by field name, ignoring case, and not by row number, so it does not depend on the
// order of the rows.
void TLumarDialogF::SetGridColumnValues() {
    const TLumarDialogColumns& columns = FDialog.Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        const TLumarDialogColumn& c = columns[i];
        const QString name = AnsiToQString(c.Name);
        for (int row = 0; row < sgrCaptions->rowCount(); ++row) {
            if (sgrCaptions->Cell(0, row).compare(name, Qt::CaseInsensitive) != 0) continue;
            if (sgrCaptions->AlignColumn() >= 0) sgrCaptions->SetCell(sgrCaptions->AlignColumn(), row, AlignText(c.Align));
            if (sgrCaptions->WidthColumn() >= 0)
                sgrCaptions->SetCell(sgrCaptions->WidthColumn(), row, QString::number(c.Width));
        }
    }
}

void TLumarDialogF::chAllowCaptionsClick() {
    SetAllowCaptions(chAllowCaptions->isChecked());
    sgrCaptions->setEnabled(chAllowCaptions->isChecked());
}

}  // namespace lumar
