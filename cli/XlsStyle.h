#pragma once
// --xls-style FILE: the cell formats of a workbook export from an INI file
// in the layout of LumarXLSStyleFile.h ([XLS], [XLS_FIELD_<field>],
// [XLS_OPTION_<part>], [XLS_STYLE_<n>]).

#include <string>

#include "engine/Lumar.h"

namespace lumar::cli {

// Reads the file (UTF-8, as every text the command line takes) into
// `exporter`, which must be the workbook export. Fails with the file's open
// error or the first invalid value, naming its key and section.
void ApplyXlsStyle(TLumar& exporter, const std::string& fileName);

}  // namespace lumar::cli
