#pragma once
// A non-visual string grid: a matrix of cells with fixed rows and columns,
// a current row and per-column pixel widths.

#include <string>
#include <vector>

#include "platform/data/Controls.h"

namespace lumar {

class TStringGrid : public TControl {
    LUMAR_CLASS_INFO()
public:
    explicit TStringGrid(TComponent* owner = nullptr);

    int ColCount() const { return FColCount; }
    void SetColCount(int count);
    int RowCount() const { return FRowCount; }
    void SetRowCount(int count);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int count);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int count);

    // Cell text; cells outside the grid read as empty and cannot be written.
    const std::string& Cells(int col, int row) const;
    void SetCell(int col, int row, std::string text);

    // The current row.
    int Row() const { return FRow; }
    void SetRow(int row);

    int ColWidths(int col) const;
    void SetColWidth(int col, int pixels);
    int DefaultColWidth() const { return FDefaultColWidth; }

    TCanvas& Canvas() { return FCanvas; }

private:
    void Resize();
    int FColCount = 5, FRowCount = 5, FFixedRows = 1, FFixedCols = 1;
    int FRow = 1;
    int FDefaultColWidth = 64;
    std::vector<std::vector<std::string>> FCells;   // [row][col]
    std::vector<int> FColWidths;
    TCanvas FCanvas;
};

}  // namespace lumar
