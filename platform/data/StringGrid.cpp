/*
 * Keeps a grid of strings in memory, along with column widths, fixed rows and columns and a
 * current row. The setters for the two counts correct the count and the fixed part first and then
 * call Resize, which brings cells, widths and current row into line. Reads outside the grid give a
 * default, while writes there throw EListError.
 */
#include "platform/data/StringGrid.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

const TClassInfo& TStringGrid::StaticClassInfo() {
    static const TClassInfo info("TStringGrid", &TControl::StaticClassInfo(), [](TClassInfo&) {});
    return info;
}

TStringGrid::TStringGrid(TComponent* owner) : TControl(owner) { Resize(); }

// Cells and widths inside the new bounds are kept; new cells are empty and new columns get the
// default width. What a smaller size cuts off is lost, even if the grid grows again.
void TStringGrid::Resize() {
    FCells.resize(static_cast<size_t>(FRowCount));
    for (auto& row : FCells) row.resize(static_cast<size_t>(FColCount));
    FColWidths.resize(static_cast<size_t>(FColCount), FDefaultColWidth);
    // The inner min keeps the lower bound from passing the upper one, as std::clamp requires. With
    // one fixed row and row 4 current, shrinking from five rows to three makes row 2 current.
    FRow = std::clamp(FRow, std::min(FFixedRows, FRowCount - 1), FRowCount - 1);
}

void TStringGrid::SetColCount(int count) {
    FColCount = std::max(1, count);
    FFixedCols = std::min(FFixedCols, FColCount - 1);
    Resize();
}

void TStringGrid::SetRowCount(int count) {
    FRowCount = std::max(1, count);
    // Leaves at least one row that is not fixed, so a grid cut to one row has no fixed rows.
    FFixedRows = std::min(FFixedRows, FRowCount - 1);
    Resize();
}

void TStringGrid::SetFixedRows(int count) {
    if (count < 0 || count >= FRowCount) throw EListError("Fixed row count must be less than row count");
    FFixedRows = count;
    Resize();
}

void TStringGrid::SetFixedCols(int count) {
    if (count < 0 || count >= FColCount) throw EListError("Fixed column count must be less than column count");
    FFixedCols = count;
}

// The reference points into the grid: SetCell changes the text behind it, and a resize can leave
// it dangling.
const std::string& TStringGrid::Cells(int col, int row) const {
    static const std::string empty;
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount) return empty;
    return FCells[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void TStringGrid::SetCell(int col, int row, std::string text) {
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount)
        throw EListError(Format("Grid index out of range (%d, %d)", col, row));
    FCells[static_cast<size_t>(row)][static_cast<size_t>(col)] = std::move(text);
}

void TStringGrid::SetRow(int row) {
    if (row < 0 || row >= FRowCount) throw EListError(Format("Grid index out of range (row %d)", row));
    FRow = row;
}

int TStringGrid::ColWidths(int col) const {
    if (col < 0 || col >= FColCount) return FDefaultColWidth;
    return FColWidths[static_cast<size_t>(col)];
}

void TStringGrid::SetColWidth(int col, int pixels) {
    if (col < 0 || col >= FColCount) throw EListError(Format("Grid index out of range (column %d)", col));
    FColWidths[static_cast<size_t>(col)] = pixels;
}

}  // namespace lumar
