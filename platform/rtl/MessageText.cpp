/*
 * Makes outside text fit for one line of a message. VisibleText walks the bytes once, writing
 * control characters as escapes and noting where to cut, then goes on counting so that it can
 * report the full length. OneLineMessage holds back blanks until the next visible character.
 * Neither keeps state between calls.
 */
#include "platform/rtl/MessageText.h"

#include <algorithm>

#include "platform/rtl/CodePage.h"

namespace lumar {

namespace {

bool IsUtf8Continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Writes exactly `digits` digits, highest first: 0x1B with 2 digits gives 1B.
void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static const char hex[] = "0123456789ABCDEF";
    out += prefix;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += hex[(value >> shift) & 0xF];
}

}  // namespace

std::string VisibleText(std::string_view text, size_t maxChars) {
    const bool utf8 = IsUtf8Active();
    std::string out;
    out.reserve(std::min(text.size(), maxChars) + 16);
    size_t chars = 0, cutAt = std::string_view::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        auto b = static_cast<unsigned char>(text[i]);
        // In UTF-8 a character's continuation bytes count with its first.
        if (!(utf8 && IsUtf8Continuation(b))) {
            // The cut falls before character maxChars + 1 and is kept as a length of `out`, so no
            // character or escape is split.
            if (chars == maxChars && cutAt == std::string_view::npos) cutAt = out.size();
            ++chars;
        }
        if (cutAt != std::string_view::npos) continue;
        if (b == '\n') out += "\\n";
        else if (b == '\r') out += "\\r";
        else if (b == '\t') out += "\\t";
        else if (b < 0x20 || b == 0x7F) AppendHex(out, "\\x", b, 2);
        else if (utf8 && b == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0 &&
                 IsUtf8Continuation(static_cast<unsigned char>(text[i + 1])))
            AppendHex(out, "\\u", static_cast<unsigned char>(text[++i]), 4);
        else out += static_cast<char>(b);
    }
    if (cutAt != std::string_view::npos) {
        out.resize(cutAt);
        out += "... (" + std::to_string(chars) + " characters)";
    }
    return out;
}

std::string OneLineMessage(std::string_view text) {
    std::string r;
    bool lineBreak = false, blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            blank = true;
            lineBreak = lineBreak || c == '\n';
            continue;
        }
        if (blank && !r.empty()) {
            // "lost\nRetry" becomes "lost. Retry", but "lost:\nRetry" gets no full stop.
            if (lineBreak && c >= 'A' && c <= 'Z' && std::string_view(".:;,?!").find(r.back()) == std::string_view::npos)
                r += '.';
            r += ' ';
        }
        blank = lineBreak = false;
        r += c;
    }
    return r;
}

}  // namespace lumar
