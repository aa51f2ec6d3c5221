#pragma once
// The active ANSI code page and conversions between it and Unicode.
//
// Text inside the library is bytes in the active code page: a classic
// 8-bit code page, one byte per character (Windows-1252 unless the host
// selects another), or UTF-8 (code page 65001), which keeps every script.
// Sources that deliver UTF-8 convert at the adapter; in a classic code page
// a character it lacks becomes '?', and the conversion says how many did.
// Multi-byte ANSI code pages (932, 936, 949, 950) are refused: UTF-8 is the
// way to keep those scripts.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace lumar {

constexpr int kUtf8CodePage = 65001;

// Number of the active code page (1252 by default).
int ActiveCodePage();
// True when the active code page is UTF-8.
bool IsUtf8Active();

// Selects the active code page. Throws EConvertError naming the code page
// when the system has no converter for it or it is a multi-byte ANSI code
// page.
void SetActiveCodePage(int codePage);

// True when the system can convert between UTF-8 and the given code page.
bool IsCodePageSupported(int codePage);

// UTF-8 -> active code page. In a classic code page characters it lacks
// become '?', and invalid UTF-8 sequences become '?' as well; in UTF-8 an
// invalid sequence becomes U+FFFD.
std::string Utf8ToAnsi(std::string_view utf8);
// Appends the conversion to `out` (no allocation when `out` has capacity and
// the text is plain ASCII) and returns how many characters were replaced.
size_t Utf8ToAnsiAppend(std::string_view utf8, std::string& out);

// Active code page -> UTF-8 (in UTF-8, invalid sequences become U+FFFD).
std::string AnsiToUtf8(std::string_view ansi);

// Whether `s` is well-formed UTF-8.
bool IsValidUtf8(std::string_view s);

// Active code page -> UTF-16 code units (surrogate pairs beyond U+FFFF).
std::u16string AnsiToUtf16(std::string_view ansi);
// UTF-8 -> UTF-16 code units, whatever the active code page (an invalid
// sequence becomes U+FFFD).
std::u16string Utf8ToUtf16(std::string_view utf8);

// Decodes the character of active-code-page text at s[i] and moves i past
// it: one byte in a classic code page (0xFFFD when undefined there), one
// UTF-8 sequence in UTF-8 (0xFFFD and one byte for an invalid one).
char32_t NextChar(std::string_view s, size_t& i);
// Appends one code point in the active code page; false (and nothing
// appended) when the code page lacks it.
bool AppendAnsiChar(char32_t codePoint, std::string& out);

// Appends the UTF-8 encoding of one code point.
void AppendUtf8(char32_t codePoint, std::string& out);
// Decodes the UTF-8 sequence at s[i] and moves i past it; an invalid
// sequence gives U+FFFD and moves i by one byte.
char32_t DecodeUtf8(std::string_view s, size_t& i);
// The end of the run of ASCII bytes of `s` from `i`: eight bytes at a time
// while none has its high bit set, most text being ASCII for long
// stretches.
inline size_t AsciiRunEnd(std::string_view s, size_t i) {
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    for (uint64_t word; i + sizeof word <= s.size(); i += sizeof word) {
        std::memcpy(&word, s.data() + i, sizeof word);
        if (word & kHighBits) break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

// Unicode code point of one byte of the active code page (0xFFFD when the
// byte is undefined there; in UTF-8 every byte above 0x7F is part of a
// sequence, so use NextChar for text).
char32_t AnsiCharToUnicode(unsigned char c);

}  // namespace lumar
