/*
 * Turns the export's text and numbers into the characters stored in the XML parts. Text is first
 * brought to UTF-8, unless it is plain ASCII or already valid, and then passes through EscapeUtf8,
 * which escapes it in one scan and counts its UTF-16 length on the way. The functions append to
 * the caller's string, so a part can be built up without temporary strings for the common ASCII
 * case.
 */
#include "xlsx/XLSXText.h"

#include <cctype>
#include <charconv>

#include "platform/rtl/CodePage.h"

namespace lumar {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Writes four upper-case hex digits from the highest down: a carriage return, 0x0D, becomes
// "_x000D_".
void AppendEscapedUnit(std::string& out, unsigned code) {
    out += "_x";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
    out += '_';
}

// "_xHHHH_" at text[i]: a sequence a reader would take for an escape.
bool LooksLikeEscape(std::string_view text, size_t i) {
    // The length test comes first, as it keeps the reads up to text[i + 6] inside the text. The
    // caller has already found the underscore at i.
    if (i + 7 > text.size() || text[i + 1] != 'x' || text[i + 6] != '_') return false;
    for (size_t k = i + 2; k < i + 6; ++k)
        if (!std::isxdigit(static_cast<unsigned char>(text[k]))) return false;
    return true;
}

// Escapes UTF-8 text; returns its UTF-16 length.
int64_t EscapeUtf8(std::string& out, std::string_view s, bool quotes) {
    int64_t units = 0;
    size_t run = 0;   // start of the bytes not yet copied
    // Copies the pending bytes before position i and skips the byte at i, which the caller then
    // replaces. Bytes that need no escape just stay pending and are copied in one piece later.
    auto flush = [&](size_t i) {
        out.append(s.data() + run, i - run);
        run = i + 1;
    };
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0xEF && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(s[i + 2]) & 0xFE) == 0xBE) {
            // U+FFFE and U+FFFF, which XML cannot carry, in the workbook's
            // own escape.
            out.append(s.data() + run, i - run);
            // The last byte is 0xBE or 0xBF; its low six bits, 0x3E or 0x3F, complete 0xFFC0 to
            // 0xFFFE or 0xFFFF.
            AppendEscapedUnit(out, 0xFFC0u + (static_cast<unsigned char>(s[i + 2]) & 0x3Fu));
            ++units;
            i += 2;
            run = i + 1;
            continue;
        }
        if (c >= 0x80) {
            // Lead bytes count the characters: four-byte sequences are two
            // UTF-16 units, continuation bytes none.
            if (c >= 0xF0) units += 2;
            else if (c >= 0xC0) units += 1;
            continue;
        }
        ++units;
        switch (c) {
            case '&': flush(i); out += "&amp;"; break;
            case '<': flush(i); out += "&lt;"; break;
            case '>': flush(i); out += "&gt;"; break;
            case '"':
                if (quotes) { flush(i); out += "&quot;"; }
                break;
            case '_':
                // Only the underscore is replaced, and the rest follows as ordinary text:
                // "_x0041_" becomes "_x005F_x0041_". It still counts as one unit, since the length
                // is that of the text before escaping.
                if (LooksLikeEscape(s, i)) { flush(i); AppendEscapedUnit(out, '_'); }
                break;
            case '\t': case '\n': break;
            default:
                if (c < 0x20 || c == 0x7F) { flush(i); AppendEscapedUnit(out, c); }
                break;
        }
    }
    out.append(s.data() + run, s.size() - run);
    return units;
}

bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::string ToUtf8(std::string_view text) {
    return ActiveCodePage() == 65001 ? std::string(text) : AnsiToUtf8(text);
}

}  // namespace

// The returned length counts characters as the cell will hold them, not the bytes or escapes
// appended.
int64_t AppendCellText(std::string& out, std::string_view text) {
    if (IsAscii(text)) return EscapeUtf8(out, text, false);
    if (ActiveCodePage() == 65001 && IsValidUtf8(text)) return EscapeUtf8(out, text, false);
    // In a UTF-8 code page, bytes that are not UTF-8 are shown as U+FFFD
    // by the conversion rather than break the part.
    std::string utf8;
    if (ActiveCodePage() == 65001) {
        // The loop has no step of its own: DecodeUtf8 moves i past what it has read.
        for (size_t i = 0; i < text.size();) AppendUtf8(DecodeUtf8(text, i), utf8);
    } else {
        utf8 = AnsiToUtf8(text);
    }
    return EscapeUtf8(out, utf8, false);
}

void AppendXmlText(std::string& out, std::string_view text) {
    if (IsAscii(text))
        EscapeUtf8(out, text, true);
    else
        AppendXmlUtf8(out, ToUtf8(text));
}

void AppendXmlUtf8(std::string& out, std::string_view utf8) { EscapeUtf8(out, utf8, true); }

bool NeedsSpacePreserved(std::string_view text) {
    if (text.empty()) return false;
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    return space(text.front()) || space(text.back());
}

std::string ColumnLetters(int col) {
    std::string letters;
    // Letters come out from the last to the first. There is no zero digit, hence the n - 1: column
    // 701 starts with n = 702, gives Z, goes on with n = 26, gives Z again and ends as "ZZ".
    for (int n = col + 1; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

void AppendCellRef(std::string& out, int row, int col) {
    out += ColumnLetters(col);
    AppendInt(out, row + 1);
}

void AppendNumber(std::string& out, double value) {
    // The shortest form of a double takes at most 24 characters, so the buffer suffices and the
    // result needs no check. The output does not depend on the locale and has no terminating zero,
    // so its end is r.ptr.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

void AppendInt(std::string& out, int64_t value) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

}  // namespace lumar
