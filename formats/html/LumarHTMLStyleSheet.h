#pragma once
// The style sheet of the HTML pages, built from the option objects: page
// body and links, the caption row (ThRows), ordinary and alternate data rows
// (TrRows, TrOdd) and the frame around the table (TrBC).

#include "formats/html/LumarHTMLOptions.h"
#include <string>
#include <string_view>

#include "platform/rtl/Strings.h"

namespace lumar {

// True when the table gets a frame: any border colour but white.
inline bool HasTableFrame(const TTableOptions& table) { return table.BorderColor() != clWhite; }

// `text` as a CSS string in double quotes: quotes and backslashes escaped,
// control characters, "<" and ">" as hexadecimal escapes, so that no value
// ends its declaration, its rule or the page's style element.
std::string CSSString(std::string_view text);

// A url() of a file name: as it stands when it is a plain path, else as a
// CSS string.
std::string CSSUrl(std::string_view fileName);

// A font-family value from a font name or a comma-separated list of them:
// each plain name (letters, digits, blanks, "-" and "_") stays as written,
// anything else becomes a CSS string.
std::string CSSFontFamily(std::string_view names);

// Replaces `lines` with the style-sheet lines. The ThRows rule is written
// only when the pages have a caption row.
void BuildStyleSheet(const THTMLOptions& html, const TTableOptions& table, bool allowCaptions, TStringList& lines);

}  // namespace lumar
