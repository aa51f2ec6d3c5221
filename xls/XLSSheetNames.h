#pragma once
// Worksheet names a spreadsheet program keeps. A workbook may hold a name
// with characters its readers refuse (/ \ : ? * [ ]) or of more than 31
// characters, but they drop such a name and show their own; so the export
// writes the name they would accept.

#include <string>
#include <string_view>

namespace lumar {

inline constexpr size_t XLS_MAX_SHEET_NAME = 31;

// `title` with every character a sheet name cannot hold (/ \ : ? * [ ],
// control characters, and an apostrophe at either end) replaced by '_',
// cut to 31 characters; "Sheet1" for an empty title.
std::string WorksheetName(std::string_view title);

}  // namespace lumar
