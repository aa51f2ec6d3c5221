#pragma once
// styles.xml of an Office Open XML workbook, from the format tables the
// export filled while it wrote the sheet (fonts, number formats and cell
// formats in order of first use). Fonts and number formats are distinct in
// the tables already; fills and borders, which several cell formats may
// share, are made distinct here.
//
// Numbering: cell format 0 is the default look (the tables' XF 15), a
// user cell format n the tables' XF 15 + n; font 0 is the data font (the
// standard font), user fonts follow; user number formats are numbered from
// 164, the first id the format leaves to a workbook.

#include <cstdint>
#include <string>

#include "xls/XLSFormatTables.h"

namespace lumar {

class TxlsFont;

// The style index of a cell of the tables' XF index `xf`.
inline int XLSXStyleIndex(uint16_t xf) { return xf <= XLS_LAST_BUILTIN_XF ? 0 : xf - XLS_LAST_BUILTIN_XF; }

// The styles part. `standardFont` is the data font.
std::string XLSXStylesPart(const TxlsFont& standardFont, const TxlsTextFormatList& numberFormats,
                           const TxlsFontList& fonts, const TxlsXFormatList& cellFormats);

}  // namespace lumar
