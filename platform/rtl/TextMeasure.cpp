/*
 * Measures text in characters, fixed-width columns and UTF-16 units, and finds the byte lengths at
 * which it can be cut between characters. Outside UTF-8 the text functions count bytes and decode
 * nothing. In UTF-8 they step through the text with DecodeUtf8, which moves the byte index on, and
 * differ in what they add up for each code point. Column widths come from two range tables
 * searched by bisection. The active code page is asked on each call, so a length holds only while
 * that code page stays active.
 */
#include "platform/rtl/TextMeasure.h"

#include <algorithm>
#include <iterator>

#include "platform/rtl/CodePage.h"

namespace lumar {
namespace {

// Both ends belong to the range. A table of these must be ascending and free of overlaps, since
// InRanges looks at one candidate range only.
struct TRange {
    char32_t First, Last;
};

// Marks drawn on the character before them, and invisible format characters.
constexpr TRange kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0900, 0x0902},
    {0x093C, 0x093C}, {0x0941, 0x0948}, {0x094D, 0x094D}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A},
    {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F}, {0x202A, 0x202E},
    {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0x302A, 0x302D}, {0x3099, 0x309A}, {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF},
};

// East Asian wide and fullwidth characters, and emoji shown wide.
constexpr TRange kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF},
    {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F251},
    {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F9FF}, {0x1FA70, 0x1FAFF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Finds the first range that starts after `cp`; only the one before it can hold `cp`. In
// kZeroWidth, 0x05C2 leads to the range at 0x05C4 and is found in 0x05C1-0x05C2, while 0x05C0
// leads back to 0x05BF and is not found.
template <size_t N>
bool InRanges(const TRange (&ranges)[N], char32_t cp) {
    const auto* it = std::upper_bound(std::begin(ranges), std::end(ranges), cp,
                                      [](char32_t c, const TRange& r) { return c < r.First; });
    // The test against the beginning must come first: a code point below the whole table has no
    // previous range to look at.
    return it != std::begin(ranges) && cp <= std::prev(it)->Last;
}

}  // namespace

int CodePointColumns(char32_t cp) {
    // Neither table starts below 0x300, so Latin text skips both searches.
    if (cp < 0x300) return 1;
    // Zero width is asked first because the tables overlap: the marks 0x302A-0x302D also lie in
    // the wide range 0x2E80-0x303E and would otherwise take two columns.
    if (InRanges(kZeroWidth, cp)) return 0;
    return InRanges(kWide, cp) ? 2 : 1;
}

size_t CharCount(std::string_view s) {
    if (!IsUtf8Active()) return s.size();
    size_t n = 0;
    // DecodeUtf8 advances `i`; the loop itself only counts the characters.
    for (size_t i = 0; i < s.size(); ++n) DecodeUtf8(s, i);
    return n;
}

size_t DisplayColumns(std::string_view s) {
    if (!IsUtf8Active()) return s.size();
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t end = AsciiRunEnd(s, i);   // one column each
        n += end - i;
        i = end;
        // The ASCII run may have reached the end, and s[i] is read next.
        if (i == s.size()) break;
        // A well-formed two-byte sequence with a lead byte up to 0xCB is a
        // character from U+0080 to U+02FF (Latin letters and signs): one
        // column, without decoding it.
        const auto lead = static_cast<unsigned char>(s[i]);
        // The limit is 0xCB because 0xCC starts at U+0300, where the combining marks of no width
        // begin. A lead byte at the very end or without a continuation byte goes to the decoder
        // instead.
        if (lead >= 0xC2 && lead <= 0xCB && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
            ++n;
            i += 2;
            continue;
        }
        n += static_cast<size_t>(CodePointColumns(DecodeUtf8(s, i)));
    }
    return n;
}

size_t CharPrefixBytes(std::string_view s, size_t chars) {
    if (!IsUtf8Active()) return std::min(chars, s.size());
    size_t i = 0;
    for (size_t n = 0; n < chars && i < s.size(); ++n) DecodeUtf8(s, i);
    return i;
}

size_t Utf16Units(std::string_view s) {
    if (!IsUtf8Active()) return s.size();
    size_t n = 0;
    for (size_t i = 0; i < s.size();) n += DecodeUtf8(s, i) > 0xFFFF ? 2 : 1;
    return n;
}

size_t Utf16PrefixBytes(std::string_view s, size_t units) {
    if (!IsUtf8Active()) return std::min(units, s.size());
    size_t i = 0, n = 0;
    while (i < s.size()) {
        // `next` tries the character and `i` follows only if it fits. With two units allowed, "a"
        // and an emoji count 1, then 3, so the result is 1 byte.
        size_t next = i;
        n += DecodeUtf8(s, next) > 0xFFFF ? 2 : 1;
        if (n > units) break;
        i = next;
    }
    return i;
}

size_t WholeCharBytes(std::string_view s, size_t maxBytes) {
    // This return also bounds the loop below: past it the text is longer than `maxBytes`, so
    // `next` exceeds the limit before the text runs out.
    if (s.size() <= maxBytes) return s.size();
    if (!IsUtf8Active()) return maxBytes;
    size_t i = 0;
    for (;;) {
        size_t next = i;
        DecodeUtf8(s, next);
        // The character that crosses the limit is left out whole: "a" and a two-byte letter with
        // `maxBytes` 2 give `next` 1, then 3, and the result is 1.
        if (next > maxBytes) return i;
        i = next;
    }
}

size_t BytesForChars(size_t chars) { return IsUtf8Active() ? chars * 4 : chars; }

}  // namespace lumar
