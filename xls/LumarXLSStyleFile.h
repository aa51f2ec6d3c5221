#pragma once
// The spreadsheet settings of an export as INI sections, in the layout the
// export dialog's options file uses for them:
//
//   [XLS]                PageHeader, PageFooter, SheetTitle, StripStyle
//                        (the ordinal of ssNone, ssCol, ssRow)
//   [XLS_FIELD_<name>]   the field format of field <name>
//   [XLS_OPTION_<part>]  the format of HEADER, CAPTION, AGGREGATE or FOOTER
//                        cells, and DATA for the data cells
//   [XLS_STYLE_<n>]      strip styles in file order: they become the column
//                        and the row styles, and apply as StripStyle says
//
// Each format section holds the keys of TxlsFieldFormat::SaveToIniFile.
// Section prefixes compare ignoring case, as field names do.

#include "platform/rtl/IniFiles.h"
#include "xls/LumarSpreadsheet.h"

namespace lumar {

// Reads the sections into `xls`: a field section updates the field format
// of that name or adds one; style sections, when there are any, replace the
// column and the row styles. Keys that are missing take their defaults; a value that is
// not valid raises EConvertError naming the key and the section.
void LoadXLSStyleSections(TLumarSpreadsheet& xls, const TIniFile& ini);

// Writes the sections of `xls` (the strip styles of its StripStyle).
void SaveXLSStyleSections(TLumarSpreadsheet& xls, TIniFile& ini);

}  // namespace lumar
