#pragma once
// Outside text shown inside a message. Values and names come from databases,
// files and command lines; echoed raw, a line break would start a line that
// looks like a message of its own, a terminal escape code would drive the
// terminal, and a 10 MB value would make a 10 MB message. These helpers show
// such text visibly and at a readable length.

#include <cstddef>
#include <string>
#include <string_view>

namespace lumar {

// The longest value a message shows whole, in characters.
inline constexpr size_t kMessageValueLength = 80;

// `text` with its control characters written visibly (\n, \r, \t, \x1B, and
// \u009B for a C1 control in UTF-8 text), cut after `maxChars` characters
// with "..." and the full length: "abc... (10485760 characters)".
std::string VisibleText(std::string_view text, size_t maxChars);

// A value or name from outside as a message shows it.
inline std::string MessageValue(std::string_view text) { return VisibleText(text, kMessageValueLength); }

// A message of a server or a client library (which may break its lines) on
// one line: runs of blanks and line breaks become one space, and a line that
// starts a new sentence ends the one before it ("... unexpectedly. This
// probably means ...").
std::string OneLineMessage(std::string_view text);

}  // namespace lumar
