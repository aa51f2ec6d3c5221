/*
 * Provides text helpers: printf-style formatting, case mapping and comparison, trimming, hex
 * digits and system error texts. Case handling depends on the active code page: under UTF-8 it
 * works on decoded characters, otherwise each byte goes through the active case table. Equality is
 * decided by the same comparison that gives the order, so the two cannot disagree.
 */
#include "platform/rtl/SysUtils.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/CodePageTables.h"

namespace lumar {

std::string Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    // The first vsnprintf uses up `args`, so a second pass needs its own copy, which must be ended
    // on each way out.
    va_copy(copy, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, fmt, args);
    va_end(args);
    std::string result;
    if (n < 0) {
        va_end(copy);
        return result;
    }
    // n excludes the terminating zero, so up to 255 characters fit. At 256 the text is formatted
    // again into a string of exactly that size, the extra 1 covering the terminator's place. A
    // formatting error yields an empty string.
    if (static_cast<size_t>(n) < sizeof small) {
        result.assign(small, static_cast<size_t>(n));
    } else {
        result.resize(static_cast<size_t>(n));
        std::vsnprintf(result.data(), result.size() + 1, fmt, copy);
    }
    va_end(copy);
    return result;
}

// The cast to unsigned char keeps bytes from 0x80 up from becoming negative indexes.
char AnsiUpperChar(char c) { return static_cast<char>(ActiveCaseTable().Upper[static_cast<unsigned char>(c)]); }
char AnsiLowerChar(char c) { return static_cast<char>(ActiveCaseTable().Lower[static_cast<unsigned char>(c)]); }

namespace {

// UTF-8 text with every character mapped through `map`.
std::string MapUtf8(std::string_view s, char32_t (*map)(char32_t)) {
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {   // ASCII needs no decoding
            const char32_t mapped = map(static_cast<unsigned char>(s[i]));
            // Should the mapping lead out of ASCII, the character falls through to the general
            // path, which encodes the result in several bytes.
            if (mapped < 0x80) {
                r += static_cast<char>(mapped);
                ++i;
                continue;
            }
        }
        const size_t at = i;
        const char32_t cp = DecodeUtf8(s, i);
        // DecodeUtf8 moves i past what it consumed, so the range from `at` to i is the original
        // sequence. A real U+FFFD in the text takes this way too and is copied unchanged.
        if (cp == 0xFFFD) r.append(s.substr(at, i - at));   // invalid bytes stay as they are
        else AppendUtf8(map(cp), r);
    }
    return r;
}

std::string MapBytes(std::string_view s, const std::array<unsigned char, 256>& table) {
    std::string r(s);
    for (auto& c : r) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return r;
}

}  // namespace

std::string AnsiUpperCase(std::string_view s) {
    if (IsUtf8Active()) return MapUtf8(s, UnicodeUpperCase);
    return MapBytes(s, ActiveCaseTable().Upper);
}

std::string AnsiLowerCase(std::string_view s) {
    if (IsUtf8Active()) return MapUtf8(s, UnicodeLowerCase);
    return MapBytes(s, ActiveCaseTable().Lower);
}

// Returns -1, 0 or 1, comparing upper-case forms. This also decides where signs between 'Z' and
// 'a' sort: '_' is 95 and 'a' counts as 65, so '_' comes after the letters.
int CompareText(std::string_view a, std::string_view b) {
    if (IsUtf8Active()) {
        // Code points compare in the order of their UTF-8 bytes.
        size_t i = 0, j = 0;
        while (i < a.size() && j < b.size()) {
            const auto ba = static_cast<unsigned char>(a[i]), bb = static_cast<unsigned char>(b[j]);
            // The combined value stays below 0x80 only if neither byte has its top bit set.
            if ((ba | bb) < 0x80) {   // two ASCII characters: their upper case is ASCII too
                const int ua = ba >= 'a' && ba <= 'z' ? ba - 32 : ba, ub = bb >= 'a' && bb <= 'z' ? bb - 32 : bb;
                if (ua != ub) return ua < ub ? -1 : 1;
                ++i, ++j;
                continue;
            }
            // The two indexes advance separately, because matching characters may take different
            // numbers of bytes.
            const char32_t ca = UnicodeUpperCase(DecodeUtf8(a, i));
            const char32_t cb = UnicodeUpperCase(DecodeUtf8(b, j));
            if (ca != cb) return ca < cb ? -1 : 1;
        }
        // With everything equal so far, the text that ends first sorts first.
        if (i == a.size() && j == b.size()) return 0;
        return i == a.size() ? -1 : 1;
    }
    const auto& t = ActiveCaseTable();
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        int ca = t.Upper[static_cast<unsigned char>(a[i])];
        int cb = t.Upper[static_cast<unsigned char>(b[i])];
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) {
    // In UTF-8 a character and its other case may differ in length.
    if (IsUtf8Active()) return CompareText(a, b) == 0;
    // With one byte per character, different lengths rule out equality without comparing any text.
    return a.size() == b.size() && CompareText(a, b) == 0;
}

// Counts control characters, including zero bytes, as blank. The cast keeps bytes from 0x80 up,
// negative where char is signed, from being trimmed as well.
static bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string TrimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1])) --n;
    return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

// Removes spaces and tabs only, so line breaks stay, unlike in Trim. Nothing is copied: the result
// points into the caller's text, which must outlive it.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // 'c' gives 2 + 10 = 12. Any other character yields -1, which callers must test before using
    // the value.
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string SysErrorMessage(int code) {
    char buf[256];
    // GNU strerror_r returns a pointer that may or may not be `buf`.
    const char* text = strerror_r(code, buf, sizeof buf);
    // The text is copied into a string here, before `buf` goes out of scope.
    return text ? std::string(text) : Format("System error %d", code);
}

}  // namespace lumar
