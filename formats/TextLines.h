#pragma once
// Cell texts in line-oriented text formats. Where a row is one line (TXT,
// DIF and SYLK records, clipboard text), a line break inside a value would
// end the row early and the reader would take the rest of the value for the
// next row; such formats keep the value on its line with a blank instead.

#include <string>

namespace lumar {

// Replaces each line break (CR LF, CR or LF) in `text` by one blank.
void FlattenLineBreaks(std::string& text);

}  // namespace lumar
