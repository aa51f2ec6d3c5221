#pragma once
// Cell texts in line-oriented text formats. Where a row is one line (TXT,
// DIF and SYLK records, clipboard text), a line break inside a value would
// end the row early and the reader would take the rest of the value for the
// next row; such formats keep the value on its line with a blank instead.

#include <cstdint>
#include <string>
#include <string_view>

namespace lumar {

// The position of the first CR or LF in `text` from `from` on, or its size
// when there is none (a plain loop: values are short).
size_t FirstLineBreak(std::string_view text, size_t from = 0);

// Replaces each line break (CR LF, CR or LF) in `text` by one blank.
void FlattenLineBreaks(std::string& text);

// Fails, naming the property, for a number of blanks between fixed-width
// columns beyond what a reader of text takes (kMaxTextWidth).
void CheckSpacing(const char* property, int32_t blanks);

}  // namespace lumar
