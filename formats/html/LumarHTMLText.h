#pragma once
// Text forms that HTML pages need: colours as "#RRGGBB", text with markup
// characters and line breaks escaped, and file paths as link targets.

#include <string>
#include <string_view>

#include "platform/rtl/Graphics.h"

namespace lumar {

// "#" and six upper-case hexadecimal digits, red first; the high byte of the
// colour (system colours, clNone) is dropped.
std::string HTMLColor(TColor color);

// Appends `s` with ", &, < and > as character references and line breaks as
// "<br>": a CR or LF gives one "<br>", except right after a CR or LF that
// gave one, so a CR LF (or LF CR) pair is a single break.
void AppendHTMLEscaped(std::string& out, std::string_view s);
std::string HTMLEscape(std::string_view s);

// The characters AppendHTMLEscaped rewrites.
inline bool IsHTMLSpecial(char c) { return c == '"' || c == '&' || c == '<' || c == '>' || c == '\r' || c == '\n'; }
// Whether `s` holds any of them; most cell texts hold none, and this test
// runs for every cell.
bool HasHTMLSpecial(std::string_view s);

// The value of an href attribute that makes a page written to `pagePath`
// reach the file `targetPath`. An absolute target stays as it is, and so
// does any target of a page in the current folder; a relative target of a
// page in another folder is expressed from that folder, so that the link
// finds the file the export wrote. Characters that end a path in a URL
// (%, # and ?) are percent-encoded and markup characters escaped.
std::string HTMLHref(const std::string& pagePath, const std::string& targetPath);

}  // namespace lumar
