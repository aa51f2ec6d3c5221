#pragma once
// The captions grid of the export dialog: one row per column of the
// dialog's column list, with the field name (fixed, not editable), the
// caption typed in place and, depending on the export type, the alignment
// and the width of the column.
//
// The title row is the grid's header, drawn bold and centred; so the data
// rows count from 0 here, where the design counts them from 1 below its
// title row. The alignment cell is edited with a drop-down list
// (`cbxColumnAlign`: Left, Center, Right), the width cell with a number box
// (`edColumnWidth`, 0 to 1000, with its own up and down arrows); both are
// laid over the cell while it is edited. Other cells are edited as text
// within the active code page.

#include <QTableWidget>

namespace lumar {

class TCaptionsGrid : public QTableWidget {
public:
    explicit TCaptionsGrid(QWidget* parent = nullptr);

    // Column of the alignment and of the width cells, -1 when the grid
    // has none.
    int AlignColumn() const { return FAlignColumn; }
    int WidthColumn() const { return FWidthColumn; }
    // Sets the columns, their widths in pixels and their titles; the cells
    // of columns that stay keep their text.
    void SetLayout(const QStringList& titles, const QList<int>& widths, int alignColumn, int widthColumn);

    int RowCountOfData() const { return rowCount(); }
    // Cell text; empty for a cell the grid does not have.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    // Appends a row with the field name (fixed) and its caption.
    void AddFieldRow(const QString& fieldName, const QString& caption);

private:
    int FAlignColumn = -1;
    int FWidthColumn = -1;
};

}  // namespace lumar
