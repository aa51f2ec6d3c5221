#pragma once
// The worksheet part of an Office Open XML workbook, streamed row by row
// into its compressed part of the package: memory stays the same whatever
// the number of rows.
//
// What a worksheet holds before its rows (the used range, the frozen pane,
// the column widths) is only known once the rows are written: the part
// begins with a reserved region that Finish fills in, padded with blanks
// (see TZipWriter::BeginPart). What follows the rows (the filter range,
// page setup) is written by Finish after them.
//
// Cells arrive row by row and left to right in a row, as the export
// produces them; a row is opened by its first cell and closed by the first
// cell of a later row or by Finish.

#include <cstdint>
#include <string>
#include <string_view>

#include "xlsx/ZipWriter.h"

namespace lumar {

class TXLSXWorksheet {
public:
    // Starts the part `name` with `reserve` bytes for its head.
    TXLSXWorksheet(TZipWriter& zip, std::string_view name, int64_t reserve);
    TXLSXWorksheet(const TXLSXWorksheet&) = delete;
    TXLSXWorksheet& operator=(const TXLSXWorksheet&) = delete;

    // Cells; `style` is the index into the cell formats of styles.xml, 0
    // for the default. A text cell raises EXLSError for a text longer than
    // a cell holds, naming the cell as "R<row>,C<col>" from 0.
    void Text(int row, int col, std::string_view text, int style);
    void Number(int row, int col, double value, int style);   // #NUM! when not finite
    void Boolean(int row, int col, bool value, int style);
    void Blank(int row, int col, int style);
    // A formula (without its '=') with the value a reader shows until it
    // recalculates: a number, or an error value such as "#DIV/0!".
    void Formula(int row, int col, std::string_view formula, double value, int style);
    void FormulaError(int row, int col, std::string_view formula, std::string_view error, int style);

    // Closes the rows, writes `head` into the reserved region (it must fit)
    // and `tail` after the rows, and ends the part.
    void Finish(std::string_view head, std::string_view tail);

private:
    void OpenCell(int row, int col, int style);
    void Flush();

    TZipWriter& FZip;
    std::string FBuffer;
    int FRow = -1;              // row being written, -1 before the first
    int FCachedCol = -1;        // column whose letters are in FColLetters
    std::string FColLetters;
    std::string FRowDigits;     // digits of FRow + 1
};

}  // namespace lumar
