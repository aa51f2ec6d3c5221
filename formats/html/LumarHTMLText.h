#pragma once
// Text forms that HTML pages need: colours as "#RRGGBB", text with markup
// characters and line breaks escaped, and file paths as link targets.

#include <string>
#include <string_view>

#include "platform/rtl/Graphics.h"

namespace lumar {

// "#" and six upper-case hexadecimal digits, red first; a system colour
// (clBtnFace ...) is written as its RGB value, as every export shows it.
std::string HTMLColor(TColor color);

// The name under which a page declares the character set its bytes are in,
// for text in `codePage` (the active code page): "windows-1252",
// "iso-8859-2", "utf-8" ...; empty for a code page browsers have no name
// for, whose pages then declare none.
std::string HTMLCharsetName(int codePage);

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
// reach the file `targetPath`: the target's path relative to the page's
// folder, whether either was given absolute or relative, so that a page
// set can be moved or published as a whole. Characters that end a path in a
// URL (%, # and ?) are percent-encoded and markup characters escaped.
std::string HTMLHref(const std::string& pagePath, const std::string& targetPath);

}  // namespace lumar
