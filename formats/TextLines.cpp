/*
 * Keeps a cell's text on one line by turning line breaks into blanks, and rejects column spacing
 * above a fixed limit.
 */
#include "formats/TextLines.h"

#include "engine/LumarConsts.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

size_t FirstLineBreak(std::string_view text, size_t from) {
    while (from < text.size() && text[from] != '\r' && text[from] != '\n') ++from;
    return from;
}

void FlattenLineBreaks(std::string& text) {
    // Most values hold no break: leave them untouched.
    const size_t first = FirstLineBreak(text);
    if (first == text.size()) return;
    // The text shrinks in place, since out never overtakes i: a, CR, LF, b goes from four
    // characters to three.
    size_t out = first;
    for (size_t i = first; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            c = ' ';
        }
        text[out++] = c;
    }
    text.resize(out);
}

void CheckSpacing(const char* property, int32_t blanks) {
    // A spacing of exactly kMaxTextWidth still passes.
    if (blanks > kMaxTextWidth) throw EPropertyError(Format(LEM_SpacingTooLarge, property, blanks, kMaxTextWidth));
}

}  // namespace lumar
