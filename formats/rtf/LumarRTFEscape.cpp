#include "formats/rtf/LumarRTFEscape.h"

#include <array>

namespace lumar {

namespace {

enum TCharClass : unsigned char { ccPlain, ccEscape, ccHex };

constexpr std::array<unsigned char, 256> MakeCharClasses() {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        if (c == '\\' || c == '{' || c == '}')
            t[c] = ccEscape;
        else if ((c < 0x20 && c != '\r' && c != '\n') || c >= 0x7F)
            t[c] = ccHex;
        else
            t[c] = ccPlain;
    }
    return t;
}

constexpr std::array<unsigned char, 256> kCharClass = MakeCharClasses();

}  // namespace

void AppendRTFText(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    size_t plainFrom = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        unsigned char cls = kCharClass[c];
        if (cls == ccPlain) continue;
        out.append(text.data() + plainFrom, i - plainFrom);
        plainFrom = i + 1;
        if (cls == ccEscape) {
            out += '\\';
            out += static_cast<char>(c);
        } else {
            const char hex[4] = {'\\', '\'', kHex[c >> 4], kHex[c & 15]};
            out.append(hex, 4);
        }
    }
    out.append(text.data() + plainFrom, text.size() - plainFrom);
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
