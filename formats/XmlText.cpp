/*
 * Makes distinct XML attribute names out of column names and escapes text for attribute values.
 * XmlAttributeNames cleans each name with XmlName and lets TUniqueNames number the repeats.
 * AppendXmlEscaped copies runs of plain bytes whole and stops only at those NeedsEscape marks. Its
 * output is UTF-8 whatever the active code page, and a character that XML cannot carry ends the
 * work and is handed back in the result.
 */
#include "formats/XmlText.h"

#include <algorithm>
#include <array>

#include "formats/UniqueNames.h"
#include "platform/rtl/CodePage.h"

namespace lumar {

namespace {

// Bytes that need more than copying in an attribute value.
const std::array<bool, 256>& NeedsEscape() {
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        for (int c = 0; c < 0x20; ++c) t[c] = true;
        // Under UTF-8 these bytes have to be checked, under another code page converted.
        for (int c = 0x80; c < 0x100; ++c) t[c] = true;
        t['"'] = t['&'] = t['<'] = t['>'] = true;
        return t;
    }();
    return table;
}

// True when the Unicode character may stand in an XML name (at its start
// when `first`); colons are left out, since they would name a namespace.
bool IsXmlNameChar(char32_t c, bool first) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') return true;
    if ((c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
        (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
        (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
        (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF))
        return true;
    if (first) return false;
    return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7 || (c >= 0x300 && c <= 0x36F) ||
           (c >= 0x203F && c <= 0x2040);
}

std::string XmlName(std::string_view name, const std::function<bool(char32_t)>& canEncode) {
    std::string out;
    for (size_t i = 0; i < name.size();) {
        const char32_t c = NextChar(name, i);
        bool first = out.empty();
        if (!IsXmlNameChar(c, false) || !canEncode(c)) {
            out += '_';
            continue;
        }
        // A digit, "-" or "." may stand in a name but not begin one, so it is kept behind an
        // underscore: "2nd" becomes "_2nd".
        if (first && !IsXmlNameChar(c, true)) out += '_';
        AppendUtf8(c, out);
    }
    // An attribute must have a name, and one called xmlns would declare a namespace.
    if (out.empty() || out == "xmlns") out.insert(0, "_");
    return out;
}

}  // namespace

std::vector<std::string> XmlAttributeNames(const std::vector<std::string>& names,
                                           const std::function<bool(char32_t)>& canEncode) {
    std::vector<std::string> result;
    result.reserve(names.size());
    TUniqueNames given;
    auto numbered = [](const std::string& base, int n) { return base + "_" + std::to_string(n); };
    // Names are taken in column order, so the first holder keeps its name: A, A, A_2 give A, A_2,
    // A_2_2.
    for (const std::string& name : names) result.push_back(given.Take(XmlName(name, canEncode), numbered));
    return result;
}

TXmlEscapeResult AppendXmlEscaped(std::string& out, std::string_view s) {
    const auto& needs = NeedsEscape();
    const bool utf8 = IsUtf8Active();
    // The bytes from start up to i are the run not yet copied; each branch that writes a
    // replacement copies that run first and moves start past the replaced bytes.
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        auto b = static_cast<unsigned char>(s[i]);
        if (!needs[b]) continue;
        if (utf8 && b >= 0x80) {
            // The text is UTF-8 already: a valid character stays in the run
            // copied as it is.
            size_t next = i;
            const char32_t c = NextChar(s, next);
            if (c == 0xFFFE || c == 0xFFFF) return {false, c};
            // More than one byte consumed means a valid character; i moves to its last byte, and
            // the loop's increment steps to the next character.
            if (next > i + 1) {
                i = next - 1;
                continue;
            }
            // An invalid byte becomes U+FFFD, as a parser would insist.
            out.append(s.substr(start, i - start));
            AppendUtf8(c, out);
            start = next;
            i = next - 1;
            continue;
        }
        out.append(s.substr(start, i - start));
        start = i + 1;
        switch (b) {
            case '"': out += "&quot;"; break;
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            // Tab, LF and CR go in as references because a parser turns the bare characters in an
            // attribute value into blanks.
            case '\t': out += "&#9;"; break;
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            default:
                if (b < 0x20) return {false, b};
                // Only bytes from 0x80 up under a code page other than UTF-8 get here, each
                // converted as one character.
                AppendUtf8(AnsiCharToUnicode(b), out);
        }
    }
    out.append(s.substr(start));
    return {};
}

}  // namespace lumar
