#pragma once
// The active ANSI code page and conversions between it and Unicode.
//
// Text inside the library is 8-bit, one byte per character, in the active
// code page (Windows-1252 unless the host selects another). Sources that
// deliver UTF-8 convert at the adapter; a character the code page lacks
// becomes '?'.

#include <string>
#include <string_view>

namespace lumar {

// Number of the active code page (1252 by default).
int ActiveCodePage();

// Selects the active code page. Throws EConvertError naming the code page
// when the system has no converter for it.
void SetActiveCodePage(int codePage);

// True when the system can convert between UTF-8 and the given code page.
bool IsCodePageSupported(int codePage);

// UTF-8 -> active code page. Characters the code page lacks become '?', and
// invalid UTF-8 sequences become '?' as well.
std::string Utf8ToAnsi(std::string_view utf8);
// Appends the conversion to `out` (no allocation when `out` has capacity and
// the text is plain ASCII).
void Utf8ToAnsiAppend(std::string_view utf8, std::string& out);

// Active code page -> UTF-8.
std::string AnsiToUtf8(std::string_view ansi);

// Whether `s` is well-formed UTF-8.
bool IsValidUtf8(std::string_view s);

// Active code page -> UTF-16 code units.
std::u16string AnsiToUtf16(std::string_view ansi);

// Appends the UTF-8 encoding of one code point.
void AppendUtf8(char32_t codePoint, std::string& out);
// Decodes the UTF-8 sequence at s[i] and moves i past it; an invalid
// sequence gives U+FFFD and moves i by one byte.
char32_t DecodeUtf8(std::string_view s, size_t& i);

// Unicode code point of one byte of the active code page (0xFFFD when the
// byte is undefined there).
char32_t AnsiCharToUnicode(unsigned char c);

}  // namespace lumar
