#pragma once
// The fixed parts of a one-sheet Office Open XML workbook: content types,
// relationships and the workbook part, and the rule for worksheet names.
// The worksheet and the styles are xlsx/XLSXWorksheet and xlsx/XLSXStyles.

#include <string>
#include <string_view>

namespace lumar {

inline constexpr const char* XLSX_SHEET_PART = "xl/worksheets/sheet1.xml";
inline constexpr const char* XLSX_STYLES_PART = "xl/styles.xml";

// The name of the worksheet titled `title` (active code page), as UTF-8.
// A title a spreadsheet program would refuse fails with EXLSError saying
// why: more than 31 characters, one of / \ : ? * [ ], a control character,
// an apostrophe at its start or end, or the reserved name "History". An
// empty title names the sheet "Sheet1".
std::string XLSXSheetName(std::string_view title);

std::string XLSXContentTypesPart();
std::string XLSXPackageRelsPart();
std::string XLSXWorkbookRelsPart();
// The workbook part naming the one sheet. `filterRange` (such as
// "$A$1:$C$10") names the range of the sheet's filter, empty for none.
std::string XLSXWorkbookPart(std::string_view sheetNameUtf8, std::string_view filterRange);

}  // namespace lumar
