/*
 * Converts values into the text an HTML page can hold: colours, character-set labels, escaped text
 * and link targets. The functions share no changing state; HTMLEscape wraps AppendHTMLEscaped, and
 * HTMLHref encodes what LinkTarget returns. The set of special characters is spelled out in
 * IsHTMLSpecial, in the table of HasHTMLSpecial and in the switch of AppendHTMLEscaped, so a
 * change to it must reach all three.
 */
#include "formats/html/LumarHTMLText.h"

#include <array>
#include <filesystem>

namespace lumar {

std::string HTMLColor(TColor color) {
    static const char kHex[] = "0123456789ABCDEF";
    auto v = static_cast<uint32_t>(ColorToRGB(color));
    // The lowest byte is red, so 0xCC6600 yields the bytes 00, 66, CC and the text "#0066CC".
    const unsigned bytes[3] = {v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF};   // red, green, blue
    std::string r = "#";
    for (unsigned b : bytes) {
        r += kHex[b >> 4];
        r += kHex[b & 0xF];
    }
    return r;
}

std::string HTMLCharsetName(int codePage) {
    // The Windows and ISO code pages under the labels browsers know them by.
    if (codePage == 874 || (codePage >= 1250 && codePage <= 1258)) return "windows-" + std::to_string(codePage);
    // The part number is the offset from 28590: 28592 gives "iso-8859-2". The excluded pages would
    // be parts 10, 11, 12 and 14 and end up with an empty name.
    if (codePage >= 28591 && codePage <= 28606 && codePage != 28600 && codePage != 28601 && codePage != 28602 &&
        codePage != 28604)
        return "iso-8859-" + std::to_string(codePage - 28590);
    switch (codePage) {
        case 65001: return "utf-8";
        case 866: return "IBM866";
        case 20866: return "KOI8-R";
        case 21866: return "KOI8-U";
        case 10000: return "macintosh";
        case 10007: return "x-mac-cyrillic";
        default: return std::string();
    }
}

bool HasHTMLSpecial(std::string_view s) {
    // Built once, on the first call. The lookup goes through unsigned char, as a negative index
    // would fall outside the table.
    static const auto kSpecial = [] {
        std::array<bool, 256> table{};
        for (unsigned char c : {'"', '&', '<', '>', '\r', '\n'}) table[c] = true;
        return table;
    }();
    for (char c : s)
        if (kSpecial[static_cast<unsigned char>(c)]) return true;
    return false;
}

void AppendHTMLEscaped(std::string& out, std::string_view s) {
    // Set while the previous character was a CR or LF that wrote a break. For CR LF LF the first
    // writes one, the second is swallowed and clears the flag, and the third writes another.
    bool lastGaveBreak = false;
    size_t plain = 0;   // start of the run of characters copied unchanged
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (!IsHTMLSpecial(c)) {
            lastGaveBreak = false;
            continue;
        }
        out.append(s.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"': out += "&quot;"; break;
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default:   // CR or LF
                if (lastGaveBreak) {
                    lastGaveBreak = false;
                    continue;
                }
                out += "<br>";
                lastGaveBreak = true;
                // Continues the loop, not just the switch, to skip the reset below that would
                // clear the flag just set.
                continue;
        }
        lastGaveBreak = false;
    }
    // Copies the run after the last special character, which is the whole text when there was
    // none.
    out.append(s.data() + plain, s.size() - plain);
}

std::string HTMLEscape(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    AppendHTMLEscaped(r, s);
    return r;
}

namespace {

std::string LinkTarget(const std::string& pagePath, const std::string& targetPath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path pageDir = fs::path(pagePath).parent_path();
    // A page path without a folder means the current directory. Both paths are made absolute
    // first, because a relative path cannot be worked out between an absolute and a relative one.
    fs::path from = fs::absolute(pageDir.empty() ? fs::path(".") : pageDir, ec).lexically_normal();
    if (ec) return targetPath;
    fs::path to = fs::absolute(fs::path(targetPath), ec).lexically_normal();
    if (ec) return targetPath;
    // Compares the path texts only, so neither file has to exist yet. A page "out/p.html" and a
    // target "css/s.css" give "../css/s.css"; with no relative path, as between two drives, the
    // result is empty and the target is used as given.
    fs::path rel = to.lexically_relative(from);
    return rel.empty() ? targetPath : rel.string();
}

}  // namespace

std::string HTMLHref(const std::string& pagePath, const std::string& targetPath) {
    std::string r;
    // Each character is replaced once, in a single pass, so the "%" and "&" of the replacements
    // are not encoded again: "a&b#1.html" becomes "a&amp;b%231.html".
    for (char c : LinkTarget(pagePath, targetPath)) {
        switch (c) {
            case '%': r += "%25"; break;
            case '#': r += "%23"; break;
            case '?': r += "%3F"; break;
            case '"': r += "&quot;"; break;
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            default: r += c;
        }
    }
    return r;
}

}  // namespace lumar
