#include "formats/rtf/LumarRTFEscape.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>

#include "platform/rtl/CodePage.h"

namespace lumar {

namespace {

enum TCharClass : unsigned char { ccPlain, ccEscape, ccHex, ccBreak };

constexpr std::array<unsigned char, 256> MakeCharClasses() {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        if (c == '\\' || c == '{' || c == '}')
            t[c] = ccEscape;
        else if (c == '\r' || c == '\n')
            t[c] = ccBreak;
        else if (c < 0x20 || c >= 0x7F)
            t[c] = ccHex;
        else
            t[c] = ccPlain;
    }
    return t;
}

constexpr std::array<unsigned char, 256> kCharClass = MakeCharClasses();

constexpr char kHex[] = "0123456789abcdef";

// In UTF-8 a character beyond ASCII is written as \uN (N a signed 16-bit
// UTF-16 unit; two for a character beyond U+FFFF), each followed by the one
// fallback character that readers without Unicode show instead: the
// Windows-1252 letter for Latin-1 characters, '?' otherwise. Returns the
// bytes the character took in `text`.
size_t AppendUnicodeEscape(std::string& out, std::string_view text, size_t i) {
    size_t next = i;
    const char32_t cp = NextChar(text, next);
    auto unit = [&out](char32_t u, char32_t shown) {
        char number[8] = {'\\', 'u'};
        const auto end = std::to_chars(number + 2, number + sizeof number,
                                       static_cast<int16_t>(static_cast<uint16_t>(u))).ptr;
        out.append(number, end);
        if (shown >= 0xA0 && shown <= 0xFF) {
            const char hex[4] = {'\\', '\'', kHex[shown >> 4], kHex[shown & 15]};
            out.append(hex, 4);
        } else {
            out += '?';
        }
    };
    if (cp < 0x10000) {
        unit(cp, cp);
    } else {
        unit(0xD800 + ((cp - 0x10000) >> 10), '?');
        unit(0xDC00 + ((cp - 0x10000) & 0x3FF), 0);
    }
    return next - i;
}

}  // namespace

bool AppendRTFText(std::string& out, std::string_view text) {
    const bool utf8 = IsUtf8Active();
    size_t plainFrom = 0;
    bool lineBreak = false;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        unsigned char cls = kCharClass[c];
        if (cls == ccPlain) continue;
        if (cls == ccBreak) {
            // Written as it is.
            lineBreak = true;
            continue;
        }
        out.append(text.data() + plainFrom, i - plainFrom);
        plainFrom = i + 1;
        if (utf8 && c >= 0x80) {
            i += AppendUnicodeEscape(out, text, i) - 1;
            plainFrom = i + 1;
        } else if (cls == ccEscape) {
            out += '\\';
            out += static_cast<char>(c);
        } else {
            const char hex[4] = {'\\', '\'', kHex[c >> 4], kHex[c & 15]};
            out.append(hex, 4);
        }
    }
    out.append(text.data() + plainFrom, text.size() - plainFrom);
    return lineBreak;
}

std::string RTFText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    AppendRTFText(out, text);
    return out;
}

bool IsBalancedRTF(std::string_view rtf) {
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        switch (rtf[i]) {
            case '\\': ++i; break;   // a control symbol or the first letter of a control word
            case '{': ++depth; break;
            case '}':
                if (--depth < 0) return false;
                break;
            default: break;
        }
    }
    return depth == 0;
}

}  // namespace lumar
