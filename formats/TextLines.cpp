#include "formats/TextLines.h"

namespace lumar {

void FlattenLineBreaks(std::string& text) {
    // Most values hold no break: leave them untouched.
    if (text.find_first_of("\r\n") == std::string::npos) return;
    size_t out = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            c = ' ';
        }
        text[out++] = c;
    }
    text.resize(out);
}

}  // namespace lumar
