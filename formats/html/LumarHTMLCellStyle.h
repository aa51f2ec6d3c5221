#pragma once
// The style attribute of one table cell: the declarations by which the
// cell's font and background (as the host's OnGetCellParams left them)
// differ from what the page's style sheet already gives the row.

#include <string>

#include "platform/rtl/Graphics.h"

namespace lumar {

// Appends ` style="..."` to `out` when `font` or `background` differ from
// `pageFont` and `rowBackground`; appends nothing otherwise. Strike-out is
// not compared.
void AppendCellStyle(std::string& out, const TFont& font, TColor background, const TFont& pageFont,
                     TColor rowBackground);

}  // namespace lumar
