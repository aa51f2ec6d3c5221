/*
 * Builds an editable table whose delegate picks the editor of a cell by its column: a drop-down
 * list for the alignment, a number box for the width, the usual text editor elsewhere. The two
 * column numbers live in the grid and the delegate asks for them at each edit, so a new layout
 * needs no new delegate. Cells hold plain text, which the delegate converts when it loads and
 * stores an editor. SetLayout has to come before AddFieldRow, because SetCell drops text for
 * columns that do not exist yet.
 */
#include "dialog/LumarCaptionsGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyledItemDelegate>

#include "dialog/LumarDialogConsts.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Convert.h"
#include "ui/CodePageEdit.h"
#include "ui/QtText.h"
#include "ui/Questions.h"

namespace lumar {

namespace {

constexpr int kMaxWidth = 1000;

// The editors laid over the cells of the grid.
class TCaptionsDelegate : public QStyledItemDelegate {
public:
    // The grid is the Qt parent as well, so it deletes the delegate.
    explicit TCaptionsDelegate(TCaptionsGrid* grid) : QStyledItemDelegate(grid), FGrid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // A grid without such a column reports -1, which matches no valid index, so the cell falls
        // through to the text editor.
        if (index.column() == FGrid->AlignColumn()) {
            auto* combo = new QComboBox(parent);
            combo->setObjectName(QStringLiteral("cbxColumnAlign"));
            for (const char* text : {LED_Align_Left, LED_Align_Center, LED_Align_Right})
                combo->addItem(AnsiToQString(text));
            return combo;
        }
        if (index.column() == FGrid->WidthColumn()) {
            // The text is tested before the box opens: setEditorData would read a bad number as 0,
            // and ending the edit would store that 0 over the text.
            try {
                StrToInt(QStringToAnsi(index.data().toString()));
            } catch (const Exception& e) {
                // The cell keeps its text; the user learns why it cannot be
                // edited as a number.
                Questions().MessageBox({AnsiToQString(LED_Title), AnsiToQString(e.Message()), miError, mbOK, mrNone});
                // Without an editor the view does not start editing.
                return nullptr;
            }
            auto* spin = new QSpinBox(parent);
            spin->setObjectName(QStringLiteral("edColumnWidth"));
            // The box clamps what it is given, so a cell holding 1500 opens as 1000 and is stored
            // as 1000 when the edit is committed.
            spin->setRange(0, kMaxWidth);
            return spin;
        }
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) KeepToCodePage(edit);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setCurrentIndex(combo->findText(index.data().toString()));
            return;
        }
        if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
            spin->setValue(index.data().toString().toInt());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, combo->currentText());
            return;
        }
        if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
            // Plain digits without group separators, which StrToInt and toInt can read back at the
            // next edit.
            model->setData(index, QString::number(spin->value()));
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TCaptionsGrid* FGrid;
};

}  // namespace

TCaptionsGrid::TCaptionsGrid(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new TCaptionsDelegate(this));
    verticalHeader()->hide();
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
}

void TCaptionsGrid::SetLayout(const QStringList& titles, const QList<int>& widths, int alignColumn,
                              int widthColumn) {
    FAlignColumn = alignColumn;
    FWidthColumn = widthColumn;
    setColumnCount(static_cast<int>(titles.size()));
    setHorizontalHeaderLabels(titles);
    // Surplus widths are ignored, and columns without a width keep the one they have. The last
    // column stretches to fill the grid whatever is set here.
    for (int c = 0; c < columnCount() && c < widths.size(); ++c) setColumnWidth(c, widths[c]);
}

QString TCaptionsGrid::Cell(int col, int row) const {
    const QTableWidgetItem* cell = col < columnCount() && row < rowCount() ? item(row, col) : nullptr;
    return cell ? cell->text() : QString();
}

void TCaptionsGrid::SetCell(int col, int row, const QString& text) {
    if (col < 0 || col >= columnCount() || row < 0 || row >= rowCount()) return;
    // An existing item is changed in place, which keeps its flags and background; a fresh item
    // would make a fixed field name editable again.
    if (QTableWidgetItem* cell = item(row, col))
        cell->setText(text);
    else
        setItem(row, col, new QTableWidgetItem(text));
}

void TCaptionsGrid::AddFieldRow(const QString& fieldName, const QString& caption) {
    // The old row count is the index of the new last row, so it is read before the insertion.
    const int row = rowCount();
    insertRow(row);
    auto* name = new QTableWidgetItem(fieldName);
    // The fixed column: read-only, in the colour of buttons, like a title.
    name->setFlags(Qt::ItemIsEnabled);
    name->setBackground(palette().button());
    setItem(row, 0, name);
    SetCell(1, row, caption);
}

}  // namespace lumar
