#pragma once
// The style sheet of the HTML pages, built from the option objects: page
// body and links, the caption row (ThRows), ordinary and alternate data rows
// (TrRows, TrOdd) and the frame around the table (TrBC).

#include "formats/html/LumarHTMLOptions.h"
#include "platform/rtl/Strings.h"

namespace lumar {

// True when the table gets a frame: any border colour but white.
inline bool HasTableFrame(const TTableOptions& table) { return table.BorderColor() != clWhite; }

// Replaces `lines` with the style-sheet lines. The ThRows rule is written
// only when the pages have a caption row.
void BuildStyleSheet(const THTMLOptions& html, const TTableOptions& table, bool allowCaptions, TStringList& lines);

}  // namespace lumar
