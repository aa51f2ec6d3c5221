#pragma once
// Text of the package's XML parts: the export's 8-bit text (the active
// code page) as UTF-8 with the XML escapes, cell references ("AB12"), and
// numbers in the form the parts store them.
//
// A cell text may hold characters XML cannot carry (control characters,
// U+FFFE and U+FFFF) or that a parser would change (a carriage return becomes a line feed); they
// are written as the workbook format's own escape "_xHHHH_", which readers
// turn back into the character. A literal "_x0041_" in the text has its
// underscore escaped the same way, so that it reads back unchanged.

#include <cstdint>
#include <string>
#include <string_view>

namespace lumar {

// A cell holds at most this many characters (UTF-16 code units).
inline constexpr int XLSX_MAX_CELL_TEXT = 32767;

// Appends `text` (active code page) as escaped UTF-8 element content and
// returns its length in UTF-16 code units.
int64_t AppendCellText(std::string& out, std::string_view text);
// Appends `text` (active code page) as UTF-8 for an attribute value or
// element content: & < > " escaped; control characters as _xHHHH_.
void AppendXmlText(std::string& out, std::string_view text);
// The same, for a text that is UTF-8 already.
void AppendXmlUtf8(std::string& out, std::string_view utf8);
// Whether the text starts or ends with white space, which an element keeps
// only with xml:space="preserve".
bool NeedsSpacePreserved(std::string_view text);

// Column letters of column `col` (0 -> "A", 26 -> "AA").
std::string ColumnLetters(int col);
// Appends the cell reference of (row, col), both from 0: "B3" for (2, 1).
void AppendCellRef(std::string& out, int row, int col);
// Appends the shortest text that reads back as `value` (a finite number).
void AppendNumber(std::string& out, double value);
void AppendInt(std::string& out, int64_t value);

}  // namespace lumar
